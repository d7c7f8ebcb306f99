#!/usr/bin/env python3
"""Writes every SVG source of the game's pictures into arte/svg/.

The sandwiches are drawn from layers, so the board, the menu card, the menu
background and the icon all show the same sandwiches. Names and ingredients
on the menu card come from cardapio.txt, which the asset test checks against
the game's recipe table.
"""
import os
import random

from paleta import *  # noqa: F403

AQUI = os.path.dirname(os.path.abspath(__file__))
SAIDA = os.path.join(AQUI, "svg")


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg(w, h, corpo, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">\n<defs>{DEFS}{defs}</defs>\n{corpo}\n</svg>\n'
    )


DEFS = f"""
<linearGradient id="quente" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#f9c75e"/><stop offset="1" stop-color="{LARANJA}"/>
</linearGradient>
<radialGradient id="brilho" cx="0.5" cy="0.3" r="0.6">
  <stop offset="0" stop-color="#fff3c4" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#fff3c4" stop-opacity="0"/>
</radialGradient>
<linearGradient id="paoTopo" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{PAO_CLARO}"/><stop offset="0.6" stop-color="{PAO}"/>
  <stop offset="1" stop-color="{PAO_ESC}"/>
</linearGradient>
<linearGradient id="paoBase" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{PAO}"/><stop offset="1" stop-color="{PAO_ESC}"/>
</linearGradient>
<radialGradient id="bola" cx="0.38" cy="0.32" r="0.7">
  <stop offset="0" stop-color="#ffe9a8"/><stop offset="0.45" stop-color="{MOSTARDA}"/>
  <stop offset="1" stop-color="{LARANJA}"/>
</radialGradient>
<filter id="sombra" x="-20%" y="-20%" width="140%" height="150%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="3"/>
  <feOffset dx="0" dy="4" result="s"/>
  <feComponentTransfer><feFuncA type="linear" slope="0.35"/></feComponentTransfer>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
"""


def texto(x, y, t, tam, cor, ancora="middle", contorno=None, larg=0, peso="bold", extra=""):
    traco = ""
    if contorno:
        traco = (f' stroke="{contorno}" stroke-width="{larg}" stroke-linejoin="round" '
                 f'paint-order="stroke"')
    return (f'<text x="{x}" y="{y}" font-family="{FONTE}" font-weight="{peso}" '
            f'font-size="{tam}" fill="{cor}" text-anchor="{ancora}"{traco} {extra}>'
            f"{esc(t)}</text>")


# ---------------------------------------------------------------- sandwiches
# Each layer is drawn in a 130-wide frame, top of the layer at y; it returns
# its SVG and the height it takes in the stack.

def c_pao_topo(y):
    r = random.Random(7)
    s = [f'<path d="M6 {y+34} C6 {y+9} 30 {y+1} 65 {y+1} C100 {y+1} 124 {y+9} 124 {y+34} Z" '
         f'fill="url(#paoTopo)" stroke="{PAO_ESC}" stroke-width="1.5"/>',
         f'<ellipse cx="45" cy="{y+11}" rx="20" ry="5" fill="#fff" opacity="0.25"/>']
    for sx, sy in [(30, 16), (48, 9), (66, 7), (84, 10), (100, 17), (40, 24), (60, 19), (78, 22), (94, 27), (22, 27)]:
        s.append(f'<ellipse cx="{sx}" cy="{y+sy}" rx="3.2" ry="1.7" fill="{GERGELIM}" '
                 f'transform="rotate({r.randint(-35, 35)} {sx} {y+sy})"/>')
    return "".join(s), 33


def c_pao_base(y):
    return (f'<path d="M6 {y} H124 V{y+9} Q124 {y+17} 116 {y+17} H14 Q6 {y+17} 6 {y+9} Z" '
            f'fill="url(#paoBase)" stroke="{PAO_ESC}" stroke-width="1.5"/>'), 17


def c_hamburguer(y):
    s = [f'<rect x="3" y="{y}" width="124" height="15" rx="7" fill="{CARNE}" stroke="{CARNE_ESC}" stroke-width="1.5"/>',
         f'<path d="M12 {y+4} H118" stroke="#8f4f2c" stroke-width="2" stroke-linecap="round"/>']
    for gx in (20, 38, 58, 76, 96, 110):
        s.append(f'<circle cx="{gx}" cy="{y+10}" r="1.4" fill="{CARNE_ESC}"/>')
    return "".join(s), 14


def c_bacon(y):
    def onda(y0, sobe, desce, volta=False):
        xs = range(130, 0, -13) if volta else range(0, 130, 13)
        passo = -13 if volta else 13
        return " ".join(f"Q{x + passo / 2} {sobe if (x // 13) % 2 else desce} {x + passo} {y0}" for x in xs)
    d = f"M0 {y+2} {onda(y+2, y-2, y+6)} L130 {y+10} {onda(y+10, y+6, y+14, True)} Z"
    faixa = f"M3 {y+6} {onda(y+6, y+2, y+10)}"
    return (f'<path d="{d}" fill="{BACON}" stroke="#862a1e" stroke-width="1.2"/>'
            f'<path d="{faixa}" fill="none" stroke="{BACON_CLARO}" stroke-width="2.2"/>'), 10


def c_tomate(y):
    s = []
    for x in (7, 66):
        s.append(f'<rect x="{x}" y="{y}" width="57" height="9" rx="4.5" fill="{TOMATE}" stroke="{TOMATE_ESC}" stroke-width="1.2"/>'
                 f'<rect x="{x+6}" y="{y+2.5}" width="45" height="4" rx="2" fill="#f0705a"/>')
    return "".join(s), 8


def c_alface(y):
    pts = " ".join(f"Q{x+6.5} {y+14} {x+13} {y+7}" for x in range(0, 130, 13))
    return (f'<path d="M0 {y+7} {pts} L130 {y+2} Q65 {y-3} 0 {y+2} Z" fill="{ALFACE}" '
            f'stroke="{ALFACE_ESC}" stroke-width="1.4" stroke-linejoin="round"/>'), 9


def c_ketchup(y):
    return (f'<path d="M4 {y} H126 V{y+5} Q118 {y+5} 116 {y+8} Q114 {y+14} 110 {y+8} Q106 {y+5} 88 {y+5} '
            f'Q82 {y+5} 80 {y+10} Q77 {y+18} 74 {y+10} Q72 {y+5} 40 {y+5} Q34 {y+5} 32 {y+9} '
            f'Q29 {y+15} 26 {y+9} Q24 {y+5} 4 {y+5} Z" fill="{KETCHUP}" stroke="#8e0f14" stroke-width="1"/>'
            f'<path d="M20 {y+2} H60" stroke="#ff6a5c" stroke-width="1.5" stroke-linecap="round"/>'), 5


def c_batata(y):
    r = random.Random(y * 31 + 5)
    s = []
    for _ in range(46):
        x = r.uniform(6, 120)
        yy = r.uniform(y + 1, y + 7)
        a = r.uniform(-0.9, 0.9)
        cor = BATATA if r.random() < 0.65 else BATATA_ESC
        s.append(f'<path d="M{x:.1f} {yy:.1f} l{9 * (1 if a > 0 else -1):.1f} {abs(a) * 5 - 2:.1f}" '
                 f'stroke="{cor}" stroke-width="2.4" stroke-linecap="round"/>')
    return f'<g>{"".join(s)}</g>', 8


def c_ovo(y):
    return (f'<path d="M2 {y+9} Q0 {y+3} 12 {y+3} Q30 {y-1} 50 {y+2} Q70 {y-2} 92 {y+2} Q116 {y} 126 {y+5} '
            f'Q132 {y+10} 120 {y+12} H10 Q2 {y+12} 2 {y+9} Z" fill="{OVO}" stroke="#e6d8bd" stroke-width="1.2"/>'
            f'<ellipse cx="66" cy="{y+3}" rx="17" ry="7.5" fill="{GEMA}" stroke="#e08c00" stroke-width="1.2"/>'
            f'<ellipse cx="60" cy="{y}" rx="5" ry="2.2" fill="#fff" opacity="0.6"/>'), 11


CAMADA = {
    "alface": c_alface, "tomate": c_tomate, "hamburguer": c_hamburguer, "bacon": c_bacon,
    "batata": c_batata, "ketchup": c_ketchup, "ovo": c_ovo,
}

# What is seen between the buns, top to bottom (the patty lies on the bottom bun).
RECHEIO = {
    "salada": ["alface", "tomate", "hamburguer"],
    "bacon": ["bacon", "hamburguer"],
    "especial": ["batata", "alface", "tomate", "bacon", "hamburguer"],
    "egg": ["batata", "ovo", "ketchup", "hamburguer"],
    "burguer": ["ketchup", "hamburguer"],
}


def lanche(nome):
    """SVG group of one sandwich in its own frame; returns (svg, width, height)."""
    if nome == "hotdog":
        return cachorro_quente(), 150, 74
    partes = []
    y = 0
    s, h = c_pao_topo(y)
    partes.append(s)
    y += h
    for c in RECHEIO[nome]:
        s, h = CAMADA[c](y)
        partes.append(s)
        y += h
    s, h = c_pao_base(y)
    partes.append(s)
    y += h
    # painted bottom up, so upper layers (and ketchup drips) lie over lower ones
    return "".join(reversed(partes)), 130, y + 1


def cachorro_quente():
    r = random.Random(3)
    palha = []
    for _ in range(40):
        x = r.uniform(26, 122)
        yy = r.uniform(14, 24)
        cor = BATATA if r.random() < 0.65 else BATATA_ESC
        palha.append(f'<path d="M{x:.1f} {yy:.1f} l{r.choice((-8, 8))} {r.uniform(-3, 3):.1f}" '
                     f'stroke="{cor}" stroke-width="2.4" stroke-linecap="round"/>')
    zigue = "M18 31 " + " ".join(f"L{x} {27 if i % 2 else 35}" for i, x in enumerate(range(26, 134, 8)))
    return (
        f'<path d="M14 40 Q10 18 40 20 H110 Q140 18 136 40 Z" fill="{PAO_CLARO}" stroke="{PAO_ESC}" stroke-width="1.5"/>'
        f'<rect x="2" y="24" width="146" height="22" rx="11" fill="{SALSICHA}" stroke="{SALSICHA_ESC}" stroke-width="1.5"/>'
        f'<path d="M12 29 H138" stroke="#e38a68" stroke-width="2.5" stroke-linecap="round"/>'
        f'<path d="{zigue}" fill="none" stroke="{KETCHUP}" stroke-width="3.4" stroke-linejoin="round" stroke-linecap="round"/>'
        + "".join(palha) +
        f'<path d="M8 40 Q8 72 40 72 H110 Q142 72 142 40 Q140 52 110 52 H40 Q10 52 8 40 Z" '
        f'fill="url(#paoBase)" stroke="{PAO_ESC}" stroke-width="1.5"/>'
        f'<path d="M30 62 H118" stroke="{PAO_CLARO}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    )


def encaixar(nome, x0, y0, x1, y1, sombra=True):
    """The sandwich scaled to fit the box, centred, resting on its bottom edge."""
    s, w, h = lanche(nome)
    e = min((x1 - x0) / w, (y1 - y0) / h)
    tx = x0 + ((x1 - x0) - w * e) / 2
    ty = y1 - h * e
    base = ""
    if sombra:
        base = (f'<ellipse cx="{(x0 + x1) / 2:.1f}" cy="{y1 - 2.5 * e:.1f}" rx="{w * e * 0.46:.1f}" '
                f'ry="{3 * e:.1f}" fill="#000" opacity="0.22"/>')
    return base + f'<g transform="translate({tx:.2f} {ty:.2f}) scale({e:.4f})">{s}</g>'


def ler_cardapio():
    itens = []
    with open(os.path.join(AQUI, "cardapio.txt"), encoding="utf-8") as f:
        for linha in f:
            linha = linha.strip()
            if not linha or linha.startswith("#"):
                continue
            arq, nome, ingr = linha.split("|")
            itens.append((arq, nome, ingr.split(";")))
    return itens


# Drawing position of each board picture and its click area, both bounds included.
BOARD = {
    "salada": ((460, 140), (465, 595, 148, 260)),
    "bacon": ((630, 140), (635, 765, 148, 260)),
    "hotdog": ((460, 300), (460, 600, 302, 420)),
    "especial": ((630, 300), (635, 757, 308, 420)),
    "egg": ((460, 460), (467, 585, 460, 580)),
    "burguer": ((630, 460), (635, 765, 468, 580)),
}


def figura_tabuleiro(arq, nome):
    (px, py), (ax1, ax2, ay1, ay2) = BOARD[arq]
    # the picture ends where its click area ends; content stays inside the area
    w, h = ax2 - px + 1, ay2 - py + 1
    x0, x1 = ax1 - px + 2, ax2 - px - 1
    y0, y1 = ay1 - py + 2, ay2 - py - 1
    rotulo_h = 19
    lw = len(nome) * 8.2 + 16
    cx = (x0 + x1) / 2
    corpo = encaixar(arq, x0 + 2, y0, x1 - 2, y1 - rotulo_h - 3)
    corpo += (f'<rect x="{cx - lw / 2:.1f}" y="{y1 - rotulo_h}" width="{lw:.1f}" height="{rotulo_h}" rx="9.5" '
              f'fill="{CHOCOLATE}" stroke="{MOSTARDA}" stroke-width="1.5"/>'
              + texto(cx, y1 - 5, nome, 13.5, CREME))
    return svg(w, h, corpo)


# ---------------------------------------------------------------- buttons

BOTAO_COR = {"vermelho": (TOMATE, "#ee6a4f", TOMATE_ESC), "laranja": (LARANJA, "#f6a054", "#b4561a"),
             "marrom": (MARROM, "#b06a3a", MARROM_ESC), "verde": (VERDE, "#63bb55", VERDE_ESC)}


def botao(w, h, rotulo, cor, tam):
    base, claro, escuro = BOTAO_COR[cor]
    borda = 5 if h > 60 else 4
    corpo = f"""
<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{claro}"/><stop offset="1" stop-color="{base}"/></linearGradient>"""
    desenho = (
        f'<rect x="1.5" y="{borda + 1.5}" width="{w - 3}" height="{h - borda - 3}" rx="{h * 0.28:.1f}" fill="{escuro}"/>'
        f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - borda - 3}" rx="{h * 0.28:.1f}" fill="url(#g)" '
        f'stroke="{CREME}" stroke-width="3"/>'
        f'<rect x="12" y="6" width="{w - 24}" height="{(h - borda) * 0.28:.1f}" rx="6" fill="#fff" opacity="0.18"/>'
        + texto(w / 2, (h - borda) / 2 + tam * 0.36, rotulo, tam, CREME, contorno=escuro, larg=3)
    )
    return svg(w, h, desenho, corpo)


# ---------------------------------------------------------------- screens

def fundo_quente(toalha=True):
    s = ('<rect width="800" height="600" fill="url(#quente)"/>'
         '<rect width="800" height="600" fill="url(#brilho)"/>')
    if toalha:
        s += f'<rect x="0" y="532" width="800" height="68" fill="{CREME}"/>'
        for i in range(0, 800, 34):
            for j, yy in enumerate((532, 566)):
                if ((i // 34) + j) % 2 == 0:
                    s += f'<rect x="{i}" y="{yy}" width="34" height="34" fill="{TOMATE}"/>'
        s += f'<rect x="0" y="528" width="800" height="6" fill="{MARROM_ESC}" opacity="0.55"/>'
    return s


def prato(cx, cy, rx):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{rx * 0.22:.1f}" fill="#000" opacity="0.18"/>'
            f'<ellipse cx="{cx}" cy="{cy - 4}" rx="{rx}" ry="{rx * 0.2:.1f}" fill="#fffdf7" stroke="#e8d9bd" stroke-width="2"/>'
            f'<ellipse cx="{cx}" cy="{cy - 4}" rx="{rx * 0.7:.1f}" ry="{rx * 0.13:.1f}" fill="none" stroke="#efe3cc" stroke-width="2"/>')


def titulo_jogo(y, tam=104, x=400, fora=14, dentro=5):
    return (f'<g filter="url(#sombra)">'
            + texto(x, y, "Snackit", tam, CREME, contorno=CHOCOLATE, larg=fora)
            + texto(x, y, "Snackit", tam, CREME, contorno=TOMATE, larg=dentro)
            + "</g>")


def fundo_inicio():
    corpo = fundo_quente()
    corpo += titulo_jogo(128)
    corpo += texto(400, 176, "Descubra o lanche pelo pedido!", 24, CHOCOLATE)
    # sandwiches left and right of the button column (x 335 to 545)
    corpo += prato(170, 486, 130) + encaixar("especial", 65, 260, 275, 478, sombra=False)
    corpo += prato(672, 486, 112) + encaixar("hotdog", 576, 372, 768, 476, sombra=False)
    corpo += prato(672, 352, 74) + encaixar("burguer", 618, 250, 726, 346, sombra=False)
    return svg(800, 600, corpo)


def cartao(x, y, w, h):
    return (f'<g filter="url(#sombra)"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="22" '
            f'fill="{PAPEL}" stroke="{MARROM}" stroke-width="4"/></g>'
            f'<rect x="{x + 10}" y="{y + 10}" width="{w - 20}" height="{h - 20}" rx="16" fill="none" '
            f'stroke="{MOSTARDA}" stroke-width="2" stroke-dasharray="10 7"/>')


def numero(cx, cy, n):
    return (f'<circle cx="{cx}" cy="{cy}" r="19" fill="{TOMATE}" stroke="{CREME}" stroke-width="3"/>'
            + texto(cx, cy + 8, str(n), 22, CREME))


def pagina_regras(pagina, itens, rodape):
    corpo = fundo_quente(toalha=False)
    corpo += cartao(40, 26, 720, 478)
    corpo += texto(400, 92, "Como jogar", 46, TOMATE, contorno=CREME, larg=2)
    corpo += texto(728, 78, f"{pagina}/2", 22, MARROM, ancora="end")
    y = 160 if len(itens) < 4 else 142
    passo = 34 if len(itens) < 4 else 20
    for n, linhas in itens:
        corpo += numero(104, y - 8, n)
        for k, l in enumerate(linhas):
            corpo += texto(140, y + k * 32, l, 25, CHOCOLATE, ancora="start")
        y += 32 * len(linhas) + passo
    corpo += texto(400, 478, rodape, 24, MARROM, peso="bold", extra='font-style="italic"')
    # left of the button place (x 520 to 730, y 520 to 588)
    corpo += prato(112, 584, 62) + encaixar("salada" if pagina == 1 else "egg", 66, 508, 158, 578, sombra=False)
    return svg(800, 600, corpo)


def regras1():
    return pagina_regras(1, [
        (1, ["No começo de cada jogo, o cardápio dos", "seis lanches aparece uma única vez.",
             "Memorize os ingredientes de cada um!"]),
        (2, ["No balcão, o pedido à esquerda lista", "os ingredientes de um lanche."]),
        (3, ["Clique no lanche que leva exatamente", "esses ingredientes."]),
    ], "Olho no pedido!")


def regras2():
    return pagina_regras(2, [
        (4, ["Acertou? Você ganha 1 acerto e 5 pontos,", "e o próximo pedido chega."]),
        (5, ["Errou? O jogo acaba no primeiro erro", "e você volta ao menu."]),
        (6, ["Embaixo do pedido ficam os seus", "acertos e pontos."]),
        (7, ["O botão Sair do balcão também", "volta ao menu."]),
    ], "Bom apetite e boa sorte!")


# The loading ball is drawn at x 150..600, y 262; the track holds its trail.
BOLA = 28


def fundo_carregando():
    corpo = fundo_quente()
    corpo += titulo_jogo(118, 84)
    corpo += prato(400, 238, 62) + encaixar("bacon", 350, 160, 450, 236, sombra=False)
    corpo += texto(400, 344, "Carregando...", 40, CREME, contorno=CHOCOLATE, larg=6)
    x0, x1 = 150 - 5, 600 + BOLA + 5
    y0, y1 = 262 - 5, 262 + BOLA + 5
    # a groove outlined outside the ball's row, so the trail fills it cleanly
    corpo += (f'<rect x="{x0 - 4}" y="{y0 - 4}" width="{x1 - x0 + 8}" height="{y1 - y0 + 8}" rx="{(y1 - y0 + 8) / 2}" '
              f'fill="{CREME}"/>'
              f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{(y1 - y0) / 2}" fill="{CHOCOLATE}"/>'
              f'<rect x="{x0 + 6}" y="{y0 + 3}" width="{x1 - x0 - 12}" height="4" rx="2" fill="#000" opacity="0.3"/>')
    corpo += texto(400, 390, "Esquentando a chapa para o seu pedido", 22, CHOCOLATE)
    for i, arq in enumerate(["salada", "bacon", "hotdog", "especial", "egg", "burguer"]):
        cx = 115 + i * 114
        corpo += prato(cx, 508, 48) + encaixar(arq, cx - 40, 432, cx + 40, 502, sombra=False)
    return svg(800, 600, corpo)


def loading_ball():
    r = BOLA / 2
    return svg(BOLA, BOLA, f'<circle cx="{r}" cy="{r}" r="{r - 0.5}" fill="url(#bola)"/>'
                           f'<ellipse cx="{r}" cy="{r * 0.62:.1f}" rx="{r * 0.62:.1f}" ry="{r * 0.22:.1f}" '
                           f'fill="#fff" opacity="0.45"/>')


def dica():
    corpo = fundo_quente()
    corpo += cartao(90, 60, 620, 440)
    # a light bulb
    corpo += (f'<g transform="translate(400 150)">'
              f'<circle cx="0" cy="-8" r="38" fill="{MOSTARDA}" stroke="{MARROM}" stroke-width="4"/>'
              f'<ellipse cx="-12" cy="-22" rx="10" ry="14" fill="#fff" opacity="0.55"/>'
              f'<rect x="-16" y="28" width="32" height="20" rx="4" fill="{MARROM}"/>'
              f'<path d="M-14 36 H14 M-14 42 H14" stroke="{PAPEL}" stroke-width="2"/>'
              + "".join(f'<path d="M0 -56 V-70" stroke="{TOMATE}" stroke-width="5" stroke-linecap="round" transform="rotate({a})"/>'
                        for a in (-60, -30, 0, 30, 60))
              + "</g>")
    corpo += texto(400, 262, "Dica!", 54, TOMATE, contorno=CREME, larg=2)
    linhas = ["A seguir vem o cardápio com os seis lanches.", "Ele aparece uma única vez, por 15 segundos:",
              "memorize os ingredientes de cada um!"]
    for k, l in enumerate(linhas):
        corpo += texto(400, 318 + k * 38, l, 25, CHOCOLATE)
    corpo += texto(400, 460, "Depois, o pedido mostra só os ingredientes.", 22, MARROM)
    return svg(800, 600, corpo)


def menu_cardapio():
    itens = ler_cardapio()
    corpo = (f'<rect width="800" height="600" fill="{PAPEL}"/>'
             f'<rect width="800" height="92" fill="{TOMATE}"/>'
             f'<rect y="92" width="800" height="6" fill="{TOMATE_ESC}"/>'
             + texto(400, 60, "Cardápio", 50, CREME, contorno=TOMATE_ESC, larg=4)
             + texto(28, 58, "Snackit", 24, MOSTARDA, ancora="start")
             + texto(772, 58, "Memorize!", 24, MOSTARDA, ancora="end"))
    for i, (arq, nome, ingr) in enumerate(itens):
        x = 18 + (i % 3) * 258
        y = 112 + (i // 3) * 244
        corpo += (f'<rect x="{x}" y="{y}" width="248" height="232" rx="16" fill="{CREME}" '
                  f'stroke="{MARROM}" stroke-width="3"/>')
        corpo += f'<g class="lanche" id="{arq}">'
        corpo += texto(x + 16, y + 38, nome, 24, TOMATE, ancora="start", extra='class="nome"')
        corpo += f'<path d="M{x + 16} {y + 52} H{x + 136}" stroke="{MOSTARDA}" stroke-width="3" stroke-linecap="round"/>'
        for k, ing in enumerate(ingr):
            corpo += (f'<circle cx="{x + 22}" cy="{y + 96 + k * 24}" r="3.5" fill="{TOMATE}"/>'
                      + texto(x + 32, y + 102 + k * 24, ing, 19, CHOCOLATE, ancora="start", extra='class="ingrediente"'))
        corpo += "</g>"
        corpo += encaixar(arq, x + 150, y + 8, x + 240, y + 78, sombra=False)
    return svg(800, 600, corpo)


def fundo_descubra():
    corpo = fundo_quente(toalha=False)
    corpo += texto(400, 82, "Qual lanche é este pedido?", 40, CREME, contorno=CHOCOLATE, larg=6)
    # order ticket: white text goes at x 50, y 200..435
    dentes = " ".join(f"L{x + 12} 458 L{x + 24} 450" for x in range(28, 436, 24))
    corpo += (f'<g filter="url(#sombra)"><path d="M28 154 Q28 138 44 138 H420 Q436 138 436 154 V450 {dentes} '
              f'L436 450 L28 450 Z" fill="{CHOCOLATE}"/></g>')
    corpo += (f'<circle cx="232" cy="138" r="9" fill="{TOMATE}" stroke="{CREME}" stroke-width="3"/>'
              + texto(50, 182, "Pedido", 26, MOSTARDA, ancora="start")
              + f'<path d="M50 192 H414" stroke="{MOSTARDA}" stroke-width="2" stroke-dasharray="8 6" opacity="0.8"/>')
    # score row: white text at y 475..510, x 50..~440
    corpo += (f'<g filter="url(#sombra)"><rect x="28" y="464" width="414" height="58" rx="14" fill="{CHOCOLATE2}"/></g>')
    # the counter with the six sandwiches (pictures at x 460..765, y 140..580)
    corpo += (f'<rect x="450" y="128" width="332" height="462" rx="20" fill="{CREME}" stroke="{MARROM}" stroke-width="4"/>')
    return svg(800, 600, corpo)


def aviso(rotulo, sub, cor, escuro, confete):
    corpo = '<rect width="800" height="600" fill="#1d0f08" opacity="0.5"/>'
    if confete:
        r = random.Random(11)
        cores = [MOSTARDA, TOMATE, ALFACE, CREME, LARANJA]
        for _ in range(70):
            x, y = r.uniform(90, 710), r.uniform(110, 490)
            if 160 < x < 640 and 195 < y < 405:
                continue
            corpo += (f'<rect x="{x:.0f}" y="{y:.0f}" width="10" height="5" rx="2" fill="{r.choice(cores)}" '
                      f'transform="rotate({r.randint(0, 180)} {x:.0f} {y:.0f})"/>')
    corpo += (f'<g filter="url(#sombra)"><rect x="170" y="205" width="460" height="190" rx="30" fill="{cor}" '
              f'stroke="{CREME}" stroke-width="6"/></g>'
              + texto(400, 308, rotulo, 76, CREME, contorno=escuro, larg=6)
              + texto(400, 360, sub, 26, CREME))
    return svg(800, 600, corpo)


# ---------------------------------------------------------------- Windows installer
# The wizard's pictures: NSIS shows them at these sizes beside its own texts
# (8 pt, about 11 px), so nothing here is written smaller than 15 px.

def quadriculado(w, y, lado, linhas=2):
    """The menu's red and cream tablecloth, w wide, from y down."""
    s = f'<rect x="0" y="{y}" width="{w}" height="{lado * linhas}" fill="{CREME}"/>'
    for j in range(linhas):
        for i in range(int(w // lado) + 1):
            if (i + j) % 2 == 0:
                s += (f'<rect x="{i * lado:g}" y="{y + j * lado:g}" width="{lado:g}" height="{lado:g}" '
                      f'fill="{TOMATE}"/>')
    return s + f'<rect x="0" y="{y - 3}" width="{w}" height="3" fill="{MARROM_ESC}" opacity="0.55"/>'


def instalador_lateral():
    """The welcome and finish pages' side picture, 164 x 314: the menu screen
    in a column, its title, its line and its sandwiches."""
    w, h = 164, 314
    corpo = (f'<rect width="{w}" height="{h}" fill="url(#quente)"/>'
             f'<rect width="{w}" height="{h}" fill="url(#brilho)"/>')
    corpo += titulo_jogo(62, 40, x=w / 2, fora=7, dentro=2.5)
    corpo += texto(w / 2, 94, "Descubra o lanche", 15, CHOCOLATE)
    corpo += texto(w / 2, 113, "pelo pedido!", 15, CHOCOLATE)
    corpo += prato(82, 262, 68) + encaixar("especial", 26, 146, 138, 258, sombra=False)
    corpo += prato(128, 170, 30) + encaixar("burguer", 104, 128, 152, 166, sombra=False)
    corpo += quadriculado(w, 273.5, 20.5)
    return svg(w, h, corpo)


def instalador_cabecalho():
    """The inner pages' header picture, 150 x 57: the icon's sandwich and the title."""
    w, h = 150, 57
    corpo = (f'<rect width="{w}" height="{h}" fill="url(#quente)"/>'
             + encaixar("bacon", 4, 6, 50, 48, sombra=False)
             + titulo_jogo(38, 25, x=100, fora=5, dentro=2)
             + quadriculado(w, 51, 6, 1))
    return svg(w, h, corpo)


def icone(tam):
    corpo = (f'<rect x="1" y="1" width="62" height="62" rx="14" fill="{TOMATE}"/>'
             f'<rect x="4" y="4" width="56" height="56" rx="11" fill="none" stroke="{MOSTARDA}" stroke-width="2.5"/>'
             + encaixar("bacon", 7, 9, 57, 55, sombra=False))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{tam}" height="{tam}" viewBox="0 0 64 64">'
            f"<defs>{DEFS}</defs>{corpo}</svg>\n")


def main():
    os.makedirs(SAIDA, exist_ok=True)
    arquivos = {
        "fundoInicio": fundo_inicio(),
        "botaoNovoJogo": botao(211, 69, "Novo jogo", "vermelho", 30),
        "botaoRegras": botao(211, 69, "Regras", "laranja", 30),
        "botaoSair": botao(211, 69, "Sair", "marrom", 30),
        "botaoAvancar": botao(211, 69, "Avançar  ›", "vermelho", 30),
        "botaoSair2": botao(183, 51, "Sair", "marrom", 25),
        "regras1": regras1(),
        "regras2": regras2(),
        "fundoCarregando": fundo_carregando(),
        "loading_ball": loading_ball(),
        "dica": dica(),
        "menu": menu_cardapio(),
        "fundoDescubra": fundo_descubra(),
        "acertou": aviso("Acertou!", "+1 acerto   +5 pontos", VERDE, VERDE_ESC, True),
        "errou": aviso("Errou!", "Fim de jogo: de volta ao menu", TOMATE, TOMATE_ESC, False),
        "icone": icone(256),
        "instaladorLateral": instalador_lateral(),
        "instaladorCabecalho": instalador_cabecalho(),
    }
    for arq, nome, _ in ler_cardapio():
        arquivos[arq] = figura_tabuleiro(arq, nome)
    for nome, conteudo in arquivos.items():
        with open(os.path.join(SAIDA, nome + ".svg"), "w", encoding="utf-8") as f:
            f.write(conteudo)


if __name__ == "__main__":
    main()
