"""What the page shows, for the tests of the page itself (escala, offline,
instalavel): the common arguments, the page's screenshots as pictures, the
menu and the rules drawn from the real pictures for comparison, and the
letterbox that maps the design's 800 x 600 onto the page."""

import base64
import os
import subprocess
import sys
import time

import telas
from navegador import Falha
from telas import TELAS, exigir, passo  # noqa: F401 (for the tests)

import instalador  # tests/windows, on the path through telas
import jogador  # tests/e2e, on the path through telas

MENU_NOVO, MENU_REGRAS, MENU_SAIR = jogador.MENU_NOVO, jogador.MENU_REGRAS, jogador.MENU_SAIR


def principal(corpo, limite):
    """snackit_web's arguments parsed, corpo(args) bounded in time, reported."""
    args = telas.argumentos()
    for a in ("pagina", "perfis", "fonte"):
        setattr(args, a, os.path.abspath(getattr(args, a)))
    # Photos and the screens they are held against, in a folder of this test's.
    nome = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    args.fotos = os.path.join(os.path.abspath(args.fotos), nome)
    os.makedirs(args.fotos, exist_ok=True)
    return telas.principal(corpo, args, limite)


# ---------------------------------------------------------------- pictures

def ler_png(dados):
    """PNG bytes -> jogador.Imagem (RGB), through ImageMagick."""
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=dados,
                         capture_output=True, check=True, timeout=60).stdout
    return jogador.ler_ppm(ppm)


_referencias = {}


def referencia(args, tela, tamanho):
    """The screen tela drawn from the source tree's pictures as instalador
    draws it (kept in the test's photos), scaled to tamanho (width, height)."""
    chave = (tela, tuple(tamanho))
    if chave not in _referencias:
        png = os.path.join(args.fotos, "ref-%s.png" % tela)
        lugares = TELAS[tela]
        instalador.referencia(args.fonte, lugares if isinstance(lugares, list) else [lugares], png)
        ppm = subprocess.run(["convert", png, "-resize", "%dx%d!" % tuple(tamanho), "-depth", "8",
                              "ppm:-"], capture_output=True, check=True, timeout=60).stdout
        _referencias[chave] = jogador.ler_ppm(ppm)
    return _referencias[chave]


def parecida(img, ref, x0=0, y0=0, passo_=4, tol=40):
    """Fraction of a grid of ref's pixels that img shows alike with ref's top
    left corner at (x0, y0) of img; 0 when ref does not fit."""
    if x0 < 0 or y0 < 0 or x0 + ref.largura > img.largura or y0 + ref.altura > img.altura:
        return 0.0
    n = iguais = 0
    for y in range(2, ref.altura - 2, passo_):
        for x in range(2, ref.largura - 2, passo_):
            n += 1
            iguais += jogador.perto(img.px(x0 + x, y0 + y), ref.px(x, y), tol)
    return iguais / n


class Quadro:
    """Where the 800 x 600 picture lies in a canvas of w x h pixels: fitted
    whole, centred, plain bars on the two other sides."""

    def __init__(self, w, h):
        self.escala = min(w / 800, h / 600)
        self.w, self.h = 800 * self.escala, 600 * self.escala
        self.x0, self.y0 = (w - self.w) / 2, (h - self.h) / 2

    def ponto(self, x, y):
        """The page point of the design's pixel (x, y): its centre."""
        return self.x0 + (x + 0.5) * self.escala, self.y0 + (y + 0.5) * self.escala

    def caixa(self):
        """The picture's pixels, rounded inwards: (x1, y1, x2, y2), ends excluded."""
        return (int(self.x0 + 0.999), int(self.y0 + 0.999), int(self.x0 + self.w),
                int(self.y0 + self.h))


# ---------------------------------------------------------------- the page

def foto(nav, rotulo=None, fotos=None):
    """The page's viewport, at its device pixels."""
    dados = nav.foto_png()
    if rotulo and fotos:
        with open(os.path.join(fotos, rotulo + ".png"), "wb") as f:
            f.write(dados)
    return ler_png(dados)


def esperar(nav, teste, prazo, oque, pausa=0.1):
    """Screenshots until teste(img) holds: (img, the moment it did)."""
    fim = time.monotonic() + prazo
    while True:
        img = foto(nav)
        t = time.monotonic()
        if teste(img):
            return img, t
        if t > fim:
            falha = nav.js("var f = document.getElementById('falha');"
                           "return f && !f.hidden ? f.innerText : ''")
            raise Falha("%s not seen within %g s%s; console: %s"
                        % (oque, prazo, "; the page says: " + falha if falha else "",
                           " | ".join(nav.console()[-8:])))
        time.sleep(pausa)


def mostra(args, tela, quadro, minimo=0.93):
    """A test of a screenshot: the picture of tela where quadro puts it."""
    x1, y1, x2, y2 = quadro.caixa()
    ref = referencia(args, tela, (x2 - x1, y2 - y1))
    return lambda img: parecida(img, ref, x1, y1) >= minimo


def carregada(nav):
    """The page's own loading sheet is gone (the game said the menu is up)."""
    return nav.js("return document.getElementById('carregando').hidden")


def clicar(nav, x, y):
    """A left click at page point (x, y), through DevTools' mouse input."""
    base = {"x": x, "y": y, "button": "left", "clickCount": 1}
    nav.cdp("Input.dispatchMouseEvent", dict(base, type="mouseMoved", button="none"))
    nav.cdp("Input.dispatchMouseEvent", dict(base, type="mousePressed"))
    time.sleep(0.05)
    nav.cdp("Input.dispatchMouseEvent", dict(base, type="mouseReleased"))


def foto_reduzida(nav, largura, altura, escala=0.25):
    """A quick screenshot of the whole viewport (largura x altura CSS pixels),
    scaled down: (picture, the moment it was taken)."""
    r = nav.cdp("Page.captureScreenshot", {"format": "png", "clip": {
        "x": 0, "y": 0, "width": largura, "height": altura, "scale": escala}})
    t = time.monotonic()
    return ler_png(base64.b64decode(r["data"])), t


class Pagina:
    """The game's page in a Chromium tab of forma (CSS width, height, pixel
    ratio): its screens looked for where the letterbox puts them, clicks at
    the design's points."""

    def __init__(self, nav, args, forma=(800, 600, 1)):
        self.nav, self.args = nav, args
        self.resposta = 1.0  # how long the last click that acted took
        self.mudar(forma)

    def mudar(self, forma):
        """The viewport becomes forma (the page is told as by a resize)."""
        self.w, self.h, self.dpr = forma
        self.quadro = Quadro(self.w, self.h)
        self.nav.cdp("Emulation.setDeviceMetricsOverride", {
            "width": self.w, "height": self.h, "deviceScaleFactor": self.dpr, "mobile": False})

    def rapida(self):
        return foto_reduzida(self.nav, self.w, self.h)

    def ve(self, tela, img, minimo=0.93):
        return mostra(self.args, tela, Quadro(img.largura, img.altura), minimo)(img)

    def esperar(self, tela, prazo=20):
        """Quick screenshots until tela shows, letterboxed: the moment it did."""
        fim = time.monotonic() + prazo
        while True:
            img, t = self.rapida()
            if self.ve(tela, img):
                return t
            if t > fim:
                self.guardar("sem-" + tela)
                falha = self.nav.js("var f = document.getElementById('falha');"
                                    "return f && !f.hidden ? f.innerText : ''")
                raise Falha("%s at %dx%d@%g not seen within %g s%s; console: %s"
                            % (tela, self.w, self.h, self.dpr, prazo,
                               "; the page says: " + falha if falha else "",
                               " | ".join(self.nav.console()[-8:])))
            time.sleep(0.05)

    def guardar(self, rotulo):
        foto(self.nav, "%s-%dx%d" % (rotulo, self.w, self.h), self.args.fotos)

    def css(self, area):
        """The page's extent of a design area (x1, x2, y1, y2), both ends
        included: (left, right, top, bottom) in CSS pixels."""
        x1, x2, y1, y2 = area
        q = self.quadro
        return (q.x0 + x1 * q.escala, q.x0 + (x2 + 1) * q.escala,
                q.y0 + y1 * q.escala, q.y0 + (y2 + 1) * q.escala)

    def clicar(self, x, y):
        clicar(self.nav, x, y)

    def agir(self, ponto, tela, oque):
        """A click that must lead to tela."""
        t0 = time.monotonic()
        self.clicar(*ponto)
        try:
            self.resposta = self.esperar(tela, 15) - t0
        except Falha as e:
            raise Falha("%s: %s" % (oque, e))

    def nada(self, ponto, tela, oque):
        """A click that must do nothing: tela still shows after three times the
        last answer's time, at least a second."""
        self.clicar(*ponto)
        time.sleep(max(1.0, 3 * self.resposta))
        img, _ = self.rapida()
        if not self.ve(tela, img):
            self.guardar("mudou")
            raise Falha("%s: the screen changed (%s no longer shows)" % (oque, tela))


def aguardar(nav, script, prazo=30):
    """Runs an async page script (its last argument the callback) with a deadline."""
    nav.d.set_script_timeout(prazo)
    return nav.d.execute_async_script(script)


def ate(ler, pronto, prazo, oque):
    """ler() until pronto(its value), with a deadline: the value."""
    fim = time.monotonic() + prazo
    while True:
        v = ler()
        if pronto(v):
            return v
        if time.monotonic() > fim:
            raise Falha("%s: still %r after %g s" % (oque, v, prazo))
        time.sleep(0.2)
