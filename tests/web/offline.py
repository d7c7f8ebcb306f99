#!/usr/bin/env python3
"""The page without the network: after a first visit (its service worker
active), the server stopped and the page reloaded, the menu shows. A new
version on the host (another sw.js, another index.html) is fetched beside the
running one and taken only at the page's next start: the open page keeps its
files and plays on."""

import os
import shutil
import sys
import threading
import time

import navegador
import vista
from vista import exigir, passo

MARCA = '<meta name="snackit-teste" content="nova">'


class ServidorNaPorta(navegador.Servidor):
    """navegador's server, on a given port: the same origin for a new version."""

    def __init__(self, pasta, porta):
        self.http = navegador.servir.servidor(pasta, porta)
        self.url = "http://127.0.0.1:%d/" % porta
        self.linha = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.linha.start()


def nova_versao(pagina, destino):
    """A copy of the page whose sw.js and index.html differ, as a new release."""
    shutil.rmtree(destino, ignore_errors=True)
    shutil.copytree(pagina, destino)
    for nome, de, para in (("sw.js", 'const CACHE = "snackit-', 'const CACHE = "snackit-nova-'),
                           ("index.html", "<head>", "<head>\n" + MARCA)):
        caminho = os.path.join(destino, nome)
        with open(caminho, encoding="utf-8") as f:
            texto = f.read()
        exigir(de in texto, "%s has no %r to change" % (nome, de))
        with open(caminho, "w", encoding="utf-8") as f:
            f.write(texto.replace(de, para, 1))


ESTADO = """
const pronto = arguments[arguments.length - 1];
(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  const c = navigator.serviceWorker.controller;
  return {ativo: r && r.active ? r.active.state : null,
          esperando: r && r.waiting ? r.waiting.state : null,
          instalando: r && r.installing ? r.installing.state : null,
          controlada: !!c, caches: (await caches.keys()).sort(),
          marca: !!document.querySelector('meta[name="snackit-teste"]'),
          recarregada: !window.__snackit_teste};
})().then(pronto, (e) => pronto({erro: String(e)}));
"""


def estado(nav):
    return vista.aguardar(nav, ESTADO)


def buscar(nav, caminho):
    """What the page gets when it fetches caminho now: its text, or the error."""
    return vista.aguardar(nav, """
        const pronto = arguments[arguments.length - 1];
        fetch(%r, {cache: "no-store"}).then((r) => r.ok ? r.text() : "HTTP " + r.status)
          .then(pronto, (e) => pronto("error: " + e));""" % caminho)


def corpo(args):
    perfil = os.path.join(args.perfis, "offline")
    with navegador.Servidor(args.pagina) as srv, \
            navegador.Navegador(perfil, headless=True) as nav:
        p = vista.Pagina(nav, args)
        porta = srv.http.server_address[1]
        passo("first visit, %s" % srv.url)
        nav.abrir(srv.url)
        p.esperar("menu", 60)
        e = vista.ate(lambda: estado(nav), lambda v: v.get("ativo") == "activated", 60,
                "the service worker's state")
        exigir(len(e["caches"]) == 1, "caches after the first visit: %s" % e["caches"])
        velho = e["caches"][0]

        passo("the server stopped, the page reloaded")
        srv.parar()
        exigir(buscar(nav, "nada-aqui.txt").startswith("error"),
               "a file the page never had still arrives: the server is not gone")
        nav.d.refresh()
        p.esperar("menu", 60)
        e = estado(nav)
        exigir(e["controlada"], "the page offline is not under its service worker: %s" % e)
        passo("offline, the menu; then Regras")
        p.agir(p.quadro.ponto(*vista.jogador.centro(vista.MENU_REGRAS)), "regras1", "Regras offline")

        passo("a new version on the host, the page still open")
        nova = os.path.join(args.perfis, "offline-nova")
        nova_versao(args.pagina, nova)
        with ServidorNaPorta(nova, porta):
            nav.js("window.__snackit_teste = true")
            vista.aguardar(nav, """const pronto = arguments[arguments.length - 1];
                navigator.serviceWorker.getRegistration().then((r) => r.update())
                  .then(() => pronto(1), (e) => pronto(String(e)));""")
            e = vista.ate(lambda: estado(nav), lambda v: v.get("esperando") == "installed", 60,
                    "the new version's service worker")
            passo("the new version waits: %s" % e)
            exigir(not e["recarregada"] and not e["marca"], "the open page was reloaded")
            exigir(velho in e["caches"], "the old version's files are gone from under the "
                   "open page: %s" % e["caches"])
            exigir(MARCA not in buscar(nav, "./"),
                   "the open page is given the new version's files")
            p.agir(p.quadro.ponto(*vista.jogador.centro(vista.jogador.BOTAO_REGRAS)),
                   "regras2", "Avançar while a new version waits")

            passo("the page's next start takes the new version")
            nav.abrir("about:blank")
            time.sleep(1)
            nav.abrir(srv.url)
            p.esperar("menu", 60)
            e = vista.ate(lambda: estado(nav), lambda v: v.get("ativo") == "activated", 30,
                    "the service worker's state")
            exigir(e["marca"], "the next start still shows the old version: %s" % e)
            exigir(velho not in e["caches"] and len(e["caches"]) == 1,
                   "the old version's files are kept: %s" % e["caches"])


if __name__ == "__main__":
    sys.exit(vista.principal(corpo, 170))
