#!/usr/bin/env python3
"""The page on a high-density screen and in windows of other shapes: the
canvas's backing store at the page's pixel ratio, the 800 x 600 picture fitted
whole with plain black bars, clicks mapped through the letterbox to the
design's areas (just outside one does nothing), a resize refitted within a
second, on the menu and on the rules pages."""

import math
import os
import sys
import time

import navegador
import vista
from vista import exigir, passo

# CSS width, height, device pixel ratio.
LARGA = (1280, 720, 2)   # wider than 4:3: bars left and right
ALTA = (600, 900, 2)     # a phone held upright: bars above and below
REFAZER = 1.0            # seconds a resize may take to show the picture refitted


def conferir_nitidez(p):
    """The canvas fills the page and has a pixel of its own per device pixel."""
    c = p.nav.js("var c = document.getElementById('canvas');"
                 "return [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio]")
    passo("canvas %dx%d for %dx%d CSS px at ratio %g" % tuple(c))
    exigir(c[2:4] == [p.w, p.h], "the canvas is %dx%d CSS px in a page of %dx%d"
           % (c[2], c[3], p.w, p.h))
    exigir(abs(c[0] - p.w * p.dpr) <= 1 and abs(c[1] - p.h * p.dpr) <= 1,
           "the canvas's backing store is %dx%d, not %dx%d (CSS size x %g): a blurry picture"
           % (c[0], c[1], p.w * p.dpr, p.h * p.dpr, p.dpr))


def conferir_barras(p, tela):
    """A full screenshot at device pixels: tela where the letterbox puts it
    (so at 4:3, whole, centred) and every other pixel plain black, but for
    the page's full-screen button."""
    img = vista.foto(p.nav, "%s-%dx%d" % (tela, p.w, p.h), p.args.fotos)
    exigir((img.largura, img.altura) == (p.w * p.dpr, p.h * p.dpr),
           "screenshot of %dx%d, not at device pixels" % (img.largura, img.altura))
    q = vista.Quadro(img.largura, img.altura)
    exigir(vista.mostra(p.args, tela, q)(img),
           "%s not at %s of the %dx%d canvas (4:3, centred)"
           % (tela, q.caixa(), img.largura, img.altura))
    botao = p.nav.js("var b = document.getElementById('tela-cheia');"
                     "if (b.hidden) return null; var r = b.getBoundingClientRect();"
                     "return [r.left, r.top, r.right, r.bottom]")
    fora = [] if botao is None else [v * p.dpr for v in botao]
    x1, y1, x2, y2 = q.caixa()
    sujos = []
    for y in range(0, img.altura, 3):
        for x in range(0, img.largura, 3):
            if x1 - 2 <= x < x2 + 2 and y1 - 2 <= y < y2 + 2:
                continue
            if fora and fora[0] - 3 <= x <= fora[2] + 3 and fora[1] - 3 <= y <= fora[3] + 3:
                continue
            if max(img.px(x, y)) > 4:
                sujos.append((x, y, img.px(x, y)))
    exigir(not sujos, "%d pixels of the bars are not black, e.g. %s" % (len(sujos), sujos[:4]))


def pontos(p, area):
    """Page points just inside an area's corners and just outside its sides,
    in whole CSS pixels (what a mouse event carries)."""
    esq, dir_, cima, baixo = p.css(area)
    meio_x, meio_y = int((esq + dir_) / 2), int((cima + baixo) / 2)
    dentro = {"top left": (math.ceil(esq) + 1, math.ceil(cima) + 1),
              "bottom right": (math.floor(dir_) - 2, math.floor(baixo) - 2)}
    fora = [("left of", (math.floor(esq) - 2, meio_y)), ("right of", (math.ceil(dir_) + 1, meio_y)),
            ("above", (meio_x, math.floor(cima) - 2)), ("below", (meio_x, math.ceil(baixo) + 1))]
    return dentro, fora


def cliques_do_menu(p, canto):
    """Around Regras nothing happens; just inside its corner the rules open."""
    dentro, fora = pontos(p, vista.MENU_REGRAS)
    for lado, ponto in fora:
        passo("a click just %s Regras at %s" % (lado, ponto))
        p.nada(ponto, "menu", "a click just %s Regras at %dx%d" % (lado, p.w, p.h))
    passo("a click just inside Regras' %s corner at %s" % (canto, dentro[canto]))
    p.agir(dentro[canto], "regras1", "Regras at %dx%d" % (p.w, p.h))


def refazer(p, forma, tela):
    """The window takes another shape: tela refitted to it within REFAZER s
    (less the time a screenshot itself takes, measured just before)."""
    t = time.monotonic()
    p.rapida()
    custo = time.monotonic() - t
    p.mudar(forma)
    t0 = time.monotonic()
    t1 = p.esperar(tela, 10)
    passo("resized to %dx%d: %s refitted within %.2f s (a screenshot takes %.2f s)"
          % (p.w, p.h, tela, t1 - t0, custo))
    exigir(t1 - t0 - custo <= REFAZER, "%s took %.2f s to refit at %dx%d, more than %g s"
           % (tela, t1 - t0 - custo, p.w, p.h, REFAZER))


def corpo(args):
    perfil = os.path.join(args.perfis, "escala")
    with navegador.Servidor(args.pagina) as srv, \
            navegador.Navegador(perfil, headless=True) as nav:
        p = vista.Pagina(nav, args, LARGA)
        nav.abrir(srv.url)
        p.esperar("menu", 60)
        conferir_nitidez(p)
        conferir_barras(p, "menu")
        cliques_do_menu(p, "top left")

        refazer(p, ALTA, "regras1")
        conferir_nitidez(p)
        conferir_barras(p, "regras1")
        passo("through the rules back to the menu, at %dx%d" % (p.w, p.h))
        avancar, _ = pontos(p, vista.jogador.BOTAO_REGRAS)
        p.agir(avancar["bottom right"], "regras2", "Avançar at %dx%d" % (p.w, p.h))
        p.agir(avancar["top left"], "menu", "the rules' Sair at %dx%d" % (p.w, p.h))
        conferir_barras(p, "menu")
        cliques_do_menu(p, "bottom right")

        refazer(p, LARGA, "regras1")
        conferir_nitidez(p)


if __name__ == "__main__":
    sys.exit(vista.principal(corpo, 170))
