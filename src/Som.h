// The two tunes. Without a sound device the game plays silently: nothing is
// reserved, played or stopped that was not started.
#pragma once

#include <allegro5/allegro_audio.h>

// Starts the audio and the codecs, once, without reserving anything.
void instalarAudio();
// Starts the audio and reserves the one sample instance of the program.
void iniciarAudio();
ALLEGRO_SAMPLE* carregarTune(const char* arquivo);
// Plays looped; the id says "nothing playing" when no instance started.
ALLEGRO_SAMPLE_ID tocarTune(ALLEGRO_SAMPLE* tune, float ganho);
bool tocando(const ALLEGRO_SAMPLE_ID& id);
void pararTune(ALLEGRO_SAMPLE_ID id);
void liberarTune(ALLEGRO_SAMPLE* tune);
