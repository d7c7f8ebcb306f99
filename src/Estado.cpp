#include "Estado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

static const char* const MAXIMIZADA = " maximizada";

// A side: digits only, within the bounds; advances s past them.
static bool lado(const char*& s, int& valor) {
    long v = 0;
    const char* ini = s;
    while (*s >= '0' && *s <= '9' && s - ini < 6) v = v * 10 + (*s++ - '0');
    valor = static_cast<int>(v);
    return s > ini && !(*s >= '0' && *s <= '9') && v >= MENOR_LADO && v <= MAIOR_LADO;
}

bool lerTamanho(const char* s, TamanhoJanela& t) {
    TamanhoJanela lido;
    if (!lado(s, lido.largura) || *s++ != 'x' || !lado(s, lido.altura)) return false;
    size_t n = std::strlen(MAXIMIZADA);
    if (std::strncmp(s, MAXIMIZADA, n) == 0) {
        lido.maximizada = true;
        s += n;
    }
    if (std::strcmp(s, "\n") != 0) return false;
    t = lido;
    return true;
}

std::string escreverTamanho(const TamanhoJanela& t) {
    char linha[64];
    std::snprintf(linha, sizeof linha, "%dx%d%s\n", t.largura, t.altura,
                  t.maximizada ? MAXIMIZADA : "");
    return linha;
}

std::string arquivoDoTamanho(const char* xdgState, const char* home) {
    // XDG base directories: a relative XDG_STATE_HOME is to be ignored
    if (xdgState && xdgState[0] == '/') return std::string(xdgState) + "/snackit/janela";
    if (home && home[0] == '/') return std::string(home) + "/.local/state/snackit/janela";
    return "";
}

static void ignorado(const std::string& arquivo, const char* porque) {
    std::fprintf(stderr, "snackit: ignoring %s: %s\n", arquivo.c_str(), porque);
}

TamanhoJanela tamanhoLembrado(const std::string& arquivo) {
    TamanhoJanela t;
    if (arquivo.empty()) return t;
    // non-blocking: a pipe or a device put there must not hold the start-up
    int fd = open(arquivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) ignorado(arquivo, std::strerror(errno));
        return t;  // a first start has none: nothing to say
    }
    char texto[64];
    struct stat st {};
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = read(fd, texto, sizeof texto - 1);
    int erro = errno;
    close(fd);
    if (n < 0) {
        ignorado(arquivo, S_ISREG(st.st_mode) ? std::strerror(erro) : "not a regular file");
        return t;
    }
    texto[n] = '\0';
    if (std::strlen(texto) != static_cast<size_t>(n) || !lerTamanho(texto, t))
        ignorado(arquivo, "not a window size");
    return t;
}

// Makes every directory on the way to the file, private (0700), as XDG asks.
static bool fazerPastas(const std::string& arquivo) {
    for (size_t i = arquivo.find('/', 1); i != std::string::npos; i = arquivo.find('/', i + 1)) {
        std::string pasta = arquivo.substr(0, i);
        if (mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) return false;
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

bool lembrarTamanho(const std::string& arquivo, const TamanhoJanela& t) {
    if (arquivo.empty()) return false;
    std::string temporario = arquivo + ".XXXXXX";
    int fd = fazerPastas(arquivo) ? mkostemp(&temporario[0], O_CLOEXEC) : -1;
    bool ok = fd >= 0 && gravarTudo(fd, escreverTamanho(t));
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (ok) ok = rename(temporario.c_str(), arquivo.c_str()) == 0;
    int erro = errno;
    if (fd >= 0 && !ok) unlink(temporario.c_str());
    if (!ok)
        std::fprintf(stderr, "snackit: cannot keep the window's size in %s: %s\n", arquivo.c_str(),
                     std::strerror(erro));
    return ok;
}
