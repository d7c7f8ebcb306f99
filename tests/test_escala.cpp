// The window's size decided without a display: the scale the desktop asks for,
// the monitor it opens on, the size it opens at, and the picture's place in any
// window. The size the player left, in its file: tests/test_estado.cpp.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <vector>

#include "Escala.h"
#include "apoio.h"
#include "plataforma/Plataforma.h"

namespace {

// --- The scale chosen at start-up ----------------------------------------------

TEST(EscalaEscolha, LargestWholeScaleTheDesktopAsksForAndTheMonitorHolds) {
    // The fields stand in the order of Desktop; null or 0 means unsaid. The first source that says
    // something decides: the forced value, Xft.dpi, GDK_SCALE, then the monitor's dpi. A dpi is
    // divided by 96 and rounded, so 144 gives 1.5 and then 2, while 143.5 gives 1. The monitor
    // then caps the result: the 1600 x 1200 window of scale 2 needs 1664 x 1360, which leaves 64
    // columns and 160 rows to spare. Scale 1 is the floor, even where nothing fits.
    struct Caso {
        const char* forcada;
        double xft;
        const char* gdk;
        int dpi, largura, altura;
        int esperada;
        const char* porque;
    } casos[] = {
        {nullptr, 0, nullptr, 96, 1920, 1080, 1, "an ordinary monitor"},
        {nullptr, 0, nullptr, 100, 1920, 1440, 1, "a default X server"},
        {nullptr, 0, nullptr, 0, 0, 0, 1, "nothing known"},
        {nullptr, 0, nullptr, 191, 1920, 1440, 2, "the library's 191 at 192 dpi rounds"},
        {nullptr, 192, nullptr, 100, 1920, 1440, 2, "a desktop at 200 %"},
        {nullptr, 192, nullptr, 100, 1664, 1360, 2, "just room for a frame and a panel"},
        {nullptr, 192, nullptr, 100, 1663, 1360, 1, "no room for the frame"},
        {nullptr, 192, nullptr, 100, 1920, 1359, 1, "no room for the panel"},
        {nullptr, 192, nullptr, 100, 1280, 800, 1, "a small screen"},
        {nullptr, 192, nullptr, 100, 1920, 1200, 1, "1200 rows hold no 1200-row window"},
        {nullptr, 192, nullptr, 100, 0, 0, 1, "a monitor of unknown size holds 1x"},
        {nullptr, 144, nullptr, 96, 3000, 2000, 2, "150 % rounds up"},
        {nullptr, 143.5, nullptr, 96, 3000, 2000, 1, "below 150 % rounds down"},
        {nullptr, 288, nullptr, 96, 3840, 2160, 3, "a 4K panel at 300 %"},
        {nullptr, 384, nullptr, 96, 3840, 2160, 3, "asks for 4, the monitor holds 3"},
        {nullptr, 30, nullptr, 96, 3840, 2160, 1, "a tiny dpi still shows the picture"},
        {nullptr, 96, "2", 192, 3840, 2160, 1, "Xft.dpi before GDK_SCALE and the monitor"},
        {nullptr, 0, "2", 96, 3840, 2160, 2, "GDK_SCALE before the monitor"},
        {nullptr, 0, nullptr, 191, 3840, 2160, 2, "no Xft.dpi: the monitor's"},
        {nullptr, 0, "2x", 96, 3840, 2160, 1, "GDK_SCALE that is no whole number"},
        {nullptr, 0, "0", 96, 3840, 2160, 1, "GDK_SCALE of 0"},
        {nullptr, 0, "", 191, 3840, 2160, 2, "an empty GDK_SCALE is unsaid"},
        {nullptr, 0, "99999999999", 96, 3840, 2160, 1, "a GDK_SCALE too long to read"},
        {"2", 0, nullptr, 96, 1920, 1440, 2, "the player's choice"},
        {"1", 192, "2", 191, 3840, 2160, 1, "the player's choice over the desktop's"},
        {"3", 0, nullptr, 96, 3840, 2160, 3, "3 forced"},
        {"3", 0, nullptr, 96, 1920, 1440, 2, "forced, still within the monitor"},
    };
    // The reason is printed on failure, since a row of bare numbers would not say which rule
    // broke.
    for (const Caso& c : casos) {
        Desktop d{c.forcada, c.xft, c.gdk, c.dpi, c.largura, c.altura};
        EXPECT_EQ(escolherEscala(d), c.esperada) << c.porque;
    }
    // anything but exactly 1, 2 or 3 is no choice: the desktop's 2 stands
    for (const char* errada : {"0", "4", "02", "2 ", " 2", "2.0", "", "x", "22", "-1", "+2"}) {
        // The screen is large enough for scale 3, so a string wrongly read as 3 would show and not
        // be capped back to 2.
        Desktop d{errada, 192, nullptr, 100, 3840, 2160};
        EXPECT_EQ(escolherEscala(d), 2) << "SNACKIT_ESCALA=\"" << errada << "\"";
        // The same string once more on a desktop that asks for 1. Strings such as "02" or "2.0"
        // wrongly read as 2 would have passed the check above by coincidence; here they fail.
        d.xftDpi = 0;
        d.dpiMonitor = 96;
        EXPECT_EQ(escolherEscala(d), 1) << "SNACKIT_ESCALA=\"" << errada << "\"";
    }
}

// The Xft.dpi resource as the desktop's resource string holds it.
TEST(EscalaXftDpi, TheWholeValueIsANumberWithBlanksAroundOrIsUnsaid) {
    // Forty blanks make the value longer than a short fixed buffer would hold. Blanks alone after
    // the number are fine, but an x behind them must still be seen and make the value invalid.
    const std::string longo(40, ' ');
    // An expected 0 means unsaid, which lets the next source decide. A value with anything wrong
    // in it gives 0 as a whole: "192dpi" is not read as 192, nor "144,5" as 144.
    struct Caso {
        std::string recursos;
        double dpi;
    } casos[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
        {"Xft.dpi: 96\n", 96},
        {"Xft.dpi:\t192  \t\n", 192},  // blanks after it, as an editor leaves them
        {"Xft.dpi:  120.\n", 120},
        {"Xft.dpi:\t96" + longo + "\n", 96},
        {"Xft.dpi:\t96" + longo + "x\n", 0},  // longer than any buffer: rejected whole
        {"Xft.dpi:\t192.0000000000000000000000000000000000000000001x\n", 0},
        {"Xft.dpi:\t192dpi\n", 0},
        {"Xft.dpi:\tabc\n", 0},
        {"Xft.dpi:\t144,5\n", 0},  // the desktop writes a point, whatever the locale
        {"Xft.dpi:\t0\n", 0},
        {"Xft.dpi:\t-192\n", 0},
        {"Xft.dpi:\t+192\n", 0},
        {"Xft.dpi:\t1e999\n", 0},
        {"Xft.dpi:\t.5\n", 0},
        {"Xft.dpi:\t1 92\n", 0},
        {"Xft.dpi:\t\n", 0},
        {"Xft.antialias:\t1\n", 0},
        {"", 0},
    };
    // The doubles can be compared exactly because 192, 144.5, 120 and 96 have exact binary values.
    for (const Caso& c : casos) EXPECT_EQ(xftDpi(c.recursos.c_str()), c.dpi) << c.recursos;
    // a locale whose decimal mark is a comma changes nothing
    for (const char* local : {"pt_BR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR", "de_DE"}) {
        // setlocale returns null for a locale that is not installed, and that one is skipped. On a
        // machine with none of them this loop checks nothing.
        if (!std::setlocale(LC_NUMERIC, local)) continue;
        EXPECT_EQ(xftDpi("Xft.dpi:\t144.5\n"), 144.5) << local;
        EXPECT_EQ(xftDpi("Xft.dpi:\t144,5\n"), 0) << local;
        // The locale belongs to the whole process, so it is put back before other tests read or
        // write numbers.
        std::setlocale(LC_NUMERIC, "C");
    }
}

// --- The monitor the window opens on --------------------------------------------

// A laptop panel and an external screen, side by side, either one first.
constexpr Monitor PORTATIL = {0, 0, 1366, 768, 96};
// Left, top, right, bottom and dpi, with right and bottom not included: the laptop covers columns
// 0 to 1365 and this screen starts at 1366, so no column belongs to both.
constexpr Monitor EXTERNO_A_DIREITA = {1366, 0, 1366 + 3840, 2160, 192};
constexpr Monitor EXTERNO = {0, 0, 3840, 2160, 192};
// Set 600 rows lower than its neighbour, which leaves a corner above it that belongs to no
// monitor; the pointer at (4000, 100) falls there.
constexpr Monitor PORTATIL_A_DIREITA = {3840, 600, 3840 + 1366, 600 + 768, 96};
// A monitor to the left of the main one has negative coordinates, so a negative pointer position
// is valid and must not be taken for "no monitor".
constexpr Monitor PORTATIL_A_ESQUERDA = {-1366, 0, 0, 768, 96};

TEST(EscalaMonitor, TheMonitorUnderThePointerDecidesTheFitAndTheDpi) {
    // The expected monitor is an index into the list. A pointer outside all of them falls back to
    // index 0, and only an empty list gives -1.
    struct Caso {
        std::vector<Monitor> monitores;
        int x, y;
        int monitor, escala;
        const char* porque;
    } casos[] = {
        {{PORTATIL}, 600, 400, 0, 1, "one monitor"},
        {{PORTATIL}, 5000, 400, 0, 1, "one monitor, the pointer off it"},
        {{PORTATIL, EXTERNO_A_DIREITA}, 600, 400, 0, 1, "laptop first, pointer on it"},
        {{PORTATIL, EXTERNO_A_DIREITA}, 3000, 1000, 1, 2, "laptop first, pointer on the 4K"},
        {{PORTATIL, EXTERNO_A_DIREITA}, 1365, 0, 0, 1, "the laptop's last column"},
        {{PORTATIL, EXTERNO_A_DIREITA}, 1366, 0, 1, 2, "the 4K's first column"},
        {{EXTERNO, PORTATIL_A_DIREITA}, 1000, 1000, 0, 2, "4K first, pointer on it"},
        {{EXTERNO, PORTATIL_A_DIREITA}, 4000, 700, 1, 1, "4K first, pointer on the laptop"},
        {{EXTERNO, PORTATIL_A_DIREITA}, 4000, 100, 0, 2, "above the lower laptop: none, the first"},
        {{EXTERNO, PORTATIL_A_ESQUERDA}, -10, 10, 1, 1, "a monitor left of the origin"},
        {{}, 0, 0, -1, 1, "no monitor known"},
    };
    for (const Caso& c : casos) {
        int n = static_cast<int>(c.monitores.size());
        int k = monitorEm(c.monitores.data(), n, c.x, c.y);
        EXPECT_EQ(k, c.monitor) << c.porque;
        // Everything starts as unsaid, so the scale can come only from the monitor chosen: 192 dpi
        // gives 2, 96 dpi gives 1.
        Desktop d{nullptr, 0, nullptr, 0, 0, 0};
        // With no monitor, -1 must not be used as an index. The desktop then stays unknown and the
        // scale expected is 1.
        if (k >= 0) noMonitor(d, c.monitores[k]);
        EXPECT_EQ(escolherEscala(d), c.escala) << c.porque;
    }
}

// --- The size the window opens at ---------------------------------------------

TEST(EscalaAbertura, TheRememberedSizeWhereItFitsTheScaleOtherwise) {
    // A default-made size stands for a player who has left none, so the scale alone decides.
    const TamanhoJanela nada{};
    // A remembered size wins when both its sides fit the monitor, otherwise the scale's size is
    // used. On 1366 x 768 a maximised 1366 x 768 is kept, while 1300 x 769 and 1367 x 700 fall
    // back to 800 x 600. An unknown monitor rejects nothing. A valid forced scale beats the
    // remembered size; an invalid one such as "x" does not.
    struct Caso {
        const char* forcada;
        double xft;
        int largura, altura;  // the monitor
        TamanhoJanela lembrado, esperado;
        const char* porque;
    } casos[] = {
        {nullptr, 0, 1920, 1200, nada, {800, 600}, "nothing remembered: 1x"},
        {nullptr, 192, 1920, 1440, nada, {1600, 1200}, "nothing remembered: 2x"},
        {nullptr, 0, 1920, 1200, {1300, 700}, {1300, 700}, "a size the player left"},
        {nullptr, 0, 1920, 1200, {1920, 1200, true}, {1920, 1200, true}, "maximised"},
        {nullptr, 192, 1920, 1440, {1000, 750}, {1000, 750}, "the player's over the scale's"},
        {nullptr, 0, 1366, 768, {1900, 1150}, {800, 600}, "no longer fits: the scale's"},
        {nullptr, 0, 1366, 768, {1300, 769}, {800, 600}, "a row too many"},
        {nullptr, 0, 1366, 768, {1367, 700}, {800, 600}, "a column too many"},
        {nullptr, 0, 1080, 1920, {1300, 700}, {800, 600}, "a portrait monitor: too wide only"},
        {nullptr, 0, 1366, 768, {1366, 768, true}, {1366, 768, true}, "just fits"},
        {nullptr, 0, 0, 0, {1300, 700}, {1300, 700}, "a monitor of unknown size"},
        {"2", 0, 1920, 1440, {1300, 700}, {1600, 1200}, "SNACKIT_ESCALA still wins"},
        {"x", 0, 1920, 1440, {1300, 700}, {1300, 700}, "no choice: the remembered"},
    };
    for (const Caso& c : casos) {
        // GDK_SCALE is left out and the monitor held at 96 dpi, so only the forced value or
        // Xft.dpi can raise the scale in this table.
        Desktop d{c.forcada, c.xft, nullptr, 96, c.largura, c.altura};
        EXPECT_EQ(tamanhoAoAbrir(d, c.lembrado), c.esperado) << c.porque;
    }
}

// --- The picture in a window of any size -----------------------------------------

TEST(EscalaEncaixe, LargestFourByThreeRectangleCentred) {
    // x and y are the picture's corner in the window, l and a its width and height. In 1300 x 700
    // the height is the limit: 700 * 4 / 3 gives 933 columns, and half of the 367 left over is a
    // bar of 183. 801 x 601 is a hair off 4:3 but is expected to be filled without bars. 400 x 300
    // fills its window too, yet half size is not a whole scale, so inteira is false.
    struct Caso {
        int largura, altura;
        int x, y, l, a;
        bool inteira, faixas;
    } casos[] = {
        {800, 600, 0, 0, 800, 600, true, false},
        {1600, 1200, 0, 0, 1600, 1200, true, false},
        {2400, 1800, 0, 0, 2400, 1800, true, false},
        {1900, 1200, 150, 0, 1600, 1200, true, true},
        {1600, 1500, 0, 150, 1600, 1200, true, true},
        {1300, 700, 183, 0, 933, 700, false, true},
        {1000, 1000, 0, 125, 1000, 750, false, true},
        {400, 300, 0, 0, 400, 300, false, false},
        {801, 601, 0, 0, 801, 601, false, false},
        {1920, 1080, 240, 0, 1440, 1080, false, true},
        {1, 1, 0, 0, 1, 1, false, false},
    };
    for (const Caso& c : casos) {
        Encaixe e = encaixar(c.largura, c.altura);
        // Comparing all four values at once prints the whole rectangle on a failure. The extra
        // parentheses keep the macro from splitting at the commas inside the braces.
        EXPECT_EQ((std::vector<int>{e.x, e.y, e.largura, e.altura}),
                  (std::vector<int>{c.x, c.y, c.l, c.a}))
            << c.largura << "x" << c.altura;
        EXPECT_EQ(e.inteira, c.inteira) << c.largura << "x" << c.altura;
        EXPECT_EQ(e.faixas(), c.faixas) << c.largura << "x" << c.altura;
    }
}

TEST(EscalaEncaixe, AWindowPixelLandsOnThePicturePixelUnderIt) {
    // gx and gy are the expected picture position, both -1 when the point lies on a bar or outside
    // the window, even if only one coordinate is off.
    struct Caso {
        int largura, altura, x, y, gx, gy;
    } casos[] = {
        {800, 600, 0, 0, 0, 0},
        {800, 600, 799, 599, 799, 599},
        {800, 600, 335, 200, 335, 200},
        {800, 600, 800, 300, -1, -1},
        {800, 600, -1, 300, -1, -1},
        {800, 600, 400, 600, -1, -1},
        {1600, 1200, 670, 400, 335, 200},
        {1600, 1200, 671, 401, 335, 200},
        {1600, 1200, 669, 400, 334, 200},
        {1600, 1200, 1599, 1199, 799, 599},
        {1900, 1200, 149, 600, -1, -1},
        {1900, 1200, 150, 0, 0, 0},
        {1900, 1200, 1749, 1199, 799, 599},
        {1900, 1200, 1750, 600, -1, -1},
        {1300, 700, 182, 350, -1, -1},
        {1300, 700, 183, 0, 0, 0},
        {1300, 700, 1115, 699, 799, 599},
        {1300, 700, 1116, 350, -1, -1},
        {1000, 1000, 500, 124, -1, -1},
        {1000, 1000, 500, 875, -1, -1},
        {1000, 1000, 999, 874, 799, 599},
        {0, 0, 0, 0, -1, -1},
    };
    for (const Caso& c : casos) {
        // paraQuadro changes its arguments in place, so copies are passed and the case keeps the
        // original point for the message.
        int x = c.x, y = c.y;
        // At 1600 x 1200 columns 670 and 671 both land on 335. In 1300 x 700 the picture covers
        // columns 183 to 1115: the last one gives (1115 - 183) * 800 / 933 = 799.1, so 799, and
        // column 1116 is already bar. A 0 x 0 window has no picture at all and must give -1 too.
        paraQuadro(encaixar(c.largura, c.altura), x, y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.gx, c.gy))
            << "(" << c.x << ", " << c.y << ") in " << c.largura << "x" << c.altura;
    }
}

}  // namespace
