// What differs between the systems the game runs on, behind one header: the
// build compiles linux.cpp or windows.cpp, each with desktop.cpp, or web.cpp.
// Paths are UTF-8 on all; only the files here call the system itself.
#pragma once

#include <string>
#include <vector>

struct ALLEGRO_EVENT_SOURCE;

// From now on a lost display ends the game at once: one line on stderr, status 1.
void vigiarConexao();

// A presentation of a canvas not drawn into since the last one, the k-th such
// in a row (1 for the first). Where the system keeps showing the last frame by
// itself (the browser) none is made: the first passes at once, the rest give
// the system its turn until the player presses or touches (a quarter of a
// second at most); true then. False where the flip must
// happen: a desktop's flip is also the waiting loop's wait for the screen.
bool repetirSemApresentar(int vezes);

// Where the start-up check of every file runs: before the window, in a thread
// beside the drivers' start (the desktops: false), or once the menu is on
// screen (the browser: true; one thread, and the page's start waits for
// nothing the menu does not need).
bool conferirComOMenu();

// The frame just presented reaches the screen before the game goes on: the
// browser is given its turn to show it (and the page's loading sheet goes);
// a desktop's flip has shown it.
void mostrarQuadro();

// Waits until the game's tunes can be loaded: the page fetches them once the
// menu's files are in, so that the menu waits for none of them (the
// browser); a desktop has them from the start.
void esperarOsSons();

// What a player can do about a file of the game missing or broken, as the
// message box ends: reinstall the game, or reload the page.
const char* comoRepararArquivos();

// A pause of a screen begins, the canvas presented. The browser backs the
// canvas up then, at a pause of a second or more, and at a second unchanged
// presentation in a row, instead of after every flip.
void aoPausar(double segundos);

// The source of the clicks a touch screen makes, where they do not come as the
// mouse's own (the browser); null elsewhere.
ALLEGRO_EVENT_SOURCE* fonteDosToques();

// The desktop's own dpi setting (Xft.dpi on X11), 0 when it says none, and its
// toolkit's whole scale (GDK_SCALE), null when unset. Windows has neither:
// there the monitor's dpi decides. The browser's is its devicePixelRatio.
double dpiDoDesktop();
const char* escalaDoDesktop();

// The flags of the display driver to try at attempt k (0 first), or -1 when
// there is none left to try.
int driverDaJanela(int k);

// Where the data is looked for when the working directory does not hold it,
// in order; configurada is the data directory the build was given.
std::vector<std::string> pastasDeDados(const char* configurada);

// The file that keeps the window's size, empty when the system names no place
// for it: $XDG_STATE_HOME/snackit/janela, or %LOCALAPPDATA%\Snackit\janela.
std::string arquivoDoTamanho();

// Reads a small regular file, at most maximo bytes of it, without waiting on a
// pipe or a device put in its place. ausente: there is none, which is no error.
enum class Leitura { lido, ausente, erro };
Leitura lerArquivo(const std::string& caminho, size_t maximo, std::string& texto,
                   std::string& erro);

// Puts texto in the file in one step (a temporary file beside it, flushed, then
// moved over it), making its folders, private to the player; false, with the
// reason in erro, when it cannot, and then nothing is left behind.
bool gravarArquivo(const std::string& caminho, const std::string& texto, std::string& erro);

// Shows an error box titled Snackit and waits until it is closed. False when no
// box could be shown: the caller has already said it on stderr.
bool mostrarAviso(const char* cabecalho, const char* texto);

// Linux only, apart so the tests reach them: the XDG rule for the size's file
// (XDG_STATE_HOME when absolute, else HOME's .local/state), and Xft.dpi read
// from the desktop's resource string as the X server keeps it (the whole value
// a number, blanks around it allowed, read the same in any locale; else 0).
std::string arquivoDoTamanho(const char* xdgState, const char* home);
double xftDpi(const char* recursos);
