// Linked into a copy of the Windows game with -Wl,--wrap=al_install_mouse: the
// mouse driver fails to start, as on a machine that offers no pointer. Windows
// has no preloading; the static link lets the game's own call be redirected.
extern "C" bool __wrap_al_install_mouse(void) {
    return false;
}
