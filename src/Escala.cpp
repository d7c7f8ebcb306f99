#include "Escala.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <allegro5/allegro.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The player's choice: exactly "1", "2" or "3", anything else is no choice.
static int forcada(const char* s) {
    if (!s || std::strlen(s) != 1 || s[0] < '1' || s[0] > '3') return 0;
    return s[0] - '0';
}

// A whole number of at most three digits, else 0.
static int inteiro(const char* s) {
    if (!s || !*s || std::strlen(s) > 3) return 0;
    for (const char* c = s; *c; c++)
        if (*c < '0' || *c > '9') return 0;
    return std::atoi(s);
}

// A dpi as a desktop writes it ("192", "144.5"), else 0.
static double dpi(const char* s) {
    if (!s || !*s) return 0;
    char* fim = nullptr;
    double v = std::strtod(s, &fim);
    return *fim == '\0' && std::isfinite(v) && v > 0 ? v : 0;
}

// The scale a dpi asks for: a rounding, since the library reports 191 for 192.
static double pelaDpi(double d) {
    return std::floor(d / DPI_BASE + 0.5);
}

// The largest scale whose window, with its frame and a panel, fits the monitor.
static int maiorQueCabe(int largura, int altura) {
    int s = 1;
    while (LARGURA * (s + 1) + FOLGA_LARGURA <= largura &&
           ALTURA * (s + 1) + FOLGA_ALTURA <= altura)
        s++;
    return s;
}

int escolherEscala(const Desktop& d) {
    double pedida = forcada(d.forcada);
    if (pedida == 0) pedida = pelaDpi(dpi(d.xftDpi));
    if (pedida == 0) pedida = inteiro(d.gdkScale);
    if (pedida == 0) pedida = pelaDpi(d.dpiMonitor);
    int cabe = maiorQueCabe(d.larguraMonitor, d.alturaMonitor);
    if (pedida < 1) return 1;
    return pedida < cabe ? static_cast<int>(pedida) : cabe;
}

// The Xft.dpi resource of the desktop, copied into valor; empty when unset.
static void lerXftDpi(char* valor, int tamanho) {
    valor[0] = '\0';
    Display* x = XOpenDisplay(nullptr);
    if (!x) return;
    if (const char* recursos = XResourceManagerString(x)) {
        XrmInitialize();
        XrmDatabase base = XrmGetStringDatabase(recursos);
        char* tipo = nullptr;
        XrmValue v;
        if (base && XrmGetResource(base, "Xft.dpi", "Xft.Dpi", &tipo, &v) && v.addr)
            std::snprintf(valor, tamanho, "%.*s", static_cast<int>(v.size), v.addr);
        if (base) XrmDestroyDatabase(base);
    }
    XCloseDisplay(x);
}

int escalaDaJanela() {
    char xft[32];
    lerXftDpi(xft, sizeof xft);
    int adaptador = al_get_new_display_adapter();
    if (adaptador < 0) adaptador = 0;
    ALLEGRO_MONITOR_INFO m{};
    if (!al_get_monitor_info(adaptador, &m)) m = {};
    Desktop d{std::getenv("SNACKIT_ESCALA"),
              xft[0] ? xft : nullptr,
              std::getenv("GDK_SCALE"),
              al_get_monitor_dpi(adaptador),
              m.x2 - m.x1,
              m.y2 - m.y1};
    return escolherEscala(d);
}

Encaixe encaixar(int largura, int altura) {
    Encaixe e{largura, altura, 0, 0, 0, 0, false};
    if (largura <= 0 || altura <= 0) return e;
    if (static_cast<long>(largura) * ALTURA <= static_cast<long>(altura) * LARGURA) {
        e.largura = largura;
        e.altura = (largura * ALTURA + LARGURA / 2) / LARGURA;
    } else {
        e.altura = altura;
        e.largura = (altura * LARGURA + ALTURA / 2) / ALTURA;
    }
    e.x = (largura - e.largura) / 2;
    e.y = (altura - e.altura) / 2;
    e.inteira =
        e.largura > 0 && e.largura % LARGURA == 0 && e.altura == e.largura / LARGURA * ALTURA;
    return e;
}

void paraQuadro(const Encaixe& e, int& x, int& y) {
    long dx = x - e.x, dy = y - e.y;
    if (dx < 0 || dy < 0 || dx >= e.largura || dy >= e.altura) {
        x = y = -1;
        return;
    }
    // the picture's pixel under the window pixel's centre
    x = static_cast<int>((2 * dx + 1) * LARGURA / (2L * e.largura));
    y = static_cast<int>((2 * dy + 1) * ALTURA / (2L * e.altura));
}
