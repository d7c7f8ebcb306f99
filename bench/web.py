#!/usr/bin/env python3
"""Usage: web.py BUILD_DIR WEB_DIR [--curto]   (under a private Xvfb of 801x601)
The web build's figures, each beside its floor, in Debian's Chromium in a
kiosk window showing the page at 800 x 600: the download of a first visit as
a host sends it (gzip -9), the loading animation against the Linux build's
(BUILD_DIR/snackit) on the same screen, timed alike from X screenshots, the
browser's CPU while the menu waits, page start to the menu against a floor
page (piso_web.html), from this machine's server and again over a throttled
network, and the page's memory. Prints one table row each."""

import functools
import gzip
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

_AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(_AQUI)
sys.path[:0] = [os.path.join(RAIZ, "tests", "web")]
import navegador  # noqa: E402
import jogador  # noqa: E402  (tests/e2e, on the path through navegador)

META_MB = 4.0
L, A = 800, 600
TICK = os.sysconf("SC_CLK_TCK")

# Kept from the page's first script: the wasm memory. The page marks when the
# menu is first on screen (its cover, else the game's own) and when the game's
# own menu is, each at the frame after it is drawn, as the floor page marks its.
MENU, JOGO = "snackit-menu-na-tela", "snackit-jogo-na-tela"
MARCADOR = """
(() => {
  for (const nome of ["instantiate", "instantiateStreaming"]) {
    const f = WebAssembly[nome];
    WebAssembly[nome] = function () {
      return f.apply(this, arguments).then((r) => {
        const e = (r.instance || r).exports || {};
        for (const v of Object.values(e))
          if (v instanceof WebAssembly.Memory) window.__memoria = v;
        return r; }); };
  }
})();
"""


def linha(figura, nosso, piso, razao, meta):
    print("| %s | %s | %s | %s | %s |" % (figura, nosso, piso, razao, meta), flush=True)


def meta_de(razao, limite):
    return "≤ %.2f (%s)" % (limite, "met" if razao <= limite else "missed")


class Registro(navegador.servir.Pagina):
    """The page's server, keeping each answered request: (path, status)."""
    pedidos = []

    def log_request(self, code="-", size="-"):
        Registro.pedidos.append((self.path.split("?")[0], int(code)))


def servidor(pasta):
    s = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                        functools.partial(Registro, directory=pasta))
    threading.Thread(target=s.serve_forever, daemon=True).start()
    return s, "http://127.0.0.1:%d/" % s.server_address[1]


# ---------------------------------------------------------------- screens

def tela():
    dados = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True,
                           timeout=20).stdout
    return jogador.ler_xwd(dados)


def referencia(arquivo):
    cmd = ["convert", os.path.join(RAIZ, arquivo), "-depth", "8", "ppm:-"]
    return jogador.ler_ppm(subprocess.run(cmd, capture_output=True, check=True).stdout)


def como(ref, x0, y0, y_max=A):
    pontos = [(x, y) for y in range(8, y_max - 8, 23) for x in range(8, L - 8, 29)]

    def teste(img):
        if x0 + L > img.largura or y0 + A > img.altura:
            return False
        iguais = sum(jogador.perto(img.px(x0 + x, y0 + y), ref.px(x, y), 40) for x, y in pontos)
        return iguais >= 0.95 * len(pontos)
    return teste


def esperar(teste, prazo, oque):
    fim = time.monotonic() + prazo
    while time.monotonic() < fim:
        img = tela()
        t = time.monotonic()
        if teste(img):
            return t
        time.sleep(0.03)
    raise jogador.Falha("%s not seen within %g s" % (oque, prazo))


def carregamento(x0, y0, refs, amostra=None):
    """Novo jogo clicked at the screen's (x0, y0) + design point: seconds from
    the loading screen's first sight to the tip's."""
    nx, ny = jogador.centro(jogador.MENU_NOVO)
    jogador.xdotool("mousemove", x0 + nx, y0 + ny, "click", "1")
    t0 = esperar(como(refs["fundoCarregando"], x0, y0, 250), 20, "the loading screen")
    fim = time.monotonic() + 120
    while time.monotonic() < fim:
        if amostra:
            amostra()
        if como(refs["dica"], x0, y0)(tela()):
            return time.monotonic() - t0
        time.sleep(0.03)
    raise jogador.Falha("the loading did not end within 120 s")


def carregar_linux(build, refs):
    env = dict(os.environ, XDG_STATE_HOME=tempfile.mkdtemp(prefix="snackit-bench-"))
    p = subprocess.Popen([os.path.join(build, "snackit")], cwd=RAIZ, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        fim = time.monotonic() + 20
        janela = None
        while not janela and time.monotonic() < fim:
            r = jogador.xdotool("search", "--onlyvisible", "--pid", p.pid)
            ids = r.stdout.split() if r and r.returncode == 0 else []
            janela = ids[0] if ids else None
            time.sleep(0.1)
        jogador.exigir(janela, "the Linux game showed no window")
        g = jogador.xdotool("getwindowgeometry", "--shell", janela).stdout
        geo = dict(l.split("=") for l in g.split())
        x0, y0 = int(geo["X"]), int(geo["Y"])
        esperar(como(refs["fundoInicio"], x0, y0, 190), 20, "the Linux game's menu")
        return carregamento(x0, y0, refs)
    finally:
        p.kill()
        p.wait()
        shutil.rmtree(env["XDG_STATE_HOME"], ignore_errors=True)


# ---------------------------------------------------------------- the browser

def processos(raiz):
    """{pid: CPU ticks} of raiz and all its descendants."""
    filhos, ticks = {}, {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                campos = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        filhos.setdefault(int(campos[1]), []).append(int(pid))
        ticks[int(pid)] = int(campos[11]) + int(campos[12])
    arvore, fila = {}, [raiz]
    while fila:
        p = fila.pop()
        if p in ticks:
            arvore[p] = ticks[p]
        fila += filhos.get(p, [])
    return arvore


def cpu(nav, segundos):
    raiz = nav.d.service.process.pid
    a, t0 = processos(raiz), time.monotonic()
    time.sleep(segundos)
    b, t1 = processos(raiz), time.monotonic()
    return sum(v - a.get(p, 0) for p, v in b.items()) / TICK / (t1 - t0)


def memoria(nav):
    m = {x["name"]: x["value"] for x in nav.cdp("Performance.getMetrics")["metrics"]}
    wasm = nav.js("return window.__memoria ? window.__memoria.buffer.byteLength : 0")
    return (m.get("JSHeapTotalSize", 0) + wasm) / 2 ** 20, wasm


def ate_pronto(nav, marca=MENU, prazo=60):
    """Seconds from the page's start to its mark."""
    fim = time.monotonic() + prazo
    while time.monotonic() < fim:
        v = nav.js("const m = performance.getEntriesByName(arguments[0]);"
                   "return m.length ? m[0].startTime : null", marca)
        if v:
            return v / 1000
        time.sleep(0.05)
    raise jogador.Falha("no %s within %g s; console: %s" % (marca, prazo, nav.console()[-5:]))


# A school's network: 20 Mbit/s down, 5 up, 40 ms of latency.
REDE = {"offline": False, "latency": 40, "downloadThroughput": 20e6 / 8,
        "uploadThroughput": 5e6 / 8}


def inicios_contra_o_piso(nav, url, vezes):
    """Page start to the menu on screen and to the game's own menu, ours, and
    to the floor's: three lists of seconds, the page and the floor in turn."""
    nossos, jogos, pisos = [], [], []
    for _ in range(vezes):
        nav.abrir("about:blank")
        nav.abrir(url)
        nossos.append(ate_pronto(nav))
        jogos.append(ate_pronto(nav, JOGO))
        nav.abrir("about:blank")
        nav.abrir(url + "piso.html")
        pisos.append(ate_pronto(nav))
    return nossos, jogos, pisos


def pasta_com_piso(pasta, destino):
    """The page's files (linked) and the floor page, which draws the menu's
    pictures from the same data file."""
    shutil.rmtree(destino, ignore_errors=True)
    os.makedirs(destino)
    for n in os.listdir(pasta):
        os.symlink(os.path.join(pasta, n), os.path.join(destino, n))
    pecas = {a["filename"].lstrip("/"): (a["start"], a["end"])
             for a in navegador.arquivos_do_pacote(pasta)}
    tabela = [[a, x, y] + list(pecas[a]) for a, x, y in jogador.LUGARES["menu"]]
    with open(os.path.join(_AQUI, "piso_web.html"), encoding="utf-8") as f:
        html = f.read().replace("@PECAS@", json.dumps(tabela))
    with open(os.path.join(destino, "piso.html"), "w", encoding="utf-8") as f:
        f.write(html)


def main():
    build, web = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    curto = "--curto" in sys.argv[3:]
    inicios, cargas, espera = (3, 1, 3) if curto else (9, 3, 10)
    pasta = os.path.join(web, "pasta")
    obra = os.path.join(web, "bench")
    pasta_com_piso(pasta, os.path.join(obra, "pagina"))
    refs = {n: referencia("imagens/%s" % a) for n, a in (
        ("fundoInicio", "fundoInicio.jpg"), ("fundoCarregando", "fundoCarregando.png"),
        ("dica", "dica.png"))}
    srv, url = servidor(os.path.join(obra, "pagina"))
    nav = navegador.Navegador(os.path.join(obra, "perfil"), janela=(L, A))
    try:
        nav.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": MARCADOR})
        nav.cdp("Performance.enable")

        # A first visit: everything the host sends until the service worker
        # holds the game and the first click has been answered.
        Registro.pedidos.clear()
        nav.abrir(url)
        ate_pronto(nav, JOGO)
        picos = [memoria(nav)[0]]
        nucleos = cpu(nav, espera)
        jogador.xdotool("mousemove", 10, 10, "click", "1")
        nav.d.set_script_timeout(60)
        nav.d.execute_async_script("const f = arguments[arguments.length - 1];"
                                   "navigator.serviceWorker.ready.then(() => f(1));")
        time.sleep(2)
        # Each whole answer counts: a file sent twice is downloaded twice.
        enviados = [p for p, c in Registro.pedidos if c == 200]
        gz = 0
        for p in enviados:
            caminho = os.path.join(obra, "pagina", (p + "index.html" if p.endswith("/") else p)
                                   .lstrip("/"))
            with open(caminho, "rb") as f:
                gz += len(gzip.compress(f.read(), 9))
        vezes = {}
        for p, c in Registro.pedidos:
            if c == 200:
                vezes[p] = vezes.get(p, 0) + 1
        dobrados = sorted(p for p, n in vezes.items() if n > 1)

        # Page start to the menu, against the floor page, interleaved; each
        # fetches from the host, no cache, no service worker.
        nav.cdp("Network.enable")
        nav.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        nav.cdp("Network.setBypassServiceWorker", {"bypass": True})
        nossos, jogos, pisos = inicios_contra_o_piso(nav, url, inicios)
        # The same over a school's network, as Chromium throttles it: the
        # download then takes most of the time, for the floor as for the page.
        nav.cdp("Network.emulateNetworkConditions", REDE)
        nossos_rede, jogos_rede, pisos_rede = inicios_contra_o_piso(nav, url, inicios)
        nav.cdp("Network.emulateNetworkConditions", dict(REDE, latency=0,
                downloadThroughput=-1, uploadThroughput=-1))
        nav.cdp("Network.setBypassServiceWorker", {"bypass": False})
        nav.cdp("Network.setCacheDisabled", {"cacheDisabled": False})

        # The loading animation, the Linux build's and the page's in turn.
        linux, pagina = [], []
        for _ in range(cargas):
            # Nothing like the menu under the Linux game's window.
            nav.abrir("about:blank")
            linux.append(carregar_linux(build, refs))
            nav.abrir("about:blank")
            nav.abrir(url)
            ate_pronto(nav, JOGO)
            time.sleep(0.5)
            pagina.append(carregamento(0, 0, refs, lambda: picos.append(memoria(nav)[0])))
            picos.append(memoria(nav)[0])
    finally:
        nav.encerrar()
        srv.shutdown()

    mb = gz / 1e6
    linha("Web download: a first visit, gzip -9 as a host sends it",
          "%.2f MB (%d answers%s)" % (mb, len(enviados),
                                     "; twice: " + ", ".join(dobrados) if dobrados else ""),
          "—", "—", "≤ %.1f MB (%s)" % (META_MB, "met" if mb <= META_MB else "missed"))
    a, b = statistics.median(pagina), statistics.median(linux)
    linha("Web loading animation: whole duration, page against the Linux build",
          "%.2f s" % a, "%.2f s (Linux build, same screen)" % b, "%.2f" % (a / b),
          meta_de(a / b, 1.3))
    linha("Web CPU: all of Chromium's processes while the menu waits (%d s)" % espera,
          "%.2f cores" % nucleos, "—", "—",
          "≤ 0.25 core (%s)" % ("met" if nucleos <= 0.25 else "missed"))
    a, b = statistics.median(nossos), statistics.median(pisos)
    linha("Web start-up: page start to the whole menu on screen",
          "%.0f ms" % (1000 * a), "%.0f ms (floor page: fetch, compile, draw 4 pictures)"
          % (1000 * b), "%.2f" % (a / b), meta_de(a / b, 1.3))
    a = statistics.median(jogos)
    linha("Web start-up: page start to the game's own menu, answering",
          "%.0f ms" % (1000 * a), "%.0f ms (floor page)" % (1000 * b), "%.2f" % (a / b), "—")
    b = statistics.median(pisos_rede)
    for figura, lista in (("the whole menu on screen", nossos_rede),
                          ("the game's own menu", jogos_rede)):
        a = statistics.median(lista)
        linha("Web start-up over a 20 Mbit/s network (Chromium's throttling): " + figura,
              "%.0f ms" % (1000 * a), "%.0f ms (floor page)" % (1000 * b), "%.2f" % (a / b),
              "—")
    pico = max(picos)
    linha("Web memory: JS heap + wasm memory, peak from the menu to the tip",
          "%.1f MB" % pico, "—", "—", "≤ 128 MB (%s)" % ("met" if pico <= 128 else "missed"))


if __name__ == "__main__":
    main()
