// Preloaded into the game by e2e/arquivos.py: the mouse driver fails to start,
// as on a machine whose X server offers no pointer.
extern "C" bool al_install_mouse(void) {
    return false;
}
