// The real screens, drawn on a real display (Xvfb), with the library calls
// observed: positions, drawing order, presentations, pauses, drains, tunes.
#include "comum.h"

namespace {

// --- Click areas at their bounds -------------------------------------------

// Each rectangle's corners, and the pixels just outside each corner and each
// side's middle: the game's tables must give what the figures give there
// (-1 between rectangles, or the neighbour that lies there).
TEST(Areas, BoundsAreIncludedAndNothingLiesBetween) {
    // The game's areas are paired with figures kept apart from them in medida, so a bound moved in
    // one of the two tables alone shows up as a difference.
    struct Tabela {
        const char* nome;
        const Area* jogo;
        int n;
        const medida::Retangulo* medidas;
        int m;
    } tabelas[] = {
        {"menu", botoesMenu, tamanho(botoesMenu), medida::botoesMenu,
         medida::quantos(medida::botoesMenu)},
        {"rules page", botaoPaginaRegras, tamanho(botaoPaginaRegras), &medida::botaoRegras, 1},
        {"board", areasTabuleiro, tamanho(areasTabuleiro), medida::areasTabuleiro,
         medida::quantos(medida::areasTabuleiro)},
    };
    for (const Tabela& t : tabelas) {
        // Both lookups answer with an index, so the tables must agree in length and in order for
        // the comparison below to mean anything.
        ASSERT_EQ(t.n, t.m) << t.nome;
        for (int k = 0; k < t.m; k++) {
            const medida::Retangulo& r = t.medidas[k];
            int mx = (r.x1 + r.x2) / 2, my = (r.y1 + r.y2) / 2;
            // Five columns by five rows make 25 points for each rectangle. With sides at 10 and 20
            // the columns are 9, 10, 15, 20 and 21: the inner three lie on the rectangle's width,
            // the outer two one pixel beyond it, which catches a bound off by one in either
            // direction.
            for (int x : {r.x1 - 1, r.x1, mx, r.x2, r.x2 + 1})
                for (int y : {r.y1 - 1, r.y1, my, r.y2, r.y2 + 1})
                    EXPECT_EQ(areaDe(t.jogo, t.n, x, y), medida::dentro(t.medidas, t.m, x, y))
                        << t.nome << " (" << x << ", " << y << ")";
        }
    }
}

// --- The whole program ---------------------------------------------------

TEST_F(Telas, JanelaChecksEveryAssetBeforeTheMenuAndLeavesNothingLoaded) {
    destruirQuadro();  // the program makes its own window and canvas
    roteiro({{{soltar(SAIR_)}}});
    Interface go;
    go.janela();
    // janela() worked with a window of its own, so the test's display must be made current again
    // before a canvas is created for it.
    al_set_target_backbuffer(telaTeste);
    criarQuadro(telaTeste);

    int menu = posicao(Ev::desenha, arq::fundoInicio);
    for (int i = 0; i < numArquivos; i++) {
        const Arquivo& a = todosOsArquivos[i];
        Ev ev = a.tipo == Tipo::imagem ? Ev::carrega
                : a.tipo == Tipo::som  ? Ev::carregaSom
                                       : Ev::fonte;
        int p = posicao(ev, a.caminho);
        // posicao gives -1 for an asset that was not loaded, and -1 would also pass as "before the
        // menu" in the next check, so it has to be ruled out first.
        EXPECT_NE(p, -1) << a.caminho;
        EXPECT_LT(p, menu) << a.caminho;
    }
    // Occurrence 1 is the icon's second load. The first one belongs to the check of all assets, so
    // only the second can show when the window's icon is set.
    EXPECT_GT(posicao(Ev::carrega, arq::icone, 1), posicao(Ev::carregaSom, arq::fundo2))
        << "the window icon, after the check";
}

// --- Main menu -----------------------------------------------------------

TEST_F(Telas, MenuDrawsItsFourPicturesThenPresentsOnce) {
    Interface go;
    go.desenhaInicio();
    // The whole list is compared, so a missing, extra, misplaced or reordered picture fails here.
    EXPECT_EQ(desenhos(), comoDesenhos(medida::menu, medida::quantos(medida::menu)));
    EXPECT_EQ(contar(Ev::apresenta), 1);
    EXPECT_GT(posicao(Ev::apresenta, ""), posicao(Ev::desenha, arq::botaoSair));
}

// Runs in a process of its own: the audio is started once per program.
using PrimeiroInicio = Telas;
TEST_F(PrimeiroInicio, MenuExitStopsAndReleasesItsTune) {
    roteiro({{{soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    ASSERT_EQ(contar(Ev::toca), 1);
    Chamada toca = so(Ev::toca)[0];
    EXPECT_EQ(toca.nome, arq::fundo);
    EXPECT_EQ(toca.valor, medida::GANHO_MENU);
    EXPECT_EQ(toca.x, ALLEGRO_PLAYMODE_LOOP);
    ASSERT_EQ(contar(Ev::para), 1);
    // In play and stop records y holds the instance id, so this shows that the stop ended the very
    // instance that was started, not just some sample.
    EXPECT_EQ(so(Ev::para)[0].y, toca.y);
    EXPECT_EQ(so(Ev::reserva).at(0).valor, 1);
    // audio started, menu drawn, then the tune loaded and played, then the queue
    EXPECT_LT(posicao(Ev::reserva, ""), posicao(Ev::desenha, arq::fundoInicio));
    EXPECT_LT(posicao(Ev::apresenta, ""), posicao(Ev::carregaSom, arq::fundo));
    EXPECT_LT(posicao(Ev::toca, arq::fundo), posicao(Ev::criaFila, ""));
    // The menu gives up its queue before it stops the tune.
    EXPECT_LT(posicao(Ev::destroiFila, ""), posicao(Ev::para, ""));
}

TEST_F(Telas, MenuIgnoresEverythingButAReleaseInsideAButton) {
    // The first drain holds a move, a press and a wheel turn at one point, then two releases that
    // miss the buttons, so the menu must wait for another pass. The last queue begins with an
    // empty drain: no exit has been asked for yet, so that must not end the menu either.
    roteiro({{{mover(440, 344), apertar(440, 344), roda(440, 344, 1), obs::soltar(440, 290),
               obs::soltar(10, 10, 2)},
              {soltar(REGRAS_, 3)},  // the right button acts like the left
              {},
              {soltar(SAIR_)}},
             {{soltar(BOTAO_PAGINA)}},
             {{soltar(BOTAO_PAGINA)}},
             {{}, {soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    // menu drawn (1), first pass (2): nothing; second pass (3): rules
    EXPECT_EQ(apresentacoesAntes(posicao(Ev::desenha, arq::regras1)), 3);
    // The menu, the two rules pages, and the menu again after them, each with a queue of its own.
    EXPECT_EQ(contar(Ev::criaFila), 4);
}

TEST_F(Telas, ExitThenRulesInOneDrainShowsRulesThenLeavesAtOnce) {
    // The exit does not cut the drain short: the release after it is still acted on, so the rules
    // are shown. The exit is remembered meanwhile, and the menu that comes back leaves after one
    // pass, although its queue holds nothing.
    roteiro({{{soltar(SAIR_), soltar(REGRAS_)}},
             {{soltar(BOTAO_PAGINA)}},
             {{soltar(BOTAO_PAGINA)}},
             {}});  // the menu's new queue is empty: the menu ends
    Interface go;
    go.inicio();
    EXPECT_EQ(contar(Ev::criaFila), 4);
    EXPECT_NE(posicao(Ev::desenha, arq::regras2), -1);
    EXPECT_EQ(posicao(Ev::desenha, arq::fundoInicio, 2), -1) << "menu drawn exactly twice";
    EXPECT_GT(posicao(Ev::desenha, arq::fundoInicio, 1), posicao(Ev::desenha, arq::regras2));
    EXPECT_EQ(contar(Ev::toca), 1) << "the tune plays on through the rules";
}

TEST_F(Telas, ExitThenNewGameInOneDrainPlaysAGameThenLeaves) {
    sorteios({0});
    // The second NOVO in the drain must start nothing: one order is scripted, and the three queues
    // are the menu's, the board's and the returning menu's.
    roteiro({{{soltar(SAIR_), soltar(NOVO), soltar(NOVO)}}, {{soltar(SAIR_TABULEIRO)}}, {}});
    Interface go;
    go.inicio();
    EXPECT_EQ(contar(Ev::criaFila), 3) << "one game only";
    std::vector<Chamada> toca = so(Ev::toca);
    // Menu tune, game tune, menu tune. Unlike the rules, a game replaces the menu's tune, so the
    // menu has to start it again.
    ASSERT_EQ(toca.size(), 3u);
    EXPECT_EQ(toca[2].nome, arq::fundo) << "menu tune started anew after the game";
    EXPECT_GT(posicao(Ev::toca, arq::fundo, 1), posicao(Ev::desenha, arq::fundoInicio, 1));
}

TEST_F(Telas, EachGameStopsTheMenuTuneThatPlaysWhenItStarts) {
    sorteios({0, 0});
    roteiro({{{soltar(NOVO)}},
             {{soltar(SAIR_TABULEIRO)}},
             {{soltar(NOVO)}},
             {{soltar(SAIR_TABULEIRO)}},
             {{soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    std::vector<Chamada> toca = so(Ev::toca), para = so(Ev::para);
    // menu 1, game 2, menu 3, game 4, menu 5
    ASSERT_EQ(toca.size(), 5u);
    ASSERT_EQ(para.size(), 5u);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(toca[i].nome, i % 2 ? arq::fundo2 : arq::fundo);
        EXPECT_EQ(toca[i].valor, i % 2 ? medida::GANHO_JOGO : medida::GANHO_MENU);
        // Stops and plays are matched by place: stop i must carry the instance id of play i. A
        // menu that kept an old id after a game would fail at the third pair.
        EXPECT_EQ(para[i].y, toca[i].y) << "stop " << i << " ends the instance started before it";
    }
    // The two tunes alternate, so play i + 1 is occurrence (i + 1) / 2 of its own name: for i = 1
    // it is the menu tune's occurrence 1, for i = 2 the game tune's occurrence 1, for i = 3 the
    // menu tune's occurrence 2.
    for (size_t i = 0; i + 1 < toca.size(); i++)
        EXPECT_LT(posicao(Ev::para, "", i), posicao(Ev::toca, toca[i + 1].nome, (i + 1) / 2))
            << "never two tunes at once";
}

// Runs in a process of its own: the audio is started once per program.
using SemSom = Telas;
TEST_F(SemSom, WithoutASoundDeviceNothingIsReservedPlayedOrStopped) {
    // This must be set before inicio(), which starts the audio, so that the wrapper lets the real,
    // failing install through.
    audioFalso = false;
    sorteios({2});
    // Order 2 answered with sandwich 0 is wrong, so the game ends by itself and the third queue is
    // the menu's again.
    roteiro({{{soltar(NOVO)}}, {{soltar(lanche(0))}}, {{soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    EXPECT_EQ(contar(Ev::reserva), 0);
    EXPECT_EQ(contar(Ev::toca), 0);
    EXPECT_EQ(contar(Ev::para), 0);
    EXPECT_NE(posicao(Ev::desenha, arq::errou), -1) << "the game still plays, silently";
}

// --- Rules pages -----------------------------------------------------------

TEST_F(Telas, RulesShowTwoPagesEachWithItsButton) {
    roteiro({{{soltar(BOTAO_PAGINA)}}, {{soltar(BOTAO_PAGINA)}}});
    Interface go;
    go.regras();
    std::vector<Desenho> esperado = comoDesenhos(medida::regras[0], 2);
    // Page 2's two pictures follow page 1's in a single list, so the order of the pages is checked
    // as well.
    for (const Desenho& d : comoDesenhos(medida::regras[1], 2)) esperado.push_back(d);
    EXPECT_EQ(desenhos(), esperado);
    // page 1: drawn (1), pass (2) ends it; page 2: drawn (3), pass (4) ends it
    EXPECT_EQ(contar(Ev::apresenta), 4);
    EXPECT_EQ(contar(Ev::toca) + contar(Ev::para), 0) << "the rules leave the audio alone";
}

TEST_F(Telas, RulesButtonBoundsThroughTheRealLoop) {
    const medida::Retangulo& r = medida::botaoRegras;
    const int mx = (r.x1 + r.x2) / 2, my = (r.y1 + r.y2) / 2;
    struct Caso {
        int x, y;
        bool encerra;
    } casos[] = {
        {r.x1, my, true},      {r.x2, my, true},      {mx, r.y1, true},      {mx, r.y2, true},
        {r.x1 - 1, my, false}, {r.x2 + 1, my, false}, {mx, r.y1 - 1, false}, {mx, r.y2 + 1, false},
    };
    for (const Caso& c : casos) {
        // The record is emptied for each case, or posicao would find the second page drawn by an
        // earlier one.
        obs::limpar();
        // a miss leaves page 1 waiting for the next drain's release
        roteiro({{{obs::soltar(c.x, c.y)}, {soltar(BOTAO_PAGINA)}}, {{soltar(BOTAO_PAGINA)}}});
        Interface go;
        go.regras();
        // A hit gives two presentations before page 2: page 1 drawn, then the pass that ends it. A
        // miss adds one more pass for the next drain, hence three.
        EXPECT_EQ(apresentacoesAntes(posicao(Ev::desenha, arq::regras2)), c.encerra ? 2 : 3)
            << "(" << c.x << ", " << c.y << ")";
    }
}

TEST_F(Telas, RulesPageTakesAnyButtonAndIgnoresAPressAlone) {
    // A press inside the button followed by a release outside does nothing, while on page 2 a
    // press outside followed by a release inside ends the page: the place of the release alone
    // decides, with buttons 1, 2 and 3 alike.
    roteiro({{{apertar(600, 550), obs::soltar(10, 10)},
              {obs::soltar(600, 550, 2), soltar(BOTAO_PAGINA)}},
             {{obs::apertar(10, 10), soltar(BOTAO_PAGINA, 3)}}});
    Interface go;
    go.regras();
    EXPECT_EQ(apresentacoesAntes(posicao(Ev::desenha, arq::regras2)), 3);
    // Page 1 takes three presentations, one when drawn and one for each of its two drains; page 2
    // takes two.
    EXPECT_EQ(contar(Ev::apresenta), 5);
}

// --- Intro screens -----------------------------------------------------------

TEST_F(Telas, LoadingBallWalksFrom150To600WithTwoHalts) {
    using medida::BOLA, medida::BOLA_PRIMEIRO_X, medida::BOLA_ULTIMO_X, medida::BOLA_Y;
    using medida::FIM_DO_CARREGANDO, medida::fundoCarregando, medida::PARADA;
    using medida::paradasDaBola, medida::PASSO_DA_BOLA, medida::quantos;
    Interface go;
    go.carregando();
    std::vector<Desenho> d = desenhos();
    // Both ends are included: from 150 to 600 the ball is drawn 451 times, one pixel apart.
    const int passos = BOLA_ULTIMO_X - BOLA_PRIMEIRO_X + 1;
    ASSERT_EQ(d.size(), passos + 1u);
    EXPECT_EQ(d[0], (Desenho{fundoCarregando.arquivo, fundoCarregando.x, fundoCarregando.y}));
    for (int i = 1; i <= passos; i++)
        ASSERT_EQ(d[i], (Desenho{BOLA, BOLA_PRIMEIRO_X - 1 + i, BOLA_Y}));
    // One presentation for the background, then two for each step, before and after the ball is
    // drawn: 1 + 2 * 451 = 903.
    EXPECT_EQ(contar(Ev::apresenta), 1 + 2 * passos);

    // each step: present, [halt], draw, present, the step's pause
    std::vector<Chamada> pausas = so(Ev::pausa);
    const int nParadas = quantos(paradasDaBola);
    // One pause for each step, one for each halt and one at the end: with two halts, 451 + 2 + 1 =
    // 454.
    ASSERT_EQ(pausas.size(), passos + nParadas + 1u);
    EXPECT_EQ(pausas.back().valor, FIM_DO_CARREGANDO);
    int paradas = 0;
    for (const Chamada& p : pausas) paradas += p.valor == PARADA;
    EXPECT_EQ(paradas, nParadas);
    for (int halt : paradasDaBola) {
        // Drawing number halt - BOLA_PRIMEIRO_X, counted from 0, is the ball at x = halt. Read
        // backwards from it, the record must hold the halt, the presentation before it, and the
        // pause of the previous step, so the halt comes with the ball still one pixel short.
        int i = posicao(Ev::desenha, BOLA, halt - BOLA_PRIMEIRO_X);
        EXPECT_EQ(registro[i - 1].ev, Ev::pausa);
        EXPECT_EQ(registro[i - 1].valor, PARADA);
        EXPECT_EQ(registro[i - 2].ev, Ev::apresenta);
        EXPECT_EQ(registro[i - 3].valor, PASSO_DA_BOLA) << "ball last drawn at " << halt - 1;
    }
    // The total is compared with a tolerance because adding hundreds of doubles gathers rounding
    // errors.
    EXPECT_NEAR(somaPausas(), passos * PASSO_DA_BOLA + nParadas * PARADA + FIM_DO_CARREGANDO, 1e-9);
}

TEST_F(Telas, TipAndSandwichMenuEachHoldOnePresentation) {
    Interface go;
    go.dicaMenu();
    // Both pictures are loaded before the first is shown and released after the second pause, so
    // no loading falls between the two screens.
    std::vector<Ev> esperado = {Ev::carrega, Ev::carrega,   Ev::desenha, Ev::apresenta, Ev::pausa,
                                Ev::desenha, Ev::apresenta, Ev::pausa,   Ev::libera,    Ev::libera};
    // The lengths must agree before the loop, which indexes the record by the expected list.
    ASSERT_EQ(registro.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); i++) EXPECT_EQ(registro[i].ev, esperado[i]) << i;
    using medida::cardapio, medida::dica;
    EXPECT_EQ(desenhos(), (std::vector<Desenho>{{dica.arquivo, dica.x, dica.y},
                                                {cardapio.arquivo, cardapio.x, cardapio.y}}));
    // Entries 4 and 7 are the two pauses in the order checked above, the tip's and then the
    // sandwich menu's.
    EXPECT_EQ(registro[4].valor, medida::PAUSA_DICA);
    EXPECT_EQ(registro[7].valor, medida::PAUSA_CARDAPIO);
}

// --- Board and ticket ------------------------------------------------------

std::vector<Desenho> textos() {
    return desenhos(Ev::texto);
}

// Line k of the order ticket.
Desenho linha(const char* texto, int k) {
    // k is the element's place in the list, not the number of lines written so far: an element
    // that prints nothing still uses up its line.
    return {texto, medida::PEDIDO_X, medida::PEDIDO_Y + medida::PEDIDO_PASSO * k};
}

void esperaBranco() {
    for (const Chamada& c : so(Ev::texto)) {
        unsigned char r, g, b;
        al_unmap_rgb(c.cor, &r, &g, &b);
        // The sum reaches 765 only when all three channels are 255, so one comparison is enough
        // for white.
        EXPECT_EQ(r + g + b, 3 * 255) << c.nome;
        // In a text record valor holds the alignment flag.
        EXPECT_EQ(c.valor, ALLEGRO_ALIGN_LEFT);
    }
}

TEST_F(Telas, BoardDrawsPicturesThenScoreThenPresents) {
    Interface go;
    go.qualLanche(3, 15);
    // A second score with five digits in each figure shows that the labels and the figures keep
    // their places however wide the numbers get.
    go.qualLanche(12345, 61725);
    using medida::ACERTOS_X, medida::PLACAR_Y, medida::PONTOS_X, medida::ROTULO_ACERTOS_X;
    using medida::ROTULO_PONTOS_X, medida::tabuleiro;
    std::vector<Desenho> pecas = comoDesenhos(tabuleiro, medida::quantos(tabuleiro));
    std::vector<Desenho> duas = pecas;
    duas.insert(duas.end(), pecas.begin(), pecas.end());
    EXPECT_EQ(desenhos(), duas);
    EXPECT_EQ(textos(), (std::vector<Desenho>{{"ACERTOS: ", ROTULO_ACERTOS_X, PLACAR_Y},
                                              {"3", ACERTOS_X, PLACAR_Y},
                                              {"PONTOS: ", ROTULO_PONTOS_X, PLACAR_Y},
                                              {"15", PONTOS_X, PLACAR_Y},
                                              {"ACERTOS: ", ROTULO_ACERTOS_X, PLACAR_Y},
                                              {"12345", ACERTOS_X, PLACAR_Y},
                                              {"PONTOS: ", ROTULO_PONTOS_X, PLACAR_Y},
                                              {"61725", PONTOS_X, PLACAR_Y}}));
    esperaBranco();
    EXPECT_EQ(contar(Ev::apresenta), 2);
    Chamada f = so(Ev::fonte).at(0);
    EXPECT_EQ(f.nome, medida::FONTE);
    EXPECT_EQ(f.valor, medida::TAMANHO_FONTE);
}

TEST_F(Telas, TicketWritesOneLinePerElementAndPresentsEach) {
    // The cases cover an empty list, codes without a text (-1 and 12), which leave their line
    // blank, and a repeated code, which is written once for each element.
    struct Caso {
        std::vector<int> codigos;
        std::vector<Desenho> linhas;
    } casos[] = {
        {{}, {}},
        {{0, 2, 3, 4, 5, 6},
         {linha("- Pao de Hamburguer", 0), linha("- Alface", 1), linha("- Tomate", 2),
          linha("- Hamburguer", 3), linha("- Bacon", 4), linha("- Batata Palha", 5)}},
        {{0, 4, 5},
         {linha("- Pao de Hamburguer", 0), linha("- Hamburguer", 1), linha("- Bacon", 2)}},
        {{0, 12, 9}, {linha("- Pao de Hamburguer", 0), linha("- Ovo", 2)}},
        {{-1, 7, 7}, {linha("- Salsicha", 1), linha("- Salsicha", 2)}},
        {{1, 8}, {linha("- Pao de HotDog", 0), linha("- Ketchup", 1)}},
    };
    for (const Caso& c : casos) {
        obs::limpar();
        Node* L = new Node;
        init(L);
        for (int v : c.codigos) inserirElemento(L, v);
        imprimeIngredientes(L);
        imprimeIngredientes(L);  // the list is read, not changed
        std::vector<Desenho> duas = c.linhas;
        // Both printings must give the same lines at the same places: the second starts again from
        // the top of the ticket.
        duas.insert(duas.end(), c.linhas.begin(), c.linhas.end());
        EXPECT_EQ(textos(), duas);
        // Elements without a text are presented too: {0, 12, 9} writes two lines but presents
        // three times in each printing.
        EXPECT_EQ(contar(Ev::apresenta), 2 * (int)c.codigos.size());
        // each line is presented before the next one is written
        for (size_t k = 0; k < c.linhas.size(); k++) {
            // A text can occur more than once, so the occurrence wanted is the number of equal
            // lines before line k: for {-1, 7, 7} the second "- Salsicha" is occurrence 1. The
            // search runs from the start of the record, so it finds the first printing.
            int i = posicao(
                Ev::texto, c.linhas[k].nome,
                std::count_if(c.linhas.begin(), c.linhas.begin() + k,
                              [&](const Desenho& d) { return d.nome == c.linhas[k].nome; }));
            EXPECT_EQ(apresentacoesAntes(i),
                      (c.linhas[k].y - medida::PEDIDO_Y) / medida::PEDIDO_PASSO);
        }
        // Each call loads the font once and releases it, even for the empty list.
        EXPECT_EQ(contar(Ev::fonte), 2);
        for (const Chamada& f : so(Ev::fonte)) {
            EXPECT_EQ(f.nome, medida::FONTE);
            EXPECT_EQ(f.valor, medida::TAMANHO_FONTE);
        }
        EXPECT_EQ(contar(Ev::liberaFonte), 2);
        esperaBranco();
        EXPECT_EQ(L->tam, (int)c.codigos.size());
        desalocar(L);
    }
}

// --- Game loop -------------------------------------------------------------

ALLEGRO_SAMPLE_ID idMenu() {
    ALLEGRO_SAMPLE_ID id;
    id._index = 0;
    // GameRightThenWrongAnswer looks for this value in the first stop, which shows that the game
    // stops the tune its caller handed over.
    id._id = 77;
    return id;
}

TEST_F(Telas, GameRightThenWrongAnswer) {
    // Order 3 is answered with sandwich 3, which is right, and order 1 with sandwich 0, which is
    // wrong.
    sorteios({3, 1});
    roteiro({{{soltar(lanche(3))}}, {{soltar(lanche(0))}}});
    jogoInicio(idMenu());

    EXPECT_EQ(posicao(Ev::desenha, arq::fundoCarregando, 1), -1) << "intro once per game";
    EXPECT_EQ(posicao(Ev::desenha, arq::dica, 1), -1);
    // the menu tune stops after the loading, the game tune plays during the tip
    int para = posicao(Ev::para, "");
    EXPECT_EQ(so(Ev::para)[0].y, 77);
    // Occurrence 450, counted from 0, is the last of the ball's 451 drawings, so the menu's tune
    // plays until the ball has arrived.
    EXPECT_GT(para, posicao(Ev::desenha, arq::loadingBall, 450));
    EXPECT_LT(para, posicao(Ev::toca, arq::fundo2));
    EXPECT_LT(posicao(Ev::toca, arq::fundo2), posicao(Ev::carrega, arq::dica));
    EXPECT_EQ(so(Ev::toca).at(0).valor, medida::GANHO_JOGO);

    std::vector<Desenho> t = textos();
    // n is the index of the hits figure. The label "PONTOS: " follows it, so the points stand two
    // texts further on.
    auto pontuacao = [&](int n) { return std::make_pair(t.at(n).nome, t.at(n + 2).nome); };
    EXPECT_EQ(pontuacao(1), std::make_pair(std::string("0"), std::string("0")));
    // order 1's ticket: id 3's six lines, then the second board reads 1 and 5
    EXPECT_EQ(t.at(4).nome, "- Pao de Hamburguer");
    EXPECT_EQ(t.at(9).nome, "- Batata Palha");
    // The first board writes texts 0 to 3 and the ticket texts 4 to 9, so the second board begins
    // at 10 and its figures are at 11 and 13. One right answer is worth 5 points.
    EXPECT_EQ(pontuacao(11), std::make_pair(std::string("1"), std::string("5")));

    int acertou = posicao(Ev::desenha, medida::acertou.arquivo);
    int errou = posicao(Ev::desenha, medida::errou.arquivo);
    ASSERT_NE(acertou, -1);
    ASSERT_NE(errou, -1);
    EXPECT_EQ(registro[acertou].x, medida::acertou.x);
    EXPECT_EQ(registro[acertou].y, medida::acertou.y);
    EXPECT_EQ(registro[acertou + 1].ev, Ev::apresenta);
    EXPECT_EQ(registro[acertou + 2].valor, medida::PAUSA_ACERTO);
    EXPECT_EQ(registro[errou].x, medida::errou.x);
    EXPECT_EQ(registro[errou].y, medida::errou.y);
    EXPECT_EQ(registro[errou + 1].ev, Ev::apresenta);
    EXPECT_EQ(registro[errou + 2].valor, medida::PAUSA_ERRO);
    // The board's background is drawn once for each of the two orders; a third drawing would mean
    // that the game went on.
    EXPECT_EQ(posicao(Ev::desenha, arq::fundoDescubra, 2), -1) << "a wrong answer ends the game";
    EXPECT_EQ(so(Ev::para).back().y, so(Ev::toca).back().y);
}

TEST_F(Telas, EverySandwichAreaAnswersItsOwnId) {
    // The seventh id is for the board that follows the sixth right answer; it is left by the exit.
    sorteios({0, 1, 2, 3, 4, 5, 0});
    std::vector<std::vector<Drenagem>> filas;
    for (int id = 0; id < 6; id++) filas.push_back({{soltar(lanche(id))}});
    filas.push_back({{soltar(SAIR_TABULEIRO)}});
    roteiro(filas);
    jogoInicio(idMenu());
    EXPECT_EQ(contar(Ev::criaFila), 7);
    // Occurrence 5 is the sixth right answer, one for each sandwich.
    EXPECT_EQ(posicao(Ev::desenha, arq::acertou, 5) != -1, true);
    EXPECT_EQ(posicao(Ev::desenha, arq::errou), -1);
    std::vector<Desenho> t = textos();
    // the last board, then id 0's four ticket lines
    EXPECT_EQ(t[t.size() - 7].nome, "6");
    EXPECT_EQ(t[t.size() - 5].nome, "30");
    EXPECT_EQ(t.back().nome, "- Hamburguer");
}

TEST_F(Telas, GameDrainRules) {
    // The order is sandwich 2 in every case, so the picture shown tells which click the game kept.
    // The last sandwich click in a drain counts, and an exit overrides it on either side.
    struct Caso {
        const char* nome;
        Drenagem drenagem;
        const char* resposta;  // picture shown, or null: the game ends without one
    } casos[] = {
        {"later sandwich click wins", {soltar(lanche(0)), soltar(lanche(2))}, arq::acertou},
        {"a miss after a click keeps it", {soltar(lanche(2)), obs::soltar(300, 100)}, arq::acertou},
        {"exit before a sandwich", {soltar(SAIR_TABULEIRO), soltar(lanche(2))}, nullptr},
        {"exit after a sandwich", {soltar(lanche(2)), soltar(SAIR_TABULEIRO)}, nullptr},
        {"press, motion, wheel ignored",
         {apertar(530, 200), mover(530, 200), roda(530, 200, -1), soltar(lanche(1), 2)},
         arq::errou},
    };
    for (const Caso& c : casos) {
        obs::limpar();
        sorteios({2});
        // A right answer leads to another board, so the second queue holds the exit that ends it.
        roteiro({{c.drenagem}, {{soltar(SAIR_TABULEIRO)}}});
        jogoInicio(idMenu());
        bool acertou = posicao(Ev::desenha, arq::acertou) != -1;
        bool errou = posicao(Ev::desenha, arq::errou) != -1;
        EXPECT_EQ(acertou, c.resposta == arq::acertou) << c.nome;
        EXPECT_EQ(errou, c.resposta == arq::errou) << c.nome;
        if (!c.resposta) {
            // straight back: after the wait, only the tune's stop and release
            int ultimaPausa = -1;
            // The index of the last pause is needed, not its record: a verdict would add a pause
            // after the queue was created, so the last one must lie before that.
            for (size_t i = 0; i < registro.size(); i++)
                if (registro[i].ev == Ev::pausa) ultimaPausa = i;
            EXPECT_LT(ultimaPausa, posicao(Ev::criaFila, "")) << c.nome;
            EXPECT_EQ(contar(Ev::criaFila), 1) << c.nome;
        }
    }
}

// --- What the player sees ---------------------------------------------------
// Every flip is followed by clearing the back buffer, as many real displays
// do; each presented frame, read from the window's own back buffer, must still
// show everything drawn so far. The negative controls break the copy of the
// canvas to the window (none, its top half, upside down) and must see every
// frame broken. CTest runs them once on the framebuffer blit and once in a
// process refused the blit, on the present helper's drawing path.

struct Sonda {
    int x, y;
    int r, g, b;  // the stand-in asset's colour there
};

class Quadros : public Telas {
  protected:
    void SetUp() override {
        Telas::SetUp();
        flipReal = true;
        limparAposFlip = true;
        copiasPorBlit = copiasPorDesenho = 0;
        // no frame of an earlier test may pass for this one's
        ALLEGRO_STATE antes;
        // The clearing needs the window as target, while the screens draw on whatever was the
        // target before, so that is saved and put back. The colour matches no probe used below,
        // even within their tolerance.
        al_store_state(&antes, ALLEGRO_STATE_TARGET_BITMAP);
        al_set_target_backbuffer(telaTeste);
        al_clear_to_color(al_map_rgb(1, 2, 3));
        al_restore_state(&antes);
    }
    void TearDown() override {
        limparAposFlip = false;
        sondas.clear();
        Telas::TearDown();
    }
    void sondar(const std::vector<Sonda>& s) {
        // The colours expected and the points read share one index, so both lists are filled
        // together. This has to happen before the frames to be judged are flipped, because each
        // frame stores one colour for each probe set at that moment.
        esperadas = s;
        sondas.clear();
        for (const Sonda& p : s) sondas.push_back({p.x, p.y});
    }
    // Frames from `desde` on show every probe's colour.
    int quadrosInteiros(size_t desde = 0) {
        int inteiros = 0;
        // A frame counts only if all its probes match, each channel within 3 of the expected
        // value. Starting at `desde` leaves out frames shown before the probed pictures were
        // drawn.
        for (size_t f = desde; f < quadros.size(); f++) {
            bool ok = true;
            for (size_t i = 0; i < esperadas.size(); i++) {
                unsigned char r, g, b;
                al_unmap_rgb(quadros[f][i], &r, &g, &b);
                ok &= std::abs(r - esperadas[i].r) <= 3 && std::abs(g - esperadas[i].g) <= 3 &&
                      std::abs(b - esperadas[i].b) <= 3;
            }
            inteiros += ok;
        }
        return inteiros;
    }
    std::vector<Sonda> esperadas;
};

class Persistencia : public Quadros, public testing::WithParamInterface<Copia> {
  protected:
    void SetUp() override {
        Quadros::SetUp();
        // past the canvas's first frames, which go by drawing whatever the GL
        for (int i = 0; i < QUADROS_POR_DESENHO; i++) apresentar();
        // The frames and calls of the warm-up are forgotten, and the copy counters go back to 0
        // with them, because conferirCaminho compares the counters with the presentations
        // recorded.
        obs::limpar();
        copiasPorBlit = copiasPorDesenho = 0;
        // The copy is broken last, after the warm-up has been presented whole.
        copiaDoQuadro = GetParam();
    }
    void TearDown() override {
        // The copy is made whole again before anything else, so that no later test inherits the
        // broken one. The path is checked before the base class tears down, while this test's
        // counts still stand.
        copiaDoQuadro = Copia::inteira;
        conferirCaminho();
        Quadros::TearDown();
    }
    bool copiaInteira() const { return GetParam() == Copia::inteira; }
    // The real copy shows each of these frames whole; a broken one, none.
    void conferir(int inteiros, int esperados) {
        if (copiaInteira())
            EXPECT_EQ(inteiros, esperados);
        else
            EXPECT_EQ(inteiros, 0) << "a broken copy reached the window unseen";
    }
    // Each presentation copied the canvas once, by the path this process takes.
    void conferirCaminho() {
        int apresentacoes = contar(Ev::apresenta);
        // A broken copy is counted too, so this sum holds for all four parameters.
        EXPECT_EQ(copiasPorBlit + copiasPorDesenho, apresentacoes);
        if (semBlit())
            EXPECT_EQ(copiasPorDesenho, apresentacoes) << "refused the blit, it must draw";
        else if (blitExiste())
            EXPECT_GT(copiasPorBlit, 0) << "this GL has the blit: the helper must take it";
        else
            std::printf("no framebuffer blit on this GL: the drawing path was tested\n");
    }
};

std::string nomeDaCopia(const testing::TestParamInfo<Copia>& info) {
    // The names are picked by the enum's value, so they must stay in the order in which Copia
    // declares them.
    const char* nomes[] = {"inteira", "nenhuma", "metade", "invertida"};
    return nomes[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Copia, Persistencia,
                         testing::Values(Copia::inteira, Copia::nenhuma, Copia::metade,
                                         Copia::invertida),
                         nomeDaCopia);

// Probes lie in both halves of the window, and where a picture upside down
// would show another colour.
const std::vector<Sonda> sondasMenu = {{100, 100, 32, 32, 160},
                                       {NOVO.x, NOVO.y, 255, 0, 0},
                                       {REGRAS_.x, REGRAS_.y, 0, 255, 0},
                                       {SAIR_.x, SAIR_.y, 0, 0, 255}};

// A new canvas: its first frames are drawn, the rest blitted, and all whole.
TEST_F(Quadros, FirstFramesOfANewCanvasAreDrawnThenBlitted) {
    // The canvas of the set-up may already have used up its drawn frames, so a new one starts
    // their count again.
    destruirQuadro();
    criarQuadro(telaTeste);
    sondar(sondasMenu);
    roteiro({{{}, {}, {}, {soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    // One frame when the menu is drawn and one for each of the four drains.
    ASSERT_EQ(quadros.size(), 5u);
    EXPECT_EQ(quadrosInteiros(), 5);
    if (semBlit() || !blitExiste()) {
        EXPECT_EQ(copiasPorDesenho, 5);
        return;
    }
    // The first QUADROS_POR_DESENHO frames of the new canvas go by drawing, and all the others
    // must take the blit.
    EXPECT_EQ(copiasPorDesenho, QUADROS_POR_DESENHO);
    EXPECT_EQ(copiasPorBlit, 5 - QUADROS_POR_DESENHO);
}

TEST_P(Persistencia, MenuStaysWholeWhileItWaits) {
    sondar(sondasMenu);
    roteiro({{{}, {}, {}, {soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    ASSERT_EQ(quadros.size(), 5u);
    conferir(quadrosInteiros(), 5);
}

TEST_P(Persistencia, RulesPageStaysWhole) {
    sondar({{100, 100, 200, 200, 0}, {BOTAO_PAGINA.x, BOTAO_PAGINA.y, 255, 0, 255}});
    roteiro({{{}, {}, {soltar(BOTAO_PAGINA)}}, {{soltar(BOTAO_PAGINA)}}});
    Interface go;
    go.regras();
    // Page 1 gives four frames, one drawn and three passes, and page 2 gives two. The probes hold
    // page 1's colours, so page 2's frames are not counted as whole.
    ASSERT_EQ(quadros.size(), 6u);
    conferir(quadrosInteiros(0), 4);  // page 1's four frames
}

TEST_P(Persistencia, LoadingTrailBecomesAWholeBar) {
    using medida::BOLA_PRIMEIRO_X, medida::BOLA_ULTIMO_X, medida::BOLA_Y;
    const int meioDaBola = BOLA_Y + 4;  // the stand-in ball is 10 x 10
    // The second probe lies on the first ball and the third just below its path, so both a lost
    // trail and one at the wrong height are noticed.
    sondar({{100, 100, 60, 60, 60},
            {BOLA_PRIMEIRO_X + 5, meioDaBola, 255, 128, 0},
            {BOLA_PRIMEIRO_X + 5, BOLA_Y + 18, 60, 60, 60},
            {100, 500, 60, 60, 60}});
    Interface go;
    go.carregando();
    const int passos = BOLA_ULTIMO_X - BOLA_PRIMEIRO_X + 1;
    ASSERT_EQ(quadros.size(), 1u + 2 * passos);
    // Counted from 0, frames 0 and 1 come before any ball is drawn. Of the 903 frames, the 901
    // from frame 2 on must be whole.
    conferir(quadrosInteiros(2), 2 * passos - 1);  // the first ball is in the second frame
    if (!copiaInteira()) return;
    // the last frame holds every ball drawn: one bar
    ALLEGRO_BITMAP* q = ultimoQuadro();
    // The last ball starts at 600 and is 10 wide, so the bar ends at 609. The background's red is
    // 60, so a single missing column fails the check for 255.
    for (int x = BOLA_PRIMEIRO_X; x <= BOLA_ULTIMO_X + 9; x++) {
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(q, x, meioDaBola), &r, &g, &b);
        ASSERT_EQ(r, 255) << "x " << x;
    }
}

TEST_P(Persistencia, BoardAndTicketStayWholeWhileTheGameWaits) {
    sondar({{100, 100, 20, 20, 20},
            {SAIR_TABULEIRO.x, SAIR_TABULEIRO.y, 255, 255, 0},
            {lanche(0).x, lanche(0).y, 192, 0, 0},
            {lanche(5).x, lanche(5).y, 0, 192, 192}});
    Interface go;
    go.qualLanche(3, 15);
    Node* L = new Node;
    init(L);
    // Sandwich 3 has six ingredients, so the ticket gives six frames between the board's one and
    // the three passes of the wait.
    gerarLanche(L, 3);
    imprimeIngredientes(L);
    desalocar(L);
    roteiro({{{}, {}, {soltar(SAIR_TABULEIRO)}}});
    int quit = 0;
    FilaMouse fila;
    fila.criar();
    // The wait is run directly, without the game around it, so a release in whichever area ends
    // it.
    esperar(fila, areasTabuleiro, tamanho(areasTabuleiro), quit, [&](int) { quit = 1; });
    fila.destruir();
    ASSERT_EQ(quadros.size(), 1u + 6 + 3);
    conferir(quadrosInteiros(), 10);
    if (!copiaInteira()) return;
    using medida::ACERTOS_X, medida::PEDIDO_PASSO, medida::PEDIDO_X, medida::PEDIDO_Y;
    using medida::PLACAR_Y, medida::PONTOS_X, medida::ROTULO_ACERTOS_X, medida::ROTULO_PONTOS_X;
    const int alto = 32;  // a line of text, size 28
    for (int k = 0; k < 6; k++) {
        int y = PEDIDO_Y + PEDIDO_PASSO * k;
        // Each text is looked for only in its own box, so one missing line cannot be made up for
        // by its neighbours. The figures of the score have fewer strokes than the labels, hence
        // their lower limit of 20.
        EXPECT_GT(brancos(PEDIDO_X, y, 440, y + alto), 100) << "ticket line " << k;
    }
    const int y1 = PLACAR_Y, y2 = PLACAR_Y + alto;
    EXPECT_GT(brancos(ROTULO_ACERTOS_X, y1, ACERTOS_X - 1, y2), 100) << "ACERTOS: ";
    EXPECT_GT(brancos(ACERTOS_X, y1, ROTULO_PONTOS_X - 1, y2), 20) << "3";
    EXPECT_GT(brancos(ROTULO_PONTOS_X, y1, PONTOS_X - 1, y2), 100) << "PONTOS: ";
    EXPECT_GT(brancos(PONTOS_X, y1, 440, y2), 20) << "15";
    // The strip stops 5 pixels above the score, so the score's own text is not counted.
    EXPECT_EQ(brancos(PEDIDO_X, PEDIDO_Y + 6 * PEDIDO_PASSO, 440, PLACAR_Y - 5), 0)
        << "nothing below the sixth line";
}

using SemQuadro = Quadros;
TEST_F(SemQuadro, WithoutTheCanvasTheWaitShowsAClearedBuffer) {
    // the fault the canvas mends: drawn once, lost at the first flip
    sondar(sondasMenu);
    // With no canvas the menu is drawn straight on the back buffer, which the fixture clears after
    // each flip.
    destruirQuadro();
    roteiro({{{}, {soltar(SAIR_)}}});
    Interface go;
    go.inicio();
    criarQuadro(telaTeste);
    // The menu's own presentation and two passes. The buffer is cleared after the first, and the
    // menu is not drawn again while it waits, so the other two show none of it.
    ASSERT_EQ(quadros.size(), 3u);
    EXPECT_EQ(quadrosInteiros(), 1) << "only the frame drawn just before its flip";
}

}  // namespace
