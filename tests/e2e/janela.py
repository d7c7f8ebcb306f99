"""The window as the desktop sees it: title, size, icon; and keys and the
close box change nothing, on the menu and on a rules page."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403

TECLAS = ["Escape", "Return", "space", "q", "alt+F4", "ctrl+q", "n", "Down", "KP_Enter"]


def propriedade(janela, nome, formato=None):
    cmd = ["xprop", "-id", str(janela), "-notype"]
    if formato:
        cmd += ["-f", nome, formato]
    r = subprocess.run(cmd + [nome], capture_output=True, text=True, timeout=10)
    return r.stdout.strip()


def conferir_janela(j):
    w = j.janela
    nome = xdotool("getwindowname", w).stdout.strip()
    exigir(nome == "Snackit", "window title %r, expected 'Snackit'" % nome)
    exigir(propriedade(w, "_NET_WM_NAME") == '_NET_WM_NAME = "Snackit"',
           "_NET_WM_NAME is %r" % propriedade(w, "_NET_WM_NAME"))
    tam = geometria(w)[2:]
    exigir(tam == (800, 600), "window is %dx%d, expected 800x600" % tam)

    # The icon is the 32x32 stand-in, one flat opaque colour; the game sets it
    # after the title.
    icone = ate(lambda: propriedade(w, "_NET_WM_ICON", "32c"), lambda v: "=" in v)
    exigir("=" in icone, "no window icon set (%r)" % icone[:80])
    valores = [int(v) for v in icone.split("=", 1)[1].replace(",", " ").split()]
    exigir(valores[:2] == [32, 32], "icon is %sx%s, expected 32x32" % tuple(valores[:2]))
    r, g, b = COR["icone"]
    argb = (0xFF << 24) | (r << 16) | (g << 8) | b
    px = valores[2:2 + 32 * 32]
    exigir(len(px) == 32 * 32 and all(v == argb for v in px),
           "icon pixels are not the icon picture (first %s)" % [hex(v) for v in px[:3]])


def nada_muda(j, pontos, oque):
    """Keys, typed both as the user would and sent to the window, then a close request."""
    x, y = 100, 100  # over the window, outside every button: keys go where the pointer is
    j.clicar(x, y)
    for t in TECLAS:
        xdotool("key", t)
        xdotool("key", "--window", j.janela, t)
    pedir_fechar(j.janela)
    nada_mudou(j, pontos, "%s after keys and a close request" % oque)
    j.guardar_ultima("%s-depois-das-teclas" % oque)
    exigir(j.vivo(), "the game ended after keys or a close request on %s (status %s)"
           % (oque, j.proc.returncode))
    exigir(janelas() == [j.janela], "the window went away after keys or a close request")


def corpo(args):
    with Jogo(args, "janela") as j:
        j.esperar_janela()
        j.esperar(eh(PONTOS_MENU), 10, "the main menu")
        passo("title, size, icon")
        conferir_janela(j)

        passo("keys and close box on the menu")
        nada_muda(j, PONTOS_MENU, "menu")

        passo("keys and close box on rules page 1")
        agir(j, centro(MENU_REGRAS), eh(PONTOS_REGRAS1), "rules page 1")
        nada_muda(j, PONTOS_REGRAS1, "regras1")

        passo("the same window, still working")
        conferir_janela(j)
        agir(j, centro(BOTAO_REGRAS), eh(PONTOS_REGRAS2), "rules page 2")
        j.clicar(*centro(BOTAO_REGRAS))
        j.esperar(eh(PONTOS_MENU), 5, "the main menu")
        j.clicar(*centro(MENU_SAIR))
        rc = j.esperar_fim(5)
        exigir(rc == 0, "exit status %d, expected 0" % rc)


if __name__ == "__main__":
    sys.exit(principal(corpo, 60))
