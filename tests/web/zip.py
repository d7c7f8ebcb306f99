#!/usr/bin/env python3
"""Usage: zip.py ZIP VERSION SOURCE_DIR BUILD_DIR
The web build's zip read back as a host takes it: the page at its top, the
game's files, the manifest, the service worker and the icons, LEIA-ME.txt in
Portuguese with the version, the licence text of everything inside, every
entry dated SOURCE_DATE_EPOCH; every file the game loads packed in its data
byte for byte as the repository holds it; no path of the build machine in the
game's code; the service worker keeping exactly the files a page needs."""

import json
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

import navegador
import jogador  # tests/e2e, on the path through navegador

falhas = []


def checar(cond, msg):
    if not cond:
        falhas.append(msg)
        print("FAIL: " + msg, file=sys.stderr)


# What each licence is and a line its text holds.
LICENCAS = [
    ("the game's MIT", r"Snackit", "Permission is hereby granted, free of charge"),
    ("the pictures' and tunes' CC BY 4.0", r"CC-BY-4\.0", "Attribution 4.0 International"),
    ("the font's OFL", r"OFL", "SIL OPEN FONT LICENSE"),
    ("Allegro's", r"Allegro", "Allegro 5 Development Team"),
    ("FreeType's", r"FreeType", "The FreeType Project LICENSE"),
    ("SDL2's", r"SDL2", "Sam Lantinga"),
    ("zlib's", r"^licencas/zlib", "Jean-loup Gailly and Mark Adler"),
    ("libpng's", r"libpng", "PNG Reference Library License"),
    ("libjpeg-turbo's", r"libjpeg-turbo", "Independent JPEG Group"),
]
PAGINA = ["index.html", "snackit.js", "snackit.wasm", "snackit.data", "snackit-sons.data",
          "manifest.webmanifest", "sw.js", "LEIA-ME.txt"]


def ler(caminho):
    with open(caminho, "rb") as f:
        return f.read()


def data_do_fonte(fonte):
    """SOURCE_DATE_EPOCH as make web takes it: the environment's, the last
    commit's, or debian/changelog's."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    r = subprocess.run(["git", "-C", fonte, "rev-parse", "--show-toplevel"],
                       capture_output=True, text=True)
    if r.returncode == 0 and os.path.realpath(r.stdout.strip()) == os.path.realpath(fonte):
        return int(subprocess.run(["git", "-C", fonte, "log", "-1", "--format=%ct"],
                                  capture_output=True, text=True, check=True).stdout)
    return int(subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(fonte, "debian",
                                                                          "changelog"),
                               "-STimestamp"], capture_output=True, text=True,
                              check=True).stdout)


def caminhos_da_maquina(nome, dados, fonte, obra):
    """The build machine's paths in a file of the game. The runtime's own
    virtual folders ("/tmp", "/home/web_user") are the page's, not the machine's."""
    proibidos = [fonte, obra, os.path.realpath(fonte), os.path.realpath(obra)]
    achados = sorted({p for p in proibidos if p.encode() in dados})
    padrao = rb"(/(?:work|root|usr|build|srv|opt|var)/[\x21-\x7e]*|/home/(?!web_user)[\x21-\x7e]*" \
             rb"|/tmp/[\x21-\x7e]*)"
    achados += sorted({m.decode() for m in re.findall(padrao, dados)})
    checar(not achados, "%s holds paths of the build machine: %s" % (nome, achados[:5]))


def main():
    caminho, versao, fonte, obra = sys.argv[1:5]
    fonte, obra = os.path.abspath(fonte), os.path.abspath(obra)
    z = zipfile.ZipFile(caminho)
    infos = {i.filename: i for i in z.infolist()}
    arquivos = sorted(n for n in infos if not n.endswith("/"))

    for n in PAGINA:
        checar(n in infos, "%s is not at the zip's top" % n)
    icones = [n for n in arquivos if re.fullmatch(r"icones/[^/]+\.png", n)]
    checar(icones, "no icons in icones/")
    checar(len(infos) <= 1000, "%d entries: hosts take at most 1000" % len(infos))
    estranhos = [n for n in arquivos if "/" in n and not n.startswith(("icones/", "licencas/"))]
    checar(not estranhos, "files outside the page's folders: %s" % estranhos)

    quando = time.gmtime(max(data_do_fonte(fonte), 315532800))
    # DOS times hold even seconds.
    esperado = tuple(quando[:5]) + (quando[5] // 2 * 2,)
    mal_datados = [n for n, i in infos.items() if i.date_time != esperado]
    checar(not mal_datados, "%d entries not dated SOURCE_DATE_EPOCH (%s UTC), e.g. %s at %s"
           % (len(mal_datados), time.strftime("%Y-%m-%d %H:%M:%S", quando), mal_datados[0],
              "%d-%02d-%02d %02d:%02d:%02d" % infos[mal_datados[0]].date_time)
           if mal_datados else "")
    modos = {n: (i.external_attr >> 16) & 0o777 for n, i in infos.items() if n in arquivos}
    checar(all(m == 0o644 for m in modos.values()),
           "file modes other than 0644: %s" % {n: oct(m) for n, m in modos.items() if m != 0o644})

    leia = z.read("LEIA-ME.txt").decode("utf-8")
    checar(("Snackit %s" % versao) in leia, "LEIA-ME.txt does not say the version %s" % versao)
    pt = [p for p in ("jogo", "navegador", "página", "licenças", "instalar") if p not in
          leia.lower()]
    checar(not pt, "LEIA-ME.txt is not the Portuguese text a player reads (no %s)" % pt)

    licencas = [n for n in arquivos if n.startswith("licencas/")]
    for oque, nome, linha in LICENCAS:
        com = [n for n in licencas if re.search(nome, n) and linha in z.read(n).decode("utf-8")]
        checar(com, "no licence text of %s (a licencas/ file named %s holding %r)"
               % (oque, nome, linha))

    # The data files hold each file's bytes as they are (the host compresses):
    # the tunes in snackit-sons.data, as index.html lists them.
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "snackit.js"), "wb") as f:
            f.write(z.read("snackit.js"))
        tabelas = [("snackit.data", navegador.arquivos_do_pacote(d)),
                   ("snackit-sons.data", navegador.sons_da_pagina(z.read("index.html").decode()))]
    pacote = {}
    for nome, tabela in tabelas:
        dados = z.read(nome)
        pacote.update({a["filename"].lstrip("/"): dados[a["start"]:a["end"]] for a in tabela})
    faltam = sorted(set(jogador.ARQUIVOS) - set(pacote))
    checar(not faltam, "files the game loads are not packed: %s" % faltam)
    for n, conteudo in sorted(pacote.items()):
        caminho = os.path.join(fonte, n)
        checar(os.path.isfile(caminho) and ler(caminho) == conteudo,
               "%s in the data file is not the repository's" % n)

    for n in ("snackit.js", "snackit.wasm"):
        caminhos_da_maquina(n, z.read(n), fonte, obra)

    # What a page fetches: the files that index.html, the game's loader and
    # the manifest name.
    nomes = set(arquivos)
    html, js = z.read("index.html").decode("utf-8"), z.read("snackit.js").decode("utf-8")
    precisa = {n for texto in (html, js) for n in re.findall(r"[\"']([\w./-]+)[\"']", texto)
               if n in nomes}
    precisa |= {i["src"] for i in json.loads(z.read("manifest.webmanifest"))["icons"]}
    precisa = (precisa - {"sw.js"}) | {"./"}
    sw = z.read("sw.js").decode("utf-8")
    lista = re.search(r"ARQUIVOS = (\[.*?\]);", sw, re.S)
    checar(lista, "sw.js holds no list of files")
    lista = set(json.loads(lista.group(1))) if lista else set()
    checar(lista - {"./"} <= nomes, "sw.js keeps files the zip lacks: %s" % sorted(
        lista - nomes - {"./"}))
    falta, sobra = precisa - lista, lista - precisa - {"index.html"}
    checar(not falta, "sw.js does not keep what the page needs offline: %s" % sorted(falta))
    checar(not sobra, "sw.js keeps files no page fetches, at every first visit: %s"
           % sorted(sobra))
    checar(re.search(r'CACHE = "snackit-%s-' % re.escape(versao), sw),
           "sw.js's cache is not named by the version %s" % versao)

    print("%d entries, %d licence texts, the service worker keeps %d" % (
        len(infos), len(licencas), len(lista)))
    if falhas:
        print("FAIL: %d checks" % len(falhas), file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
