#include "Aviso.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>
#include <dlfcn.h>

#define SNACKIT_TEXTO(x) #x
#define SNACKIT_NUMERO(x) SNACKIT_TEXTO(x)
// The add-on of the same series as the library the game runs with.
static const char* const bibliotecaDialogo =
    "liballegro_dialog.so." SNACKIT_NUMERO(ALLEGRO_VERSION) "." SNACKIT_NUMERO(ALLEGRO_SUB_VERSION);

bool mostrarAviso(const char* cabecalho, const char* texto) {
    // Never closed: GTK cannot be unloaded, and the game ends after the box.
    void* dialogo = dlopen(bibliotecaDialogo, RTLD_NOW | RTLD_LOCAL);
    if (!dialogo) return false;
    auto iniciar = reinterpret_cast<decltype(&al_init_native_dialog_addon)>(
        dlsym(dialogo, "al_init_native_dialog_addon"));
    auto mostrar = reinterpret_cast<decltype(&al_show_native_message_box)>(
        dlsym(dialogo, "al_show_native_message_box"));
    if (!iniciar || !mostrar || !iniciar()) return false;
    return mostrar(nullptr, "Snackit", cabecalho, texto, nullptr, ALLEGRO_MESSAGEBOX_ERROR) != 0;
}
