"""Usage: escala_janela.py dpi|tamanho --exe SNACKIT.EXE --assets DIR --fotos DIR
The window's size on Windows, for a player named João.
dpi: the monitor's dpi decides (Windows keeps it in the prefix, LogPixels):
at 96 the client area is 800 x 600; at 192, on a screen that holds it,
1600 x 1200, each frame the 1x frame with every pixel doubled, clicks at the
scaled bounds acting as at 1x.
tamanho: the size the player left: resized, left by the exit button, started
again at that size, resized again and that size kept over the first, in
%LOCALAPPDATA%\\Snackit\\janela; a garbage file there ignored with one line
on stderr. Run under com_wine.sh (the screen is SNACKIT_XVFB_TELA)."""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinho  # noqa: E402
from vinho import JogoWine, exigir, xdotool  # noqa: E402
import escala as linux  # noqa: E402  (tests/e2e/escala.py: halving a 2x frame, the letterbox)
from jogador import (BOTAO_REGRAS, MENU_REGRAS, MENU_SAIR, PONTOS_MENU,  # noqa: E402
                     PONTOS_REGRAS1, PONTOS_REGRAS2, centro, eh)


def esquecer():
    if os.path.exists(vinho.arquivo_do_tamanho()):
        os.remove(vinho.arquivo_do_tamanho())


def area_de(j, tamanho, prazo=30):
    """Waits until the client area has this size."""
    fim = time.monotonic() + prazo
    while j.medir_area()[2:] != tamanho:
        exigir(time.monotonic() < fim, "client area %dx%d, expected %dx%d"
               % (j.area[2:] + tamanho))
        exigir(j.vivo(), "the game ended (status %s)\n%s" % (j.proc.returncode, j.texto_erros()))
        time.sleep(0.1)


def esperar_menu(j, tamanho):
    """The menu drawn at this window size: its background and exit button."""
    e = linux.encaixe(*tamanho)
    cor = vinho.jogador.COR
    img, _ = j.esperar(lambda i: (i.largura, i.altura) == tamanho
                       and vinho.jogador.perto(i.px(*linux.na_janela(e, 5, 5)), cor["fundoInicio"])
                       and vinho.jogador.perto(i.px(*linux.na_janela(e, *centro(MENU_SAIR))),
                                               cor["botaoSair"]),
                       10, "the menu at %dx%d" % tamanho)
    return img


def sair(j, tamanho):
    """The menu's exit button, wherever the picture sits in the window."""
    j.clicar(*linux.na_janela(linux.encaixe(*tamanho), *centro(MENU_SAIR)))
    rc = j.esperar_fim(10)
    exigir(rc == 0, "exit status %d, expected 0\n%s" % (rc, j.texto_erros()))


def quadro_1x(args):
    """The menu and rules page 1 at 96 dpi, the window 800 x 600."""
    esquecer()
    with JogoWine(args, "escala-1x") as j:
        j.esperar_janela()
        area_de(j, (800, 600))
        menu, _ = j.esperar(eh(PONTOS_MENU), 20, "the main menu at 1x")
        j.clicar(*centro(MENU_REGRAS))
        regras, _ = j.esperar(eh(PONTOS_REGRAS1), 10, "rules page 1 at 1x")
        j.clicar(*centro(BOTAO_REGRAS))
        j.esperar(eh(PONTOS_REGRAS2), 10, "rules page 2 at 1x")
        j.clicar(*centro(BOTAO_REGRAS))
        j.esperar(eh(PONTOS_MENU), 10, "the main menu at 1x")
        sair(j, (800, 600))
    return menu, regras


def em_2x(j, pontos, oque):
    def teste(img):
        um = linux.metade(img) if (img.largura, img.altura) == (1600, 1200) else None
        return um is not None and not vinho.jogador.confere_pontos(um, pontos)
    img, _ = j.esperar(teste, 20, oque + " at 2x")
    return linux.metade(img)


def dpi(args):
    print("-- 96 dpi: 1x", flush=True)
    menu, regras = quadro_1x(args)
    print("-- 192 dpi: 2x", flush=True)
    vinho.definir_dpi(192)
    esquecer()
    with JogoWine(args, "escala-2x") as j:
        j.esperar_janela()
        area_de(j, (1600, 1200))
        exigir(em_2x(j, PONTOS_MENU, "the main menu").rgb == menu.rgb,
               "the menu at 2x, halved, is not the 1x frame")
        j.foto("menu-2x")
        x1, x2, y1, y2 = MENU_REGRAS
        j.clicar(2 * x1 - 1, 2 * y1)  # just left of the rules button
        time.sleep(1.5)
        exigir(em_2x(j, PONTOS_MENU, "the menu after a click beside a button").rgb == menu.rgb,
               "a click just left of the rules button, at 2x, acted")
        j.clicar(2 * x1, 2 * y1)  # its first pixel
        exigir(em_2x(j, PONTOS_REGRAS1, "rules page 1").rgb == regras.rgb,
               "rules page 1 at 2x, halved, is not the 1x frame")
        x1, x2, y1, y2 = BOTAO_REGRAS
        j.clicar(2 * x2 + 1, 2 * y2 + 1)  # the advance button's last pixel
        em_2x(j, PONTOS_REGRAS2, "rules page 2")
        j.clicar(2 * x2 + 1, 2 * y1)
        em_2x(j, PONTOS_MENU, "the main menu after the rules")
        sair(j, (1600, 1200))


def redimensionar(j, largura, altura):
    """Resizes the window by its frame, in the screen's corner so that it stays
    on it, to a client area of about largura x altura; the size it took."""
    antes = j.medir_area()[2:]
    _, _, lw, lh = vinho.geometria(j.janela)
    moldura = (lw - antes[0], lh - antes[1])
    xdotool("windowmove", j.janela, 0, 0)
    xdotool("windowsize", j.janela, largura + moldura[0], altura + moldura[1])
    # The size the window takes, whatever Wine's frame makes of it.
    fim = time.monotonic() + 20
    while j.medir_area()[2:] == antes:
        exigir(time.monotonic() < fim, "the client area did not follow the window's resize")
        time.sleep(0.1)
    time.sleep(1)
    novo = j.medir_area()[2:]
    exigir(abs(novo[0] - largura) <= 4 and abs(novo[1] - altura) <= 4,
           "resized to %dx%d, asked for about %dx%d" % (novo + (largura, altura)))
    esperar_menu(j, novo)
    j.foto("menu-%dx%d" % novo)
    return novo


def conferir_guardado(arquivo, tamanho):
    """The size's file, alone in its folder, holds tamanho."""
    exigir(os.path.exists(arquivo), "no %s after a normal exit from a resized window" % arquivo)
    with open(arquivo, "rb") as f:
        dados = f.read()
    print("-- kept: %r" % dados, flush=True)
    pasta = sorted(os.listdir(os.path.dirname(arquivo)))
    exigir(pasta == ["janela"], "beside the size's file: %s (a temporary file left?)" % pasta)
    exigir(re.match(rb"^%dx%d\r?\n$" % tamanho, dados), "%s holds %r, expected %dx%d"
           % ((arquivo, dados) + tamanho))


def tamanho(args):
    arquivo = vinho.arquivo_do_tamanho()
    print("-- profile folder: %s" % vinho.perfil(), flush=True)
    esquecer()
    with JogoWine(args, "tamanho") as j:
        j.esperar_janela()
        area_de(j, (800, 600))
        j.esperar(eh(PONTOS_MENU), 20, "the main menu")
        novo = redimensionar(j, 1000, 750)
        sair(j, novo)
    conferir_guardado(arquivo, novo)

    print("-- started again: the same size", flush=True)
    antigo = 1000000000  # 2001: a time no write of this run can leave
    os.utime(arquivo, (antigo, antigo))
    with JogoWine(args, "tamanho-de-novo") as j:
        j.esperar_janela()
        area_de(j, novo)
        esperar_menu(j, novo)
        j.foto("de-novo")
        sair(j, novo)
        exigir(not [l for l in j.texto_erros().splitlines() if l.startswith("snackit:")],
               "the game complained: %s" % j.texto_erros())
    # Left at the size it opened at: nothing to write.
    exigir(int(os.stat(arquivo).st_mtime) == antigo, "the size was written again unchanged")

    print("-- resized again: the new size over the old", flush=True)
    with JogoWine(args, "tamanho-outro") as j:
        j.esperar_janela()
        area_de(j, novo)
        esperar_menu(j, novo)
        outro = redimensionar(j, 900, 675)
        sair(j, outro)
    conferir_guardado(arquivo, outro)

    print("-- a garbage file: ignored, with one line on stderr", flush=True)
    with open(arquivo, "wb") as f:
        f.write(b"\x00lixo \xff\xfe 12x\n")
    with JogoWine(args, "tamanho-lixo") as j:
        j.esperar_janela()
        area_de(j, (800, 600))
        j.esperar(eh(PONTOS_MENU), 20, "the main menu after a garbage size file")
        sair(j, (800, 600))
        linhas = [l for l in j.texto_erros().splitlines() if l.startswith("snackit:")]
        exigir(len(linhas) == 1 and "janela" in linhas[0],
               "stderr lines %s, expected one naming the size's file" % linhas)
        print("-- said: %s" % linhas[0], flush=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("modo", choices=["dpi", "tamanho"])
    args = vinho.argumentos(p)
    return vinho.relatar({"dpi": dpi, "tamanho": tamanho}[args.modo], args)


if __name__ == "__main__":
    sys.exit(main())
