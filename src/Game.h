// One whole game, from the new-game button to the first wrong answer or the
// board's exit button.
#pragma once

#include <allegro5/allegro_audio.h>

// fundoMusical_id: the menu tune's instance, stopped once the loading is over.
void jogoInicio(ALLEGRO_SAMPLE_ID fundoMusical_id);
