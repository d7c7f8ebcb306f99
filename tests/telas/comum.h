// Shared by the screen tests: the fixture that checks every load is released,
// and the points and drawings the tests speak in.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Game.h"
#include "Interface.h"
#include "Layout.h"
#include "SnackitF.h"
#include "medidas.h"
#include "observador.h"

using namespace obs;

extern ALLEGRO_DISPLAY* telaTeste;

namespace {

struct Ponto {
    int x, y;
};

// The middle of a click rectangle, where it should be: a click that surely
// lands in it.
inline Ponto meio(const medida::Retangulo& a) {
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
}
inline Ponto meio(const Area& a) {
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
}
const Ponto NOVO = meio(medida::botoesMenu[0]);
const Ponto REGRAS_ = meio(medida::botoesMenu[1]);
const Ponto SAIR_ = meio(medida::botoesMenu[2]);
const Ponto BOTAO_PAGINA = meio(medida::botaoRegras);
const Ponto SAIR_TABULEIRO = meio(medida::areasTabuleiro[0]);
inline Ponto lanche(int id) {
    return meio(medida::areasTabuleiro[id + 1]);
}

inline ALLEGRO_EVENT soltar(Ponto p, int botao = 1) {
    return obs::soltar(p.x, p.y, botao);
}

class Telas : public testing::Test {
  protected:
    void SetUp() override {
        obs::limpar();
        audioFalso = true;
        flipReal = false;  // fast; the tests that look at the screen turn it on
        limparAposFlip = false;
        pausasReais = false;
        sondas.clear();
    }

    // Whatever a screen loads, it releases: pictures, fonts, tunes, queues.
    void TearDown() override {
        EXPECT_EQ(contar(Ev::carrega), contar(Ev::libera));
        EXPECT_EQ(contar(Ev::fonte), contar(Ev::liberaFonte));
        EXPECT_EQ(contar(Ev::carregaSom), contar(Ev::liberaSom));
        EXPECT_EQ(contar(Ev::criaFila), contar(Ev::destroiFila));
        for (const Chamada& c : so(Ev::registra)) EXPECT_EQ(c.valor, 1) << "only the mouse";
        for (const Chamada& c : so(Ev::carrega)) EXPECT_EQ(c.valor, 1) << c.nome;
        EXPECT_EQ(contar(Ev::descanso), 0) << "every pause answers the window";
    }
};

struct Desenho {
    std::string nome;
    int x, y;
    bool operator==(const Desenho& o) const { return nome == o.nome && x == o.x && y == o.y; }
};
inline std::ostream& operator<<(std::ostream& os, const Desenho& d) {
    return os << d.nome << " @ " << d.x << "," << d.y;
}

inline std::vector<Desenho> desenhos(Ev ev = Ev::desenha) {
    std::vector<Desenho> r;
    for (const Chamada& c : so(ev)) r.push_back({c.nome, (int)c.x, (int)c.y});
    return r;
}

inline std::vector<Desenho> comoDesenhos(const medida::Lugar* lugares, int n) {
    std::vector<Desenho> r;
    for (int i = 0; i < n; i++) r.push_back({lugares[i].arquivo, lugares[i].x, lugares[i].y});
    return r;
}

inline double somaPausas() {
    double s = 0;
    for (const Chamada& c : so(Ev::pausa)) s += c.valor;
    return s;
}

}  // namespace
