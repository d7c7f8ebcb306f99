"""The browsers' sound rule as it really is (no switch lifts it): the menu on
screen in silence until the first click; that click, on "Regras", both starts
the menu tune, heard within a second on a PulseAudio null sink of the test's
own, and opens the rules."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import telas  # noqa: E402
from telas import exigir, jogador, passo  # noqa: E402
from musicas import SILENCIO, Gravacao, Ouvido, rms  # noqa: E402
from pulso import JANELA, TAXA  # noqa: E402

CALADO = 4  # seconds of the menu heard before the click


def corpo(args):
    dados, refs = telas.preparar(args, "som_primeiro_clique")
    ouvido = Ouvido(args.fonte)
    with Gravacao(os.path.join(args.fotos, "som_primeiro_clique")) as som:
        with telas.JogoNaPagina(args, "som_primeiro_clique", dados, env=som.env()) as j:
            j.ver_menu(refs["menu"])
            s_menu = som.agora()
            time.sleep(CALADO)
            estado = j.js("const a = Module.SDL2 && Module.SDL2.audioContext;"
                          "return a ? a.state : 'none'")
            passo("the page's audio before any click: %s" % estado)
            s_clique = som.agora()
            j.clicar(*jogador.centro(jogador.MENU_REGRAS))
            j.ver(refs["regras1"], "the rules, opened by the first click", 5)
            j.foto("regras1")
            time.sleep(4)
            s_fim = som.agora()
        amostras = som.amostras()
        # 50 ms windows: the loudest before the click (from the page's start),
        # the first heard after it.
        antes = [rms(amostras[i:i + JANELA])
                 for i in range(0, int(s_clique * TAXA) - JANELA, JANELA)]
        passo("before the click: %.1f s of it with the menu on screen, loudest 50 ms at rms "
              "%.0f" % (s_clique - s_menu, max(antes)))
        exigir(max(antes) < SILENCIO, "a tune was heard before the first click (rms %.0f)"
               % max(antes))
        depois = [i for i in range(int(s_clique * TAXA), len(amostras) - JANELA, JANELA)
                  if rms(amostras[i:i + JANELA]) >= SILENCIO]
        exigir(depois, "no tune heard after the first click")
        atraso = depois[0] / TAXA - s_clique
        passo("the tune heard %.2f s after the click" % atraso)
        exigir(atraso <= 1.0, "the tune began %.2f s after the first click" % atraso)
        erros = ouvido.conferir(amostras, [(s_clique + 1, s_fim, "m", "after the click")])
        exigir(not erros, "; ".join(erros))


if __name__ == "__main__":
    sys.exit(telas.principal(corpo, telas.argumentos(), 80))
