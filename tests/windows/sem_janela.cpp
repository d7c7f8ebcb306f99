// Linked into a copy of the Windows game with -Wl,--wrap=al_create_display: no
// display driver opens a window, as on a machine with neither OpenGL nor
// Direct3D.
struct ALLEGRO_DISPLAY;
extern "C" ALLEGRO_DISPLAY* __wrap_al_create_display(int, int) {
    return nullptr;
}
