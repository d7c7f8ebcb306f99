"""The end-to-end player of tests/e2e taught to play the page: the game is
Chromium showing the page of a server of the test's own, the screens are
compared with ones drawn from the pictures the page itself packs (as
tests/windows/instalador.py reads the installed game), in a real window on
the test's X screen (kiosk, at its origin: screen pixel = design pixel) read
with xwd, or headless read with the DevTools' screenshots."""

import argparse
import os
import signal
import subprocess
import sys
import time

_AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [_AQUI, os.path.join(_AQUI, "..", "e2e"), os.path.join(_AQUI, "..", "windows")]
import jogador  # noqa: E402
import navegador  # noqa: E402
import vinho  # noqa: E402
from jogador import Falha, Imagem, exigir, passo  # noqa: E402,F401
from instalador import como, escrita, ler_tabuleiro, parecida, referencia  # noqa: E402,F401

L, A = jogador.LAYOUT["LARGURA"], jogador.LAYOUT["ALTURA"]
# The screens drawn whole from their pictures, by the names of tests/telas/medidas.h.
TELAS = {"menu": jogador.LUGARES["menu"],
         "regras1": jogador.LUGARES["regras"][:2], "regras2": jogador.LUGARES["regras"][2:],
         "carregando": jogador.LUGARES["fundoCarregando"],
         "dica": jogador.LUGARES["dica"], "cardapio": jogador.LUGARES["cardapio"],
         "tabuleiro": jogador.LUGARES["tabuleiro"]}
# The page's own end, once the game is over.
FIM = "return !document.getElementById('fim').hidden && " \
      "getComputedStyle(document.getElementById('fim')).display !== 'none'"


def argumentos(*extras):
    """What snackit_web gives every script, and a clean folder for this test."""
    p = argparse.ArgumentParser()
    for a in ("--pagina", "--perfis", "--fotos", "--fonte"):
        p.add_argument(a, required=True)
    for a in extras:
        p.add_argument(a)
    args = p.parse_args()
    args.obra = os.path.join(os.path.dirname(os.path.abspath(args.pagina)), "obra")
    return args


def preparar(args, nome):
    """The page's pictures unpacked, and the screens drawn from them."""
    pasta = os.path.join(args.obra, nome)
    dados = navegador.desempacotar(args.pagina, os.path.join(pasta, "dados"))
    fotos = os.path.join(args.fotos, nome)
    os.makedirs(fotos, exist_ok=True)
    refs = {n: referencia(dados, lugares, os.path.join(fotos, "ref-%s.png" % n))
            for n, lugares in TELAS.items()}
    return dados, refs


def resposta(dados, nome, tabuleiro, fotos):
    """The answer picture (acertou, errou) over the board as it was read."""
    base = os.path.join(fotos, "ref-tabuleiro-lido.png")
    tabuleiro.salvar_png(base)
    return referencia(dados, jogador.LUGARES[nome], os.path.join(fotos, "ref-%s.png" % nome),
                      base)


class JogoNaPagina(jogador.Jogo):
    """jogador.Jogo whose game is the page in Chromium: what the player's
    readers, waits and clicks need, and the page's console as its errors."""

    def __init__(self, args, nome, dados, toque=False, extras=(), env=None, pasta=None,
                 roteiro=None):
        """toque: a headless page on a touch screen, pressed by taps. roteiro:
        a script run in the page before its own."""
        args.jogo, args.assets = navegador.CHROMIUM, dados
        super().__init__(args, nome)
        self.headless = toque
        self.servidor = navegador.Servidor(pasta or args.pagina)
        self.nav = navegador.Navegador(os.path.join(args.perfis, nome), headless=toque,
                                       extras=extras, env=env)
        self.proc = self.nav.d.service.process
        if toque:
            # A tablet's screen of the design's size (a headless window's
            # viewport is shorter than the window).
            self.nav.cdp("Emulation.setDeviceMetricsOverride",
                         {"width": L, "height": A, "deviceScaleFactor": 1, "mobile": True})
            self.nav.cdp("Emulation.setTouchEmulationEnabled",
                         {"enabled": True, "maxTouchPoints": 5})
        if roteiro:
            self.nav.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": roteiro})
        self.t_aberta = None

    def iniciar(self):
        self.t_aberta = time.monotonic()
        self.nav.abrir(self.servidor.url)
        return self

    def vivo(self):
        return self.proc.poll() is None

    def capturar(self):
        if self.headless:
            ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"],
                                 input=self.nav.foto_png(), capture_output=True, check=True,
                                 timeout=30).stdout
            return jogador.ler_ppm(ppm)
        tela = super().capturar()
        # The kiosk window is a pixel short of the screen: the page's part alone.
        rgb = b"".join(tela.rgb[3 * y * tela.largura:3 * (y * tela.largura + L)]
                       for y in range(A))
        return Imagem(L, A, bytearray(rgb))

    def foto(self, rotulo=None):
        """jogador.Jogo.foto, noting when the shot was taken (halfway through
        it) and how long it took: the DevTools' screenshots of a busy machine
        take up to a second."""
        ini = time.monotonic()
        img = super().foto(rotulo)
        self.quando, self.demora = (ini + time.monotonic()) / 2, time.monotonic() - ini
        return img

    def clicar(self, x, y, botao=1):
        if self.headless:
            raise Falha("no X pointer in a headless page: tap instead")
        super().clicar(x, y, botao)

    def texto_erros(self):
        return "the page's console:\n" + "\n".join(self.nav.console()[-30:])

    def encerrar(self):
        self.nav.encerrar()
        self.servidor.parar()

    # ---------------------------------------------------------- the page

    def js(self, script):
        return self.nav.js(script)

    def esperar_js(self, script, prazo, oque):
        fim = time.monotonic() + prazo
        while not self.js(script):
            if time.monotonic() > fim:
                self.foto("prazo")
                raise Falha("%s not seen within %g s; %s" % (oque, prazo, self.texto_erros()))
            time.sleep(0.05)

    def ver(self, ref, oque, prazo=20, caixa=(0, 0, L, A)):
        """Waits for the screen to look as ref does; (screenshot, its time)."""
        return self.esperar(como(ref, caixa), prazo, oque)

    def ver_menu(self, ref, prazo=30):
        """The menu, the page's first screen; says how long the page took to it."""
        img, t = self.ver(ref, "the menu", prazo)
        passo("the page to the menu: %.2f s" % (t - self.t_aberta))
        return img

    def apertar(self, ponto):
        """What the player does at a design point: a click, or a tap."""
        if self.headless:
            self.nav.tocar(*ponto)
        else:
            self.clicar(*ponto)

    def pausa(self, ref, oque, segundos, durante=(), visto=None):
        """The screen like ref for its pause, the points of durante pressed
        while it shows; returns the first screenshot after it, when the pause
        began (visto, when that was seen already) and when it ended. Never cut short; the screen after it may take its time to
        be drawn (the board loads its eight pictures) and the screenshots
        theirs."""
        if visto is None:
            self.ver(ref, oque)
            visto = self.quando
        t0, demora = visto, self.demora
        for p in durante:
            self.apertar(p)
        self.foto(oque.replace(" ", "-"))
        img, _ = self.esperar(lambda i: parecida(i, ref) < 0.9, segundos + 10,
                              "the end of " + oque)
        t1, demora = self.quando, max(demora, self.demora)
        passo("%s shown %.2f s" % (oque, t1 - t0))
        exigir(segundos - 0.3 - demora < t1 - t0 < segundos + 1.5 + demora,
               "%s shown %.2f s, expected %g s (screenshots taking %.2f s)"
               % (oque, t1 - t0, segundos, demora))
        return img, t0, t1


BOLA_Y = jogador.LAYOUT["BOLA_Y"] + 14   # the middle row of the 28 px ball
BOLA_X1, BOLA_X2 = jogador.LAYOUT["BOLA_PRIMEIRO_X"], jogador.LAYOUT["BOLA_ULTIMO_X"]
# The loading's 451 steps sleep 6.5 s in all; presenting each on a software
# renderer is what makes it long, and a busy machine longer still.
CARREGANDO_MAX = 90
# Presses made while no screen listens: the first sandwich and the board's exit.
PERDIDOS = [jogador.centro(jogador.AREAS_LANCHE[0]), jogador.centro(jogador.SAIR_TABULEIRO)]


def rastro(img, ref):
    """(first x, last x) of what is drawn over the loading background along
    the ball's middle row, or None; a gap in it fails."""
    xs = [x for x in range(BOLA_X1 - 20, BOLA_X2 + 48)
          if not jogador.perto(img.px(x, BOLA_Y), ref.px(x, BOLA_Y), 40)]
    if not xs:
        return None
    buracos = [(a, b) for a, b in zip(xs, xs[1:]) if b - a > 3]
    exigir(not buracos, "the ball's trail is broken at x %s" % buracos[:3])
    return xs[0], xs[-1]


def ate_o_tabuleiro(j, refs):
    """From Novo jogo to the board: the loading screen and its ball trail
    growing from x 150 to 600, the tip and the sandwich menu each for its pause
    with presses on them lost, then the board read: (board, the sandwich asked,
    the score, the loading's length, when the tip began)."""
    j.apertar(jogador.centro(jogador.MENU_NOVO))
    _, t_carr = j.ver(refs["carregando"], "the loading screen", 10, caixa=(0, 0, L, 250))
    fins = []
    while True:
        img = j.foto()
        visto = j.quando
        if como(refs["dica"])(img):
            break
        if time.monotonic() - t_carr > CARREGANDO_MAX:
            j.guardar_ultima("carregando-prazo")
            raise Falha("the loading lasts over %d s (trail ends read: %s)"
                        % (CARREGANDO_MAX, fins[-5:]))
        r = rastro(img, refs["carregando"]) if como(refs["carregando"], (0, 0, L, 250))(img) \
            else None
        if r:
            exigir(abs(r[0] - BOLA_X1) <= 2, "the trail starts at x %d, not %d" % (r[0], BOLA_X1))
            fins.append(r[1])
            if len(fins) == 3:
                j.foto("carregando")
        time.sleep(0.1)
    passo("loading %.2f s, trail ends read: %s" % (visto - t_carr, fins[::max(1, len(fins) // 8)]))
    exigir(len(set(fins)) >= 3 and fins == sorted(fins),
           "the ball's trail did not grow step by step: %s" % fins)
    exigir(fins[-1] >= BOLA_X2 + 20, "the trail ended at x %d, short of the ball at %d"
           % (fins[-1], BOLA_X2))
    depois, t_dica, t1 = j.pausa(refs["dica"], "the tip", jogador.LAYOUT["PAUSA_DICA"],
                                 durante=PERDIDOS, visto=visto)
    j.pausa(refs["cardapio"], "the sandwich menu", jogador.LAYOUT["PAUSA_CARDAPIO"],
            durante=PERDIDOS, visto=t1 if como(refs["cardapio"])(depois) else None)
    img, pedido, placar = ler_tabuleiro(j, refs, "the board and its ticket")
    # The presses made in the pauses are lost: the board stays, its ticket too.
    time.sleep(1.5)
    depois = j.foto()
    exigir(como(refs["tabuleiro"], (456, 0, L, A))(depois)
           and j.ler_linhas_ticket(escrita(depois, refs["tabuleiro"]))
           == j.ler_linhas_ticket(escrita(img, refs["tabuleiro"])),
           "the board changed with nobody pressing: a press made in a pause acted late")
    return img, pedido, placar, visto - t_carr, t_dica


def acertar(j, dados, refs, tabuleiro, pedido):
    """The sandwich the board's ticket asks for pressed: the right answer's
    picture over that board for its pause, then the board counting it. The
    board after it, the sandwich it asks for."""
    passo("the ticket asks for sandwich %d" % pedido)
    ref = resposta(dados, "acertou", tabuleiro, j.fotos)
    j.apertar(jogador.centro(jogador.AREAS_LANCHE[pedido]))
    j.pausa(ref, "the right answer's picture", jogador.LAYOUT["PAUSA_ACERTO"])
    img, pedido, placar = ler_tabuleiro(j, refs, "the board after a right answer")
    exigir(placar == (1, 5), "the board after a right answer shows %s, not 1 and 5" % (placar,))
    j.foto("tabuleiro-depois-do-acerto")
    return img, pedido


def regras_antes_de(args, nome, dados, refs, arquivo, atraso, oque, toque=True, depois=None):
    """With the page's file arquivo (oque: what it is) held back atraso s by
    the test's server: the menu on screen before it has gone, and a press on
    "Regras" made then not lost, the rules opening once it has come; then
    depois(j), with the game still open, and no script error on the page."""
    j = JogoNaPagina(args, nome, dados, toque=toque)
    j.servidor.parar()
    j.servidor = lento = navegador.ServidorLento(args.pagina, arquivo, atraso)
    try:
        j.iniciar()
        j.ver_menu(refs["menu"], prazo=30)
        exigir(not lento.respondido.is_set(),
               "the menu came only after %s (held back %g s)" % (oque, atraso))
        j.apertar(jogador.centro(jogador.MENU_REGRAS))
        t_toque = time.monotonic()
        passo("Regras pressed while %s is on its way" % oque)
        _, t = j.ver(refs["regras1"], "the rules, opened by the press made before %s came" % oque,
                     atraso + 20)
        exigir(lento.respondido.is_set(), "the rules opened, but %s never went" % oque)
        passo("the rules %.2f s after the press" % (t - t_toque))
        if depois:
            depois(j)
        erros = [c for c in j.nav.console() if c.startswith("error: ")]
        exigir(not erros, "the page's scripts failed: %s" % erros)
    finally:
        j.encerrar()


def principal(corpo, args, limite):
    """Runs corpo(args) as the Wine tests report, bounded in time."""
    def estouro(*_):
        raise Falha("test exceeded its own limit of %d s" % limite)

    signal.signal(signal.SIGALRM, estouro)
    signal.signal(signal.SIGTERM, estouro)  # ctest's timeout: still clean up
    signal.alarm(limite)
    try:
        return vinho.relatar(corpo, args)
    finally:
        signal.alarm(0)
