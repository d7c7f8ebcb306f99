"""A PulseAudio server of the test's own, with one null sink recorded from its
monitor, and what was heard, told apart in 50 ms windows."""

import math
import os
import shutil
import struct
import subprocess
import tempfile
import time

from jogador import Falha, morrer_com_o_pai

TAXA = 8000          # recording rate, mono s16le
JANELA = TAXA // 20  # 50 ms analysis windows


def amplitude(x, freq):
    """Goertzel: amplitude of freq in the samples x."""
    k = 2 * math.cos(2 * math.pi * freq / TAXA)
    a = b = 0.0
    for v in x:
        a, b = v + k * a - b, a
    return math.sqrt(max(a * a + b * b - k * a * b, 0.0)) * 2 / len(x)


class Servidor:
    """A private PulseAudio with one null sink, and a recorder on its monitor."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="snackit-pulse-")
        run = os.path.join(self.dir, "run")
        os.makedirs(run, mode=0o700)
        os.makedirs(os.path.join(self.dir, "home"))
        self.sock = os.path.join(run, "sock")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=run, HOME=os.path.join(self.dir, "home"),
                        PULSE_RUNTIME_PATH=os.path.join(run, "pulse"),
                        PULSE_STATE_PATH=os.path.join(self.dir, "state"),
                        PULSE_SERVER="unix:" + self.sock, PULSE_SINK="nulo")
        self.env.pop("PULSE_COOKIE", None)
        self.pa = self.rec = None
        self.arquivo = os.path.join(self.dir, "gravacao.raw")

    def iniciar(self):
        self.log = open(os.path.join(self.dir, "pulse.log"), "wb")
        self.pa = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
             "--use-pid-file=no", "--load=module-null-sink sink_name=nulo",
             "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % self.sock],
            env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
            preexec_fn=morrer_com_o_pai)
        fim = time.monotonic() + 10
        while subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                             timeout=10).returncode != 0:
            if self.pa.poll() is not None or time.monotonic() > fim:
                raise Falha("PulseAudio did not start:\n" + self.texto_log())
            time.sleep(0.1)
        self.saida = open(self.arquivo, "wb")
        self.rec = subprocess.Popen(
            ["parec", "-d", "nulo.monitor", "--raw", "--format=s16le", "--rate=%d" % TAXA,
             "--channels=1", "--latency-msec=20"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=self.saida, stderr=self.log,
            preexec_fn=morrer_com_o_pai)
        # Sound played before the recording stream is up is lost: wait for it.
        fim = time.monotonic() + 10
        while os.path.getsize(self.arquivo) < TAXA // 5:
            if self.rec.poll() is not None or time.monotonic() > fim:
                raise Falha("parec records nothing:\n" + self.texto_log())
            time.sleep(0.05)

    def texto_log(self):
        self.log.flush()
        with open(os.path.join(self.dir, "pulse.log"), "rb") as f:
            return f.read().decode(errors="replace")[-2000:]

    def amostras(self):
        with open(self.arquivo, "rb") as f:
            d = f.read()
        n = len(d) // 2
        return struct.unpack("<%dh" % n, d[:2 * n])

    def encerrar(self):
        for p in (self.rec, self.pa):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def classificar(amostras):
    """One letter per 50 ms window: '4' menu tune alone, '6' game tune alone,
    's' silence, 'x' anything else (both, a dropout, a switch inside the window)."""
    letras, niveis = [], {"4": [], "6": []}
    for i in range(0, len(amostras) - JANELA + 1, JANELA):
        x = amostras[i:i + JANELA]
        a, b = amplitude(x, 440), amplitude(x, 660)
        rms = math.sqrt(sum(v * v for v in x) / JANELA)
        if rms < 30:
            letras.append("s")
        elif a > 500 and b < 0.05 * a:
            letras.append("4")
            niveis["4"].append(a)
        elif b > 500 and a < 0.05 * b:
            letras.append("6")
            niveis["6"].append(b)
        else:
            letras.append("x")
    return "".join(letras), niveis
