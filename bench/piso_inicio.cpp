// The start-up floor: only what the menu itself needs, with the bare library.
// Same library and add-ons as the game, audio included (played only when a
// device exists, as the game does), an 800 x 600 display, the four menu
// pictures loaded and drawn, the menu tune loaded and played, one flip.
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <cstdlib>

#include "Layout.h"  // only its tables: the floor links none of the game

int main() {
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) return 1;
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_install_mouse();
    ALLEGRO_DISPLAY* tela = al_create_display(LARGURA, ALTURA);
    if (!tela) return 1;
    bool som = al_install_audio();
    al_init_acodec_addon();
    if (som) som = al_reserve_samples(1);
    const Peca* pecas = pecasInicio;
    ALLEGRO_BITMAP* imagens[tamanho(pecasInicio)];
    for (int i = 0; i < tamanho(pecasInicio); i++) {
        imagens[i] = al_load_bitmap(pecas[i].arquivo);
        if (!imagens[i]) return 1;
        al_draw_bitmap(imagens[i], pecas[i].x, pecas[i].y, 0);
    }
    ALLEGRO_SAMPLE* tune = al_load_sample(arq::fundo);
    if (!tune) return 1;
    if (som) al_play_sample(tune, 1.0, 0.0, 1.0, ALLEGRO_PLAYMODE_LOOP, nullptr);
    al_flip_display();
    for (ALLEGRO_BITMAP* b : imagens) al_destroy_bitmap(b);
    al_destroy_sample(tune);
    return 0;
}
