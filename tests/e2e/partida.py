"""Whole games as a player plays them: loading trail, tip, sandwich menu, the
board with its ticket read off the screen, a right answer, a wrong one, the
board's exit button. The game's sleeps are sped up with libfaketime."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403

# Enough to keep the pauses long against a busy machine's slowest clicks.
ACELERAR = 5
LARANJA = COR["loading_ball"]


# The ball's row and range, and the stand-in ball's size (tests/fixtures/gerar.sh).
BOLA_Y, BOLA_X1, BOLA_X2 = LAYOUT["BOLA_Y"], LAYOUT["BOLA_PRIMEIRO_X"], LAYOUT["BOLA_ULTIMO_X"]
BOLA = 10


def rastro(img):
    """(first x, last x) of the ball trail across its middle row, or None."""
    xs = [x for x in range(BOLA_X1 - 10, BOLA_X2 + BOLA + 10)
          if perto(img.px(x, BOLA_Y + BOLA // 2 - 1), LARANJA)]
    return (xs[0], xs[-1]) if xs else None


def conferir_rastro(img):
    """The trail is one unbroken band from the ball's first x, on its row: nothing erased it."""
    a, b = rastro(img)
    baixo = BOLA_Y + BOLA - 1
    exigir(a == BOLA_X1, "trail starts at x %d, not %d" % (a, BOLA_X1))
    for x in range(BOLA_X1, b + 1, 7):
        exigir(perto(img.px(x, BOLA_Y), LARANJA) and perto(img.px(x, baixo), LARANJA),
               "trail broken at x %d" % x)
    for x in (BOLA_X1 + 10, b - 2):
        exigir(perto(img.px(x, BOLA_Y - 1), COR["fundoCarregando"])
               and perto(img.px(x, baixo + 1), COR["fundoCarregando"]),
               "trail not at rows %d..%d near x %d" % (BOLA_Y, baixo, x))
    exigir(perto(img.px(BOLA_X1 - 1, BOLA_Y + BOLA // 2 - 1), COR["fundoCarregando"]),
           "ball drawn left of x %d" % BOLA_X1)
    exigir(b <= BOLA_X2 + BOLA - 1,
           "ball drawn right of x %d (trail ends at %d)" % (BOLA_X2, b))
    return b


def ate_o_tabuleiro(j):
    """From the new-game click to the first board; checks the intro screens."""
    j.clicar(*centro(MENU_NOVO))
    j.esperar(eh(tela_cheia("fundoCarregando")[:4]), 5, "the loading screen")

    passo("loading trail")
    fins = []
    fim = time.monotonic() + 30
    while time.monotonic() < fim:
        img = j.foto()
        if not perto(img.px(3, 3), COR["fundoCarregando"]):
            break
        if rastro(img):
            fins.append(conferir_rastro(img))
            if len(fins) == 3:
                j.foto("carregando")
        time.sleep(0.15)
    # Never shorter than before; the same twice when the machine is slower than a step.
    exigir(len(set(fins)) >= 3 and fins == sorted(fins),
           "ball trail did not grow step by step: %s" % fins)

    # Clicks made while no screen listens, on the sandwich areas, must be lost.
    # They go first: on a busy machine a click made late would reach the board.
    passo("tip")
    _, t_dica = j.esperar(eh(tela_cheia("dica")), 10, "the tip picture")
    j.clicar(*centro(AREAS_LANCHE[0]))
    j.clicar(*centro(SAIR_TABULEIRO))
    j.foto("dica")

    passo("sandwich menu")
    _, t_menu = j.esperar(eh(tela_cheia("menu")), 10, "the sandwich menu picture")
    j.clicar(*centro(AREAS_LANCHE[3]))
    j.clicar(*centro(SAIR_TABULEIRO))
    exigir(eh(tela_cheia("menu"))(j.foto("cardapio")), "the sandwich menu ended before the "
           "clicks made on it reached the display: the machine is too slow for this test")

    _, t_tab = j.esperar(lambda i: not confere_pontos(i, PONTOS_TABULEIRO), 10,
                         "the first board")
    dica, cardapio = t_menu - t_dica, t_tab - t_menu
    passo("tip %.2f s, sandwich menu %.2f s (sped up %dx)" % (dica, cardapio, ACELERAR))
    conferir_pausa("tip", dica, 7)
    conferir_pausa("sandwich menu", cardapio, 15)
    exigir(cardapio > dica, "sandwich menu (%.2f s) not longer than tip (%.2f s)"
           % (cardapio, dica))
    return esperar_tabuleiro(j, "the first board's ticket")


def conferir_pausa(oque, medido, segundos):
    """A pause of the game, sped up; screenshots under load make the measure coarse."""
    esperado = segundos / ACELERAR
    exigir(0.25 * esperado < medido < esperado + 3, "%s shown %.2f s, expected about %.2f s"
           % (oque, medido, esperado))


def esperar_tabuleiro(j, oque):
    """The board with a complete ticket: two screenshots in a row agree on it."""
    anterior = [None]

    def pronto(img):
        if confere_pontos(img, PONTOS_TABULEIRO):
            return False
        linhas = j.ler_linhas_ticket(img)
        igual = anterior[0] == linhas and len(linhas) >= 3
        anterior[0] = linhas
        return igual

    img, _ = j.esperar(pronto, 10, oque)
    return img


def ver_resposta(j, nome, segundos):
    """The answer picture fills the window for its pause; returns what follows."""
    img, t0 = j.esperar(eh(tela_cheia(nome)), 5, "the %s picture" % nome)
    img.salvar_png(os.path.join(j.fotos, "%s.png" % nome))
    img, t1 = j.esperar(lambda i: not perto(i.px(3, 3), COR[nome]), 15,
                        "the end of the %s picture" % nome)
    passo("%s shown %.2f s" % (nome, t1 - t0))
    conferir_pausa(nome, t1 - t0, segundos)
    return img


def corpo(args):
    with Jogo(args, "partida", acelerar=ACELERAR) as j:
        j.esperar_janela()
        j.esperar(eh(PONTOS_MENU), 10, "the main menu")

        passo("game 1")
        img = ate_o_tabuleiro(j)
        j.foto("tabuleiro-1")
        exigir(j.ler_placar(img) == (0, 0), "first board shows %s, not 0 and 0"
               % (j.ler_placar(img),))
        rotulos = [(img.mascara(LAYOUT["ROTULO_ACERTOS_X"], PLACAR_Y - 5, LAYOUT["ACERTOS_X"] - 4,
                                PLACAR_Y + 40), "ACERTOS:"),
                   (img.mascara(LAYOUT["ROTULO_PONTOS_X"], PLACAR_Y - 5, LAYOUT["PONTOS_X"] - 4,
                                PLACAR_Y + 40), "PONTOS:")]
        for tinta, texto in rotulos:
            achado, nota, _ = qual_texto(tinta, [texto, "ACERTOS: 0", "PONTOS: 0"], j.fonte)
            exigir(achado == texto and nota > 0.6, "score label %r not found (%r %.2f)"
                   % (texto, achado, nota))

        # The board ignores the close box and keys, and clicks that miss every area.
        pedir_fechar(j.janela)
        xdotool("key", "Escape", "Return", "space")
        for x, y in [(464, 148), (596, 260), (758, 350), (600, 301), (460, 460), (253, 593),
                     (70, 594)]:
            j.clicar(x, y)
        nada_mudou(j, PONTOS_TABULEIRO, "board after misses, keys and a close request")
        exigir(j.ler_linhas_ticket(j.ultima) == j.ler_linhas_ticket(img),
               "ticket changed without an answer")

        pedido = j.ler_pedido(img)
        passo("ticket asks for sandwich %d (%s)" % (pedido, ", ".join(
            ROTULO[c] for c in RECEITA[pedido])))
        # the game still answers: the right sandwich is taken
        j.clicar(*centro(AREAS_LANCHE[pedido]))
        img = ver_resposta(j, "acertou", 4)

        img = esperar_tabuleiro(j, "the board after a right answer")
        j.foto("tabuleiro-2")
        exigir(j.ler_placar(img) == (1, 5), "board after one right answer shows %s, not 1 and 5"
               % (j.ler_placar(img),))
        pedido = j.ler_pedido(img)
        errado = (pedido + 3) % 6
        passo("ticket asks for sandwich %d, clicking %d" % (pedido, errado))
        j.clicar(*centro(AREAS_LANCHE[errado]))
        ver_resposta(j, "errou", 7)
        j.esperar(eh(PONTOS_MENU), 5, "the main menu after a wrong answer")
        j.foto("menu-depois-do-erro")

        passo("game 2: the board's exit button")
        img = ate_o_tabuleiro(j)
        exigir(j.ler_placar(img) == (0, 0), "a new game starts from %s, not 0 and 0"
               % (j.ler_placar(img),))
        j.clicar(252, 593)  # the exit area's far corner
        t0 = time.monotonic()
        img, t1 = j.esperar(lambda i: not perto(i.px(3, 3), COR["fundoDescubra"]), 5,
                            "the end of the board after its exit button")
        j.foto("menu-depois-de-sair")
        exigir_tela(img, PONTOS_MENU, "screen right after the board's exit button")
        # No answer picture and no pause (errou would have been the first screen seen).
        exigir(t1 - t0 < 2, "menu took %.2f s after the board's exit button" % (t1 - t0))

        passo("exit")
        j.clicar(*centro(MENU_SAIR))
        rc = j.esperar_fim(5)
        exigir(rc == 0, "exit status %d, expected 0" % rc)


if __name__ == "__main__":
    sys.exit(principal(corpo, 150))
