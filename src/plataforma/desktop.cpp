// What the two desktops, Linux and Windows, do alike.
#include <allegro5/allegro.h>

#include "Plataforma.h"

// A window's flip is also the waiting loop's wait for the screen: always made.
bool repetirSemApresentar(int) {
    return false;
}

// The check decodes in a thread while the drivers start, before the window.
bool conferirComOMenu() {
    return false;
}

void mostrarQuadro() {}

void esperarOsSons() {}

const char* comoRepararArquivos() {
    return "Reinstale o Snackit.";
}

// The library backs the canvas up after each flip where it must (Direct3D).
void aoPausar(double) {}

// Taps come as the mouse's own clicks.
ALLEGRO_EVENT_SOURCE* fonteDosToques() {
    return nullptr;
}
