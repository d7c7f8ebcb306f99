/*
 * Turns what the desktop reports into a window size and place, opens the window, and maps its
 * pixels to the picture. lerDesktop gathers settings and monitor into an Abertura, from which
 * tamanhoAoAbrir picks the size and abrirJanela the place. For a window of a given size, encaixar
 * computes the picture's rectangle, and paraQuadro needs that rectangle to take a click back to
 * picture pixels.
 */
#include "Escala.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "plataforma/Plataforma.h"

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

// The scale a dpi asks for: a rounding, since the library reports 191 for 192.
static double pelaDpi(double d) {
    // 191 / 96 + 0.5 is 2.49, so 2; a dpi from 0 to just under 48 gives 0, which escolherEscala
    // takes as no answer.
    return std::floor(d / DPI_BASE + 0.5);
}

// The largest scale whose window, with its frame and a panel, fits the monitor.
static int maiorQueCabe(int largura, int altura) {
    // Scale 1 is never tested, so a small or unknown monitor still gets it. On 2560 x 1440, scale
    // 2 needs 1664 x 1360 and fits; scale 3 needs 1960 rows and stops the loop.
    int s = 1;
    while (LARGURA * (s + 1) + FOLGA_LARGURA <= largura &&
           ALTURA * (s + 1) + FOLGA_ALTURA <= altura)
        s++;
    return s;
}

int escolherEscala(const Desktop& d) {
    // The sources are tried in order of precedence, each only while the ones before it gave 0.
    double pedida = forcada(d.forcada);
    if (pedida == 0) pedida = pelaDpi(d.xftDpi);
    if (pedida == 0) pedida = inteiro(d.gdkScale);
    if (pedida == 0) pedida = pelaDpi(d.dpiMonitor);
    int cabe = maiorQueCabe(d.larguraMonitor, d.alturaMonitor);
    if (pedida < 1) return 1;
    // Compared as doubles, so a huge dpi is cut to cabe before any conversion to int.
    return pedida < cabe ? static_cast<int>(pedida) : cabe;
}

int monitorEm(const Monitor* monitores, int n, int x, int y) {
    for (int k = 0; k < n; k++) {
        const Monitor& m = monitores[k];
        if (x >= m.x1 && x < m.x2 && y >= m.y1 && y < m.y2) return k;
    }
    return n > 0 ? 0 : -1;
}

void noMonitor(Desktop& d, const Monitor& m) {
    d.dpiMonitor = m.dpi;
    d.larguraMonitor = m.x2 - m.x1;
    d.alturaMonitor = m.y2 - m.y1;
}

TamanhoJanela tamanhoAoAbrir(const Desktop& d, const TamanhoJanela& lembrado) {
    bool cabe = (d.larguraMonitor <= 0 || lembrado.largura <= d.larguraMonitor) &&
                (d.alturaMonitor <= 0 || lembrado.altura <= d.alturaMonitor);
    // The remembered size is held against the bare monitor, without the frame's room, and an
    // unknown monitor side (0) refuses nothing.
    if (!forcada(d.forcada) && lembrado.conhecido() && cabe) return lembrado;
    int escala = escolherEscala(d);
    return {LARGURA * escala, ALTURA * escala, false};
}

// Every monitor the library knows, at most as many as fit.
static int lerMonitores(Monitor* monitores, int maximo) {
    int n = 0;
    for (int k = 0; k < al_get_num_video_adapters() && n < maximo; k++) {
        ALLEGRO_MONITOR_INFO m{};
        // Stopping here, not skipping, keeps each array index equal to its adapter number, which
        // lerDesktop passes on.
        if (!al_get_monitor_info(k, &m)) break;
        monitores[n++] = {m.x1, m.y1, m.x2, m.y2, al_get_monitor_dpi(k)};
    }
    return n;
}

Abertura lerDesktop() {
    Monitor monitores[16];
    int n = lerMonitores(monitores, 16);
    int x = 0, y = 0;
    if (n > 1 && !al_get_mouse_cursor_position(&x, &y)) x = y = 0;
    int k = monitorEm(monitores, n, x, y);
    Abertura a{{std::getenv("SNACKIT_ESCALA"), dpiDoDesktop(), escalaDoDesktop(), 0, 0, 0},
               n > 1 ? k : -1,
               k >= 0 ? monitores[k] : Monitor{0, 0, 0, 0, 0}};
    // Replaces the three zeros above; with no monitor they stay 0, meaning unknown.
    noMonitor(a.desktop, a.monitor);
    return a;
}

void pedirJanela(const Abertura& a, const TamanhoJanela& t, int driver) {
    int flags = ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS | driver;
    al_set_new_display_flags(flags | (t.maximizada ? ALLEGRO_MAXIMIZED : 0));
    if (a.adaptador < 0) return;
    // the library places a window on its adapter, offset by this
    const Monitor& m = a.monitor;
    al_set_new_display_adapter(a.adaptador);
    // A window wider than its monitor starts at the left edge instead of off it; 1600 on 1920
    // starts at 160.
    al_set_new_window_position(std::max(0, (m.x2 - m.x1 - t.largura) / 2),
                               std::max(0, (m.y2 - m.y1 - t.altura) / 2));
}

ALLEGRO_DISPLAY* abrirJanela(const Abertura& a, const TamanhoJanela& t) {
    ALLEGRO_DISPLAY* tela = nullptr;
    // Each failed driver gives way to the next, until a display opens or driverDaJanela returns a
    // negative number.
    for (int k = 0, driver; !tela && (driver = driverDaJanela(k)) >= 0; k++) {
        pedirJanela(a, t, driver);
        tela = al_create_display(t.largura, t.altura);
    }
    return tela;
}

TamanhoJanela tamanhoDe(ALLEGRO_DISPLAY* tela) {
    return {al_get_display_width(tela), al_get_display_height(tela),
            (al_get_display_flags(tela) & ALLEGRO_MAXIMIZED) != 0};
}

Encaixe encaixar(int largura, int altura) {
    Encaixe e{largura, altura, 0, 0, 0, 0, false};
    if (largura <= 0 || altura <= 0) return e;
    // Cross-multiplied to compare the window's shape with 4:3 exactly. 1000 x 600 is too wide, so
    // the height rules: 800 x 600 at x = 100.
    if (static_cast<long>(largura) * ALTURA <= static_cast<long>(altura) * LARGURA) {
        e.largura = largura;
        // Adding half the divisor rounds to the nearest pixel: width 1001 gives 751, not 750.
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
    // This also turns away an empty rectangle, so the divisions below never divide by 0.
    if (dx < 0 || dy < 0 || dx >= e.largura || dy >= e.altura) {
        x = y = -1;
        return;
    }
    // the picture's pixel under the window pixel's centre
    x = static_cast<int>((2 * dx + 1) * LARGURA / (2L * e.largura));
    // At height 1200, dy = 1199 gives 2399 * 600 / 2400, which is 599, the last row.
    y = static_cast<int>((2 * dy + 1) * ALTURA / (2L * e.altura));
}
