"""The menu is on screen before the game's code has arrived: with snackit.wasm
held back by the test's server for ATRASO seconds, the page shows the menu as
the game draws it (its own drawing of it, from the game's data) while the
code is on its way, and a press on "Regras" made on it is not lost: the rules
open once the game has started, and the game may sound (the press was the
page's first gesture). Once by a real mouse click in a window, once by a tap
on a touch screen, and once in a phone's tall page at devicePixelRatio 2,
where the menu drawn before the game must be fitted as the game fits its
own: sharp, whole, centred, plain black bars, a click mapped to the design."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import escala  # noqa: E402
import navegador  # noqa: E402
import telas  # noqa: E402
import vista  # noqa: E402
from telas import exigir, jogador, passo  # noqa: E402

ATRASO = 3.0
SOM = ("return window.Module && Module.SDL2 && Module.SDL2.audioContext ?"
       " Module.SDL2.audioContext.state : null")


def caso(args, dados, refs, toque):
    def som_e_adiante(j):
        estado = j.js(SOM)
        exigir(estado in (None, "running"), "the game's sound is %s after the first press" % estado)
        j.apertar(jogador.centro(jogador.BOTAO_REGRAS))
        j.ver(refs["regras2"], "the second rules page after a press", 10)

    telas.regras_antes_de(args, "capa-" + ("toque" if toque else "mouse"), dados, refs,
                          "snackit.wasm", ATRASO, "the game's code", toque, som_e_adiante)


def caso_alta(args):
    with navegador.ServidorLento(args.pagina, "snackit.wasm", ATRASO) as lento, \
            navegador.Navegador(os.path.join(args.perfis, "capa-alta"), headless=True) as nav:
        p = vista.Pagina(nav, args, escala.ALTA)
        nav.abrir(lento.url)
        p.esperar("menu", 30)
        exigir(not lento.respondido.is_set(),
               "the menu came only after the game's code (held back %g s)" % ATRASO)
        c = nav.js("var c = document.getElementById('capa');"
                   "return c.hidden ? null : [c.width, c.height]")
        exigir(c == [p.w * p.dpr, p.h * p.dpr],
               "the menu drawn before the game is %s pixels, not the page's %dx%d: blurry"
               % (c, p.w * p.dpr, p.h * p.dpr))
        escala.conferir_barras(p, "menu")
        dentro, _ = escala.pontos(p, vista.MENU_REGRAS)
        p.agir(dentro["bottom right"], "regras1", "Regras just inside its corner, before the game")
        exigir(lento.respondido.is_set(), "the rules opened, but the game's code never went")


def corpo(args):
    dados, refs = telas.preparar(args, "capa")
    for toque in (False, True):
        passo("by %s" % ("a tap" if toque else "a mouse click"))
        caso(args, dados, refs, toque)
    passo("in a tall page at devicePixelRatio 2")
    caso_alta(args)


if __name__ == "__main__":
    sys.exit(vista.principal(corpo, 170))
