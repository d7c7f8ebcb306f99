"""Usage: quadro_perdido.py --exe QUADRO_PERDIDO.EXE opengl|direct3d
The canvas and its present helper on each of the game's display drivers on
Windows, with the back buffer painted magenta after every flip
(quadro_perdido.cpp): at 800 x 600 and again in a wider window, the client
area shows the canvas whole, every stripe drawn so far, black bars beside it,
and not one magenta pixel. Run under com_wine.sh."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinho  # noqa: E402
from vinho import Falha, exigir, geometria, ler_xwd, xdotool  # noqa: E402

AZUL = (0, 0, 160)
MAGENTA = (255, 0, 255)
LISTRAS, LARGURA_LISTRA = 20, 40


def perto(a, b, tol=12):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def foto(cliente):
    dados = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True,
                           timeout=10).stdout
    x, y, w, h = geometria(cliente)
    return vinho.recorte(ler_xwd(dados), x, y, w, h)


def conferir(img, oque):
    """The canvas letterboxed in img: its blue, its twenty greys, black bars."""
    w, h = img.largura, img.altura
    esc = min(w / 800, h / 600)
    larg, alt = round(800 * esc), round(600 * esc)
    x0, y0 = (w - larg) // 2, (h - alt) // 2
    exigir(MAGENTA not in {img.px(x, y) for y in range(0, h, 3) for x in range(0, w, 3)},
           "%s: magenta shows, the lost back buffer" % oque)
    para = lambda x, y: (x0 + int(x * esc), y0 + int(y * esc))  # noqa: E731
    exigir(perto(img.px(*para(400, 50)), AZUL), "%s: the canvas's blue is not there" % oque)
    for k in range(LISTRAS):
        cinza = 40 + 10 * k
        cor = img.px(*para(k * LARGURA_LISTRA + LARGURA_LISTRA // 2, 300))
        exigir(perto(cor, (cinza,) * 3), "%s: stripe %d is %s, not grey %d" % (oque, k, cor, cinza))
    if x0 > 2:
        exigir(img.px(x0 // 2, h // 2) == (0, 0, 0), "%s: the bar is not black" % oque)


def principal():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("driver", choices=("opengl", "direct3d"))
    a = p.parse_args()
    saida = tempfile.TemporaryFile()
    proc = subprocess.Popen(["wine", a.exe, a.driver, "40"], stdout=saida,
                            stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    try:
        fim = time.monotonic() + 40
        def texto():  # noqa: E306
            saida.seek(0)
            return saida.read().decode(errors="replace").replace("\r\n", "\n")
        while "pronto" not in texto():
            exigir(proc.poll() is None and time.monotonic() < fim, "no window drawn:\n" + texto())
            time.sleep(0.2)
        exigir(texto().split("\n")[0] == a.driver, "asked for %s, got %s" % (a.driver, texto()))
        janela = vinho.janelas_snackit()[0]
        cliente = vinho.area_cliente(janela)
        conferir(foto(cliente), "800 x 600")
        xdotool("windowsize", str(janela), "1204", "704")
        while geometria(cliente)[2:] != (1200, 700):
            exigir(time.monotonic() < fim, "the window did not take 1200 x 700")
            time.sleep(0.2)
        # the driver takes the new size within a few presentations
        prazo = time.monotonic() + 10
        while True:
            try:
                conferir(foto(cliente), "1200 x 700")
                break
            except Falha:
                if time.monotonic() > prazo:
                    raise
                time.sleep(0.3)
    finally:
        proc.kill()
        proc.wait()
    print("%s: the canvas whole at every flip, at 800 x 600 and 1200 x 700" % a.driver)


if __name__ == "__main__":
    try:
        principal()
    except Falha as e:
        print("FAIL: %s" % e)
        sys.exit(1)
