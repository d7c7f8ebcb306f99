// Long play and floods of input: nothing leaks, nothing hangs, one click acts once.
#include "comum.h"

namespace {

// Every kind of mouse event, none of them a release inside an area of `areas`.
Drenagem tempestade(const Area* areas, int n, int total) {
    Drenagem d;
    for (int i = 0; d.size() < static_cast<size_t>(total); i++) {
        int x = (i * 37) % LARGURA, y = (i * 53) % ALTURA;
        d.push_back(mover(x, y));
        d.push_back(apertar(x, y, 1 + i % 3));
        d.push_back(roda(x, y, i % 2 ? 1 : -1));
        // A release is added only where areaDe finds no area, so the flood alone cannot end a
        // screen; the one release that counts is the one each test appends after it.
        if (areaDe(areas, n, x, y) < 0) d.push_back(obs::soltar(x, y, 1 + i % 3));
    }
    // A turn adds three or four events, so the last one can overshoot, say from 9999 to 10003; the
    // cut makes the length exactly `total`.
    d.resize(total);
    return d;
}

using Resistencia = Telas;

TEST_F(Resistencia, TwoHundredOrdersReleaseEverythingAndHoldMemorySteady) {
    const int pedidos = 200;
    std::vector<int> ids;
    std::vector<std::vector<Drenagem>> filas;
    for (int i = 0; i < pedidos; i++) {
        ids.push_back(i % NUM_LANCHES);
        filas.push_back({{soltar(lanche(i % NUM_LANCHES))}});
    }
    // Each board needs an order before it waits, so the last one, which only takes the exit, still
    // needs a 201st id and a 201st queue.
    ids.push_back(0);
    filas.push_back({{soltar(SAIR_TABULEIRO)}});
    sorteios(ids);
    roteiro(filas);
    // From here the calls are counted but not recorded, so the checks below use desenhosDe and
    // contar, never positions in the record.
    guardar = false;
    flipReal = true;  // each flip lets the driver finish with freed pictures
    jogoInicio(ALLEGRO_SAMPLE_ID{0, 1});

    EXPECT_EQ(desenhosDe(arq::acertou), pedidos);
    EXPECT_EQ(desenhosDe(arq::errou), 0);
    // 4 + 9 * 200 + 8 = 1812: an order loads the eight board pictures and one verdict, and the
    // last board has no verdict.
    EXPECT_EQ(contar(Ev::carrega), 4 + (8 + 1) * pedidos + 8) << "intro, orders, last board";
    ASSERT_EQ(memoriaPorPedido.size(), pedidos + 1u);
    // The baseline is order 20, so that what is allocated once in the first orders is left out.
    // The limit of 256 KiB over the other 180 orders is about 1.4 KiB each.
    long crescimento = memoriaPorPedido[pedidos] - memoriaPorPedido[20];
    std::printf("resident memory: order 20 %ld KiB, order 200 %ld KiB, growth %ld KiB\n",
                memoriaPorPedido[20] / 1024, memoriaPorPedido[pedidos] / 1024, crescimento / 1024);
    EXPECT_LE(crescimento, 256 * 1024);
    // TearDown checks that every picture, font, tune and queue was released
}

TEST_F(Resistencia, StormOnTheMenuActsOnceForTheOneReleaseInside) {
    Drenagem d = tempestade(botoesMenu, tamanho(botoesMenu), 10000);
    d.push_back(soltar(REGRAS_));
    roteiro({{d}, {{soltar(BOTAO_PAGINA)}}, {{soltar(BOTAO_PAGINA)}}, {{soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    // Four queues: the menu, one for each rules page, and the menu again.
    EXPECT_EQ(contar(Ev::criaFila), 4) << "the rules once, then the menu";
    EXPECT_EQ(posicao(Ev::desenha, arq::regras1, 1), -1);
}

TEST_F(Resistencia, StormOnTheRulesPagesEndsEachOnce) {
    Drenagem d1 = tempestade(botaoPaginaRegras, 1, 10000);
    d1.push_back(soltar(BOTAO_PAGINA));
    Drenagem d2 = tempestade(botaoPaginaRegras, 1, 10000);
    d2.push_back(soltar(BOTAO_PAGINA));
    roteiro({{d1}, {d2}});
    Interface go;
    go.regras();
    EXPECT_EQ(contar(Ev::apresenta), 4) << "each page ends in its first drain";
}

TEST_F(Resistencia, StormOnTheBoardGivesOneAnswer) {
    Drenagem d = tempestade(areasTabuleiro, tamanho(areasTabuleiro), 10000);
    d.push_back(soltar(lanche(4)));
    sorteios({4, 0});
    roteiro({{d}, {{soltar(SAIR_TABULEIRO)}}});
    jogoInicio(ALLEGRO_SAMPLE_ID{0, 1});
    EXPECT_NE(posicao(Ev::desenha, arq::acertou), -1);
    EXPECT_EQ(posicao(Ev::desenha, arq::acertou, 1), -1);
    EXPECT_EQ(contar(Ev::criaFila), 2);
}

}  // namespace
