// The screens' own figures, typed here from how the game is meant to look and
// never read from src/: every position, size, click rectangle, step and pause.
// The screen tests hold the game to this table, so that a wrong number in the
// game's layout fails them instead of moving their expectation along with it.
#pragma once

namespace medida {

// A click rectangle, both bounds included on each axis.
struct Retangulo {
    int x1, x2, y1, y2;
};

// A picture's file and where its top-left corner is drawn.
struct Lugar {
    const char* arquivo;
    int x, y;
};

// A text and where its top-left corner is written.
struct Texto {
    const char* texto;
    int x, y;
};

constexpr int LARGURA = 800, ALTURA = 600;
constexpr const char* FONTE = "fontes/arialbd.ttf";
constexpr int TAMANHO_FONTE = 28;

// Main menu: background, new game, rules, exit; each button 211 x 69.
inline constexpr Lugar menu[] = {
    {"imagens/fundoInicio.jpg", 0, 0},
    {"imagens/botaoNovoJogo.png", 335, 200},
    {"imagens/botaoRegras.png", 335, 310},
    {"imagens/botaoSair.png", 335, 420},
};
inline constexpr Retangulo botoesMenu[] = {
    {335, 545, 200, 268},  // new game
    {335, 545, 310, 378},  // rules
    {335, 545, 420, 488},  // exit
};
constexpr double GANHO_MENU = 1.0;

// Rules: two pages, each its picture and one button at the same place.
inline constexpr Lugar regras[2][2] = {
    {{"imagens/regras1.jpg", 0, 0}, {"imagens/botaoAvancar.png", 520, 520}},
    {{"imagens/regras2.jpg", 0, 0}, {"imagens/botaoSair.png", 520, 520}},
};
inline constexpr Retangulo botaoRegras = {520, 730, 520, 588};

// Loading: the background, then the ball at x 150, 151, ... 600 on one row,
// halting before it is drawn at 250 and at 400; one short pause a step and a
// last one at the end.
inline constexpr Lugar fundoCarregando = {"imagens/fundoCarregando.png", 0, 0};
constexpr const char* BOLA = "imagens/loading_ball.png";
constexpr int BOLA_Y = 262;
constexpr int BOLA_PRIMEIRO_X = 150, BOLA_ULTIMO_X = 600;
inline constexpr int paradasDaBola[] = {250, 400};
constexpr double PARADA = 0.5;
constexpr double PASSO_DA_BOLA = 0.009999;
constexpr double FIM_DO_CARREGANDO = 1.0;

// The tip, then the sandwich menu, each one pause long.
inline constexpr Lugar dica = {"imagens/dica.png", 0, 0};
inline constexpr Lugar cardapio = {"imagens/menu.jpg", 0, 0};
constexpr double PAUSA_DICA = 7.0;
constexpr double PAUSA_CARDAPIO = 15.0;
constexpr double GANHO_JOGO = 1.5;

// The board: background, exit button, sandwich ids 0 to 5; its click areas,
// exit first, then sandwich id k at k + 1.
inline constexpr Lugar tabuleiro[] = {
    {"imagens/fundoDescubra.png", 0, 0}, {"imagens/botaoSair2.png", 70, 543},
    {"imagens/salada.png", 460, 140},    {"imagens/bacon.png", 630, 140},
    {"imagens/hotdog.png", 460, 300},    {"imagens/especial.png", 630, 300},
    {"imagens/egg.png", 460, 460},       {"imagens/burguer.png", 630, 460},
};
inline constexpr Retangulo areasTabuleiro[] = {
    {70, 252, 543, 593},   // exit
    {465, 595, 148, 260},  // salada
    {635, 765, 148, 260},  // bacon
    {460, 600, 302, 420},  // hotdog
    {635, 757, 308, 420},  // especial
    {467, 585, 460, 580},  // egg
    {635, 765, 468, 580},  // burguer
};
// The score row: each label and each number at a fixed place of its own.
constexpr int PLACAR_Y = 475;
constexpr int ROTULO_ACERTOS_X = 50, ACERTOS_X = 200;
constexpr int ROTULO_PONTOS_X = 250, PONTOS_X = 380;

// The order ticket: line k at (PEDIDO_X, PEDIDO_Y + PEDIDO_PASSO k).
constexpr int PEDIDO_X = 50, PEDIDO_Y = 200, PEDIDO_PASSO = 40;

// The answers: a picture over the board, one pause each.
inline constexpr Lugar acertou = {"imagens/acertou.png", 0, 0};
inline constexpr Lugar errou = {"imagens/errou.png", 0, 0};
constexpr double PAUSA_ACERTO = 4.0;
constexpr double PAUSA_ERRO = 7.0;

template <class T, int N>
constexpr int quantos(const T (&)[N]) {
    return N;
}

// Index of the first rectangle that holds (x, y), or -1.
inline int dentro(const Retangulo* r, int n, int x, int y) {
    for (int k = 0; k < n; k++)
        if (x >= r[k].x1 && x <= r[k].x2 && y >= r[k].y1 && y <= r[k].y2) return k;
    return -1;
}

}  // namespace medida
