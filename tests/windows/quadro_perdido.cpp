// The canvas on Windows' display drivers, with the back buffer lost at every
// flip: after each presentation the back buffer is painted magenta, as a
// driver that discards it (or a device lost and found) would leave it, and a
// new stripe is drawn into the canvas, as the loading ball leaves its trail.
// What the window shows must be the canvas whole, every stripe so far, with
// black bars beside it, never magenta. Usage: quadro_perdido.exe opengl|direct3d
// [SECONDS]; prints the driver it got, then "pronto" once every stripe is drawn.
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Escala.h"
#include "Tela.h"
#include "plataforma/Plataforma.h"

constexpr int LISTRAS = 20;  // stripes of 40 x 600, each its own grey
constexpr int LARGURA_LISTRA = LARGURA / LISTRAS;

static void pintar(int x, int y, int largura, int altura, ALLEGRO_COLOR cor) {
    al_set_clipping_rectangle(x, y, largura, altura);
    al_clear_to_color(cor);
    al_reset_clipping_rectangle();
}

// The back buffer lost: whatever the next presentation does not cover shows.
static void perderFundo(ALLEGRO_DISPLAY* tela) {
    ALLEGRO_STATE antes;
    al_store_state(&antes, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_backbuffer(tela);
    al_clear_to_color(al_map_rgb(255, 0, 255));
    al_restore_state(&antes);
}

int main(int argc, char** argv) {
    bool d3d = argc > 1 && std::strcmp(argv[1], "direct3d") == 0;
    double segundos = argc > 2 ? std::atof(argv[2]) : 60;
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) return 2;
    pedirJanela(Abertura{{}, -1, {}}, {LARGURA, ALTURA}, driverDaJanela(d3d ? 1 : 0));
    ALLEGRO_DISPLAY* tela = al_create_display(LARGURA, ALTURA);
    if (!tela) return 3;
    al_set_window_title(tela, "Snackit");
    std::printf("%s\n", al_get_display_flags(tela) & ALLEGRO_OPENGL ? "opengl" : "direct3d");
    std::fflush(stdout);
    criarQuadro(tela);
    // the canvas's own target, as the screens draw
    ALLEGRO_BITMAP* alvo = quadro() ? quadro() : al_get_backbuffer(tela);
    al_set_target_bitmap(alvo);
    pintar(0, 0, LARGURA, ALTURA, al_map_rgb(0, 0, 160));
    double fim = al_get_time() + segundos;
    for (int k = 0; al_get_time() < fim; k++) {
        if (k < LISTRAS) {
            int cinza = 40 + 10 * k;
            pintar(k * LARGURA_LISTRA, 100, LARGURA_LISTRA, 400, al_map_rgb(cinza, cinza, cinza));
        }
        apresentar();
        perderFundo(tela);
        if (k == LISTRAS) {
            std::printf("pronto\n");
            std::fflush(stdout);
        }
        pausar(0.02);
    }
    destruirQuadro();
    al_destroy_display(tela);
    return 0;
}
