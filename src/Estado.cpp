/*
 * Converts the window's size to and from one line of text and keeps it in a file. Reading goes
 * from tamanhoLembrado through lerTamanho to lado, and any failure ends in the unknown size, so a
 * bad file never stops the start.
 */
#include "Estado.h"

#include <cstdio>
#include <cstring>

#include "plataforma/Plataforma.h"

// The leading space belongs to the format; the reader and the writer share this text.
static const char* const MAXIMIZADA = " maximizada";

// A side: digits only, within the bounds; advances s past them.
static bool lado(const char*& s, int& valor) {
    long v = 0;
    const char* ini = s;
    while (*s >= '0' && *s <= '9' && s - ini < 6) v = v * 10 + (*s++ - '0');
    valor = static_cast<int>(v);
    // At most six digits are taken, so v cannot overflow; a seventh is still waiting at s and
    // fails the side.
    return s > ini && !(*s >= '0' && *s <= '9') && v >= MENOR_LADO && v <= MAIOR_LADO;
}

bool lerTamanho(const char* s, TamanhoJanela& t) {
    TamanhoJanela lido;
    // Evaluated left to right: each step moves s to where the next one reads.
    if (!lado(s, lido.largura) || *s++ != 'x' || !lado(s, lido.altura)) return false;
    size_t n = std::strlen(MAXIMIZADA);
    if (std::strncmp(s, MAXIMIZADA, n) == 0) {
        lido.maximizada = true;
        s += n;
    }
    if (std::strcmp(s, "\n") != 0) return false;
    // Assigned only after the whole line matched, so a failure leaves the caller's value
    // untouched.
    t = lido;
    return true;
}

std::string escreverTamanho(const TamanhoJanela& t) {
    char linha[64];
    std::snprintf(linha, sizeof linha, "%dx%d%s\n", t.largura, t.altura,
                  t.maximizada ? MAXIMIZADA : "");
    return linha;
}

static void ignorado(const std::string& arquivo, const std::string& porque) {
    std::fprintf(stderr, "snackit: ignoring %s: %s\n", arquivo.c_str(), porque.c_str());
}

TamanhoJanela tamanhoLembrado(const std::string& arquivo) {
    TamanhoJanela t;
    if (arquivo.empty()) return t;
    std::string texto, erro;
    switch (lerArquivo(arquivo, 63, texto, erro)) {
        case Leitura::ausente:
            return t;  // a first start has none: nothing to say
        case Leitura::erro:
            ignorado(arquivo, erro);
            return t;
        case Leitura::lido:
            break;
    }
    // A zero byte inside the file would end the C string early and hide what follows; the length
    // comparison catches it.
    if (std::strlen(texto.c_str()) != texto.size() || !lerTamanho(texto.c_str(), t))
        ignorado(arquivo, "not a window size");
    return t;
}

bool lembrarTamanho(const std::string& arquivo, const TamanhoJanela& t) {
    if (arquivo.empty()) return false;
    std::string erro;
    if (gravarArquivo(arquivo, escreverTamanho(t), erro)) return true;
    std::fprintf(stderr, "snackit: cannot keep the window's size in %s: %s\n", arquivo.c_str(),
                 erro.c_str());
    return false;
}
