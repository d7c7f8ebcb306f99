"""The page played as on Linux, in Chromium in a real window (kiosk, at the X
screen's origin), with real X mouse events, each screen read against one drawn
from the page's own pictures: the menu, both rules pages and back, a whole
game (the loading trail, the tip and the sandwich menu for their pauses with
clicks on them lost, the board and its ticket, a right answer, a wrong one),
the board's exit in a second game, then the menu's exit: the page's end and
its "Jogar de novo" bringing the menu back. The tunes heard on a PulseAudio
null sink of the test's own, each told from the other by the tune files."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import telas  # noqa: E402
from telas import como, exigir, jogador, parecida, passo  # noqa: E402
from musicas import Gravacao, Ouvido  # noqa: E402

centro, LAYOUT = jogador.centro, jogador.LAYOUT
PRETO = jogador.Imagem(telas.L, telas.A, bytearray(3 * telas.L * telas.A))


def corpo(args):
    dados, refs = telas.preparar(args, "partida")
    ouvido = Ouvido(args.fonte)
    controle = ouvido.controle()
    exigir(set(controle["m"]) == {"m"} and set(controle["j"]) == {"j"},
           "the tune files themselves are not told apart: %s" % controle)
    with Gravacao(os.path.join(args.fotos, "partida")) as som:
        agora = som.agora
        with telas.JogoNaPagina(args, "partida", dados, env=som.env()) as j:
            j.ver_menu(refs["menu"])
            exigir(j.js("return [innerWidth, innerHeight, screenX, screenY]") == [800, 600, 0, 0],
                   "the page is not 800 x 600 at the screen's origin: %s"
                   % j.js("return [innerWidth, innerHeight, screenX, screenY]"))
            j.foto("menu")

            passo("the rules and back")
            j.clicar(*centro(jogador.MENU_REGRAS))
            s_regras = agora()
            j.ver(refs["regras1"], "rules page 1", 5)
            j.foto("regras1")
            time.sleep(1)
            j.clicar(*centro(jogador.BOTAO_REGRAS))
            j.ver(refs["regras2"], "rules page 2", 5)
            j.foto("regras2")
            time.sleep(1)
            j.clicar(*centro(jogador.BOTAO_REGRAS))
            j.ver(refs["menu"], "the menu after the rules", 5)
            time.sleep(3)

            def novo_jogo():
                """To a board that starts from 0 and 0; where the recording
                stood at the click and at the tip, and the loading's length."""
                s_novo = agora()
                img, pedido, placar, carregando, t_dica = telas.ate_o_tabuleiro(j, refs)
                s_dica = agora() - (time.monotonic() - t_dica)
                exigir(placar == (0, 0), "a new game's board shows %s, not 0 and 0" % (placar,))
                j.foto("tabuleiro")
                return img, pedido, s_novo, s_dica, carregando

            passo("game 1: a right answer, then a wrong one")
            img, pedido, s_novo, s_dica, carregando = novo_jogo()
            img, pedido = telas.acertar(j, dados, refs, img, pedido)
            errado = (pedido + 3) % 6
            passo("the ticket asks for sandwich %d, clicking %d" % (pedido, errado))
            ref = telas.resposta(dados, "errou", img, j.fotos)
            j.clicar(*centro(jogador.AREAS_LANCHE[errado]))
            depois, _, _ = j.pausa(ref, "the wrong answer's picture", LAYOUT["PAUSA_ERRO"])
            if not como(refs["menu"])(depois):
                j.ver(refs["menu"], "the menu after a wrong answer", 5)
            s_menu = agora()
            time.sleep(5)

            passo("game 2: the board's exit")
            _, _, s_novo2, s_dica2, carregando2 = novo_jogo()
            t0 = time.monotonic()
            j.clicar(252, 593)  # the exit area's far corner
            primeira, t1 = j.esperar(lambda i: parecida(i, refs["tabuleiro"]) < 0.9, 5,
                                     "the end of the board after its exit")
            exigir(como(refs["menu"])(primeira), "the board's exit led to something other than "
                   "the menu (%.0f%% like it)" % (100 * parecida(primeira, refs["menu"])))
            exigir(t1 - t0 < 2, "the menu took %.2f s after the board's exit" % (t1 - t0))
            s_menu2 = agora()
            time.sleep(5)

            passo("the menu's exit: the page's end")
            s_sair = agora()
            j.clicar(*centro(jogador.MENU_SAIR))
            j.esperar_js(telas.FIM, 5, "the page's end")
            # The sheet is black but for its words and button: the last frame gone.
            j.esperar(lambda i: parecida(i, PRETO) > 0.8, 5, "the page's end on screen, "
                      "in place of the game's last frame")
            j.foto("fim")
            exigir("Até a próxima!" in j.js("return document.body.innerText"),
                   "the page's end does not say \"Até a próxima!\"")
            time.sleep(4)
            s_fim = agora()
            caixa = j.js("const r = document.getElementById('de-novo').getBoundingClientRect();"
                         "return [r.left, r.top, r.width, r.height, "
                         "document.getElementById('de-novo').textContent]")
            exigir(caixa[4] == "Jogar de novo" and caixa[2] > 0, "no \"Jogar de novo\" button: %s"
                   % caixa)
            j.clicar(int(caixa[0] + caixa[2] / 2), int(caixa[1] + caixa[3] / 2))
            j.ver(refs["menu"], "the menu after \"Jogar de novo\"", 30)
            j.foto("menu-de-novo")
            passo("loading animation %.2f s and %.2f s" % (carregando, carregando2))

        erros = ouvido.conferir(som.amostras(), [
            (s_regras + 1, s_novo, "m", "the menu tune, in the menu and the rules"),
            (s_novo, s_dica - 1, "m", "the menu tune, through the loading"),
            (s_dica + 1, s_menu - 1, "j", "the game tune, from the tip to the wrong answer"),
            (s_menu + 1, s_novo2, "m", "the menu tune, after the game"),
            (s_dica2 + 1, s_menu2 - 1, "j", "the game tune, in game 2"),
            (s_menu2 + 1, s_sair, "m", "the menu tune, after game 2"),
            (s_sair + 1, s_fim, "s", "silence, at the page's end"),
        ])
        exigir(not erros, "; ".join(erros))


if __name__ == "__main__":
    sys.exit(telas.principal(corpo, telas.argumentos(), 400))
