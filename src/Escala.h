// How large the window opens, where the 800 x 600 picture stands in it, and
// where a click on the window lands in the picture.
#pragma once

#include "Estado.h"

// The picture every screen draws, in its own pixels.
constexpr int LARGURA = 800;
constexpr int ALTURA = 600;

// The desktop's dpi over this is the scale it asks for.
constexpr int DPI_BASE = 96;
// Room around the window that the monitor must also hold: its frame and a panel.
constexpr int FOLGA_LARGURA = 64;
constexpr int FOLGA_ALTURA = 160;

// What the desktop says about its scale, as read at start-up. A text is null
// when unset; a size or dpi is 0 when unknown.
struct Desktop {
    const char* forcada;   // SNACKIT_ESCALA, the player's own choice
    double xftDpi;         // the desktop's own dpi setting: Xft.dpi on X11
    const char* gdkScale;  // GDK_SCALE
    int dpiMonitor;        // of the window's monitor, as the library reports it
    int larguraMonitor, alturaMonitor;
};

// The largest whole scale that the desktop asks for and the monitor holds with
// room for a frame and a panel; 1 when nothing says otherwise.
int escolherEscala(const Desktop& d);

// A monitor as the library reports it: right and bottom edges excluded.
struct Monitor {
    int x1, y1, x2, y2;
    int dpi;
};
// The monitor that holds point (x, y), else the first; -1 when there is none.
int monitorEm(const Monitor* monitores, int n, int x, int y);
// Its size and dpi are the ones the scale fits.
void noMonitor(Desktop& d, const Monitor& m);

// The size the window opens at: the one the player left (the scale's own
// choice when SNACKIT_ESCALA is set, or when it no longer fits the monitor),
// else the scale's.
TamanhoJanela tamanhoAoAbrir(const Desktop& d, const TamanhoJanela& lembrado);

// What the next window opens on, read from the environment, the desktop and
// the monitor under the pointer (where a desktop opens a new window).
struct Abertura {
    Desktop desktop;
    int adaptador;  // that monitor's, or -1 when there is only one
    Monitor monitor;
};
Abertura lerDesktop();

// Asks the next window for that monitor, centred on it, resizable, with the
// uncoverings reported, maximised when t says so, on the driver of those flags.
void pedirJanela(const Abertura& a, const TamanhoJanela& t, int driver = 0);

struct ALLEGRO_DISPLAY;
// Opens it so, on the system's first display driver that opens one; null when
// none does.
ALLEGRO_DISPLAY* abrirJanela(const Abertura& a, const TamanhoJanela& t);

// The size the window stands at, as last taken by the presentation.
TamanhoJanela tamanhoDe(ALLEGRO_DISPLAY* tela);

// The largest 4:3 rectangle that fits the window, centred; the rest are bars.
struct Encaixe {
    int janelaLargura, janelaAltura;
    int x, y, largura, altura;
    bool inteira;  // a whole scale of the picture: drawn crisp
    bool faixas() const { return largura != janelaLargura || altura != janelaAltura; }
};
Encaixe encaixar(int larguraJanela, int alturaJanela);

// The picture's pixel under window pixel (x, y); a pixel on a bar gives
// (-1, -1), outside every click area.
void paraQuadro(const Encaixe& e, int& x, int& y);
