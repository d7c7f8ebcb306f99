// The size the player left the window at, kept between runs in the file
// arquivoDoTamanho() names (src/plataforma/Plataforma.h).
#pragma once

#include <string>

struct TamanhoJanela {
    int largura = 0, altura = 0;  // 0: nothing remembered
    bool maximizada = false;
    bool conhecido() const { return largura > 0 && altura > 0; }
    bool operator==(const TamanhoJanela& o) const {
        return largura == o.largura && altura == o.altura && maximizada == o.maximizada;
    }
    bool operator!=(const TamanhoJanela& o) const { return !(*this == o); }
};

// A side outside these bounds is no size a window was left at.
constexpr int MENOR_LADO = 100;
constexpr int MAIOR_LADO = 16384;

// The file's one line, "1600x1200" or "1600x1200 maximizada", then a newline;
// false for anything else.
bool lerTamanho(const char* texto, TamanhoJanela& t);
std::string escreverTamanho(const TamanhoJanela& t);

// The remembered size from that file, or an unknown one. A file that is there
// but cannot be read, or says no size, is named in one line on stderr.
TamanhoJanela tamanhoLembrado(const std::string& arquivo);

// Writes the size over the file at once (a temporary file renamed over it),
// making its directories; false, with one line on stderr, when it cannot.
bool lembrarTamanho(const std::string& arquivo, const TamanhoJanela& t);
