"""A missing or unreadable asset at start-up: status 1 (never a signal), one
line naming each bad file, and no window left on the screen."""

import os
import shutil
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


def um_caso(args, nome, estrago, esperados):
    with tempfile.TemporaryDirectory() as d:
        for sub in ("imagens", "sounds", "fontes"):
            shutil.copytree(os.path.join(args.assets, sub), os.path.join(d, sub))
        estrago(d)
        with Jogo(args, "arquivos", assets=d) as j:
            viu_janela = False
            fim = time.monotonic() + 20
            while j.vivo() and time.monotonic() < fim:
                viu_janela = viu_janela or bool(janelas())
                time.sleep(0.02)
            exigir(not j.vivo(), "%s: still running after 20 s" % nome)
            rc = j.proc.returncode
            erros = j.texto_erros()
            exigir(rc == 1, "%s: exit status %d, expected 1%s\n%s"
                   % (nome, rc, " (killed by a signal)" if rc < 0 else "", erros))
            linhas = [l for l in erros.splitlines() if l.startswith("snackit:")]
            esperado = ["snackit: cannot load %s" % c for c in esperados]
            exigir(sorted(linhas) == sorted(esperado),
                   "%s: stderr lines %s, expected %s" % (nome, linhas, esperado))
            exigir(j.texto_saida() == "", "%s: wrote to standard output" % nome)
            exigir(not janelas(), "%s: a window is left on the screen" % nome)
            exigir(not viu_janela, "%s: a window opened before the game gave up" % nome)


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
