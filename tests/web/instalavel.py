#!/usr/bin/env python3
"""The page as an installable app, served from a sub-folder of its host as a
school's site would: the manifest's fields, its icons real PNGs of their
sizes and of the game's own icon, Chromium's own installability check with
nothing missing once the service worker runs, the title and the favicon."""

import json
import os
import struct
import subprocess
import sys

import navegador
import vista
from vista import exigir, passo

PASTA = "jogos/snackit/"  # where the host keeps the page


def tamanho_png(caminho):
    with open(caminho, "rb") as f:
        cab = f.read(24)
    exigir(cab[:8] == b"\x89PNG\r\n\x1a\n" and cab[12:16] == b"IHDR", "%s is no PNG" % caminho)
    return struct.unpack(">II", cab[16:24])


def parece_o_icone(fonte, caminho):
    """RMSE (0..1) of the picture against the game's window icon, both at 64 px."""
    r = subprocess.run(["compare", "-metric", "RMSE", caminho + "[64x64!]",
                        os.path.join(fonte, "imagens", "icone.png"), "null:"],
                       capture_output=True, text=True, timeout=60)
    return float(r.stderr.split("(")[1].split(")")[0])


def relativo(url):
    return not (url.startswith("/") or "://" in url or url.startswith("//"))


def conferir_manifesto(args):
    with open(os.path.join(args.pagina, "manifest.webmanifest"), encoding="utf-8") as f:
        m = json.load(f)
    exigir(m.get("name") == "Snackit", "name %r" % m.get("name"))
    exigir(m.get("lang") == "pt-BR", "lang %r" % m.get("lang"))
    exigir(m.get("display") in ("standalone", "fullscreen"), "display %r" % m.get("display"))
    exigir(str(m.get("orientation", "")).startswith("landscape"),
           "orientation %r" % m.get("orientation"))
    for campo in ("start_url", "scope"):
        exigir(campo in m and relativo(m[campo]),
               "%s %r: not relative, so not right from a sub-folder" % (campo, m.get(campo)))
    tamanhos = set()
    for icone in m.get("icons", []):
        exigir(relativo(icone["src"]), "icon %r not relative" % icone["src"])
        caminho = os.path.join(args.pagina, icone["src"])
        exigir(os.path.isfile(caminho), "icon %s is not in the page" % icone["src"])
        real = "%dx%d" % tamanho_png(caminho)
        exigir(icone.get("sizes") == real, "icon %s says %s, is %s"
               % (icone["src"], icone.get("sizes"), real))
        d = parece_o_icone(args.fonte, caminho)
        exigir(d < 0.08, "icon %s is not the game's icon (RMSE %.3f)" % (icone["src"], d))
        tamanhos.add(real)
    exigir({"192x192", "512x512"} <= tamanhos, "icons of %s, not 192 and 512" % sorted(tamanhos))
    passo("manifest: %s, %s, %s, icons %s" % (m["name"], m["lang"], m["display"],
                                                " ".join(sorted(tamanhos))))


def corpo(args):
    conferir_manifesto(args)
    raiz = os.path.join(args.perfis, "instalavel-host")
    if os.path.lexists(raiz):
        subprocess.run(["rm", "-rf", raiz], check=True)
    os.makedirs(os.path.join(raiz, os.path.dirname(PASTA.rstrip("/"))))
    os.symlink(args.pagina, os.path.join(raiz, PASTA.rstrip("/")))
    perfil = os.path.join(args.perfis, "instalavel")
    with navegador.Servidor(raiz) as srv, navegador.Navegador(perfil, headless=True) as nav:
        url = srv.url + PASTA
        p = vista.Pagina(nav, args)
        nav.abrir(url)
        p.esperar("menu", 60)
        exigir(nav.d.title == "Snackit", "the page's title is %r" % nav.d.title)
        icone = nav.js("var l = document.querySelector('link[rel~=\"icon\"]');"
                       "return l ? l.href : null")
        exigir(icone and icone.startswith(url), "favicon %r, not a file of the page" % icone)
        arquivo = os.path.join(args.pagina, icone[len(url):])
        exigir(os.path.isfile(arquivo), "the favicon %s is not in the page" % icone)
        exigir(parece_o_icone(args.fonte, arquivo) < 0.08, "the favicon is not the game's icon")

        estado = vista.aguardar(nav, """
            const pronto = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then((r) => pronto([r.active.state, r.scope]));""", 60)
        exigir(estado[1] == url, "the service worker's scope is %s, not %s" % (estado[1], url))

        m = nav.cdp("Page.getAppManifest")
        exigir(m.get("url") == url + "manifest.webmanifest" and not m.get("errors"),
               "Chromium read the manifest %s with errors %s" % (m.get("url"), m.get("errors")))
        lido = m.get("manifest", {})
        # An id at the host's root would make every app there with the same
        # id one app to the browser: the page's is its own folder.
        for campo in ("startUrl", "scope", "id"):
            exigir(lido.get(campo) == url, "Chromium takes the app's %s as %r, not its folder %s"
                   % (campo, lido.get(campo), url))
        erros = vista.ate(lambda: nav.cdp("Page.getInstallabilityErrors")["installabilityErrors"],
                          lambda v: not v, 20, "Chromium's installability errors")
        passo("Chromium: installable from %s (errors %s)" % (url, erros))


if __name__ == "__main__":
    sys.exit(vista.principal(corpo, 110))
