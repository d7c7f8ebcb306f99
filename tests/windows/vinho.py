"""The end-to-end player of tests/e2e, taught to play the Windows build under
Wine: the game started through wine from a folder of the prefix, its client
area (a child X window inside the frame Wine draws) found, screenshots read
and clicks aimed relative to it. Also the prefix's registry as text.
Run under com_wine.sh, which sets WINEPREFIX, USER and the rest."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

_AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_AQUI, "..", "e2e"))
import jogador  # noqa: E402
from jogador import Falha, Imagem, Jogo, exigir, geometria, ler_xwd, xdotool  # noqa: E402,F401

# Where the tests put the game in the prefix: letters beyond ASCII and spaces,
# as in a real player's folder.
PASTA_JOGO = os.path.join("Jogos", "Lanches da Conceição")


def drive_c():
    return os.path.join(os.environ["WINEPREFIX"], "drive_c")


def perfil():
    """C:\\users\\<player>, the profile of the prefix's player (João)."""
    return os.path.join(drive_c(), "users", os.environ["USER"])


def appdata_local():
    return os.path.join(perfil(), "AppData", "Local")


def arquivo_do_tamanho():
    """%LOCALAPPDATA%\\Snackit\\janela, where the game keeps the window's size."""
    return os.path.join(appdata_local(), "Snackit", "janela")


def por_exe_no_prefixo(exe, pasta=PASTA_JOGO):
    """A copy of the .exe alone in C:\\<pasta>: nothing beside it, so the data a
    test gives the game is the only data it can find."""
    destino = os.path.join(drive_c(), pasta)
    os.makedirs(destino, exist_ok=True)
    copia = os.path.join(destino, "snackit.exe")
    shutil.copyfile(exe, copia)
    return copia


def argumentos(p):
    """The arguments every game test takes (--exe, --assets, --fotos), parsed
    with p's own, and the game as the player's Jogo starts it."""
    p.add_argument("--exe", required=True)
    p.add_argument("--assets", required=True)
    p.add_argument("--fotos", required=True)
    args = p.parse_args()
    args.jogo = por_exe_no_prefixo(os.path.abspath(args.exe))
    args.assets = os.path.abspath(args.assets)
    return args


def relatar(corpo, *args):
    """Runs a test's body as the Wine tests report one: FAIL and status 1 on a
    Falha, else ok with the time it took."""
    ini = time.monotonic()
    try:
        corpo(*args)
    except Falha as e:
        print("FAIL: %s" % e, file=sys.stderr)
        return 1
    print("ok (%.1f s)" % (time.monotonic() - ini))
    return 0


def wine(*args, cwd=None, timeout=120, env=None):
    """Runs a Windows program to its end; (status, stdout, stderr) as text."""
    r = subprocess.run(["wine"] + [str(a) for a in args], cwd=cwd, capture_output=True,
                       timeout=timeout, env=dict(os.environ, **(env or {})),
                       stdin=subprocess.DEVNULL)
    return (r.returncode, r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace"))


def esperar_wineserver(timeout=60):
    """Until every program of the prefix has ended and its registry is on disk."""
    subprocess.run(["wineserver", "-w"], timeout=timeout, check=False)


def definir_dpi(dpi):
    """The desktop's dpi as Windows keeps it, for programs started after."""
    rc, _, erro = wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                       "REG_DWORD", "/d", str(dpi), "/f")
    exigir(rc == 0, "reg add LogPixels failed: %s" % erro)
    esperar_wineserver()


# ---------------------------------------------------------------- windows

def _filhas(janela):
    """(id, width, height) of the X windows inside janela, from xwininfo -tree."""
    r = subprocess.run(["xwininfo", "-tree", "-id", str(janela)], capture_output=True,
                       text=True, timeout=10)
    return [(int(i, 16), int(w), int(h)) for i, w, h in
            re.findall(r"^\s+(0x[0-9a-f]+) .*?(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+[+-]-?\d+[+-]-?\d+$",
                       r.stdout, re.M)]


def janelas_snackit():
    """Top-level X windows on screen titled exactly Snackit: the game's, or a
    message box of the same title."""
    raiz = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True,
                          timeout=10).stdout
    de_cima = {int(i, 16) for i in re.findall(r"^\s+(0x[0-9a-f]+) ", raiz, re.M)}
    achadas = []
    for w in xdotool("search", "--onlyvisible", "--name", "^Snackit$").stdout.split():
        if int(w) in de_cima and xdotool("getwindowname", w).stdout.strip() == "Snackit":
            achadas.append(int(w))
    return achadas


def area_cliente(janela):
    """The client area, where the game draws: the largest X window inside the
    top-level one (Wine's frame around it), or the top-level one itself."""
    filhas = sorted(_filhas(janela), key=lambda f: f[1] * f[2], reverse=True)
    return filhas[0][0] if filhas and filhas[0][1] * filhas[0][2] > 100 else janela


def recorte(img, x, y, largura, altura):
    """The part of img at (x, y) of that size; what lies off img is black."""
    rgb = bytearray(3 * largura * altura)
    for k in range(altura):
        yy = y + k
        if not 0 <= yy < img.altura:
            continue
        x1, x2 = max(x, 0), min(x + largura, img.largura)
        if x1 >= x2:
            continue
        ini = 3 * (yy * img.largura + x1)
        rgb[3 * (k * largura + x1 - x):3 * (k * largura + x2 - x)] = img.rgb[ini:3 * (yy * img.largura + x2)]
    return Imagem(largura, altura, rgb)


class JogoWine(Jogo):
    """The Linux player's game, started through wine; coordinates are the
    client area's. Real time: libfaketime does not reach into Wine's own
    server, so the game's pauses take their true length, and every wait of the
    Linux tests gets the time they take on top."""

    FOLGA = 25  # seconds added to every wait: Wine starts, draws and ends slower

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        for v in ("LD_PRELOAD", "FAKETIME", "FAKETIME_DONT_RESET"):
            self.env.pop(v, None)
        self.acelerar = 1
        self.cliente = None
        self.area = None  # (x, y, width, height) of the client area on the screen

    def iniciar(self):
        self.saida = tempfile.TemporaryFile()
        self.erros = tempfile.TemporaryFile()
        # Wine's own errors beside the game's lines (the tests read only those
        # that start with snackit:), so that a failure says what Wine refused.
        self.env["WINEDEBUG"] = "-all,err+all"
        self.proc = subprocess.Popen(["wine", self.binario], cwd=self.dir, env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=self.saida,
                                     stderr=self.erros, preexec_fn=jogador.morrer_com_o_pai)
        return self

    def esperar_janela(self, prazo=15):
        fim = time.monotonic() + prazo + self.FOLGA
        while time.monotonic() < fim:
            if not self.vivo():
                raise Falha("game ended (status %s) before its window appeared:\n%s"
                            % (self.proc.returncode, self.texto_erros()))
            for w in janelas_snackit():
                g = geometria(w)
                if g and g[2] >= 400:  # the game's, not a message box
                    self.janela = w
                    self.cliente = area_cliente(w)
                    self.area = geometria(self.cliente)
                    return w
            time.sleep(0.1)
        raise Falha("no window named Snackit within %g s" % (prazo + self.FOLGA))

    def medir_area(self):
        """The client area's place and size now (the window may have been resized)."""
        if self.cliente is None:
            self.esperar_janela()
        g = geometria(self.cliente)
        if g:
            self.area = g
        return self.area

    def capturar(self):
        # The client area alone: on two busy cores the game needs the time a
        # dump of the whole screen and a cut of it would take.
        if self.cliente is None:
            self.esperar_janela()
        r = subprocess.run(["xwd", "-id", str(self.cliente), "-silent"], capture_output=True,
                           timeout=10)
        if r.returncode == 0 and r.stdout:
            return ler_xwd(r.stdout)
        # gone: what the screen shows where it was
        return recorte(super().capturar(), *self.area)

    def esperar(self, teste, prazo, oque, pausa=0.02):
        return super().esperar(teste, prazo + self.FOLGA, oque, pausa=max(pausa, 0.1))

    def esperar_fim(self, prazo):
        return super().esperar_fim(prazo + self.FOLGA)

    def mover(self, x, y):
        ax, ay, _, _ = self.area or self.medir_area()
        super().mover(ax + x, ay + y)

    def texto_erros(self):
        return super().texto_erros().replace("\r\n", "\n")

    def texto_saida(self):
        return super().texto_saida().replace("\r\n", "\n")


def janelas(so_jogo=True):
    """jogador.janelas for Wine: the game's top-level windows (with so_jogo,
    not a message box)."""
    return [w for w in janelas_snackit()
            if not so_jogo or (geometria(w) or (0, 0, 0, 0))[2] >= 400]


def ensinar(modulo):
    """Makes a test module of tests/e2e play the Windows build: its game, its
    window search, its pauses at their true length."""
    modulo.Jogo = JogoWine
    modulo.janelas = janelas
    if hasattr(modulo, "ACELERAR"):
        modulo.ACELERAR = 1


# ---------------------------------------------------------------- registry

def _texto_reg(s):
    """A value's text as Wine writes it: \\\\ \\" \\n and \\xNNNN escapes."""
    return re.sub(r"\\(x[0-9a-fA-F]{1,4}|.)",
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x" and
                  len(m.group(1)) > 1 else {"n": "\n", "t": "\t", "0": "\0"}.get(
                      m.group(1), m.group(1)), s)


def ler_reg(caminho):
    """{key: {value name: value}} of a Wine registry file (user.reg, system.reg).
    Text values as str, dwords as int, anything else as its raw text; the
    default value is named ""."""
    chaves = {}
    atual = None
    with open(caminho, encoding="utf-8", errors="replace") as f:
        linhas = f.read().replace("\\\n  ", "").splitlines()
    for linha in linhas:
        m = re.match(r"^\[(.*)\](?: \d+)?$", linha)
        if m:
            atual = chaves.setdefault(_texto_reg(m.group(1)), {})
            continue
        if atual is None:
            continue
        m = re.match(r'^(@|"(?:[^"\\]|\\.)*")=(.*)$', linha)
        if not m:
            continue
        nome = "" if m.group(1) == "@" else _texto_reg(m.group(1)[1:-1])
        valor = m.group(2)
        if valor.startswith('"') and valor.endswith('"'):
            atual[nome] = _texto_reg(valor[1:-1])
        elif valor.startswith("dword:"):
            atual[nome] = int(valor[6:], 16)
        else:
            atual[nome] = valor
    return chaves
