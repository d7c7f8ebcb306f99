// Preloaded into the game by e2e/arquivos.py: no display driver opens a window,
// as on a machine whose graphics offer neither OpenGL nor anything else.
struct ALLEGRO_DISPLAY;
extern "C" ALLEGRO_DISPLAY* al_create_display(int, int) {
    return nullptr;
}
