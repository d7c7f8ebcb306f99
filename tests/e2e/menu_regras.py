"""Menu -> rules page 1 -> page 2 -> menu -> exit, with real clicks, and no
audio server running."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403


def corpo(args):
    with Jogo(args, "menu_regras") as j:
        j.esperar_janela()
        passo("menu")
        img, _ = j.esperar(eh(PONTOS_MENU), 10, "the main menu")
        j.foto("menu")

        # Releases outside every button (strips between them, just past an edge) do nothing.
        for x, y in [(440, 290), (440, 400), (334, 230), (546, 450), (440, 199)]:
            j.clicar(x, y)
        nada_mudou(j, PONTOS_MENU, "menu after clicks outside its buttons")

        passo("rules page 1")
        agir(j, centro(MENU_REGRAS), eh(PONTOS_REGRAS1), "rules page 1")
        j.foto("regras1")
        # Just outside the advance button: the page stays.
        for x, y in [(519, 554), (731, 554), (625, 519), (625, 589)]:
            j.clicar(x, y)
        nada_mudou(j, PONTOS_REGRAS1, "rules page 1 after clicks beside its button")

        # Only the release counts: pressed on the button, released beside it, nothing.
        j.arrastar((600, 550), (600, 500))
        nada_mudou(j, PONTOS_REGRAS1, "rules page 1 after a release beside its button")

        passo("rules page 2, by a press outside released on the button's corner")
        agir(j, (520, 520), eh(PONTOS_REGRAS2), "rules page 2", de=(400, 300))
        j.foto("regras2")

        passo("back to the menu, by the right button on the far corner")
        agir(j, (730, 588), eh(PONTOS_MENU), "the main menu after the rules", botao=3)
        j.foto("menu-de-volta")

        # Page 2's exit sits over nothing of the menu: a click there now does nothing.
        j.clicar(625, 554)
        nada_mudou(j, PONTOS_MENU, "menu after a click where page 2's button was")
        exigir(j.vivo(), "the game ended on a click outside the menu's buttons")

        passo("exit: the game still answers")
        j.clicar(*centro(MENU_SAIR))
        t0 = time.monotonic()
        rc = j.esperar_fim(5)
        passo("exited with %d after %.2f s" % (rc, time.monotonic() - t0))
        exigir(rc == 0, "exit status %d, expected 0" % rc)
        exigir(not janelas(), "a Snackit window is left after the exit")
        exigir(j.texto_saida() == "", "the game wrote to standard output: %r" % j.texto_saida())


if __name__ == "__main__":
    sys.exit(principal(corpo, 60))
