// Runs the screen tests from the stand-in assets, on one display of their own.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Tela.h"

ALLEGRO_DISPLAY* telaTeste = nullptr;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* fixture = std::getenv("SNACKIT_FIXTURE");
    // Pictures and fonts are asked for by relative paths such as imagens/bacon.png, so the working
    // directory must change before a test loads one. Status 2 keeps a failed set-up apart from
    // gtest's own 1.
    if (!fixture || chdir(fixture) != 0) {
        std::fprintf(stderr, "set SNACKIT_FIXTURE to the stand-in assets\n");
        return 2;
    }
    al_install_system(ALLEGRO_VERSION_INT, atexit);
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_install_mouse();
    al_install_keyboard();
    pedirJanela(Abertura{{}, -1, {}}, {LARGURA, ALTURA});  // as the game opens it
    telaTeste = al_create_display(LARGURA, ALTURA);
    if (!telaTeste) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    // Needs the open display, and must come before the tests: the observer tells the canvas from
    // other bitmaps by comparing with quadro().
    criarQuadro(telaTeste);
    return RUN_ALL_TESTS();
}
