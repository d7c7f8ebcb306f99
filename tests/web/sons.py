"""The menu waits for none of the tunes: with snackit-sons.data held back by
the test's server for ATRASO seconds, the menu is on screen while the tunes
are on their way, and a tap on "Regras" made then is not lost: the rules
open once the tunes are in (the game loads the menu's tune before it
listens), and their Sair leads back to the menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import telas  # noqa: E402
from telas import jogador  # noqa: E402

ATRASO = 3.0


def corpo(args):
    dados, refs = telas.preparar(args, "sons")

    def de_volta(j):
        for tela in ("regras2", "menu"):
            j.apertar(jogador.centro(jogador.BOTAO_REGRAS))
            j.ver(refs[tela], "%s after a tap" % tela, 10)

    telas.regras_antes_de(args, "sons", dados, refs, "snackit-sons.data", ATRASO, "the tunes",
                          depois=de_volta)


if __name__ == "__main__":
    sys.exit(telas.principal(corpo, telas.argumentos(), 110))
