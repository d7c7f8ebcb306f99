// Every asset file the game opens, by its path relative to the working directory.
#pragma once

namespace arq {
constexpr const char* icone = "imagens/icone.png";
constexpr const char* fundoInicio = "imagens/fundoInicio.jpg";
constexpr const char* botaoNovoJogo = "imagens/botaoNovoJogo.png";
constexpr const char* botaoRegras = "imagens/botaoRegras.png";
constexpr const char* botaoSair = "imagens/botaoSair.png";
constexpr const char* fundo = "sounds/fundo.wav";
constexpr const char* regras1 = "imagens/regras1.jpg";
constexpr const char* botaoAvancar = "imagens/botaoAvancar.png";
constexpr const char* regras2 = "imagens/regras2.jpg";
constexpr const char* fundoCarregando = "imagens/fundoCarregando.png";
constexpr const char* loadingBall = "imagens/loading_ball.png";
constexpr const char* dica = "imagens/dica.png";
constexpr const char* menu = "imagens/menu.jpg";
constexpr const char* fundoDescubra = "imagens/fundoDescubra.png";
constexpr const char* botaoSair2 = "imagens/botaoSair2.png";
constexpr const char* salada = "imagens/salada.png";
constexpr const char* bacon = "imagens/bacon.png";
constexpr const char* hotdog = "imagens/hotdog.png";
constexpr const char* especial = "imagens/especial.png";
constexpr const char* egg = "imagens/egg.png";
constexpr const char* burguer = "imagens/burguer.png";
constexpr const char* fonte = "fontes/arialbd.ttf";
constexpr const char* fundo2 = "sounds/fundo2.wav";
constexpr const char* errou = "imagens/errou.png";
constexpr const char* acertou = "imagens/acertou.png";
}  // namespace arq

// The one size the game writes in with its font.
constexpr int TAMANHO_FONTE = 28;

enum class Tipo { imagem, som, fonte };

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
