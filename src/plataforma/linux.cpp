// Linux with X11.
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Plataforma.h"

// --- The display --------------------------------------------------------------

// Xlib's default handler calls exit() from whichever thread noticed, and the
// exit handlers then tear Allegro down while another thread holds its locks:
// a crash or a hang. This one never returns, so Xlib's exit handler never
// runs either; it only writes and ends, both safe from any thread. When two
// threads notice at once, the second waits for the first to end the process.
static int conexaoPerdida(Display*) {
    static std::atomic_flag avisada = ATOMIC_FLAG_INIT;
    if (!avisada.test_and_set()) {
        static const char linha[] = "snackit: lost the connection to the display\n";
        ssize_t escrito = write(STDERR_FILENO, linha, sizeof linha - 1);
        (void)escrito;
        _exit(1);
    }
    for (;;) pause();
}

void vigiarConexao() {
    XSetIOErrorHandler(conexaoPerdida);
}

// X11 draws with OpenGL whatever the flags ask: one driver.
int driverDaJanela(int k) {
    return k == 0 ? 0 : -1;
}

// --- The desktop's scale ------------------------------------------------------

static bool branco(char c) {
    return c == ' ' || c == '\t';
}

// A dpi as a desktop writes it ("192", "144.5"), blanks around it allowed, in
// digits and a point whatever the locale; else 0.
static double dpi(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n && branco(s[i])) i++;
    double v = 0, casa = 1;
    size_t ini = i;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; i++) v = v * 10 + (s[i] - '0');
    if (i == ini) return 0;
    if (i < n && s[i] == '.')
        for (i++; i < n && s[i] >= '0' && s[i] <= '9'; i++) v += (s[i] - '0') * (casa /= 10);
    while (i < n && branco(s[i])) i++;
    return i == n && std::isfinite(v) ? v : 0;
}

double xftDpi(const char* recursos) {
    XrmInitialize();
    XrmDatabase base = XrmGetStringDatabase(recursos);
    if (!base) return 0;
    char* tipo = nullptr;
    XrmValue v;
    std::string valor;  // the whole value: a long one is never judged by its start
    if (XrmGetResource(base, "Xft.dpi", "Xft.Dpi", &tipo, &v) && v.addr)
        valor.assign(v.addr, strnlen(v.addr, v.size));
    XrmDestroyDatabase(base);
    return dpi(valor);
}

double dpiDoDesktop() {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 0;
    const char* recursos = XResourceManagerString(x);
    double d = recursos ? xftDpi(recursos) : 0;
    XCloseDisplay(x);
    return d;
}

const char* escalaDoDesktop() {
    return std::getenv("GDK_SCALE");
}

// --- The data -----------------------------------------------------------------

static std::string pasta(const ALLEGRO_PATH* p) {
    return p ? al_path_cstr(p, ALLEGRO_NATIVE_PATH_SEP) : "";
}

// The configured data directory, the one beside the executable, then an
// install moved to another prefix: <prefix>/games (or bin)/snackit beside
// <prefix>/share/games/snackit.
std::vector<std::string> pastasDeDados(const char* configurada) {
    std::vector<std::string> pastas{configurada};
    ALLEGRO_PATH* aoLado = al_get_standard_path(ALLEGRO_RESOURCES_PATH);
    if (!aoLado) return pastas;
    pastas.push_back(pasta(aoLado));
    al_replace_path_component(aoLado, -1, "share");
    al_append_path_component(aoLado, "games");
    al_append_path_component(aoLado, "snackit");
    pastas.push_back(pasta(aoLado));
    al_destroy_path(aoLado);
    return pastas;
}

// --- The state kept between runs ----------------------------------------------

std::string arquivoDoTamanho(const char* xdgState, const char* home) {
    // XDG base directories: a relative XDG_STATE_HOME is to be ignored
    if (xdgState && xdgState[0] == '/') return std::string(xdgState) + "/snackit/janela";
    if (home && home[0] == '/') return std::string(home) + "/.local/state/snackit/janela";
    return "";
}

std::string arquivoDoTamanho() {
    return arquivoDoTamanho(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

Leitura lerArquivo(const std::string& caminho, size_t maximo, std::string& texto,
                   std::string& erro) {
    // non-blocking: a pipe or a device put there must not hold the start-up
    int fd = open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        erro = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? Leitura::ausente : Leitura::erro;
    }
    texto.assign(maximo, '\0');
    struct stat st {};
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = read(fd, &texto[0], maximo);
    int e = errno;
    close(fd);
    if (n < 0) {
        erro = S_ISREG(st.st_mode) ? std::strerror(e) : "not a regular file";
        return Leitura::erro;
    }
    texto.resize(n);
    return Leitura::lido;
}

// Makes every directory on the way to the file, private (0700), as XDG asks.
static bool fazerPastas(const std::string& arquivo) {
    for (size_t i = arquivo.find('/', 1); i != std::string::npos; i = arquivo.find('/', i + 1)) {
        std::string p = arquivo.substr(0, i);
        if (mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

static bool gravarTudo(int fd, const std::string& texto) {
    size_t feito = 0;
    while (feito < texto.size()) {
        ssize_t n = write(fd, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        feito += n;
    }
    return fsync(fd) == 0;
}

bool gravarArquivo(const std::string& caminho, const std::string& texto, std::string& erro) {
    std::string temporario = caminho + ".XXXXXX";
    int fd = fazerPastas(caminho) ? mkostemp(&temporario[0], O_CLOEXEC) : -1;
    bool ok = fd >= 0 && gravarTudo(fd, texto);
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (ok) ok = rename(temporario.c_str(), caminho.c_str()) == 0;
    erro = std::strerror(errno);
    if (fd >= 0 && !ok) unlink(temporario.c_str());
    return ok;
}

// --- The message box ----------------------------------------------------------

#define SNACKIT_TEXTO(x) #x
#define SNACKIT_NUMERO(x) SNACKIT_TEXTO(x)
// The add-on of the same series as the library the game runs with.
static const char* const bibliotecaDialogo =
    "liballegro_dialog.so." SNACKIT_NUMERO(ALLEGRO_VERSION) "." SNACKIT_NUMERO(ALLEGRO_SUB_VERSION);

// The dialog add-on (and GTK behind it) is loaded only now, so a game that
// shows no box never pays for it, and one installed without it still runs.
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
