// The window's scale on a real display: every screen resized, at 2x as at 1x,
// and clicks mapped back to the picture. The decisions alone are tested
// without a display, in tests/test_escala.cpp.
#include <functional>

#include "Escala.h"
#include "comum.h"
// last: its macros would rename what the headers above declare
#include <X11/Xlib.h>
#include <allegro5/allegro_x.h>

namespace {

// --- The real screens in a resized window -----------------------------------------

// The window's size, as last asked of the X server.
int janelaLargura = LARGURA, janelaAltura = ALTURA;

// Asks the X server to resize the window, as a window manager does, and waits
// until the library has told the game: a queue of the test's own gets the
// display's events at the same time as the presentation's.
void redimensionar(int largura, int altura) {
    if (largura == janelaLargura && altura == janelaAltura) return;
    janelaLargura = largura;
    janelaAltura = altura;
    ALLEGRO_EVENT_QUEUE* fila = al_create_event_queue();
    al_register_event_source(fila, al_get_display_event_source(telaTeste));
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    XResizeWindow(x, al_get_x_window_id(telaTeste), largura, altura);
    XSync(x, False);
    XCloseDisplay(x);
    ALLEGRO_EVENT e;
    bool chegou = false;
    while (!chegou && al_wait_for_event_timed(fila, &e, 10))
        chegou = e.type == ALLEGRO_EVENT_DISPLAY_RESIZE && e.display.width == largura &&
                 e.display.height == altura;
    al_destroy_event_queue(fila);
    ASSERT_TRUE(chegou) << "the window did not take " << largura << "x" << altura;
}

// The frame of one real presentation of the canvas, as it stands, read from
// the back buffer.
struct Quadro {
    int largura = 0, altura = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* px(int x, int y) const { return &rgb[3 * (y * largura + x)]; }
};

Quadro apresentarEler() {
    bool f = flipReal, l = limparAposFlip;
    flipReal = limparAposFlip = true;
    apresentar();
    flipReal = f;
    limparAposFlip = l;
    Quadro q;
    ALLEGRO_BITMAP* b = ultimoQuadro();
    q.largura = al_get_bitmap_width(b);
    q.altura = al_get_bitmap_height(b);
    q.rgb.resize(3 * q.largura * q.altura);
    ALLEGRO_LOCKED_REGION* r =
        al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < q.altura; y++)
        for (int x = 0; x < q.largura; x++) {
            const unsigned char* p = (const unsigned char*)r->data + y * r->pitch + 4 * x;
            std::copy(p, p + 3, &q.rgb[3 * (y * q.largura + x)]);
        }
    al_unlock_bitmap(b);
    return q;
}

// The window pixel at the middle of picture pixel (gx, gy), as the window stands.
Ponto naJanela(int gx, int gy) {
    Encaixe e = encaixar(janelaLargura, janelaAltura);
    return {e.x + (2 * gx + 1) * e.largura / (2 * LARGURA),
            e.y + (2 * gy + 1) * e.altura / (2 * ALTURA)};
}

// Pixels of the scaled frame that differ from the 1x frame's pixel under them.
int diferencas(const Quadro& um, const Quadro& escalado, int escala) {
    int n = 0;
    for (int y = 0; y < escalado.altura; y++)
        for (int x = 0; x < escalado.largura; x++)
            n += !std::equal(escalado.px(x, y), escalado.px(x, y) + 3,
                             um.px(x / escala, y / escala));
    return n;
}

int longe(const unsigned char* a, const unsigned char* b) {
    int d = 0;
    for (int i = 0; i < 3; i++) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

class Escala : public Telas {
  protected:
    void SetUp() override {
        redimensionar(LARGURA, ALTURA);
        Telas::SetUp();
    }
    void TearDown() override {
        Telas::TearDown();
        redimensionar(LARGURA, ALTURA);
        obs::limpar();
    }
};

struct Tela {
    const char* nome;
    std::function<void()> mostrar;
};

Node* pedido(int id) {
    Node* l = new Node;
    init(l);
    gerarLanche(l, id);
    return l;
}

const Tela telas[] = {
    {"menu", [] { Interface().desenhaInicio(); }},
    {"rules",
     [] {
         Ponto botao = naJanela(BOTAO_PAGINA.x, BOTAO_PAGINA.y);
         roteiro({{{soltar(botao)}}, {{soltar(botao)}}});
         Interface().regras();
     }},
    {"loading", [] { Interface().carregando(); }},
    {"tip and sandwich menu", [] { Interface().dicaMenu(); }},
    {"board and ticket",
     [] {
         Interface().qualLanche(3, 15);
         Node* l = pedido(3);
         imprimeIngredientes(l);
         desalocar(l);
     }},
    {"wrong answer",
     [] {
         sorteios({2});
         roteiro({{{soltar(naJanela(lanche(0).x, lanche(0).y))}}});
         jogoInicio(ALLEGRO_SAMPLE_ID{-1, -1});
     }},
};

// A window of another shape: plain dark bars beside the picture, which keeps
// the 1x frame's colour inside its flat areas (smoothed only at their edges).
void conferirFaixas(const Quadro& um, const Quadro& q, const char* nome) {
    Encaixe e = encaixar(q.largura, q.altura);
    int faixa = 0;
    for (int y = 0; y < q.altura; y += 7)
        for (int x : {0, e.x - 1, e.x + e.largura, q.largura - 1})
            faixa += longe(q.px(x, y), COR_FAIXA) != 0;
    EXPECT_EQ(faixa, 0) << nome << ": bars";
    int ruins = 0, vistos = 0;
    for (int gy = 2; gy < ALTURA - 2; gy += 5)
        for (int gx = 2; gx < LARGURA - 2; gx += 5) {
            bool plano = true;
            for (int dy = -2; dy <= 2; dy++)
                for (int dx = -2; dx <= 2; dx++)
                    plano &= longe(um.px(gx + dx, gy + dy), um.px(gx, gy)) == 0;
            if (!plano) continue;
            Ponto p = naJanela(gx, gy);
            vistos++;
            ruins += longe(q.px(p.x, p.y), um.px(gx, gy)) > 2;
        }
    EXPECT_GT(vistos, 5000) << nome;
    EXPECT_EQ(ruins, 0) << nome << ": picture";
}

TEST_F(Escala, EachScreenTakesAResizeAtTheNextPresentationWithNothingLost) {
    for (const Tela& t : telas) {
        obs::limpar();
        t.mostrar();
        Quadro um = apresentarEler();
        ASSERT_EQ(um.largura, LARGURA);
        for (int escala : {2, 3}) {
            redimensionar(escala * LARGURA, escala * ALTURA);
            Quadro q = apresentarEler();
            ASSERT_EQ(q.largura, escala * LARGURA) << t.nome;
            EXPECT_EQ(diferencas(um, q, escala), 0) << t.nome << " at " << escala << "x";
        }
        redimensionar(1300, 700);
        conferirFaixas(um, apresentarEler(), t.nome);
        redimensionar(LARGURA, ALTURA);
        EXPECT_EQ(diferencas(um, apresentarEler(), 1), 0) << t.nome << " back at 1x";
    }
}

TEST_F(Escala, ScreensDrawnAtTwoTimesShowTheirOneTimesFrameDoubled) {
    for (int i : {0, 1, 4}) {  // the menu, the rules pages and the board: the cheap ones
        const Tela& t = telas[i];
        obs::limpar();
        t.mostrar();
        Quadro um = apresentarEler();
        redimensionar(2 * LARGURA, 2 * ALTURA);
        apresentarEler();  // taken at a real flip, which the screens' own are not here
        obs::limpar();
        t.mostrar();
        EXPECT_EQ(diferencas(um, apresentarEler(), 2), 0) << t.nome;
        redimensionar(LARGURA, ALTURA);
    }
}

TEST_F(Escala, TheFallbackDrawShowsWhatTheBlitShowsAtAnySize) {
    Interface().desenhaInicio();
    for (auto [l, a] : {std::pair{800, 600}, {1600, 1200}, {1300, 700}}) {
        redimensionar(l, a);
        Quadro blit = apresentarEler();
        int desenhos = copiasPorDesenho;
        al_set_target_backbuffer(telaTeste);  // the blit copies only from the canvas as target
        Quadro desenho = apresentarEler();
        al_set_target_bitmap(quadro());
        EXPECT_EQ(copiasPorDesenho, desenhos + 1);
        EXPECT_TRUE(blit.rgb == desenho.rgb) << l << "x" << a << ": the same filter, the same bars";
    }
}

// Where a release at window pixel (x, y) leads, through the real waiting loop:
// the index of the area it lands in, or -1.
int ondeSolta(const Area* areas, int n, int x, int y) {
    apresentar();  // the window's new size taken, if it changed
    obs::limpar();
    // a miss leaves the loop waiting for the second drain's release, on area 0
    Ponto certo = meio(areas[0]);
    certo = naJanela(certo.x, certo.y);
    roteiro({{{obs::soltar(x, y)}, {soltar(certo)}}});
    int k = -1, quit = 0;
    FilaMouse fila;
    fila.criar();
    esperar(fila, areas, n, quit, [&](int a) {
        k = a;
        quit = 1;
    });
    fila.destruir();
    return contar(Ev::apresenta) == 1 ? k : -1;
}

struct Tabela {
    const char* nome;
    const Area* areas;
    int n;
};
const Tabela tabelas[] = {
    {"menu", botoesMenu, tamanho(botoesMenu)},
    {"rules page", botaoPaginaRegras, tamanho(botaoPaginaRegras)},
    {"board", areasTabuleiro, tamanho(areasTabuleiro)},
};

TEST_F(Escala, ClicksAtTheScaledBoundsOfEveryAreaActAsAtOneTimes) {
    redimensionar(2 * LARGURA, 2 * ALTURA);
    for (const Tabela& t : tabelas)
        for (int k = 0; k < t.n; k++) {
            const Area& a = t.areas[k];
            int mx = (a.x1 + a.x2) / 2, my = (a.y1 + a.y2) / 2;
            // game pixel, and the window pixels at 2x that lie on it
            struct Caso {
                int gx, gy, x, y;
            } casos[] = {
                {a.x1, my, 2 * a.x1, 2 * my},     {a.x1 - 1, my, 2 * a.x1 - 1, 2 * my},
                {a.x2, my, 2 * a.x2 + 1, 2 * my}, {a.x2 + 1, my, 2 * a.x2 + 2, 2 * my},
                {mx, a.y1, 2 * mx, 2 * a.y1},     {mx, a.y1 - 1, 2 * mx + 1, 2 * a.y1 - 1},
                {mx, a.y2, 2 * mx, 2 * a.y2 + 1}, {mx, a.y2 + 1, 2 * mx, 2 * a.y2 + 2},
                {a.x1, a.y1, 2 * a.x1, 2 * a.y1}, {a.x2, a.y2, 2 * a.x2 + 1, 2 * a.y2 + 1},
            };
            for (const Caso& c : casos)
                EXPECT_EQ(ondeSolta(t.areas, t.n, c.x, c.y), areaDe(t.areas, t.n, c.gx, c.gy))
                    << t.nome << " area " << k << ": (" << c.x << ", " << c.y << ")";
        }
}

TEST_F(Escala, InALetterboxedWindowABarTakesNoClickAndTheAreasStillDo) {
    redimensionar(1300, 700);
    Encaixe e = encaixar(1300, 700);
    for (const Tabela& t : tabelas)
        for (int k = 0; k < t.n; k++) {
            Ponto m = meio(t.areas[k]);
            Ponto p = naJanela(m.x, m.y);
            EXPECT_EQ(ondeSolta(t.areas, t.n, p.x, p.y), k) << t.nome << " area " << k;
            int y = p.y;
            for (int x : {0, e.x - 1, e.x + e.largura, 1299})
                EXPECT_EQ(ondeSolta(t.areas, t.n, x, y), -1) << t.nome << " bar at " << x;
        }
}

TEST_F(Escala, TheDisplaysEventsGoToAQueueOfThePresentationsOwn) {
    apresentar();  // the set-up's resize taken, before its queue goes
    destruirQuadro();
    roteiro({{{soltar(SAIR_)}}});
    Interface().janela();
    al_set_target_backbuffer(telaTeste);
    criarQuadro(telaTeste);
    EXPECT_EQ(contar(Ev::filaDaJanela), 2) << "the game's window, then the test's again";
    EXPECT_EQ(contar(Ev::criaFila), 1) << "the menu's queue alone is a waiting screen's";
    // TearDown: every waiting screen's queue holds the mouse alone
}

// --- The window answered in a pause -------------------------------------------

double agora() {
    return al_get_time();
}

// Lays a window of the test's own over the game's and takes it away again, as
// a dialog would on a desktop without a compositor: the game's window is told
// to draw the uncovered part again.
void cobrirEdescobrir() {
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    Window outra = XCreateSimpleWindow(x, DefaultRootWindow(x), 100, 100, 300, 200, 0, 0,
                                       WhitePixel(x, DefaultScreen(x)));
    XSetWindowAttributes a;
    a.override_redirect = True;  // placed where asked, above the game's
    XChangeWindowAttributes(x, outra, CWOverrideRedirect, &a);
    XMapRaised(x, outra);
    XSync(x, False);
    usleep(200 * 1000);
    XDestroyWindow(x, outra);
    XSync(x, False);
    XCloseDisplay(x);
}

TEST_F(Escala, APauseShowsAResizeOrAnUncoveringAtOnceAndKeepsItsLength) {
    Interface().desenhaInicio();
    Quadro um = apresentarEler();
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        int escala;
    } casos[] = {
        {"nothing happens", [] {}, 1},
        {"resized to 2x", [] { redimensionar(2 * LARGURA, 2 * ALTURA); }, 2},
        {"uncovered", cobrirEdescobrir, 2},
        {"back to 1x", [] { redimensionar(LARGURA, ALTURA); }, 1},
    };
    for (const Caso& c : casos) {
        c.mudar();
        obs::limpar();
        pausasReais = flipReal = limparAposFlip = true;
        double ini = agora();
        pausar(0.5);
        double durou = agora() - ini;
        pausasReais = flipReal = limparAposFlip = false;
        EXPECT_GE(durou, 0.5) << c.nome;
        EXPECT_LT(durou, 0.5 + 0.25) << c.nome;
        EXPECT_EQ(so(Ev::pausa).size(), 1u) << c.nome;
        // it blocks until something comes or the deadline: it never spins
        EXPECT_LE(esperasNaJanela, 4) << c.nome;
        if (std::string(c.nome) == "nothing happens") {
            EXPECT_EQ(contar(Ev::apresenta), 0) << c.nome;
            continue;
        }
        ASSERT_GE(contar(Ev::apresenta), 1) << c.nome << ": presented in the pause";
        ALLEGRO_BITMAP* b = ultimoQuadro();
        ASSERT_EQ(al_get_bitmap_width(b), c.escala * LARGURA) << c.nome;
        Quadro q = apresentarEler();  // the same frame again, read back
        EXPECT_EQ(diferencas(um, q, c.escala), 0) << c.nome;
    }
}

// A flip spent on the window's new size shows the canvas too, never a buffer
// nobody drew since the resize.
TEST_F(Escala, TheFirstFrameAfterAResizeIsTheCanvas) {
    Interface().desenhaInicio();
    Quadro um = apresentarEler();
    // Window pixels that the buffer holds whatever its size at that flip (a
    // software renderer's is still the old one then, and keeps the window's
    // bottom-left part): the menu's background and its rules button among them.
    struct Caso {
        int escala;
        std::vector<std::pair<int, int>> pontos;
    } casos[] = {
        {2, {{10, 610}, {790, 1190}, {700, 700}, {400, 1000}}},
        {1, {{10, 10}, {790, 590}, {400, 300}, {440, 340}}},
    };
    for (const Caso& c : casos) {
        redimensionar(c.escala * LARGURA, c.escala * ALTURA);
        sondas = c.pontos;
        quadros.clear();
        flipReal = limparAposFlip = true;
        apresentar();
        flipReal = limparAposFlip = false;
        ASSERT_EQ(quadros.size(), 2u) << "one flip for the new size, then the frame";
        for (size_t f = 0; f < quadros.size(); f++)
            for (size_t i = 0; i < sondas.size(); i++) {
                auto [x, y] = sondas[i];
                unsigned char rgb[3];
                al_unmap_rgb(quadros[f][i], &rgb[0], &rgb[1], &rgb[2]);
                const unsigned char* certo = um.px(x / c.escala, y / c.escala);
                EXPECT_LE(longe(rgb, certo), 2)
                    << "frame " << f << " at " << c.escala << "x, (" << x << ", " << y
                    << "): " << int(rgb[0]) << "," << int(rgb[1]) << "," << int(rgb[2]);
            }
    }
    sondas.clear();
}

}  // namespace
