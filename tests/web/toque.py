"""A game played by touch alone, on a headless page of 800 x 600 made a touch
screen: taps through DevTools' touch events, and every mouse event the page
sees stopped before the game's handlers (a browser may make mouse events from
taps; the game must not need them). A tap on "Regras" opens the rules, taps
page through them and back; a tap on "Novo jogo" leads through the loading,
the tip and the sandwich menu (taps on them lost) to the board, a tap on the
sandwich its ticket asks for shows the right answer, and the board after it
counts it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import telas  # noqa: E402
from telas import exigir, jogador, passo  # noqa: E402

centro = jogador.centro
# Counted and kept from the game at the window, before any other listener.
SEM_MOUSE = """
window.__mouse = [];
for (const t of ["mousedown", "mouseup", "mousemove", "click", "wheel"]) {
  addEventListener(t, (e) => { window.__mouse.push(t); e.stopImmediatePropagation(); }, true);
}
for (const t of ["pointerdown", "pointerup"]) {
  addEventListener(t, (e) => { if (e.pointerType === "mouse") window.__mouse.push(t); }, true);
}
window.__toques = 0;
addEventListener("touchstart", () => { window.__toques++; }, true);
"""


def corpo(args):
    dados, refs = telas.preparar(args, "toque")
    with telas.JogoNaPagina(args, "toque", dados, toque=True, roteiro=SEM_MOUSE) as j:
        j.ver_menu(refs["menu"])
        exigir(j.js("return [innerWidth, innerHeight]") == [800, 600],
               "the page is %s, not 800 x 600" % j.js("return [innerWidth, innerHeight]"))
        exigir(j.js("return navigator.maxTouchPoints") > 0, "the page sees no touch screen")

        passo("the rules by taps")
        for ponto, tela in [(centro(jogador.MENU_REGRAS), "regras1"),
                            (centro(jogador.BOTAO_REGRAS), "regras2"),
                            (centro(jogador.BOTAO_REGRAS), "menu")]:
            j.apertar(ponto)
            j.ver(refs[tela], "%s after a tap" % tela, 5)
            j.foto(tela)

        passo("a game by taps")
        img, pedido, placar, carregando, _ = telas.ate_o_tabuleiro(j, refs)
        exigir(placar == (0, 0), "the first board shows %s, not 0 and 0" % (placar,))
        telas.acertar(j, dados, refs, img, pedido)
        mouse, toques = j.js("return [window.__mouse, window.__toques]")
        passo("loading %.2f s; %d taps; mouse events made by the browser and kept from the "
              "game: %d %s" % (carregando, toques, len(mouse), sorted(set(mouse))))
        exigir(toques >= 9, "only %d of the 9 taps reached the page" % toques)


if __name__ == "__main__":
    sys.exit(telas.principal(corpo, telas.argumentos(), 240))
