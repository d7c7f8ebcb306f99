"""The tunes as heard on a PulseAudio null sink of the test's own: the menu
tune (440 Hz stand-in) in the menu, on through the rules pages and the loading
animation; the game tune (660 Hz) alone, 1.5 times as loud, from the tip to the
board; the menu tune again after the game; silence after the exit. Real time:
libfaketime makes the audio thread skip. Also times the tip (7 s) and the
sandwich menu (15 s)."""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403

TAXA = 8000          # recording rate, mono s16le
JANELA = TAXA // 20  # 50 ms analysis windows
PULAR = 77           # ctest SKIP_RETURN_CODE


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


MISTO = 10   # windows (0.5 s) of anything else that may stand inside a run
QUEDA = 40   # windows (2 s) of silence that may: audio starved on two busy cores


def trechos(letras):
    """Runs of one kind, [kind, seconds, seconds of dropouts inside]. Short runs
    (the window in which one tune gives way to the other, a dropout under load)
    join the run before them; longer ones stand, so a tune stopped too early, a
    tune missing or two tunes at once show."""
    runs = []
    for c in letras:
        if runs and runs[-1][0] == c:
            runs[-1][1] += 1
        else:
            runs.append([c, 1])
    juntos = []
    for c, n in runs:
        if juntos and juntos[-1][0] == c:
            juntos[-1][1] += n
        elif juntos and juntos[-1][0] != "s" and n <= (QUEDA if c == "s" else MISTO):
            juntos[-1][1] += n
            juntos[-1][2] += n
        else:
            juntos.append([c, n, 0])
    return [[c, n * JANELA / TAXA, q * JANELA / TAXA] for c, n, q in juntos]


def corpo(args):
    if not shutil.which("pulseaudio") or not shutil.which("parec"):
        print("pulseaudio or parec missing: skipped")
        sys.exit(PULAR)
    srv = Servidor()
    try:
        srv.iniciar()
        env = {k: srv.env[k] for k in ("PULSE_SERVER", "PULSE_SINK", "XDG_RUNTIME_DIR", "HOME")}
        with Jogo(args, "som", env=env) as j:
            j.esperar_janela()
            _, t_menu_visto = j.esperar(eh(PONTOS_MENU), 10, "the main menu")
            time.sleep(2)
            j.clicar(*centro(MENU_REGRAS))
            j.esperar(eh(PONTOS_REGRAS1), 5, "rules page 1")
            time.sleep(1)
            j.clicar(*centro(BOTAO_REGRAS))
            j.esperar(eh(PONTOS_REGRAS2), 5, "rules page 2")
            time.sleep(1)
            j.clicar(*centro(BOTAO_REGRAS))
            j.esperar(eh(PONTOS_MENU), 5, "the main menu after the rules")
            time.sleep(1)

            passo("game, in real time")
            j.clicar(*centro(MENU_NOVO))
            j.esperar(eh(tela_cheia("fundoCarregando")[:4]), 5, "the loading screen")
            _, t_dica = j.esperar(eh(tela_cheia("dica")), 40, "the tip picture", pausa=0.1)
            _, t_menu = j.esperar(eh(tela_cheia("menu")), 15, "the sandwich menu picture",
                                 pausa=0.1)
            _, t_tab = j.esperar(eh(PONTOS_TABULEIRO), 25, "the board", pausa=0.1)
            passo("tip %.2f s, sandwich menu %.2f s" % (t_menu - t_dica, t_tab - t_menu))
            # Loose: a busy machine delays the screenshots, not the game's clock.
            exigir(abs(t_menu - t_dica - 7) < 1.5, "tip shown %.2f s, not 7" % (t_menu - t_dica))
            exigir(abs(t_tab - t_menu - 15) < 1.5, "sandwich menu shown %.2f s, not 15"
                   % (t_tab - t_menu))
            time.sleep(1)
            j.clicar(*centro(SAIR_TABULEIRO))
            _, t_menu2 = j.esperar(eh(PONTOS_MENU), 5, "the main menu after the game")
            time.sleep(2)
            t_sair = time.monotonic()
            j.clicar(*centro(MENU_SAIR))
            rc = j.esperar_fim(5)
            exigir(rc == 0, "exit status %d, expected 0" % rc)
            # longer than a dropout may be, so the silence stands as its own run
            time.sleep(QUEDA * JANELA / TAXA + 1.5)

        letras, niveis = classificar(srv.amostras())
        runs = trechos(letras)
        desc = " ".join("%s:%.2f" % (c, d) + ("(%.2f off)" % q if q else "") for c, d, q in runs)
        passo("heard: " + desc)
        while runs and runs[0][0] in "sx":  # before the game started
            runs.pop(0)
        exigir([c for c, _, _ in runs] == ["4", "6", "4", "s"],
               "expected menu tune, game tune, menu tune, silence; heard %s" % desc)
        fora = sum(q for _, _, q in runs[:3])
        exigir(fora <= 0.1 * sum(d for _, d, _ in runs[:3]),
               "the tunes broke off for %.2f s in all" % fora)
        (_, menu1, _), (_, jogo, _), (_, menu2, _), (_, silencio, _) = runs
        # The menu tune plays unbroken through the menu, both rules pages and the loading.
        esperado = t_dica - t_menu_visto
        exigir(esperado - 1.5 < menu1 < esperado + 1.5, "menu tune heard %.2f s before the "
               "game tune, expected about %.2f s" % (menu1, esperado))
        esperado = t_menu2 - t_dica
        exigir(abs(jogo - esperado) < 1.0, "game tune heard %.2f s, expected about %.2f s"
               % (jogo, esperado))
        esperado = t_sair - t_menu2
        exigir(abs(menu2 - esperado) < 1.0, "menu tune after the game heard %.2f s, expected "
               "about %.2f s" % (menu2, esperado))
        exigir(silencio > 1.0, "only %.2f s of silence after the exit" % silencio)
        n4 = sorted(niveis["4"])[len(niveis["4"]) // 2]
        n6 = sorted(niveis["6"])[len(niveis["6"]) // 2]
        exigir(abs(n6 / n4 - 1.5) < 0.15, "game tune %.2f times as loud as the menu tune, "
               "expected 1.5" % (n6 / n4))
    finally:
        srv.encerrar()


if __name__ == "__main__":
    sys.exit(principal(corpo, 140))
