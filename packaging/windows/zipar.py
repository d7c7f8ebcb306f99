#!/usr/bin/env python3
"""Usage: zipar.py OUT.zip DIR
Zips DIR's contents at the zip's root: entries sorted by name, each dated
SOURCE_DATE_EPOCH (UTC), the same modes and compression every time, so two
builds of one commit give the same bytes."""
import os
import sys
import time
import zipfile


def entradas(raiz):
    for pasta, subpastas, arquivos in os.walk(raiz):
        subpastas.sort()
        rel = os.path.relpath(pasta, raiz)
        if rel != ".":
            yield rel.replace(os.sep, "/") + "/", None
        for a in sorted(arquivos):
            caminho = os.path.join(pasta, a)
            yield os.path.relpath(caminho, raiz).replace(os.sep, "/"), caminho


def main():
    saida, raiz = sys.argv[1], sys.argv[2]
    quando = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
    with zipfile.ZipFile(saida + ".tmp", "w") as z:
        for nome, caminho in sorted(entradas(raiz)):
            info = zipfile.ZipInfo(nome, quando)
            info.create_system = 3
            if caminho is None:
                info.external_attr = (0o40755 << 16) | 0x10
                z.writestr(info, b"")
                continue
            modo = 0o755 if nome.endswith(".exe") else 0o644
            info.external_attr = (0o100000 | modo) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(caminho, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(saida + ".tmp", saida)


main()
