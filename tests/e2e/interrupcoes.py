"""What ends the game from outside. The X server going away (as on a logout,
or a remote display dropping) under the menu, the loading animation and the
board: status 1 within seconds, one line on stderr, never a signal, a hang or a
core. The sound server dying under the menu tune: the game plays on, silent, to
its board and back, and exits through its menu. SIGTERM, in the menu's loop and
in a pause: the game ends at once."""

import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403
from pulso import Servidor, classificar  # noqa: E402

LINHA = "snackit: lost the connection to the display"
PRAZO = 5  # seconds to end once the display is gone: Xlib notices at its next read


class JogoComCore(Jogo):
    """The game in a working directory of its own, allowed to dump a core there."""

    def iniciar(self):
        self.pasta = tempfile.TemporaryDirectory()
        for sub in ("imagens", "sounds", "fontes"):
            os.symlink(os.path.join(self.dir, sub), os.path.join(self.pasta.name, sub))
        self.dir = self.pasta.name
        self.saida = tempfile.TemporaryFile()
        self.erros = tempfile.TemporaryFile()

        def antes():
            morrer_com_o_pai()
            resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2)

        self.proc = subprocess.Popen([self.binario], cwd=self.dir, env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=self.saida,
                                     stderr=self.erros, preexec_fn=antes)
        return self

    def cores(self):
        return [n for n in os.listdir(self.dir) if n.startswith("core")]

    def encerrar(self):
        Jogo.encerrar(self)
        self.pasta.cleanup()


def no_menu(j):
    j.esperar(eh(PONTOS_MENU), 15, "the main menu")


def no_carregando(j):
    no_menu(j)
    j.clicar(*centro(MENU_NOVO))
    bola = (LAYOUT["BOLA_PRIMEIRO_X"], LAYOUT["BOLA_Y"])
    j.esperar(lambda i: perto(i.px(3, 3), COR["fundoCarregando"])
              and perto(i.px(*bola), COR["loading_ball"]), 5, "the loading animation")


def no_tabuleiro(j):
    no_menu(j)
    j.clicar(*centro(MENU_NOVO))
    j.esperar(eh(PONTOS_TABULEIRO), 20, "the board")


# (where, how to get there, sped up, how the server goes)
SEM_TELA = [
    ("menu", no_menu, None, signal.SIGTERM),
    ("loading", no_carregando, None, signal.SIGKILL),
    ("board", no_tabuleiro, 10, signal.SIGKILL),
]


def sem_tela(args, onde, chegar, acelerar, sinal):
    # an X server of this test's own, that the case takes away
    with Xvfb() as tela, JogoComCore(args, "sem-tela", acelerar=acelerar) as j:
        j.esperar_janela()
        chegar(j)
        exigir(j.vivo(), "ended before its display was taken away")
        t0 = time.monotonic()
        tela.matar(sinal)
        try:
            rc = j.proc.wait(timeout=PRAZO)
        except subprocess.TimeoutExpired:
            raise Falha("%s: still running %d s after the display went away" % (onde, PRAZO))
        passo("%s: status %d after %.2f s" % (onde, rc, time.monotonic() - t0))
        erros = j.texto_erros()
        exigir(rc == 1, "%s: status %d, expected 1%s\n%s" % (
            onde, rc, " (killed by signal %d)" % -rc if rc < 0 else "", erros))
        linhas = [l for l in erros.splitlines() if l.startswith("snackit:")]
        exigir(linhas == [LINHA], "%s: stderr lines %s, expected [%r]" % (onde, linhas, LINHA))
        exigir(not j.cores(), "%s: left a core (%s)" % (onde, ", ".join(j.cores())))


def sem_som(args):
    """The sound server killed while the menu tune is heard."""
    srv = Servidor()
    try:
        srv.iniciar()
        env = {k: srv.env[k] for k in ("PULSE_SERVER", "PULSE_SINK", "XDG_RUNTIME_DIR", "HOME")}
        with Jogo(args, "sem-som", env=env, acelerar=10) as j:
            j.esperar_janela()
            no_menu(j)
            fim = time.monotonic() + 10
            while "4444" not in classificar(srv.amostras())[0]:
                exigir(time.monotonic() < fim, "the menu tune was not heard within 10 s")
                time.sleep(0.2)
            srv.pa.kill()
            srv.pa.wait(timeout=10)
            passo("sound server killed under the menu tune")
            j.clicar(*centro(MENU_NOVO))
            j.esperar(eh(PONTOS_TABULEIRO), 20, "the board, after the sound server died")
            # The board listens once its ticket is written: until then a click is lost.
            fim = time.monotonic() + 10
            while True:
                j.clicar(*centro(SAIR_TABULEIRO))
                try:
                    j.esperar(eh(PONTOS_MENU), 1, "the main menu after the board")
                    break
                except Falha:
                    if not j.vivo() or time.monotonic() > fim:
                        raise
            j.clicar(*centro(MENU_SAIR))
            rc = j.esperar_fim(5)
            exigir(rc == 0, "exit status %d after playing without the sound server, "
                   "expected 0\n%s" % (rc, j.texto_erros()))
    finally:
        srv.encerrar()


def no_pause(j):
    no_menu(j)
    j.clicar(*centro(MENU_NOVO))
    j.esperar(eh(tela_cheia("dica")), 20, "the tip picture")


# (where, how to get there)
TERMINAR = [("menu", no_menu), ("tip's pause", no_pause)]


def terminar(args, onde, chegar):
    with Jogo(args, "sigterm") as j:
        j.esperar_janela()
        chegar(j)
        j.proc.terminate()
        t0 = time.monotonic()
        try:
            rc = j.proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            raise Falha("%s: still running 3 s after SIGTERM" % onde)
        passo("%s: ended by SIGTERM after %.2f s" % (onde, time.monotonic() - t0))
        exigir(rc == -signal.SIGTERM, "%s: status %d after SIGTERM" % (onde, rc))


def corpo(args):
    casos = ([("display lost under the " + c[0], sem_tela, c) for c in SEM_TELA]
             + [("sound server lost under the menu tune", sem_som, ())]
             + [("SIGTERM in the " + c[0], terminar, c) for c in TERMINAR])
    cada_caso([(nome, lambda c=caso, d=dados: c(args, *d)) for nome, caso, dados in casos])


if __name__ == "__main__":
    sys.exit(principal(corpo, 150))
