"""Usage: assistente.py --setup SETUP.EXE --lateral BMP --cabecalho BMP --padrao BMP --fotos DIR
The installer's and the uninstaller's pages as a player sees them, gone
through with the keyboard: the welcome and the finish page show the game's
side picture where NSIS's stock one (--padrao) would stand, the inner pages
the game's header picture where the header was blank. Each screenshot is
compared with the very pictures the build gave makensis (--lateral,
--cabecalho), at the size NSIS stretches them to. Run under com_wine.sh."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinho  # noqa: E402
from vinho import Falha, exigir, jogador, xdotool  # noqa: E402

BRANCO = (255, 255, 255)
# Cells of the grid two pictures are compared on: coarse enough that Wine's
# stretching and ImageMagick's reading give the same means.
GRADE = {"lateral": (8, 16), "cabecalho": (10, 4)}


def ler_figura(caminho):
    r = subprocess.run(["convert", caminho, "-depth", "8", "ppm:-"], capture_output=True,
                       check=True, timeout=30)
    return jogador.ler_ppm(r.stdout)


def medias(img, caixa, colunas, linhas):
    """Mean colour of each cell of a colunas x linhas grid over caixa (x, y, w, h)."""
    x0, y0, w, h = caixa
    saida = []
    for j in range(linhas):
        for i in range(colunas):
            xa, xb = x0 + i * w // colunas, x0 + (i + 1) * w // colunas
            ya, yb = y0 + j * h // linhas, y0 + (j + 1) * h // linhas
            soma, n = [0, 0, 0], 0
            for y in range(ya, yb):
                for x in range(xa, xb):
                    p = img.px(x, y)
                    soma = [s + c for s, c in zip(soma, p)]
                    n += 1
            saida.append(tuple(s / max(n, 1) for s in soma))
    return saida


def semelhanca(tela, caixa, figura, grade, tol=20):
    """Fraction of the grid's cells whose mean colour on screen, over caixa, is
    within tol of the same cell of figura stretched over it."""
    a = medias(tela, caixa, *grade)
    b = medias(figura, (0, 0, figura.largura, figura.altura), *grade)
    return sum(1 for p, q in zip(a, b) if jogador.perto(p, q, tol)) / len(a)


def lisa(cor, largura=1, altura=1):
    return vinho.Imagem(largura, altura, bytearray(cor) * (largura * altura))


def caixa_lateral(tela):
    """Where the welcome or finish page's picture is: from the top left corner
    to the line above the buttons and to the page's white."""
    fim = next((y for y in range(tela.altura) if tela.px(tela.largura - 8, y) != BRANCO),
               tela.altura)
    meio = fim // 2
    largura = next((x for x in range(tela.largura) if tela.px(x, meio) == BRANCO), 0)
    return 0, 0, largura, fim


def caixa_cabecalho(tela):
    """Where an inner page's header picture is: at the right end of the header,
    above the line under it."""
    fim = next((y for y in range(tela.altura) if tela.px(3, y) != BRANCO), tela.altura)
    meio = fim // 2
    ini = next((x for x in range(tela.largura - 1, -1, -1) if tela.px(x, meio) == BRANCO), 0) + 1
    return ini, 0, tela.largura - ini, fim


class Assistente:
    """An NSIS window of the prefix, titled with the word given."""

    def __init__(self, args, titulo):
        self.args, self.titulo, self.janela = args, titulo, None
        self.ultima = None

    def achar(self, prazo=60):
        fim = time.monotonic() + prazo
        while time.monotonic() < fim:
            for w in xdotool("search", "--onlyvisible", "--name", self.titulo).stdout.split():
                g = vinho.geometria(w)
                if g and g[2] > 300:
                    self.janela = vinho.area_cliente(int(w))
                    return
            time.sleep(0.2)
        raise Falha("no window titled %r within %d s" % (self.titulo, prazo))

    def capturar(self):
        r = subprocess.run(["xwd", "-id", str(self.janela), "-silent"], capture_output=True,
                           timeout=10)
        exigir(r.returncode == 0 and r.stdout, "the %r window is gone" % self.titulo)
        self.ultima = jogador.ler_xwd(r.stdout)
        return self.ultima

    def foto(self, nome):
        self.ultima.salvar_png(os.path.join(self.args.fotos, nome + ".png"))

    def ver(self, qual, oque, prazo=60):
        """Waits for the page to show the game's picture qual; the screenshot.
        The stock picture, or the blank header, must not pass for it."""
        figura = ler_figura(getattr(self.args, qual))
        achar_caixa = caixa_lateral if qual == "lateral" else caixa_cabecalho
        antes = ler_figura(self.args.padrao) if qual == "lateral" else lisa(BRANCO)
        fim = time.monotonic() + prazo
        while True:
            tela = self.capturar()
            caixa = achar_caixa(tela)
            _, _, w, h = caixa
            nota = semelhanca(tela, caixa, figura, GRADE[qual]) if w > 8 and h > 8 else 0
            if nota >= 0.9 or time.monotonic() > fim:
                break
            time.sleep(0.3)
        self.foto(oque)
        outra = semelhanca(tela, caixa, antes, GRADE[qual])
        print("-- %s: the picture at %s, %.0f%% of its cells as %s, %.0f%% as before" % (
            oque, caixa, 100 * nota, os.path.basename(getattr(self.args, qual)), 100 * outra),
            flush=True)
        exigir(nota >= 0.9, "%s does not show %s: %.0f%% of it alike (screenshot %s.png)"
               % (oque, getattr(self.args, qual), 100 * nota, oque))
        # NSIS stretches it to its place: about the size it was drawn at
        largura, altura = figura.largura, figura.altura
        exigir(abs(w - largura) <= 0.15 * largura and abs(h - altura) <= 0.15 * altura,
               "%s shows it at %d x %d, drawn for %d x %d" % (oque, w, h, largura, altura))
        exigir(outra < 0.5, "%s: the comparison cannot tell it from what stood there before "
               "(%.0f%% alike)" % (oque, 100 * outra))

    def tecla(self, tecla, oque, prazo=30):
        """Presses tecla and waits for the window to show something else."""
        antes = self.capturar().rgb
        xdotool("key", tecla)
        jogador.ate(lambda: self.capturar().rgb, lambda rgb: rgb != antes, prazo, 0.2)
        exigir(self.ultima.rgb != antes, "nothing changed %d s after %s on %s"
               % (prazo, tecla, oque))


def wine(exe):
    saida = tempfile.TemporaryFile()
    return subprocess.Popen(["wine", exe], stdin=subprocess.DEVNULL, stdout=saida,
                            stderr=subprocess.STDOUT, preexec_fn=jogador.morrer_com_o_pai)


def principal(args):
    proc = wine(args.setup)
    try:
        instalador = Assistente(args, "^Instalação do Snackit")
        instalador.achar()
        instalador.ver("lateral", "boas-vindas")
        instalador.tecla("Return", "the welcome page")
        instalador.ver("cabecalho", "licenca")
        # the licence accepted, the components, the folder: it installs
        for pagina in ("the licence page", "the components page", "the folder page"):
            instalador.tecla("Return", pagina)
        instalador.ver("lateral", "fim", prazo=120)
        xdotool("key", "Return")
        exigir(proc.wait(timeout=60) == 0, "the installer ended with %s" % proc.returncode)
    finally:
        if proc.poll() is None:
            proc.kill()
    vinho.esperar_wineserver()

    desinstalador = os.path.join(vinho.appdata_local(), "Programs", "Snackit", "desinstalar.exe")
    exigir(os.path.exists(desinstalador), "no uninstaller in the default folder")
    proc = wine(desinstalador)
    try:
        remocao = Assistente(args, "^Desinstalação do Snackit")
        remocao.achar()
        remocao.ver("cabecalho", "desinstalar")
        xdotool("key", "Escape")
        fechada = jogador.ate(lambda: xdotool("search", "--onlyvisible", "--name",
                                              remocao.titulo).stdout.split(), lambda w: not w, 30)
        exigir(not fechada, "the uninstaller stayed open after Escape")
    finally:
        if proc.poll() is None:
            proc.kill()


def main():
    p = argparse.ArgumentParser()
    for a in ("--setup", "--lateral", "--cabecalho", "--padrao", "--fotos"):
        p.add_argument(a, required=True)
    args = p.parse_args()
    args.fotos = os.path.join(os.path.abspath(args.fotos), "assistente")
    os.makedirs(args.fotos, exist_ok=True)
    return vinho.relatar(principal, args)


if __name__ == "__main__":
    sys.exit(main())
