// The browser, through Emscripten: one thread, the canvas of the page as the
// window, the game's files packed into the page's memory, the page's own words
// for a failure.
// The touch input's mouse emulation is among the library's unstable calls.
#define ALLEGRO_UNSTABLE
#include <allegro5/allegro.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "Plataforma.h"

// --- The display --------------------------------------------------------------

// A lost WebGL context is restored by the library (its web patch), the
// canvas from its memory copy: there is no connection that could go.
void vigiarConexao() {}

// WebGL alone.
int driverDaJanela(int k) {
    return k == 0 ? 0 : -1;
}

// clang-format off
EM_JS(void, avisarPronto, (), {
    if (typeof snackitPronto === "function") snackitPronto();
});
// clang-format on

// The library reads nothing back at a flip here (its read-back after every
// flip cost a software renderer most of a presentation): what was drawn is
// copied to memory when the game stands still, for a lost WebGL context.
// Cheap when nothing was drawn since.
static void guardarQuadro() {
    if (ALLEGRO_DISPLAY* tela = al_get_current_display()) al_backup_dirty_bitmaps(tela);
}

// The page's loading sheet goes once the menu has been presented.
static void avisarUmaVez() {
    static bool pronto = false;
    if (!pronto) avisarPronto();
    pronto = true;
}

// The browser's turns below are Asyncify's sleeps (cmake/Web.cmake names
// them), woken through the runtime's own timer, as emscripten_sleep is: a
// game that ends after one then ends the page's runtime too.

// Sleeps until the player presses, lifts or touches, or the page changes
// size, or ms have passed; woken after the library's own handlers have taken
// the event. A screen that waits thus costs the browser next to nothing.
// clang-format off
EM_JS(void, esperarUmGesto, (int ms), {
    Asyncify.handleSleep((acordar) => {
        const tipos = ["mousedown", "mouseup", "touchstart", "touchend", "touchcancel", "resize"];
        let relogio;
        const fim = () => {
            clearTimeout(relogio);
            for (const t of tipos) removeEventListener(t, fim, true);
            safeSetTimeout(acordar, 0);
        };
        for (const t of tipos) addEventListener(t, fim, true);
        relogio = setTimeout(fim, ms);
    });
});
// clang-format on

// The page keeps the last frame on screen by itself. The first unchanged
// presentation comes between two of a screen's steps (the loading's), the
// rest from a screen that waits: the browser's until the player does
// something, or a quarter of a second (what else may come, a restored
// context, is answered within it). The first wait comes once the menu is on
// screen.
bool repetirSemApresentar(int vezes) {
    if (vezes < 2) return true;
    avisarUmaVez();
    guardarQuadro();
    esperarUmGesto(250);
    return true;
}

// One thread: decoding every file before the window would hold the menu back
// by all of it.
bool conferirComOMenu() {
    return true;
}

// Past the browser's next frame, or a tenth of a second in a hidden tab,
// which has no frames.
// clang-format off
EM_JS(void, esperarODesenhoDaPagina, (), {
    Asyncify.handleSleep((acordar) => {
        let feito = false;
        const fim = () => {
            if (!feito) safeSetTimeout(acordar, 0);
            feito = true;
        };
        requestAnimationFrame(fim);
        setTimeout(fim, 100);
    });
});
// clang-format on

// The canvas has been composited once the browser's next frame is past.
void mostrarQuadro() {
    avisarUmaVez();
    esperarODesenhoDaPagina();
}

// The page mounts the tunes (snackit-sons.data) once they have arrived, after
// the menu's files; a game that asks for one sooner sleeps until then. Always
// a sleep, if a short one: the rewind calls this again, and must find the same.
// What the player presses meanwhile waits in SDL's queue, which the library
// reads only at its next event call: the menu's, once it listens.
// clang-format off
EM_JS(void, esperarOsSonsDaPagina, (), {
    if (typeof snackitSons !== "function") return;
    Asyncify.handleSleep((acordar) => snackitSons(() => safeSetTimeout(acordar, 0)));
});
// clang-format on

void esperarOsSons() {
    esperarOsSonsDaPagina();
}

// The page's files come from its host: a reload fetches them again.
const char* comoRepararArquivos() {
    return "Recarregue a página. Se continuar, a cópia do Snackit neste endereço está "
           "incompleta.";
}

// A pause of a second or more stands still long enough to be worth a backup;
// the loading's steps, a hundredth of a second, never are.
void aoPausar(double segundos) {
    if (segundos >= 1) guardarQuadro();
}

// Taps reach the game through the touch input's mouse emulation: the SDL
// backend drops the mouse events SDL makes from touches.
ALLEGRO_EVENT_SOURCE* fonteDosToques() {
    if (!al_is_touch_input_installed()) {
        if (!al_install_touch_input()) return nullptr;
        al_set_mouse_emulation_mode(ALLEGRO_MOUSE_EMULATION_TRANSPARENT);
    }
    return al_get_touch_input_mouse_emulation_event_source();
}

// --- The desktop's scale ------------------------------------------------------

// The canvas follows the page's size; its backing store the pixel ratio.
double dpiDoDesktop() {
    return emscripten_get_device_pixel_ratio() * 96;
}

const char* escalaDoDesktop() {
    return nullptr;
}

// --- The data -----------------------------------------------------------------

// The files packed with the page sit at the root of its file system.
std::vector<std::string> pastasDeDados(const char*) {
    return {"/"};
}

// --- The state kept between runs ----------------------------------------------

// None: the canvas follows the page.
std::string arquivoDoTamanho() {
    return "";
}

Leitura lerArquivo(const std::string&, size_t, std::string& texto, std::string& erro) {
    texto.clear();
    erro = "nothing is kept in the browser";
    return Leitura::ausente;
}

bool gravarArquivo(const std::string&, const std::string&, std::string& erro) {
    erro = "nothing is kept in the browser";
    return false;
}

// --- The message box ----------------------------------------------------------

// clang-format off
EM_JS(int, avisoNaPagina, (const char* cabecalho, const char* texto), {
    if (typeof snackitFalha !== "function") return 0;
    snackitFalha(UTF8ToString(cabecalho), UTF8ToString(texto));
    return 1;
});
// clang-format on

// The page shows it in place of the canvas; the game then ends.
bool mostrarAviso(const char* cabecalho, const char* texto) {
    return avisoNaPagina(cabecalho, texto) != 0;
}
