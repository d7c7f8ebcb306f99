"""The menu waits for none of the tunes: with snackit-sons.data held back by
the test's server for ATRASO seconds, the menu is on screen while the tunes
are on their way, and a tap on "Regras" made then is not lost: the rules
open once the tunes are in (the game loads the menu's tune before it
listens), and their Sair leads back to the menu."""

import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402
import telas  # noqa: E402
from telas import exigir, jogador, passo  # noqa: E402

ATRASO = 3.0


class ServidorLento(navegador.Servidor):
    """navegador.Servidor whose answer for the tunes' file comes ATRASO s late;
    respondido is set once it has gone."""

    def __init__(self, pasta):
        respondido = self.respondido = threading.Event()

        class Lento(navegador.servir.Pagina):
            def do_GET(self):
                if not self.path.split("?")[0].endswith("/snackit-sons.data"):
                    return super().do_GET()
                time.sleep(ATRASO)
                super().do_GET()
                respondido.set()

        super().__init__(pasta, Lento)


def corpo(args):
    dados, refs = telas.preparar(args, "sons")
    j = telas.JogoNaPagina(args, "sons", dados, toque=True)
    j.servidor.parar()
    j.servidor = lento = ServidorLento(args.pagina)
    try:
        j.iniciar()
        j.ver_menu(refs["menu"], prazo=30)
        exigir(not lento.respondido.is_set(),
               "the menu came only after the tunes (held back %g s)" % ATRASO)
        j.apertar(jogador.centro(jogador.MENU_REGRAS))
        t_toque = time.monotonic()
        passo("Regras tapped while the tunes are on their way")
        _, t = j.ver(refs["regras1"], "the rules, opened by the tap made before the tunes came",
                     ATRASO + 15)
        exigir(lento.respondido.is_set(), "the rules opened, but the tunes never went")
        passo("the rules %.2f s after the tap" % (t - t_toque))
        for tela in ("regras2", "menu"):
            j.apertar(jogador.centro(jogador.BOTAO_REGRAS))
            j.ver(refs[tela], "%s after a tap" % tela, 10)
        erros = [c for c in j.nav.console() if c.startswith("error: ")]
        exigir(not erros, "the page's scripts failed: %s" % erros)
    finally:
        j.encerrar()


if __name__ == "__main__":
    sys.exit(telas.principal(corpo, telas.argumentos(), 110))
