"""Plays the real game binary as a person would: starts it in a private X
server (DISPLAY comes from com_xvfb.sh), clicks with real X pointer events,
and reads the screen back from screenshots of the root window."""

import argparse
import ctypes
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from xvfb import Falha, Xvfb, morrer_com_o_pai, parar  # noqa: F401 (for the tests)

_AQUI = os.path.dirname(os.path.abspath(__file__))


def ler_arquivos():
    """Every asset the game loads, relative to its working directory, in the
    order of the game's asset table in src/Arquivos.h."""
    with open(os.path.join(_AQUI, "..", "..", "src", "Arquivos.h")) as f:
        return re.findall(r'X\(\w+, "([^"]+)", \w+\)', f.read())


def ler_cores():
    """Colours of the stand-in pictures, by name, from tests/fixtures/gerar.sh."""
    with open(os.path.join(_AQUI, "..", "fixtures", "gerar.sh")) as f:
        return {n: tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
                for n, c in re.findall(r"^(\w+)\.\w+ \d+x\d+ #([0-9a-f]{6})$", f.read(), re.M)}


ARQUIVOS = ler_arquivos()
COR = ler_cores()


def ler_medidas():
    """The screens' figures as the tests hold them, read from their independent
    copy tests/telas/medidas.h (never from src/, so that a wrong figure in the
    game fails these tests too): its number constants by name, its click
    rectangles as lists of (x1, x2, y1, y2), and each screen's pictures as
    lists of (file, x, y) in the order they are drawn."""
    with open(os.path.join(_AQUI, "..", "telas", "medidas.h")) as f:
        texto = re.sub(r"//[^\n]*", "", f.read())
    numeros = {n: int(v) for d in re.findall(r"constexpr int ([^;(]+);", texto)
               for n, v in re.findall(r"(\w+) = (-?\d+)", d)}
    numeros.update({n: float(v)
                    for n, v in re.findall(r"constexpr double (\w+) = ([\d.]+);", texto)})
    areas = {n: [tuple(int(v) for v in a.split(",")) for a in re.findall(r"\{([-\d,\s]+)\}", c)]
             for n, c in re.findall(r"constexpr Retangulo (\w+)(?:\[\])? = (\{.*?\});", texto,
                                    re.S)}
    lugares = {n: [(a, int(x), int(y)) for a, x, y in re.findall(r'\{"([^"]+)", (\d+), (\d+)\}', c)]
               for n, c in re.findall(r"constexpr Lugar (\w+)(?:\[\d*\])* = (\{.*?\});", texto,
                                      re.S)}
    return numeros, areas, lugares


def ler_substitutos():
    """Sizes of the stand-in pictures, by name, from tests/fixtures/gerar.sh."""
    caminho = os.path.join(_AQUI, "..", "fixtures", "gerar.sh")
    with open(caminho) as f:
        return {n: (int(w), int(h))
                for n, w, h in re.findall(r"^(\w+)\.\w+ (\d+)x(\d+) #", f.read(), re.M)}


LAYOUT, _AREAS, LUGARES = ler_medidas()
# Where the board draws each picture, by its name.
_PECAS = {os.path.splitext(os.path.basename(a))[0]: (x, y) for a, x, y in LUGARES["tabuleiro"]}
_TAMANHOS = ler_substitutos()


def caixa_da_peca(nome):
    """(x1, x2, y1, y2) that the stand-in picture `nome` covers on the board."""
    (x, y), (w, h) = _PECAS[nome], _TAMANHOS[nome]
    return x, x + w - 1, y, y + h - 1


# Click rectangles of the game, bounds included: (x1, x2, y1, y2).
MENU_NOVO, MENU_REGRAS, MENU_SAIR = _AREAS["botoesMenu"]
BOTAO_REGRAS = _AREAS["botaoRegras"][0]
# The board's areas: the exit first, then sandwich id k at k + 1.
SAIR_TABULEIRO, *AREAS_LANCHE = _AREAS["areasTabuleiro"]
# Ticket line k at (PEDIDO_X, PEDIDO_Y + PEDIDO_PASSO k); the score row; the ball's row.
PEDIDO_X, PEDIDO_Y, PEDIDO_PASSO = LAYOUT["PEDIDO_X"], LAYOUT["PEDIDO_Y"], LAYOUT["PEDIDO_PASSO"]
PLACAR_Y = LAYOUT["PLACAR_Y"]

# Ticket labels and recipes, as a player reads them off the board.
ROTULO = ["- Pao de Hamburguer", "- Pao de HotDog", "- Alface", "- Tomate", "- Hamburguer",
          "- Bacon", "- Batata Palha", "- Salsicha", "- Ketchup", "- Ovo"]
RECEITA = [[0, 2, 3, 4], [0, 4, 5], [1, 6, 7, 8], [0, 2, 3, 4, 5, 6], [0, 4, 6, 8, 9], [0, 4, 8]]

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"


def centro(area):
    x1, x2, y1, y2 = area
    return (x1 + x2) // 2, (y1 + y2) // 2


def perto(cor, ref, tol=24):
    return all(abs(a - b) <= tol for a, b in zip(cor, ref))


def branco(cor):
    return min(cor) >= 160


# ---------------------------------------------------------------- images

class Imagem:
    """RGB pixels, row-major."""

    def __init__(self, largura, altura, rgb):
        self.largura, self.altura, self.rgb = largura, altura, rgb

    def px(self, x, y):
        i = 3 * (y * self.largura + x)
        return tuple(self.rgb[i:i + 3])

    def mascara(self, x1, y1, x2, y2, teste=branco):
        """Set of (x, y) inside the box (bounds included) whose colour passes."""
        return {(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)
                if teste(self.px(x, y))}

    def salvar_png(self, caminho):
        linhas = b"".join(b"\0" + bytes(self.rgb[3 * y * self.largura:3 * (y + 1) * self.largura])
                          for y in range(self.altura))

        def bloco(tipo, dados):
            c = tipo + dados
            return struct.pack(">I", len(dados)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

        with open(caminho, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            cab = struct.pack(">IIBBBBB", self.largura, self.altura, 8, 2, 0, 0, 0)  # 8-bit RGB
            f.write(bloco(b"IHDR", cab))
            f.write(bloco(b"IDAT", zlib.compress(linhas, 1)))
            f.write(bloco(b"IEND", b""))


def ler_xwd(dados):
    h = struct.unpack(">25I", dados[:100])
    tam_cab, largura, altura, bpp, bpl, ncores = h[0], h[4], h[5], h[11], h[12], h[19]
    ordem = h[7]
    if bpp not in (24, 32):
        raise Falha("screenshot of %d bits per pixel unsupported" % bpp)
    n = bpp // 8
    # Offsets of red, green, blue in a pixel: LSBFirst is B G R (X), MSBFirst (X) R G B.
    r, g, b = (2, 1, 0) if ordem == 0 else (n - 3, n - 2, n - 1)
    ini = tam_cab + 12 * ncores
    pix = dados[ini:ini + bpl * altura]
    rgb = bytearray(largura * altura * 3)
    for y in range(altura):
        linha = pix[y * bpl:y * bpl + n * largura]
        destino = slice(3 * y * largura, 3 * (y + 1) * largura)
        for canal, desl in enumerate((r, g, b)):
            rgb[destino.start + canal:destino.stop:3] = linha[desl::n]
    return Imagem(largura, altura, rgb)


def ler_ppm(dados):
    partes, pos = [], 0
    while len(partes) < 4:  # magic, width, height, maxval
        while dados[pos:pos + 1].isspace():
            pos += 1
        ini = pos
        while not dados[pos:pos + 1].isspace():
            pos += 1
        partes.append(dados[ini:pos])
    largura, altura = int(partes[1]), int(partes[2])
    return Imagem(largura, altura, bytearray(dados[pos + 1:pos + 1 + 3 * largura * altura]))


# ---------------------------------------------------------------- text

_cache_texto = {}


def renderizar(texto, fonte):
    """White-on-black rendering of texto at the game's size, cut to its ink."""
    if texto not in _cache_texto:
        ppm = subprocess.run(
            ["convert", "-background", "black", "-fill", "white", "-font", fonte,
             "-pointsize", "28", "label:" + texto, "-bordercolor", "black", "-border", "4",
             "-depth", "8", "ppm:-"], check=True, capture_output=True, timeout=30).stdout
        img = ler_ppm(ppm)
        _cache_texto[texto] = normalizar(img.mascara(0, 0, img.largura - 1, img.altura - 1))
    return _cache_texto[texto]


def normalizar(pontos):
    if not pontos:
        return frozenset()
    x0 = min(x for x, _ in pontos)
    y0 = min(y for _, y in pontos)
    return frozenset((x - x0, y - y0) for x, y in pontos)


def largura_tinta(pontos):
    return (max(x for x, _ in pontos) - min(x for x, _ in pontos) + 1) if pontos else 0


def semelhanca(a, b):
    """Best overlap (intersection over union) of two ink masks within a 1-pixel shift."""
    if not a or not b:
        return 1.0 if a == b else 0.0
    melhor = 0.0
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            m = {(x + dx, y + dy) for x, y in a}
            melhor = max(melhor, len(m & b) / len(m | b))
    return melhor


def qual_texto(pontos, candidatos, fonte):
    """The candidate whose rendering looks most like the ink; (text, score, runner-up score)."""
    alvo = normalizar(pontos)
    notas = sorted(((semelhanca(alvo, renderizar(c, fonte)), c) for c in candidatos), reverse=True)
    segundo = notas[1][0] if len(notas) > 1 else 0.0
    return notas[0][1], notas[0][0], segundo


# ---------------------------------------------------------------- X helpers

def xdotool(*args, timeout=10):
    try:
        return subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True,
                              text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Falha("xdotool %s hung" % " ".join(str(a) for a in args))


def ponteiro():
    campos = dict(c.split(":") for c in xdotool("getmouselocation").stdout.split())
    return int(campos["x"]), int(campos["y"])


def geometria(janela):
    """(x, y, width, height) of a window on the screen."""
    r = subprocess.run(["xwininfo", "-id", str(janela)], capture_output=True, text=True,
                       timeout=10)
    c = dict(l.strip().split(":", 1) for l in r.stdout.splitlines() if ":" in l)
    try:
        return tuple(int(c[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                          "Width", "Height"))
    except (KeyError, ValueError):
        return None  # gone meanwhile


def ate(ler, pronto, prazo=10, pausa=0.05):
    """Reads ler() until pronto(value) holds or prazo seconds pass, and returns
    the last value read: what a test checks is waited for itself, never taken
    as done at an earlier sign of something else (the game names its window
    before it gives it its icon, a window manager frames it later)."""
    fim = time.monotonic() + prazo
    while True:
        valor = ler()
        if pronto(valor) or time.monotonic() > fim:
            return valor
        time.sleep(pausa)


def tamanho_de(janela):
    """(width, height) of a window, (0, 0) when it is gone."""
    g = geometria(janela)
    return g[2:] if g else (0, 0)


def janelas(so_jogo=True):
    """Windows titled exactly "Snackit" (xdotool's search ignores case); with so_jogo,
    only the 800x600 game window, not a message box of the same title."""
    achadas = []
    for w in xdotool("search", "--name", "^Snackit$").stdout.split():
        if xdotool("getwindowname", w).stdout.strip() != "Snackit":
            continue
        g = geometria(w)
        if g and (not so_jogo or g[2:] == (800, 600)):
            achadas.append(int(w))
    return achadas


def pedir_fechar(janela):
    """Sends WM_DELETE_WINDOW, what a window manager sends when the close box is clicked."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                    ("pad", ctypes.c_long * 24)]  # XEvent is 24 longs; keep room

    d = x11.XOpenDisplay(None)
    if not d:
        raise Falha("cannot open the X display")
    try:
        ev = ClientMessage()
        ev.type = 33  # ClientMessage
        ev.window = janela
        ev.message_type = x11.XInternAtom(d, b"WM_PROTOCOLS", 0)
        ev.format = 32
        ev.data[0] = x11.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
        ev.data[1] = 0  # CurrentTime
        if not x11.XSendEvent(d, janela, 0, 0, ctypes.byref(ev)):
            raise Falha("XSendEvent failed")
        x11.XFlush(d)
    finally:
        x11.XCloseDisplay(d)


# ---------------------------------------------------------------- the game

class Jogo:
    """One run of the binary in its own working directory of assets."""

    def __init__(self, args, nome, assets=None, acelerar=None, env=None, binario=None):
        self.binario = binario or args.jogo
        self.fonte = os.path.join(args.assets, "fontes", "arialbd.ttf")
        self.dir = assets or args.assets
        self.fotos = os.path.join(args.fotos, nome)
        os.makedirs(self.fotos, exist_ok=True)
        self.n_foto = 0
        self.env = dict(os.environ)
        if acelerar:
            if not os.path.exists(FAKETIME_LIB):
                raise Falha("%s missing (Debian package faketime)" % FAKETIME_LIB)
            # The game's pauses are blocking sleeps, which libfaketime divides.
            self.env["LD_PRELOAD"] = FAKETIME_LIB
            self.env["FAKETIME"] = "+0 x%g" % acelerar
            self.env["FAKETIME_DONT_RESET"] = "1"
        # The window's size the game remembers: a place of this run's own; a
        # test that starts the game again hands the same one in env.
        self.estado = tempfile.TemporaryDirectory()
        self.env["XDG_STATE_HOME"] = self.estado.name
        self.env.update(env or {})
        self.acelerar = acelerar or 1
        self.proc = None
        self.janela = None
        self.ultima = None
        self.resposta = 0.0  # how long the game last took to answer a click

    def __enter__(self):
        self.iniciar()
        return self

    def __exit__(self, *exc):
        self.encerrar()
        return False

    def iniciar(self):
        self.saida = tempfile.TemporaryFile()
        self.erros = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([self.binario], cwd=self.dir, env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=self.saida,
                                     stderr=self.erros, preexec_fn=morrer_com_o_pai)
        return self

    def vivo(self):
        return self.proc.poll() is None

    def esperar_janela(self, prazo=15):
        fim = time.monotonic() + prazo
        while time.monotonic() < fim:
            if not self.vivo():
                raise Falha("game ended (status %s) before its window appeared:\n%s"
                            % (self.proc.returncode, self.texto_erros()))
            w = janelas(so_jogo=False)
            if w:
                self.janela = w[0]
                return self.janela
            time.sleep(0.05)
        raise Falha("no window named Snackit within %g s" % prazo)

    def capturar(self):
        """The screen as it stands now."""
        dados = subprocess.run(["xwd", "-root", "-silent"], capture_output=True,
                               check=True, timeout=10).stdout
        return ler_xwd(dados)

    def foto(self, rotulo=None):
        img = self.capturar()
        self.ultima = img
        if rotulo:
            self.n_foto += 1
            img.salvar_png(os.path.join(self.fotos, "%02d-%s.png" % (self.n_foto, rotulo)))
        return img

    def esperar(self, teste, prazo, oque, pausa=0.02):
        """Screenshots until teste(image) holds; returns (image, monotonic time of that shot)."""
        fim = time.monotonic() + prazo
        while True:
            quando = time.monotonic()
            img = self.foto()
            if teste(img):
                return img, quando
            if not self.vivo():
                self.guardar_ultima("morreu")
                raise Falha("game ended (status %s) while waiting for %s:\n%s"
                            % (self.proc.returncode, oque, self.texto_erros()))
            if time.monotonic() > fim:
                self.guardar_ultima("prazo")
                raise Falha("%s not seen within %g s (last screenshot saved in %s)"
                            % (oque, prazo, self.fotos))
            time.sleep(pausa)

    def guardar_ultima(self, rotulo):
        if self.ultima is not None:
            self.n_foto += 1
            self.ultima.salvar_png(os.path.join(self.fotos, "%02d-%s.png" % (self.n_foto, rotulo)))

    def mover(self, x, y):
        # Not "mousemove --sync": it never returns when the pointer is already there.
        xdotool("mousemove", x, y)
        fim = time.monotonic() + 5
        while ponteiro() != (x, y):
            if time.monotonic() > fim:
                raise Falha("pointer did not reach (%d, %d)" % (x, y))
            time.sleep(0.01)

    def clicar(self, x, y, botao=1):
        self.mover(x, y)
        xdotool("click", botao)

    def arrastar(self, de, para, botao=1):
        """Press at de, move, release at para."""
        self.mover(*de)
        xdotool("mousedown", botao)
        self.mover(*para)
        xdotool("mouseup", botao)

    def esperar_fim(self, prazo):
        try:
            return self.proc.wait(timeout=prazo)
        except subprocess.TimeoutExpired:
            raise Falha("game still running %g s after it should have ended" % prazo)

    def texto_erros(self):
        self.erros.seek(0)
        return self.erros.read().decode(errors="replace")

    def texto_saida(self):
        self.saida.seek(0)
        return self.saida.read().decode(errors="replace")

    def encerrar(self):
        parar(self.proc, 3)

    # ------------------------------------------------ reading the screens

    def ler_linhas_ticket(self, img):
        """Ink of each ticket line slot, left of the sandwiches."""
        linhas = []
        for k in range(6):
            y = PEDIDO_Y + PEDIDO_PASSO * k
            linhas.append(img.mascara(0, y, 455, y + PEDIDO_PASSO - 1))
        while linhas and not linhas[-1]:
            linhas.pop()
        return linhas

    def ler_pedido(self, img):
        """The sandwich id whose ingredients the ticket shows."""
        linhas = self.ler_linhas_ticket(img)
        for k, l in enumerate(linhas):
            if not l:
                raise Falha("ticket line %d is empty" % k)
            if not PEDIDO_X - 2 <= min(x for x, _ in l) <= PEDIDO_X + 6:
                raise Falha("ticket line %d starts at x %d, not at %d"
                            % (k, min(x for x, _ in l), PEDIDO_X))
        for k, l in enumerate(linhas):
            # Capital letters' tops stand a few pixels below the drawing position.
            y = PEDIDO_Y + PEDIDO_PASSO * k
            topo = min(y for _, y in l) - y
            if not 3 <= topo <= 10:
                raise Falha("ticket line %d is not drawn at y %d (ink from y %d)"
                            % (k, y, y + topo))
        lidos = []
        for k, l in enumerate(linhas):
            texto, nota, segundo = qual_texto(l, ROTULO, self.fonte)
            if nota < 0.6 or nota - segundo < 0.1:
                raise Falha("ticket line %d unreadable (best %r %.2f, next %.2f)"
                            % (k, texto, nota, segundo))
            lidos.append(ROTULO.index(texto))
        for ident, receita in enumerate(RECEITA):
            if receita == lidos:
                return ident
        raise Falha("ticket %s is no recipe" % [ROTULO[i] for i in lidos])

    def ler_placar(self, img):
        """(hits, points) as written at their x of the score row."""
        def numero(x1, x2):
            tinta = img.mascara(x1, PLACAR_Y - 5, x2, PLACAR_Y + 40)
            if not tinta:
                raise Falha("no digits in the score row at x %d..%d" % (x1, x2))
            if min(x for x, _ in tinta) < x1 + 1 or min(x for x, _ in tinta) > x1 + 6:
                raise Falha("score number starts at x %d, not at %d"
                            % (min(x for x, _ in tinta), x1))
            if not PLACAR_Y + 3 <= min(y for _, y in tinta) <= PLACAR_Y + 10:
                raise Falha("score number not drawn at y %d (ink from y %d)"
                            % (PLACAR_Y, min(y for _, y in tinta)))
            cands = [str(n) for n in range(0, 60, 5)] + [str(n) for n in range(1, 10)]
            texto, nota, segundo = qual_texto(tinta, sorted(set(cands)), self.fonte)
            if nota < 0.6 or nota - segundo < 0.05:
                raise Falha("score number unreadable (best %r %.2f, next %.2f)"
                            % (texto, nota, segundo))
            return int(texto)
        return (numero(LAYOUT["ACERTOS_X"] - 1, LAYOUT["ROTULO_PONTOS_X"] - 5),
                numero(LAYOUT["PONTOS_X"] - 1, 455))


# ---------------------------------------------------------------- screens as tests

def confere_pontos(img, pontos):
    """[(x, y, colour name), ...] -> list of mismatches."""
    erros = []
    for x, y, nome in pontos:
        if not perto(img.px(x, y), COR[nome]):
            erros.append("(%d,%d) is %s, expected %s %s" % (x, y, img.px(x, y), nome, COR[nome]))
    return erros


def cantos_dentro_fora(rect, dentro, fora):
    """Corner pixels of a drawn rectangle and the pixels just outside them."""
    x1, x2, y1, y2 = rect
    pts = [(x, y, dentro) for x in (x1, x2) for y in (y1, y2)]
    pts += [(x1 - 1, y1, fora), (x2 + 1, y2, fora), (x1, y1 - 1, fora), (x2, y2 + 1, fora)]
    return pts


PONTOS_MENU = ([(5, 5, "fundoInicio"), (794, 594, "fundoInicio"), (440, 290, "fundoInicio"),
                (440, 400, "fundoInicio")]
               + cantos_dentro_fora(MENU_NOVO, "botaoNovoJogo", "fundoInicio")
               + cantos_dentro_fora(MENU_REGRAS, "botaoRegras", "fundoInicio")
               + cantos_dentro_fora(MENU_SAIR, "botaoSair", "fundoInicio"))
PONTOS_REGRAS1 = ([(5, 5, "regras1"), (400, 300, "regras1")]
                  + cantos_dentro_fora(BOTAO_REGRAS, "botaoAvancar", "regras1"))
PONTOS_REGRAS2 = ([(5, 5, "regras2"), (400, 300, "regras2")]
                  + cantos_dentro_fora(BOTAO_REGRAS, "botaoSair", "regras2"))
# The stand-in pictures are larger than the click areas; each lies where the
# board draws it, and the counter shows around it.
PONTOS_TABULEIRO = ([(5, 5, "fundoDescubra"), (440, 100, "fundoDescubra"),
                     (455, 200, "fundoDescubra"), (700, 590, "fundoDescubra")]
                    + cantos_dentro_fora(caixa_da_peca("botaoSair2"), "botaoSair2",
                                         "fundoDescubra")
                    + [p for n in ("salada", "bacon", "hotdog", "especial", "egg", "burguer")
                       for p in cantos_dentro_fora(caixa_da_peca(n), n, "fundoDescubra")])


def tela_cheia(nome):
    return [(x, y, nome) for x in (3, 400, 796) for y in (3, 300, 596)]


def eh(pontos):
    return lambda img: not confere_pontos(img, pontos)


def exigir(cond, msg):
    if not cond:
        raise Falha(msg)


def exigir_tela(img, pontos, oque):
    erros = confere_pontos(img, pontos)
    if erros:
        raise Falha("%s: %s" % (oque, "; ".join(erros[:6])))


def agir(j, ponto, teste, oque, prazo=10, botao=1, de=None):
    """A click (a drag from de) that must act: waits for what it leads to, and
    notes how long the game took. After inputs that must do nothing it is the
    proof that the game still answers: it handles clicks in order, so those
    came first."""
    t0 = time.monotonic()
    if de:
        j.arrastar(de, ponto, botao=botao)
    else:
        j.clicar(*ponto, botao=botao)
    img, t1 = j.esperar(teste, prazo, oque)
    j.resposta = t1 - t0
    return img


def nada_mudou(j, pontos, oque):
    """After inputs that must do nothing: the screen is still the same once the
    game has had three times as long as its last answer took (a loaded machine
    answers slowly), at least a second. Follow it with agir()."""
    time.sleep(max(1.0, 3 * j.resposta))
    exigir(j.vivo(), "%s: the game ended (status %s)" % (oque, j.proc.returncode))
    exigir_tela(j.foto(), pontos, oque)


# ---------------------------------------------------------------- running a test

def lugares_ocupados(args):
    """The places, other than its working directory, where the test build of the
    game looks for data (its configured directory; beside the binary; share/...
    beside its directory) that hold anything: only what a test puts in the
    working directory may be found."""
    raiz = os.path.dirname(os.path.dirname(args.jogo))
    achados = [args.dados] if os.path.exists(args.dados) else []
    for pasta, _, arquivos in os.walk(raiz):
        achados += [os.path.join(pasta, a) for a in arquivos
                    if os.path.join(pasta, a) != args.jogo]
    return achados


def principal(corpo, limite):
    """Parses the common arguments, bounds the whole test in time and reports."""
    p = argparse.ArgumentParser()
    p.add_argument("--jogo", required=True, help="the game binary, a build for these tests")
    p.add_argument("--dados", required=True, help="the data directory that build looks in")
    p.add_argument("--assets", required=True, help="directory of stand-in assets")
    p.add_argument("--fotos", required=True, help="where screenshots are kept")
    args = p.parse_args()
    args.jogo = os.path.abspath(args.jogo)
    args.assets = os.path.abspath(args.assets)
    if not os.environ.get("DISPLAY"):
        print("no DISPLAY: run under com_xvfb.sh", file=sys.stderr)
        return 2
    estranhos = lugares_ocupados(args)
    if estranhos:
        print("FAIL: the game looks for its data in %s, which this test does not control: "
              "empty it" % ", ".join(estranhos), file=sys.stderr)
        return 1

    def estouro(*_):
        raise Falha("test exceeded its own limit of %d s" % limite)

    signal.signal(signal.SIGALRM, estouro)
    signal.signal(signal.SIGTERM, estouro)  # ctest's timeout: still clean up
    signal.alarm(limite)
    ini = time.monotonic()
    try:
        corpo(args)
    except Falha as e:
        print("FAIL: %s" % e, file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
    print("ok (%.1f s)" % (time.monotonic() - ini))
    return 0


def passo(msg):
    print("-- " + msg, flush=True)


def cada_caso(casos):
    """Runs every case of (name, function), on past a failed one, then fails
    saying how many did."""
    falhas = []
    for nome, caso in casos:
        passo(nome)
        try:
            caso()
        except Falha as e:
            falhas.append(str(e))
            print("   " + str(e), flush=True)
    exigir(not falhas, "%d of %d cases failed" % (len(falhas), len(casos)))
