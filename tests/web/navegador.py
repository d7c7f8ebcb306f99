"""The web build as a player meets it: the page served by a local server of the
test's own, opened in Debian's Chromium with a profile of its own under the
build tree, in a real window on the DISPLAY the test was given (com_xvfb.sh)
or headless. Chromium's DevTools protocol (through chromedriver) gives the
screenshots of the page, touch events and the device's metrics."""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import time

_AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_AQUI, "..", "..", "packaging", "web"))
sys.path.insert(0, os.path.join(_AQUI, "..", "e2e"))

import pacote  # noqa: E402
import servir  # noqa: E402
from xvfb import Falha, morrer_com_o_pai, parar  # noqa: E402,F401

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"


class Servidor:
    """The folder served on 127.0.0.1 at a free port, in a thread of this test;
    parar() takes the host away (the network gone). pagina: servir.Pagina or
    a subclass of it, for a host that answers otherwise."""

    def __init__(self, pasta, pagina=servir.Pagina):
        self.http = servir.servidor(pasta, pagina=pagina)
        self.url = "http://127.0.0.1:%d/" % self.http.server_address[1]
        self.linha = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.linha.start()

    def parar(self):
        if self.http:
            self.http.shutdown()
            self.http.server_close()
            self.http = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.parar()
        return False


class ServidorLento(Servidor):
    """Servidor whose answer for one file of the page (its name) comes atraso
    seconds late; respondido is set once it has gone."""

    def __init__(self, pasta, arquivo, atraso):
        respondido = self.respondido = threading.Event()

        class Lenta(servir.Pagina):
            def do_GET(self):
                if not self.path.split("?")[0].endswith("/" + arquivo):
                    return super().do_GET()
                time.sleep(atraso)
                super().do_GET()
                respondido.set()

        super().__init__(pasta, Lenta)


def opcoes(perfil, headless=False, janela=(800, 600), extras=()):
    """Chromium's switches for a closed test machine: a fresh profile, nothing
    fetched from outside, no first-run or translation offer, a steady software
    WebGL; never the autoplay switch, so the browsers' sound rule holds."""
    o = webdriver.ChromeOptions()
    o.binary_location = CHROMIUM
    args = ["--user-data-dir=" + perfil, "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-features=Translate,MediaRouter", "--password-store=basic",
            "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--window-position=0,0", "--window-size=%d,%d" % janela]
    if headless:
        args.append("--headless=new")
    else:
        args.append("--kiosk")
    # Chromium refuses to start as root with its sandbox; a player is never root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.append("--no-sandbox")
    for a in list(args) + list(extras):
        o.add_argument(a)
    o.add_experimental_option("prefs", {"translate": {"enabled": False},
                                        "translate_blocked_languages": ["pt", "pt-BR"]})
    # Without it a bar over the page says the browser is driven by a test.
    o.add_experimental_option("excludeSwitches", ["enable-automation"])
    o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return o


class Navegador:
    """One Chromium on one profile. js() runs a script in the page, cdp() a
    DevTools command; console() is what the page wrote on its console."""

    def __init__(self, perfil, headless=False, janela=(800, 600), extras=(), env=None):
        casa = perfil + "-casa"
        for p in (perfil, casa):
            if os.path.exists(p):
                shutil.rmtree(p)
            os.makedirs(p)
        # Chromium writes beside its profile too (GTK's dconf, the GL shader
        # cache, NSS's database): under a home of its own, never the tester's.
        ambiente = dict(os.environ)
        ambiente.update(env or {})
        ambiente.update(HOME=casa, XDG_CONFIG_HOME=os.path.join(casa, "config"),
                        XDG_CACHE_HOME=os.path.join(casa, "cache"),
                        XDG_DATA_HOME=os.path.join(casa, "dados"))
        servico = Service(CHROMEDRIVER, env=ambiente)
        self.d = webdriver.Chrome(service=servico,
                                  options=opcoes(perfil, headless, janela, extras))
        # Every console line kept from the page's first script on.
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.__console = [];
            for (const k of ["log", "warn", "error", "info"]) {
              const f = console[k];
              console[k] = function (...a) { window.__console.push(a.join(" ")); f.apply(console, a); };
            }
            addEventListener("error", (e) => window.__console.push("error: " + e.message));
        """})

    def abrir(self, url):
        self.d.get(url)

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def cdp(self, comando, parametros=None):
        return self.d.execute_cdp_cmd(comando, parametros or {})

    def console(self):
        try:
            return self.js("return window.__console || []")
        except Exception:
            return []

    def foto_png(self):
        """The page's viewport as Chromium composited it, as PNG bytes."""
        r = self.cdp("Page.captureScreenshot", {"format": "png"})
        return base64.b64decode(r["data"])

    def tocar(self, x, y, segurar=0.05):
        """A tap at page pixel (x, y): touch events, not mouse events."""
        ponto = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": ponto})
        time.sleep(segurar)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def encerrar(self):
        try:
            self.d.quit()
        except Exception:
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.encerrar()
        return False


# ---------------------------------------------------------------- the packed data

def _pacote(js):
    """The file packager's table in snackit.js: (its dict, where it starts and ends)."""
    achada = pacote.tabela(js)
    if not achada:
        raise Falha("snackit.js holds no loadPackage({\"files\": ...}) table")
    return achada


def arquivos_do_pacote(pasta):
    """The files packed in pasta's snackit.data, as snackit.js lists them:
    [{"filename": "/imagens/x.png", "start": .., "end": ..}, ...]."""
    with open(os.path.join(pasta, "snackit.js"), encoding="utf-8") as f:
        return _pacote(f.read())[0]["files"]


def sons_da_pagina(html):
    """The tunes' table the build wrote into index.html's text, as
    arquivos_do_pacote lists the files of snackit-sons.data."""
    m = re.search(r"var SONS = (\[.*?\]);", html)
    if not m:
        raise Falha("index.html holds no table of the tunes (var SONS = [...];)")
    return [{"filename": c, "start": i, "end": f} for c, i, f in json.loads(m.group(1))]


def desempacotar(pasta, destino):
    """Every packed file written under destino at its path: the pictures, tunes
    and font the page really holds."""
    with open(os.path.join(pasta, "index.html"), encoding="utf-8") as f:
        sons = sons_da_pagina(f.read())
    for nome, arquivos in (("snackit.data", arquivos_do_pacote(pasta)),
                           ("snackit-sons.data", sons)):
        with open(os.path.join(pasta, nome), "rb") as f:
            dados = f.read()
        for a in arquivos:
            caminho = os.path.join(destino, a["filename"].lstrip("/"))
            os.makedirs(os.path.dirname(caminho), exist_ok=True)
            with open(caminho, "wb") as f:
                f.write(dados[a["start"]:a["end"]])
    return destino


def copia_sem(pasta, destino, caminho):
    """A copy of the page folder whose loader no longer lists caminho (as
    "imagens/x.png"): the data file as it is, one file gone from the game's."""
    if os.path.exists(destino):
        shutil.rmtree(destino)
    shutil.copytree(pasta, destino)
    with open(os.path.join(pasta, "snackit.js"), encoding="utf-8") as f:
        js = f.read()
    tabela, i, fim = _pacote(js)
    antes = len(tabela["files"])
    tabela["files"] = [a for a in tabela["files"] if a["filename"] != "/" + caminho]
    if len(tabela["files"]) != antes - 1:
        raise Falha("%s is not packed in %s" % (caminho, pasta))
    with open(os.path.join(destino, "snackit.js"), "w", encoding="utf-8") as f:
        f.write(js[:i] + json.dumps(tabela, separators=(",", ":")) + js[fim:])
    return destino
