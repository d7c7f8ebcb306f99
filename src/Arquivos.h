// Every asset file the game opens, one row each: its name in the code, its
// path relative to the data directory, its kind. The start-up check walks it in
// this order; the tests and the tools read it from here, so a new asset is one
// row and its file.
#pragma once

#define SNACKIT_ARQUIVOS(X)                                   \
    X(icone, "imagens/icone.png", imagem)                     \
    X(fundoInicio, "imagens/fundoInicio.jpg", imagem)         \
    X(botaoNovoJogo, "imagens/botaoNovoJogo.png", imagem)     \
    X(botaoRegras, "imagens/botaoRegras.png", imagem)         \
    X(botaoSair, "imagens/botaoSair.png", imagem)             \
    X(fundo, "sounds/fundo.wav", som)                         \
    X(regras1, "imagens/regras1.jpg", imagem)                 \
    X(botaoAvancar, "imagens/botaoAvancar.png", imagem)       \
    X(regras2, "imagens/regras2.jpg", imagem)                 \
    X(fundoCarregando, "imagens/fundoCarregando.png", imagem) \
    X(loadingBall, "imagens/loading_ball.png", imagem)        \
    X(dica, "imagens/dica.png", imagem)                       \
    X(menu, "imagens/menu.jpg", imagem)                       \
    X(fundoDescubra, "imagens/fundoDescubra.png", imagem)     \
    X(botaoSair2, "imagens/botaoSair2.png", imagem)           \
    X(salada, "imagens/salada.png", imagem)                   \
    X(bacon, "imagens/bacon.png", imagem)                     \
    X(hotdog, "imagens/hotdog.png", imagem)                   \
    X(especial, "imagens/especial.png", imagem)               \
    X(egg, "imagens/egg.png", imagem)                         \
    X(burguer, "imagens/burguer.png", imagem)                 \
    X(fonte, "fontes/arialbd.ttf", fonte)                     \
    X(fundo2, "sounds/fundo2.wav", som)                       \
    X(errou, "imagens/errou.png", imagem)                     \
    X(acertou, "imagens/acertou.png", imagem)

enum class Tipo { imagem, som, fonte };

namespace arq {
#define SNACKIT_CAMINHO(nome, caminho, tipo) constexpr const char* nome = caminho;
SNACKIT_ARQUIVOS(SNACKIT_CAMINHO)
#undef SNACKIT_CAMINHO
}  // namespace arq

// The one size the game writes in with its font.
constexpr int TAMANHO_FONTE = 28;

struct Arquivo {
    const char* caminho;
    Tipo tipo;
};

extern const Arquivo todosOsArquivos[];
extern const int numArquivos;

// Makes the working directory one that holds the game's assets: the current
// one, else the data directory the build was configured with, else the one
// beside the executable, else share/games/snackit beside the executable's
// games (or bin) directory.
// Only these fixed places are tried; nothing from outside names a path.
void acharDados();

// How the check opens a tune: the sound's own loader, which readies the audio
// the sample loader needs.
struct ALLEGRO_SAMPLE;
using CarregarSom = ALLEGRO_SAMPLE* (*)(const char* arquivo);

// Loads and releases every asset once; writes one line on stderr for each that
// does not load, and lists their paths in faltando as listarFaltando does.
// True when all loaded.
bool conferirArquivos(CarregarSom carregarSom, char* faltando, int tamanho);

// The same check in a thread of its own, so that the decoding overlaps the
// start of the drivers. comecarConferencia: once the library, the image, font
// and TrueType add-ons and the data directory are ready. fimDaConferencia:
// once the audio is installed, which the tunes wait for; the calling thread
// takes its share of what is left, waits for the end, then reports as
// conferirArquivos. esperarConferencia: the start-up gives up; it stops the
// check and waits, for nothing may outlive the library's shut-down at exit.
void comecarConferencia(CarregarSom carregarSom);
bool fimDaConferencia(char* faltando, int tamanho);
void esperarConferencia();

// The list the message box shows: one path a line, as many whole lines as fit
// in tamanho bytes (and at most MAX_NOMES_CAIXA), then "e mais N arquivos" for
// the rest, so that no name is ever cut and none goes unmentioned.
constexpr int MAX_NOMES_CAIXA = 10;
void listarFaltando(const char* const* caminhos, int n, char* texto, int tamanho);
