"""The window at the desktop's scale. On a 192-dpi desktop with a large screen
the window is 1600 x 1200, every frame is the 1x frame with each pixel doubled
and clicks at the scaled bounds of the areas act as at 1x; resized by the
window manager to another shape the picture is letterboxed and a bar takes no
click; a screen too small for 2x, or a desktop that says nothing, gets 1x; the
player can force the scale."""

import contextlib
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403

# The game's pauses sped up; at 2x a software renderer's presentations are
# slower, and the loading animation longer for it.
ACELERAR = 5
GRANDE = (2000, 1500)  # holds 1600 x 1200 with room for a frame and a panel
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src",
                       "Tela.h")) as _f:
    FAIXA = tuple(int(v) for v in re.search(r"COR_FAIXA\[3\] = \{(\d+), (\d+), (\d+)\}",
                                            _f.read()).groups())
LARGURA_JOGO, ALTURA_JOGO = 800, 600


def encaixe(largura, altura):
    """(x, y, width, height) of the 4:3 picture in a window of this size, centred."""
    if largura * ALTURA_JOGO <= altura * LARGURA_JOGO:
        w, h = largura, (largura * ALTURA_JOGO + LARGURA_JOGO // 2) // LARGURA_JOGO
    else:
        w, h = (altura * LARGURA_JOGO + ALTURA_JOGO // 2) // ALTURA_JOGO, altura
    return (largura - w) // 2, (altura - h) // 2, w, h


def na_janela(e, gx, gy):
    """The window pixel at the middle of game pixel (gx, gy)."""
    x, y, w, h = e
    return x + (2 * gx + 1) * w // (2 * LARGURA_JOGO), y + (2 * gy + 1) * h // (2 * ALTURA_JOGO)


@contextlib.contextmanager
def servidor(largura, altura, dpi, xft=None):
    """A private X server of this size and dpi, its root window white (so the
    window's own bars show), with Xft.dpi set as a desktop sets it."""
    with Xvfb("%dx%dx24" % (largura, altura), ["-dpi", str(dpi), "-wr"]):
        if xft:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input=b"Xft.dpi: %d\n" % xft,
                           check=True, timeout=10)
        yield


def recorte(img, x, y, largura, altura):
    linhas = [img.rgb[3 * ((y + k) * img.largura + x):3 * ((y + k) * img.largura + x + largura)]
              for k in range(altura)]
    return Imagem(largura, altura, bytearray(b"".join(linhas)))


def metade(img):
    """The 1x frame of a 2x one, or None when some 2 x 2 block is not one colour."""
    linhas = []
    for y in range(0, img.altura, 2):
        a = img.rgb[3 * y * img.largura:3 * (y + 1) * img.largura]
        b = img.rgb[3 * (y + 1) * img.largura:3 * (y + 2) * img.largura]
        if a != b:
            return None
        pares = [bytes(a[c::6]) for c in range(6)]
        if pares[:3] != pares[3:]:
            return None
        linha = bytearray(len(a) // 2)
        for c in range(3):
            linha[c::3] = pares[c]
        linhas.append(bytes(linha))
    return Imagem(img.largura // 2, img.altura // 2, bytearray(b"".join(linhas)))


def janela_de(j, tamanho):
    w = j.esperar_janela()
    fim = time.monotonic() + 10
    while geometria(w)[2:] != tamanho:
        if time.monotonic() > fim:
            raise Falha("window is %dx%d, expected %dx%d" % (geometria(w)[2:] + tamanho))
        time.sleep(0.05)
    return w


def quadro(j, largura, altura):
    return recorte(j.foto(), 0, 0, largura, altura)


def em_2x(j, pontos, oque):
    """Waits for a 2x frame whose 1x frame shows pontos; returns that 1x frame."""
    def teste(img):
        um = metade(recorte(img, 0, 0, 2 * LARGURA_JOGO, 2 * ALTURA_JOGO))
        return um is not None and not confere_pontos(um, pontos)
    img, _ = j.esperar(teste, 10, oque + " at 2x")
    return metade(recorte(img, 0, 0, 2 * LARGURA_JOGO, 2 * ALTURA_JOGO))


def referencia(args):
    """The 1x frames of the menu and both rules pages on a desktop that says nothing."""
    with servidor(*GRANDE, 96), Jogo(args, "escala-1x") as j:
        janela_de(j, (800, 600))
        j.esperar(eh(PONTOS_MENU), 10, "the main menu")
        quadros = {"menu": quadro(j, 800, 600)}
        j.clicar(*centro(MENU_REGRAS))
        j.esperar(eh(PONTOS_REGRAS1), 5, "rules page 1")
        quadros["regras1"] = quadro(j, 800, 600)
        j.clicar(*centro(BOTAO_REGRAS))
        j.esperar(eh(PONTOS_REGRAS2), 5, "rules page 2")
        quadros["regras2"] = quadro(j, 800, 600)
        j.clicar(*centro(BOTAO_REGRAS))
        j.esperar(eh(PONTOS_MENU), 5, "the main menu")
        j.clicar(*centro(MENU_SAIR))
        exigir(j.esperar_fim(10) == 0, "exit status not 0")
        return quadros


def igual(a, b, oque):
    exigir(a.rgb == b.rgb, "%s at 2x, halved, is not the 1x frame" % oque)


def nada(j, ponto, pontos, oque):
    """A click that must do nothing at 2x."""
    j.clicar(*ponto)
    time.sleep(1.0)
    exigir(j.vivo(), "%s: the game ended" % oque)
    um = metade(quadro(j, 1600, 1200))
    exigir(um is not None and not confere_pontos(um, pontos), "%s changed the screen" % oque)


def a_2x(args, ref):
    with servidor(*GRANDE, 192, xft=192), Jogo(args, "escala-2x", acelerar=ACELERAR) as j:
        passo("192 dpi, large screen: the window at 2x")
        w = janela_de(j, (1600, 1200))
        igual(em_2x(j, PONTOS_MENU, "the main menu"), ref["menu"], "the main menu")
        j.foto("menu-2x")

        passo("clicks at the scaled bounds, just outside and on the edge pixels")
        x1, x2, y1, y2 = MENU_REGRAS
        nada(j, (2 * x1 - 1, 2 * y1), PONTOS_MENU, "just left of the rules button")
        nada(j, (2 * x2 + 2, 2 * y2 + 1), PONTOS_MENU, "just right of the rules button")
        nada(j, (2 * x1, 2 * y2 + 2), PONTOS_MENU, "just below the rules button")
        j.clicar(2 * x1, 2 * y1)
        igual(em_2x(j, PONTOS_REGRAS1, "rules page 1"), ref["regras1"], "rules page 1")
        x1, x2, y1, y2 = BOTAO_REGRAS
        nada(j, (2 * x1, 2 * y1 - 1), PONTOS_REGRAS1, "just above the page's button")
        j.clicar(2 * x2 + 1, 2 * y2 + 1)
        igual(em_2x(j, PONTOS_REGRAS2, "rules page 2"), ref["regras2"], "rules page 2")
        j.clicar(2 * x2 + 1, 2 * y1)
        em_2x(j, PONTOS_MENU, "the main menu")

        passo("a game at 2x: the ticket read off the halved frame")
        x1, x2, y1, y2 = MENU_NOVO
        j.clicar(2 * x2 + 1, 2 * y1)
        em_2x(j, tela_cheia("fundoCarregando")[:4], "the loading screen")
        um = None
        fim = time.monotonic() + 40
        while time.monotonic() < fim:
            um = metade(quadro(j, 1600, 1200))
            if um and not confere_pontos(um, PONTOS_TABULEIRO) and len(j.ler_linhas_ticket(um)) >= 3:
                time.sleep(0.5)
                um = metade(quadro(j, 1600, 1200))
                break
            time.sleep(0.2)
        exigir(um is not None and not confere_pontos(um, PONTOS_TABULEIRO), "no 2x board")
        j.foto("tabuleiro-2x")
        pedido = j.ler_pedido(um)
        exigir(j.ler_placar(um) == (0, 0), "the first board's score is not 0 and 0")
        x1, x2, y1, y2 = AREAS_LANCHE[pedido]
        j.clicar(2 * x2 + 1, 2 * y2 + 1)  # the area's last pixel, at 2x
        em_2x(j, tela_cheia("acertou"), "the right-answer picture")
        fim = time.monotonic() + 20
        while time.monotonic() < fim:
            um = metade(quadro(j, 1600, 1200))
            if um and not confere_pontos(um, PONTOS_TABULEIRO) and len(j.ler_linhas_ticket(um)) >= 3:
                break
            time.sleep(0.2)
        exigir(j.ler_placar(um) == (1, 5), "the second board's score is not 1 and 5")

        passo("keys and the close box still do nothing")
        for t in ["Escape", "Return", "alt+F4", "q"]:
            xdotool("key", "--window", w, t)
        pedir_fechar(w)
        time.sleep(1.0)
        exigir(j.vivo(), "the game ended after keys or a close request at 2x")

        passo("resized to another shape: letterboxed")
        xdotool("windowsize", w, 1300, 700)
        e = encaixe(1300, 700)
        x0, _, larg, _ = e
        img, _ = j.esperar(lambda i: perto(i.px(0, 350), FAIXA, 0)
                           and perto(i.px(x0 - 1, 350), FAIXA, 0)
                           and perto(i.px(x0 + larg, 350), FAIXA, 0)
                           and perto(i.px(1299, 350), FAIXA, 0)
                           and perto(i.px(1300, 350), (255, 255, 255), 0), 10,
                           "dark bars beside the picture")
        j.foto("letterbox")
        for gx, gy, nome in PONTOS_TABULEIRO[:4]:
            px = img.px(*na_janela(e, gx, gy))
            exigir(perto(px, COR[nome]), "letterboxed picture at (%d, %d) is %s" % (gx, gy, px))
        sair = centro(SAIR_TABULEIRO)
        _, my = na_janela(e, *sair)
        j.clicar(0, my)  # on the left bar, level with the exit button
        j.clicar(x0 - 1, my)
        time.sleep(1.5)
        exigir(j.vivo() and perto(j.foto().px(*na_janela(e, 5, 5)), COR["fundoDescubra"]),
               "a click on a bar left the board")
        j.clicar(*na_janela(e, *sair))
        j.esperar(lambda i: perto(i.px(*na_janela(e, 5, 5)), COR["fundoInicio"]), 10,
                  "the menu after the scaled exit button")
        j.clicar(*na_janela(e, *centro(MENU_SAIR)))
        exigir(j.esperar_fim(10) == 0, "exit status not 0")


def tamanho_ao_abrir(args, tela, dpi, xft, env, esperado, oque):
    passo(oque)
    with servidor(*tela, dpi, xft=xft), Jogo(args, "escala-abrir", env=env) as j:
        janela_de(j, esperado)
        if esperado == (800, 600):
            j.esperar(eh(PONTOS_MENU), 10, "the main menu")
        else:
            em_2x(j, PONTOS_MENU, "the main menu")
        j.clicar(*na_janela(encaixe(*esperado), *centro(MENU_SAIR)))
        exigir(j.esperar_fim(10) == 0, "exit status not 0")


def corpo(args):
    ref = referencia(args)
    a_2x(args, ref)
    tamanho_ao_abrir(args, (1280, 800), 192, 192, {}, (800, 600),
                     "192 dpi on a screen too small for 2x: 1x")
    tamanho_ao_abrir(args, GRANDE, 96, None, {"SNACKIT_ESCALA": "2"}, (1600, 1200),
                     "SNACKIT_ESCALA=2 where the desktop says nothing: 2x")


if __name__ == "__main__":
    sys.exit(principal(corpo, 280))
