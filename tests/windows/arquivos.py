"""Usage: arquivos.py --exe SNACKIT.EXE --sem-mouse EXE --sem-janela EXE --assets DIR --fotos DIR
A picture missing at start-up, the mouse driver failing to start, or no
display driver opening the window (the game built with that call failing,
--sem-mouse and --sem-janela), on Wine: no game window,
the message box (a window of its own titled Snackit, of the game's process)
closed as a player closes it, with Return; the file or the driver named on
stderr; status 1; nothing written on stdout and no window left. Run under
com_wine.sh."""

import argparse
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinho  # noqa: E402
from vinho import Falha, JogoWine, exigir, geometria, janelas_snackit, xdotool  # noqa: E402


def carregar(arquivo):
    """The line naming a file that could not be loaded, by its path's end."""
    return r"snackit: cannot load (.*/)?%s$" % re.escape(arquivo)


# (name, files removed from the stand-ins, the copy of the game that fails a
# call or None, the lines stderr must hold)
CASOS = [
    ("missing picture", ["imagens/egg.png"], None, [carregar("imagens/egg.png")]),
    ("a picture and a tune", ["imagens/botaoSair2.png", "sounds/fundo2.wav"], None,
     [carregar("imagens/botaoSair2.png"), carregar("sounds/fundo2.wav")]),
    ("no mouse driver", [], "sem_mouse", [r"snackit: cannot install the mouse driver$"]),
    ("no window", [], "sem_janela", [r"snackit: cannot open the window$"]),
]


def caso(args, nome, apagar, copia, esperados):
    with tempfile.TemporaryDirectory() as d:
        for sub in ("imagens", "sounds", "fontes"):
            shutil.copytree(os.path.join(args.assets, sub), os.path.join(d, sub))
        for a in apagar:
            os.remove(os.path.join(d, a))
        with JogoWine(args, "arquivos", assets=d,
                      binario=getattr(args, copia) if copia else args.jogo) as j:
            fim = time.monotonic() + 60
            caixa = None
            while caixa is None:
                exigir(time.monotonic() < fim, "%s: no message box within 60 s" % nome)
                exigir(j.vivo(), "%s: ended (status %s) without a message box\n%s"
                       % (nome, j.proc.returncode, j.texto_erros()))
                for w in janelas_snackit():
                    g = geometria(w)
                    exigir(g and g[2] < 700, "%s: the game window opened (%s)" % (nome, g))
                    caixa = w
                time.sleep(0.1)
            time.sleep(1)  # drawn
            x, y, w, h = geometria(caixa)
            img = vinho.recorte(vinho.ler_xwd(vinho.subprocess.run(
                ["xwd", "-root", "-silent"], capture_output=True, check=True).stdout), x, y, w, h)
            img.salvar_png(os.path.join(j.fotos, "caixa-%s.png" % nome.replace(" ", "-")))
            print("-- %s: message box %dx%d titled %r" % (nome, w, h,
                                                          xdotool("getwindowname", caixa).stdout.strip()))
            # Mostly the box's light grey, with dark text on it.
            claros = sum(1 for i in range(0, len(img.rgb), 3) if min(img.rgb[i:i + 3]) > 200)
            exigir(claros > 0.5 * w * h, "%s: the message box looks empty or unpainted" % nome)
            # Return on the box's OK button, the key having gone where the
            # box has the focus; tried again while the box is still there.
            rc = None
            for _ in range(3):
                xdotool("windowfocus", caixa)
                time.sleep(0.3)
                xdotool("key", "Return")
                try:
                    rc = j.proc.wait(timeout=10)
                    break
                except vinho.subprocess.TimeoutExpired:
                    exigir(caixa in janelas_snackit(), "%s: the box went, the game runs on" % nome)
            exigir(rc is not None, "%s: still running after Return on its message box" % nome)
            erros = j.texto_erros()
            exigir(rc == 1, "%s: exit status %d, expected 1\n%s" % (nome, rc, erros))
            linhas = [l.replace("\\", "/") for l in erros.splitlines() if l.startswith("snackit:")]
            for e in esperados:
                exigir(any(re.match(e, l) for l in linhas),
                       "%s: no line %s on stderr: %s" % (nome, e, linhas))
            exigir(len(linhas) == len(esperados), "%s: stderr lines %s, expected one for each of %s"
                   % (nome, linhas, esperados))
            exigir(j.texto_saida() == "", "%s: wrote to standard output: %r"
                   % (nome, j.texto_saida()))
            time.sleep(0.5)
            exigir(not janelas_snackit(), "%s: a window is left on the screen" % nome)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--sem-mouse", required=True)
    p.add_argument("--sem-janela", required=True)
    args = vinho.argumentos(p)
    args.sem_mouse = vinho.por_exe_no_prefixo(os.path.abspath(args.sem_mouse),
                                              os.path.join("Jogos", "Sem Mouse Ação"))
    args.sem_janela = vinho.por_exe_no_prefixo(os.path.abspath(args.sem_janela),
                                               os.path.join("Jogos", "Sem Janela Ação"))
    try:
        vinho.jogador.cada_caso([(c[0], lambda c=c: caso(args, *c)) for c in CASOS])
    except Falha as e:
        print("FAIL: %s" % e, file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
