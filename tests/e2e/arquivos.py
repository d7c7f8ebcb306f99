"""A missing or unreadable asset at start-up: no game window, one line on
stderr naming each bad file, a message box if the game shows one (closed as a
player would), then status 1 (never a signal) and no window left."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403

LIXO = b"this is not a picture, a font or a sound\n" * 20


def apagar(*caminhos):
    def f(d):
        for c in caminhos:
            os.remove(os.path.join(d, c))
    return f


def estragar(caminho, dados=LIXO):
    def f(d):
        with open(os.path.join(d, caminho), "wb") as a:
            a.write(dados)
    return f


def cortar(caminho, tamanho):
    def f(d):
        with open(os.path.join(d, caminho), "r+b") as a:
            a.truncate(tamanho)
    return f


def esvaziar_tudo(d):
    for sub in ("imagens", "sounds", "fontes"):
        shutil.rmtree(os.path.join(d, sub))


# (name, how to break the asset copy, files that must be named)
CASOS = [
    ("missing picture", apagar("imagens/egg.png"), ["imagens/egg.png"]),
    ("missing icon", apagar("imagens/icone.png"), ["imagens/icone.png"]),
    ("empty jpeg", estragar("imagens/regras1.jpg", b""), ["imagens/regras1.jpg"]),
    ("truncated png", cortar("imagens/acertou.png", 60), ["imagens/acertou.png"]),
    ("garbage font", estragar("fontes/arialbd.ttf"), ["fontes/arialbd.ttf"]),
    ("missing menu tune", apagar("sounds/fundo.wav"), ["sounds/fundo.wav"]),
    ("garbage game tune", estragar("sounds/fundo2.wav"), ["sounds/fundo2.wav"]),
    ("two at once", apagar("imagens/botaoSair2.png", "sounds/fundo2.wav"),
     ["imagens/botaoSair2.png", "sounds/fundo2.wav"]),
    ("no asset directories", esvaziar_tudo, ARQUIVOS),
]


def fechar_aviso(j, nome):
    """A message box titled Snackit may tell the player; they click its OK button,
    the bottom strip of the box. Returns whether there was one."""
    fim = time.monotonic() + 20
    while j.vivo() and time.monotonic() < fim:
        exigir(not janelas(), "%s: the game window opened" % nome)
        caixas = janelas(so_jogo=False)
        if caixas:
            x, y, w, h = geometria(caixas[0])
            j.foto("aviso-" + nome.replace(" ", "-"))
            j.clicar(x + w // 2, y + h - 12)
            return True
        time.sleep(0.05)
    exigir(not j.vivo(), "%s: neither ended nor showed a message within 20 s" % nome)
    return False


def um_caso(args, nome, estrago, esperados):
    with tempfile.TemporaryDirectory() as d:
        for sub in ("imagens", "sounds", "fontes"):
            shutil.copytree(os.path.join(args.assets, sub), os.path.join(d, sub))
        estrago(d)
        # A copy of the binary with no data beside it, so that the game cannot
        # fall back on the build tree's own assets.
        os.makedirs(os.path.join(d, "bin"))
        binario = os.path.join(d, "bin", "snackit")
        shutil.copy2(args.jogo, binario)
        with Jogo(args, "arquivos", assets=d, binario=binario) as j:
            aviso = fechar_aviso(j, nome)
            try:
                rc = j.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                raise Falha("%s: still running %s" % (nome, "after its message box was "
                                                      "closed" if aviso else ""))
            erros = j.texto_erros()
            exigir(rc == 1, "%s: exit status %d, expected 1%s\n%s"
                   % (nome, rc, " (killed by a signal)" if rc < 0 else "", erros))
            linhas = [l for l in erros.splitlines() if l.startswith("snackit:")]
            esperado = ["snackit: cannot load %s" % c for c in esperados]
            exigir(sorted(linhas) == sorted(esperado),
                   "%s: stderr lines %s, expected %s" % (nome, linhas, esperado))
            exigir(j.texto_saida() == "", "%s: wrote to standard output" % nome)
            exigir(not janelas(so_jogo=False), "%s: a window is left on the screen" % nome)


def corpo(args):
    falhas = []
    for nome, estrago, esperados in CASOS:
        passo(nome)
        try:
            um_caso(args, nome, estrago, esperados)
        except Falha as e:
            falhas.append(str(e))
            print("   " + str(e), flush=True)
    exigir(not falhas, "%d of %d cases failed" % (len(falhas), len(CASOS)))


if __name__ == "__main__":
    sys.exit(principal(corpo, 100))
