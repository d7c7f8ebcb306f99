#include "Som.h"

#include <allegro5/allegro_acodec.h>

#include "plataforma/Plataforma.h"

static bool tentouInstalar = false;
static bool instalado = false;
static bool reservado = false;

// The sample loader needs the audio system to have been tried, even when it
// failed; a failed install is tried only once.
void instalarAudio() {
    if (tentouInstalar) return;
    tentouInstalar = true;
    instalado = al_install_audio();
    al_init_acodec_addon();
}

void iniciarAudio() {
    instalarAudio();
    if (instalado && !reservado) reservado = al_reserve_samples(1);
}

ALLEGRO_SAMPLE* carregarTune(const char* arquivo) {
    instalarAudio();
    esperarOsSons();
    return al_load_sample(arquivo);
}

ALLEGRO_SAMPLE_ID tocarTune(ALLEGRO_SAMPLE* tune, float ganho) {
    ALLEGRO_SAMPLE_ID id;
    id._index = -1;
    id._id = -1;
    if (!reservado || !tune) return id;
    if (!al_play_sample(tune, ganho, 0.0, 1.0, ALLEGRO_PLAYMODE_LOOP, &id)) id._index = -1;
    return id;
}

bool tocando(const ALLEGRO_SAMPLE_ID& id) {
    return id._index >= 0;
}

void pararTune(ALLEGRO_SAMPLE_ID id) {
    if (tocando(id)) al_stop_sample(&id);
}

void liberarTune(ALLEGRO_SAMPLE* tune) {
    if (tune) al_destroy_sample(tune);
}
