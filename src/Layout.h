// Where every screen draws its pictures and where its clicks land.
#pragma once

#include "Arquivos.h"
#include "Tela.h"

enum BotaoMenu { NOVO_JOGO, REGRAS, SAIR };

inline constexpr Area botoesMenu[] = {
    {335, 545, 200, 268},  // new game
    {335, 545, 310, 378},  // rules
    {335, 545, 420, 488},  // exit
};

inline constexpr Peca pecasInicio[] = {
    {arq::fundoInicio, 0, 0},
    {arq::botaoNovoJogo, 335, 200},
    {arq::botaoRegras, 335, 310},
    {arq::botaoSair, 335, 420},
};

// Both rules pages put their one button at the same place.
inline constexpr Area botaoPaginaRegras[] = {{520, 730, 520, 588}};

inline constexpr Peca paginasRegras[2][2] = {
    {{arq::regras1, 0, 0}, {arq::botaoAvancar, 520, 520}},
    {{arq::regras2, 0, 0}, {arq::botaoSair, 520, 520}},
};

inline constexpr Peca pecasTabuleiro[] = {
    {arq::fundoDescubra, 0, 0}, {arq::botaoSair2, 70, 543}, {arq::salada, 460, 140},
    {arq::bacon, 630, 140},     {arq::hotdog, 460, 300},    {arq::especial, 630, 300},
    {arq::egg, 460, 460},       {arq::burguer, 630, 460},
};

// Matched in this order; area k > 0 is sandwich id k - 1.
constexpr int AREA_SAIR = 0;
inline constexpr Area areasTabuleiro[] = {
    {70, 252, 543, 593},   // exit
    {465, 595, 148, 260},  // salada
    {635, 765, 148, 260},  // bacon
    {460, 600, 302, 420},  // hotdog
    {635, 757, 308, 420},  // especial
    {467, 585, 460, 580},  // egg
    {635, 765, 468, 580},  // burguer
};

// The order ticket: line k at (PEDIDO_X, PEDIDO_Y + PEDIDO_PASSO * k), over the board.
constexpr int PEDIDO_X = 50;
constexpr int PEDIDO_Y = 200;
constexpr int PEDIDO_PASSO = 40;

// The score row below the ticket: each label and each number at a fixed x of
// its own, so a number of several digits never moves its label.
constexpr int PLACAR_Y = 475;
constexpr int ROTULO_ACERTOS_X = 50;
constexpr int ACERTOS_X = 200;
constexpr int ROTULO_PONTOS_X = 250;
constexpr int PONTOS_X = 380;

// The loading ball walks its row one pixel a step, halting at two places.
constexpr int BOLA_Y = 262;
constexpr int BOLA_PRIMEIRO_X = 150;
constexpr int BOLA_ULTIMO_X = 600;
constexpr int BOLA_PARADA_1 = 250;
constexpr int BOLA_PARADA_2 = 400;

// How long each pause holds its screen, in seconds: the ball's halts, each of
// its steps and the end of the loading; the tip, the sandwich menu and the answers.
constexpr double PARADA = 0.5;
constexpr double PASSO_DA_BOLA = 0.009999;
constexpr double FIM_DO_CARREGANDO = 1.0;
constexpr double PAUSA_DICA = 7.0;
constexpr double PAUSA_CARDAPIO = 15.0;
constexpr double PAUSA_ACERTO = 4.0;
constexpr double PAUSA_ERRO = 7.0;

// The tunes' gains: the game's tune plays louder than the menu's.
constexpr double GANHO_MENU = 1.0;
constexpr double GANHO_JOGO = 1.5;

template <class T, int N>
constexpr int tamanho(const T (&)[N]) {
    return N;
}
