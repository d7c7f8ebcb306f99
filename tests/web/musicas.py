"""Which of the game's two real tunes a recording holds: the loudness contour
of each second (20 ms steps) matched against each tune file's own, at every
offset of its loop. The page's resampling and gains leave the contour's shape
alone; the two tunes' rhythms differ (76 and 116 beats a minute), so the right
tune matches near 1 and the other far below."""

import math
import operator
import os
import struct
import subprocess
import wave

from pulso import TAXA, Servidor

PASSO = TAXA // 50        # one contour step, 20 ms
JANELA = 2 * TAXA         # each verdict looks at 2 s
SILENCIO = 30             # rms below it: nothing heard
CASA, MARGEM = 0.8, 0.2   # the tune's match at least, and above the other's


def ler_wav(arquivo):
    """The file as mono samples at TAXA."""
    d = subprocess.run(["sox", arquivo, "-t", "raw", "-r", str(TAXA), "-e", "signed", "-b", "16",
                        "-c", "1", "-"], capture_output=True, check=True, timeout=60).stdout
    return struct.unpack("<%dh" % (len(d) // 2), d[:len(d) // 2 * 2])


def contorno(amostras):
    return [math.sqrt(sum(v * v for v in amostras[i:i + PASSO]) / PASSO)
            for i in range(0, len(amostras) - PASSO + 1, PASSO)]


def rms(amostras):
    return math.sqrt(sum(v * v for v in amostras) / max(len(amostras), 1))


class Musica:
    """A tune's contour, looped."""

    def __init__(self, arquivo):
        self.nome = os.path.basename(arquivo)
        c = contorno(ler_wav(arquivo))
        self.n = len(c)
        self.c = c + c[:JANELA // PASSO]
        self.q = [v * v for v in self.c]

    def casa(self, trecho, conta):
        """The best normalised correlation of a contour with the tune's, over
        every offset of the loop, counting only the steps where conta is 1."""
        n, k = len(trecho), sum(conta)
        m = sum(v * c for v, c in zip(trecho, conta)) / k
        t = [(v - m) * c for v, c in zip(trecho, conta)]
        nt = math.sqrt(sum(v * v for v in t)) or 1.0
        melhor = -1.0
        for i in range(self.n):
            parte = self.c[i:i + n]
            soma = sum(map(operator.mul, conta, parte))
            var = sum(map(operator.mul, conta, self.q[i:i + n])) - soma * soma / k
            if var > 1e-9:
                melhor = max(melhor, sum(map(operator.mul, t, parte)) / (nt * math.sqrt(var)))
        return melhor


class Ouvido:
    """The menu tune (sounds/fundo.wav) and the game tune (fundo2.wav)."""

    def __init__(self, fonte):
        self.arquivos = {"m": os.path.join(fonte, "sounds", "fundo.wav"),
                         "j": os.path.join(fonte, "sounds", "fundo2.wav")}
        self.menu, self.jogo = Musica(self.arquivos["m"]), Musica(self.arquivos["j"])

    def letra(self, amostras):
        """'s' silence, 'm' the menu tune, 'j' the game tune, 'x' neither
        plainly (a switch inside the window, both, noise)."""
        if rms(amostras) < SILENCIO:
            return "s"
        t = contorno(amostras)
        # A starved audio output drops a few steps and goes on late: those
        # steps and their neighbours do not count.
        ouvido = [v >= SILENCIO for v in t]
        conta = [1 if all(ouvido[max(0, i - 1):i + 2]) else 0 for i in range(len(t))]
        if sum(conta) < 0.6 * len(t):
            return "x"
        m, j = self.menu.casa(t, conta), self.jogo.casa(t, conta)
        if m > CASA and m - j > MARGEM:
            return "m"
        if j > CASA and j - m > MARGEM:
            return "j"
        return "x"

    def ouvir(self, amostras, ini=0.0, fim=None):
        """One letter a second from ini to fim (seconds into the recording),
        each judging the JANELA that starts there."""
        fim = len(amostras) / TAXA if fim is None else fim
        letras = []
        t = ini
        while t + JANELA / TAXA <= min(fim, len(amostras) / TAXA) + 1e-9:
            i = int(t * TAXA)
            letras.append(self.letra(amostras[i:i + JANELA]))
            t += 1.0
        return "".join(letras)

    def conferir(self, amostras, trechos):
        """Each (from, to, letter, what) stretch heard as that tune or silence:
        none of its seconds plainly anything else (the other tune, silence
        where a tune should be), a quarter of them at least plainly it (a busy
        machine starves the page's audio, and a second with a dropout in it is
        judged by less), and a tune broken off for at most a quarter of the
        stretch. A list of what failed."""
        erros = []
        for ini, fim, esperado, oque in trechos:
            letras = self.ouvir(amostras, ini, fim)
            partes = [amostras[i:i + TAXA // 20] for i in range(int(ini * TAXA),
                                                                int(fim * TAXA), TAXA // 20)]
            queda = sum(rms(p) < SILENCIO for p in partes) / max(len(partes), 1)
            print("-- %s, %.1f to %.1f s: %s (%.0f%% of it silent)"
                  % (oque, ini, fim, letras, 100 * queda), flush=True)
            if not letras or set(letras) - {esperado, "x"} \
                    or letras.count(esperado) < 0.25 * len(letras):
                erros.append("%s: heard %r, expected %r" % (oque, letras, esperado))
            elif esperado != "s" and queda > 0.25:
                erros.append("%s: the tune broke off for %.0f%% of it" % (oque, 100 * queda))
        return erros

    def controle(self):
        """The verdicts on the files themselves, where each must be plain: a
        classifier that cannot tell the tunes apart makes no proof."""
        return {k: self.ouvir(ler_wav(a)) for k, a in self.arquivos.items()}


def guardar(amostras, caminho):
    """The recording as a WAV file, kept beside the screenshots for a look."""
    with wave.open(caminho, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAXA)
        w.writeframes(struct.pack("<%dh" % len(amostras), *amostras))


class Gravacao:
    """A PulseAudio null sink of the test's own, recorded from the start:
    env() for Chromium, agora() the seconds recorded so far; at the end the
    recording is kept as gravacao.wav in pasta."""

    def __init__(self, pasta):
        self.pasta = pasta
        self.srv = Servidor()

    def __enter__(self):
        try:
            self.srv.iniciar()
        except BaseException:
            self.srv.encerrar()
            raise
        return self

    def __exit__(self, *exc):
        try:
            guardar(self.amostras(), os.path.join(self.pasta, "gravacao.wav"))
        finally:
            self.srv.encerrar()
        return False

    def env(self):
        return {k: self.srv.env[k] for k in ("PULSE_SERVER", "PULSE_SINK", "XDG_RUNTIME_DIR")}

    def agora(self):
        return os.path.getsize(self.srv.arquivo) / 2 / TAXA

    def amostras(self):
        return self.srv.amostras()
