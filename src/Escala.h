// How large the window opens, where the 800 x 600 picture stands in it, and
// where a click on the window lands in the picture.
#pragma once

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
    const char* xftDpi;    // the Xft.dpi resource
    const char* gdkScale;  // GDK_SCALE
    int dpiMonitor;        // as the library reports it
    int larguraMonitor, alturaMonitor;
};

// The largest whole scale that the desktop asks for and the monitor holds with
// room for a frame and a panel; 1 when nothing says otherwise.
int escolherEscala(const Desktop& d);

// The scale of the next window: escolherEscala of what the desktop, the
// environment and the monitor say.
int escalaDaJanela();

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
