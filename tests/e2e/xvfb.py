#!/usr/bin/env python3
"""A private Xvfb, stopped afterwards: the one way the tests get a display.

As a module: `with Xvfb(screen, options):` sets DISPLAY for the block (the
end-to-end tests that need a server of another size, dpi, or one to take away).
As a program, what tests/com_xvfb.sh runs: xvfb.py COMMAND... runs COMMAND
with DISPLAY set to one, SNACKIT_XVFB_TELA its screen (800x600x24), and a
private XDG_STATE_HOME; stopped, it stops COMMAND and the server; it returns
COMMAND's exit status."""

import ctypes
import os
import select
import signal
import subprocess
import sys
import tempfile
import time


class Falha(Exception):
    pass


def morrer_com_o_pai():
    """For Popen's preexec_fn: the child gets SIGTERM when this test process dies,
    however it dies, so no game, X or audio server outlives it."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def parar(proc, prazo=5):
    """Asks a child to end, and kills it if it is still there after prazo seconds."""
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=prazo)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Xvfb:
    def __init__(self, tela="800x600x24", opcoes=(), prazo=10):
        self.comando = ["Xvfb", "-screen", "0", tela] + list(opcoes) + ["-nolisten", "tcp",
                                                                       "-noreset"]
        self.prazo = prazo
        self.proc = None

    def __enter__(self):
        # It writes its display number on this pipe once it takes clients.
        ler, escrever = os.pipe()
        try:
            self.proc = subprocess.Popen(
                self.comando[:1] + ["-displayfd", str(escrever)] + self.comando[1:],
                pass_fds=(escrever,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, preexec_fn=morrer_com_o_pai)
            os.close(escrever)
            escrever = None
            numero = self.numero(ler)
        except BaseException:
            parar(self.proc)
            raise
        finally:
            os.close(ler)
            if escrever is not None:
                os.close(escrever)
        self.antes = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = ":" + numero
        return self

    def numero(self, ler):
        lido, fim = b"", time.monotonic() + self.prazo
        while not lido.endswith(b"\n"):
            resta = fim - time.monotonic()
            parte = os.read(ler, 32) if resta > 0 and select.select([ler], [], [], resta)[0] else b""
            if not parte:  # out of time, or it ended
                raise Falha("Xvfb did not start")
            lido += parte
        return lido.decode().strip()

    def matar(self, sinal):
        """Takes the display away, as a logout or a dropped remote display does."""
        self.proc.send_signal(sinal)
        self.proc.wait(timeout=10)

    def __exit__(self, *exc):
        if self.antes is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.antes
        parar(self.proc)
        return False


def principal(comando):
    def sair(*_):
        raise SystemExit(143)

    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, sair)
    with tempfile.TemporaryDirectory() as tmp:
        try:
            with Xvfb(os.environ.get("SNACKIT_XVFB_TELA", "800x600x24")):
                # The game keeps the window's size there: a place of this run's
                # own, never the tester's home.
                os.environ["XDG_STATE_HOME"] = os.path.join(tmp, "estado")
                filho = subprocess.Popen(comando)
                try:
                    status = filho.wait()
                finally:
                    parar(filho)  # before its display goes
                return 128 - status if status < 0 else status
        except Falha as e:
            print("com_xvfb: %s" % e, file=sys.stderr)
            return 2

if __name__ == "__main__":
    sys.exit(principal(sys.argv[1:]))
