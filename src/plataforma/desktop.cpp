// What the two desktops, Linux and Windows, do alike.
#include <allegro5/allegro.h>

#include "Plataforma.h"

// A window's flip is also the waiting loop's wait for the screen: always made.
bool repetirSemApresentar(int) {
    return false;
}

// A lost display is given the canvas back from its memory copy (Direct3D).
int opcoesDoQuadro() {
    return 0;
}

// Taps come as the mouse's own clicks.
ALLEGRO_EVENT_SOURCE* fonteDosToques() {
    return nullptr;
}
