"""A lost WebGL context, then restored (WEBGL_lose_context), on a headless page
of 800 x 600 clicked through DevTools' mouse events: on the menu, then on the
board with its ticket, the picture goes (the loss is real) and is whole again,
as it was, within a second of the restore; the game goes on playing after
each (Novo jogo leads to the board; the sandwich asked for shows the right
answer, the board counts it, its exit leads back to the menu)."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import telas  # noqa: E402
import vista  # noqa: E402
from telas import Falha, exigir, jogador, parecida, passo  # noqa: E402

centro = jogador.centro
PRAZO = 1.0  # from the restore to the whole picture
CONTEXTO = "document.getElementById('canvas').getContext('webgl')"


class JogoComMouse(telas.JogoNaPagina):
    """The headless page, pressed by mouse clicks rather than taps."""

    def __init__(self, args, nome, dados):
        super().__init__(args, nome, dados, toque=True)
        self.nav.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.nav.cdp("Emulation.setDeviceMetricsOverride", {
            "width": telas.L, "height": telas.A, "deviceScaleFactor": 1, "mobile": False})

    def apertar(self, ponto):
        vista.clicar(self.nav, *ponto)


def perder_e_restaurar(j, ref, oque):
    """The context lost while the screen shows ref, then restored: the same
    picture as before the loss within PRAZO. The seconds it took."""
    time.sleep(0.5)  # the screen stands still
    rotulo = "contexto-" + oque.replace("the ", "").replace(" ", "-")
    antes = j.foto(rotulo + "-antes")
    exigir(telas.como(ref)(antes), "%s is not on screen before the loss" % oque)
    j.js("window.__perda = %s.getExtension('WEBGL_lose_context'); __perda.loseContext()"
         % CONTEXTO)
    j.esperar_js("return %s.isContextLost()" % CONTEXTO, 3, "the lost context")
    # What the page shows of a lost context: nothing of the picture.
    j.esperar(lambda img: parecida(img, antes) < 0.5, 3, "%s gone with the context" % oque)
    j.guardar_ultima(rotulo + "-perdido")
    time.sleep(0.3)
    j.js("__perda.restoreContext()")
    t0 = time.monotonic()
    while True:
        img = j.foto()
        t = time.monotonic()  # the screenshot's end: its own time counts
        if parecida(img, antes, tol=8) > 0.99:
            break
        if t - t0 > PRAZO:
            j.guardar_ultima(rotulo + "-prazo")
            raise Falha("%s not whole again within %g s of the restore (%.0f%% alike; "
                        "context lost: %s); %s"
                        % (oque, PRAZO, 100 * parecida(img, antes, tol=8),
                           j.js("return %s.isContextLost()" % CONTEXTO), j.texto_erros()))
        time.sleep(0.02)
    j.guardar_ultima(rotulo + "-depois")
    passo("%s whole again %.2f s after the restore" % (oque, t - t0))
    return t - t0


def corpo(args):
    dados, refs = telas.preparar(args, "contexto")
    with JogoComMouse(args, "contexto", dados) as j:
        j.ver(refs["menu"], "the menu", 30)
        perder_e_restaurar(j, refs["menu"], "the menu")

        passo("a game after it")
        img, pedido, placar, carregando, _ = telas.ate_o_tabuleiro(j, refs)
        exigir(placar == (0, 0), "the first board shows %s, not 0 and 0" % (placar,))
        perder_e_restaurar(j, refs["tabuleiro"], "the board")
        depois = j.foto()
        exigir(j.ler_linhas_ticket(telas.escrita(depois, refs["tabuleiro"]))
               == j.ler_linhas_ticket(telas.escrita(img, refs["tabuleiro"])),
               "the ticket after the restore is not the one before")

        passo("the ticket asks for sandwich %d" % pedido)
        ref = telas.resposta(dados, "acertou", img, j.fotos)
        j.apertar(centro(jogador.AREAS_LANCHE[pedido]))
        j.pausa(ref, "the right answer's picture", jogador.LAYOUT["PAUSA_ACERTO"])
        _, _, placar = telas.ler_tabuleiro(j, refs, "the board after a right answer")
        exigir(placar == (1, 5), "the board after a right answer shows %s, not 1 and 5"
               % (placar,))
        j.apertar(centro(jogador.SAIR_TABULEIRO))
        j.ver(refs["menu"], "the menu after the board's exit", 10)
        passo("loading %.2f s" % carregando)


if __name__ == "__main__":
    sys.exit(telas.principal(corpo, telas.argumentos(), 230))
