#!/usr/bin/env python3
"""Usage: icone.py OUT.ico IN.png...
An icon holding each PNG as it is (Windows Vista and later read PNG entries),
in the order given, so that its bytes never vary."""
import struct
import sys


def tamanho(png):
    # The IHDR chunk's width and height, right after the signature.
    return struct.unpack(">II", png[16:24])


def main():
    saida, entradas = sys.argv[1], sys.argv[2:]
    imagens = [open(p, "rb").read() for p in entradas]
    cabeca = struct.pack("<HHH", 0, 1, len(imagens))
    diretorio, dados = b"", b""
    posicao = 6 + 16 * len(imagens)
    for png in imagens:
        w, h = tamanho(png)
        diretorio += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32,
                                 len(png), posicao + len(dados))
        dados += png
    with open(saida, "wb") as f:
        f.write(cabeca + diretorio + dados)


main()
