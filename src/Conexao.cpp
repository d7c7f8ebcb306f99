#include "Conexao.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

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
