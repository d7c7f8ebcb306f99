"""The window on a large desktop, with a window manager. Resized during the
tip, the sandwich menu and the wrong answer, the window shows the whole
picture at its new size within a second; a window laid over the game in a
pause and taken away leaves no trace within a second; the pauses keep their
lengths (7 s, 15 s, 7 s, not sped up) and a click made in one is still lost.
Then the size the player left: resized or maximised, left by the menu, the
game opens again at that size; a garbage state file and a state directory
that cannot be written each give the default window and a playable game."""

import ctypes
import contextlib
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403
from escala import FAIXA, encaixe, na_janela, servidor  # noqa: E402

TELA = (2560, 1600)  # holds every size below with its frame
PRAZO = 1.0  # a resize or an uncovering shows within this
ACELERAR = 5  # the pauses of the games that only show the game plays


@contextlib.contextmanager
def gerenciador():
    """openbox on the current display, with a home of its own: it reads and
    writes nothing of the tester's."""
    with tempfile.TemporaryDirectory() as casa:
        env = dict(os.environ, HOME=casa, XDG_CONFIG_HOME=casa, XDG_CACHE_HOME=casa,
                   XDG_DATA_HOME=casa, XDG_STATE_HOME=casa)
        wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file",
                               "/etc/xdg/openbox/rc.xml"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              preexec_fn=morrer_com_o_pai)
        try:
            fim = time.monotonic() + 10
            while subprocess.run(["wmctrl", "-m"], capture_output=True,
                                 timeout=10).returncode != 0:
                exigir(wm.poll() is None and time.monotonic() < fim, "openbox did not start")
                time.sleep(0.1)
            yield
        finally:
            wm.terminate()
            wm.wait()


def vista(j, w):
    """The game window's own pixels as the screen shows them (what lies over
    it included), wherever the window manager put it: read from the window
    alone, quicker than the whole screen."""
    g = geometria(w)
    exigir(g is not None, "the game window is gone")
    r = subprocess.run(["xwd", "-id", str(w), "-silent"], capture_output=True, timeout=10)
    exigir(r.returncode == 0, "cannot read the game window")
    return ler_xwd(r.stdout), g


def no_ecra(w, gx, gy):
    """The screen point over game pixel (gx, gy), as the window stands."""
    x, y, largura, altura = geometria(w)
    px, py = na_janela(encaixe(largura, altura), gx, gy)
    return x + px, y + py


def inteira(img, nome):
    """The whole picture `nome` at the window's size, with plain bars beside it."""
    e = encaixe(img.largura, img.altura)
    x0, y0, largura, altura = e
    for gx, gy in [(3, 3), (400, 300), (796, 596), (3, 596), (796, 3)]:
        if not perto(img.px(*na_janela(e, gx, gy)), COR[nome]):
            return False
    meio_x, meio_y = img.largura // 2, img.altura // 2
    barras = []
    if x0 > 0:
        barras += [(0, meio_y), (x0 - 1, meio_y), (x0 + largura, meio_y),
                   (img.largura - 1, meio_y)]
    if y0 > 0:
        barras += [(meio_x, 0), (meio_x, y0 - 1), (meio_x, y0 + altura),
                   (meio_x, img.altura - 1)]
    return all(perto(img.px(*p), FAIXA, 0) for p in barras)


def redimensionar(j, w, largura, altura, nome):
    """Resizes the window as its border dragged would; seconds until it shows
    the whole picture at that size."""
    t0 = time.monotonic()
    xdotool("windowsize", w, largura, altura)
    fim = t0 + 10
    while True:
        quando = time.monotonic()
        img, g = vista(j, w)
        if g[2:] == (largura, altura) and (img.largura, img.altura) == g[2:] and \
                inteira(img, nome):
            return quando - t0
        exigir(time.monotonic() < fim, "%s not shown whole at %dx%d within 10 s"
               % (nome, largura, altura))
        time.sleep(0.02)


class Xlib:
    """The few Xlib calls that lay a window of the test's own over the game."""

    def __init__(self):
        x = self.x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        for f in ("XMapRaised", "XDestroyWindow"):
            getattr(x, f).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    def cobrir(self, x, y, largura, altura, cor):
        """An override-redirect window (placed where asked, above everything)."""
        class Atributos(ctypes.Structure):  # XSetWindowAttributes
            _fields_ = [("pixmaps_e_cores", ctypes.c_ulong * 4), ("gravidades", ctypes.c_int * 3),
                        ("planos_e_pixel", ctypes.c_ulong * 2), ("save_under", ctypes.c_int),
                        ("mascaras", ctypes.c_long * 2), ("override_redirect", ctypes.c_int),
                        ("mapa_e_cursor", ctypes.c_ulong * 2)]
        d = self.x.XOpenDisplay(None)
        exigir(d, "cannot open the X display")
        janela = self.x.XCreateSimpleWindow(d, self.x.XDefaultRootWindow(d), x, y, largura,
                                            altura, 0, 0, cor)
        a = Atributos()
        a.override_redirect = 1
        self.x.XChangeWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                   ctypes.c_ulong, ctypes.POINTER(Atributos)]
        self.x.XChangeWindowAttributes(d, janela, 1 << 9, ctypes.byref(a))  # CWOverrideRedirect
        self.x.XMapRaised(d, janela)
        self.x.XSync(d, 0)
        return d, janela

    def descobrir(self, d, janela):
        self.x.XDestroyWindow(d, janela)
        self.x.XSync(d, 0)
        self.x.XCloseDisplay(d)


def sem_rastro(j, w, nome):
    """A window laid over the game in its pause and taken away: seconds until
    no trace of it is left."""
    x, y, largura, altura = geometria(w)
    caixa = (x + largura // 4, y + altura // 4, largura // 2, altura // 2)
    d, outra = Xlib().cobrir(*caixa, 0xFFFFFF)
    j.esperar(lambda i: i.px(caixa[0] + 5, caixa[1] + 5) == (255, 255, 255), 5,
              "the window laid over the game")
    t0 = time.monotonic()
    Xlib().descobrir(d, outra)
    while True:
        quando = time.monotonic()
        img, _ = vista(j, w)
        if inteira(img, nome):
            return quando - t0
        exigir(time.monotonic() - t0 < 10, "the uncovered %s not drawn again within 10 s" % nome)
        time.sleep(0.02)


def pausa(oque, medido, segundos):
    passo("   %s lasted %.2f s" % (oque, medido))
    # the picture is seen up to a screenshot late at each end
    exigir(segundos - 0.75 < medido < segundos + 1.25, "%s shown %.2f s, not %g s"
           % (oque, medido, segundos))


def esperar_cheia(j, w, nome, prazo):
    """When the whole picture `nome` was first seen."""
    fim = time.monotonic() + prazo
    while True:
        quando = time.monotonic()
        img, _ = vista(j, w)
        if inteira(img, nome):
            return quando
        exigir(j.vivo() and time.monotonic() < fim, "%s not seen within %g s" % (nome, prazo))
        time.sleep(0.02)


def pausas(args):
    with servidor(*TELA, 96), gerenciador(), Jogo(args, "tela-grande") as j:
        w = j.esperar_janela()
        exigir(ate(lambda: tamanho_de(w), lambda t: t == (800, 600)) == (800, 600),
               "96 dpi: the window is not 800x600")
        esperar_cheia(j, w, "fundoInicio", 10)
        j.clicar(*no_ecra(w, *centro(MENU_NOVO)))

        passo("the tip: resized to 1600 x 1200")
        t_dica = esperar_cheia(j, w, "dica", 20)
        dt = redimensionar(j, w, 1600, 1200, "dica")
        passo("   shown whole in %.2f s" % dt)
        exigir(dt < PRAZO, "the tip took %.2f s to show at its new size" % dt)
        j.foto("dica-1600x1200")

        passo("the sandwich menu: resized to 1300 x 700, uncovered, a click")
        t_menu = esperar_cheia(j, w, "menu", 10)
        pausa("the tip", t_menu - t_dica, 7)
        dt = redimensionar(j, w, 1300, 700, "menu")
        passo("   shown whole, letterboxed, in %.2f s" % dt)
        exigir(dt < PRAZO, "the sandwich menu took %.2f s to show at its new size" % dt)
        j.foto("cardapio-1300x700")
        dt = sem_rastro(j, w, "menu")
        passo("   uncovered, drawn again in %.2f s" % dt)
        exigir(dt < PRAZO, "the uncovered sandwich menu took %.2f s to be drawn again" % dt)
        # back to 1x to read the ticket; a click on a sandwich in the pause is lost
        redimensionar(j, w, 800, 600, "menu")
        j.clicar(*no_ecra(w, *centro(AREAS_LANCHE[0])))
        j.clicar(*no_ecra(w, *centro(AREAS_LANCHE[1])))

        def tabuleiro(img):
            return not confere_pontos(img, PONTOS_TABULEIRO) and len(j.ler_linhas_ticket(img)) >= 3
        img, t_tab = j.esperar(lambda i: tabuleiro(vista(j, w)[0]), 20, "the first board")
        pausa("the sandwich menu", t_tab - t_menu, 15)
        time.sleep(1.0)
        img, _ = vista(j, w)
        exigir(tabuleiro(img), "a click made in the sandwich menu's pause reached the board")
        pedido = j.ler_pedido(img)

        passo("the wrong answer: resized to 1000 x 1000, a click")
        j.clicar(*no_ecra(w, *centro(AREAS_LANCHE[(pedido + 1) % 6])))
        t_errou = esperar_cheia(j, w, "errou", 10)
        dt = redimensionar(j, w, 1000, 1000, "errou")
        passo("   shown whole, letterboxed, in %.2f s" % dt)
        exigir(dt < PRAZO, "the wrong answer took %.2f s to show at its new size" % dt)
        j.foto("errou-1000x1000")
        j.clicar(*no_ecra(w, *centro(MENU_NOVO)))
        t_fim = esperar_cheia(j, w, "fundoInicio", 15)
        pausa("the wrong answer", t_fim - t_errou, 7)
        time.sleep(1.5)
        exigir(inteira(vista(j, w)[0], "fundoInicio"),
               "a click made in the wrong answer's pause started a game")
        j.clicar(*no_ecra(w, *centro(MENU_SAIR)))
        exigir(j.esperar_fim(10) == 0, "exit status not 0")


def estado_de(pasta):
    return os.path.join(pasta, "snackit", "janela")


def uma_vez(args, nome, env, ao_abrir=None, mudar=None, acelerar=None):
    """Starts the game, checks the size it opens at, changes it, leaves by the
    menu; returns its stderr."""
    with Jogo(args, nome, env=env, acelerar=acelerar) as j:
        w = j.esperar_janela()
        esperar_cheia(j, w, "fundoInicio", 10)
        if ao_abrir:
            ao_abrir(w)
        if mudar:
            mudar(j, w)
            esperar_cheia(j, w, "fundoInicio", 10)
        j.clicar(*no_ecra(w, *centro(MENU_SAIR)))
        exigir(j.esperar_fim(10) == 0, "%s: exit status not 0" % nome)
        return j.texto_erros()


def de_tamanho(largura, altura):
    def ver(w):
        t = ate(lambda: tamanho_de(w), lambda t: t == (largura, altura))
        exigir(t == (largura, altura), "opened at %dx%d, not %dx%d" % (t + (largura, altura)))
    return ver


def maximizada(w):
    def ler():
        return subprocess.run(["xprop", "-id", str(w), "_NET_WM_STATE"], capture_output=True,
                              text=True, timeout=10).stdout
    estado = ate(ler, lambda e: "_NET_WM_STATE_MAXIMIZED_VERT" in e
                 and "_NET_WM_STATE_MAXIMIZED_HORZ" in e)
    exigir("_NET_WM_STATE_MAXIMIZED_VERT" in estado and "_NET_WM_STATE_MAXIMIZED_HORZ" in estado,
           "the window did not open maximised: %s" % estado.strip())


def maximizar(j, w):
    subprocess.run(["wmctrl", "-i", "-r", str(w), "-b", "add,maximized_vert,maximized_horz"],
                   check=True, timeout=10)
    j.esperar(lambda i: geometria(w)[2] > 2400, 10, "the window maximised")


def jogar_um_pouco(j, w):
    """The rules pages, then a game up to its first board, left by the board's
    exit button: the game plays."""
    j.clicar(*no_ecra(w, *centro(MENU_REGRAS)))
    esperar_cheia(j, w, "regras1", 10)
    j.clicar(*no_ecra(w, *centro(BOTAO_REGRAS)))
    esperar_cheia(j, w, "regras2", 10)
    j.clicar(*no_ecra(w, *centro(BOTAO_REGRAS)))
    esperar_cheia(j, w, "fundoInicio", 10)
    j.clicar(*no_ecra(w, *centro(MENU_NOVO)))
    j.esperar(lambda i: not confere_pontos(vista(j, w)[0], PONTOS_TABULEIRO), 40,
              "the first board")
    j.clicar(*no_ecra(w, *centro(SAIR_TABULEIRO)))


def tamanho_lembrado(args):
    with servidor(*TELA, 96), gerenciador(), tempfile.TemporaryDirectory() as pasta:
        env = {"XDG_STATE_HOME": pasta}
        arquivo = estado_de(pasta)

        passo("resized, left, started again: at that size")
        uma_vez(args, "lembrado-1", env, de_tamanho(800, 600),
                lambda j, w: redimensionar(j, w, 1300, 700, "fundoInicio"))
        with open(arquivo) as f:
            exigir(f.read() == "1300x700\n", "the state file does not hold 1300x700")
        antes = os.stat(arquivo).st_mtime_ns
        time.sleep(0.05)
        uma_vez(args, "lembrado-2", env, de_tamanho(1300, 700))
        exigir(os.stat(arquivo).st_mtime_ns == antes, "the file written though nothing changed")

        passo("maximised, left, started again: maximised")
        uma_vez(args, "lembrado-3", env, None, maximizar)
        uma_vez(args, "lembrado-4", env, maximizada)

        passo("SNACKIT_ESCALA still wins")
        uma_vez(args, "lembrado-5", dict(env, SNACKIT_ESCALA="1"), de_tamanho(800, 600))

        passo("a garbage state file: the default window, a playable game")
        with open(arquivo, "wb") as f:
            f.write(b"\x00\xffnot a size at all\n")
        erros = uma_vez(args, "lixo", env, de_tamanho(800, 600), jogar_um_pouco, ACELERAR)
        linhas = [l for l in erros.splitlines() if arquivo in l]
        exigir(len(linhas) == 1, "no single stderr line names the bad file: %r" % erros)

        passo("a state directory that cannot be written: the default window, a playable game")
        bloqueio = os.path.join(pasta, "arquivo-comum")
        with open(bloqueio, "w") as f:
            f.write("in the way\n")
        t0 = time.monotonic()
        erros = uma_vez(args, "sem-escrita", {"XDG_STATE_HOME": bloqueio}, de_tamanho(800, 600),
                        lambda j, w: (jogar_um_pouco(j, w),
                                      redimensionar(j, w, 1000, 750, "fundoInicio")), ACELERAR)
        passo("   played and left in %.1f s" % (time.monotonic() - t0))
        exigir("cannot keep the window's size" in erros,
               "the failed write is not on stderr: %r" % erros)


def corpo(args):
    cada_caso([("pauses on a large desktop", lambda: pausas(args)),
               ("the size the player left", lambda: tamanho_lembrado(args))])


if __name__ == "__main__":
    sys.exit(principal(corpo, 220))
