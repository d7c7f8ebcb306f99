"""A missing or unreadable asset at start-up: no game window, one line on
stderr naming each bad file, a message box of the game's own titled Snackit
(closed as a player would), then status 1 (never a signal) and no window left.
The same for a mouse driver that does not start, and for a window that no
display driver opens.
Without the message box's library the game cannot show the box: then the test
checks that none appears, and says so."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403

LIXO = b"this is not a picture, a font or a sound\n" * 20


def apagar(*caminhos):
    def f(d):
        for c in caminhos:
            os.remove(os.path.join(d, c))
    return f


def estragar(caminho, dados=LIXO):
    def f(d):
        with open(os.path.join(d, caminho), "wb") as a:
            a.write(dados)
    return f


def cortar(caminho, tamanho):
    def f(d):
        with open(os.path.join(d, caminho), "r+b") as a:
            a.truncate(tamanho)
    return f


def esvaziar_tudo(d):
    for sub in ("imagens", "sounds", "fontes"):
        shutil.rmtree(os.path.join(d, sub))


# (name, how to break the asset copy, files that must be named)
CASOS = [
    ("missing picture", apagar("imagens/egg.png"), ["imagens/egg.png"]),
    ("missing icon", apagar("imagens/icone.png"), ["imagens/icone.png"]),
    ("empty jpeg", estragar("imagens/regras1.jpg", b""), ["imagens/regras1.jpg"]),
    ("truncated png", cortar("imagens/acertou.png", 60), ["imagens/acertou.png"]),
    ("garbage font", estragar("fontes/arialbd.ttf"), ["fontes/arialbd.ttf"]),
    ("missing menu tune", apagar("sounds/fundo.wav"), ["sounds/fundo.wav"]),
    ("garbage game tune", estragar("sounds/fundo2.wav"), ["sounds/fundo2.wav"]),
    ("two at once", apagar("imagens/botaoSair2.png", "sounds/fundo2.wav"),
     ["imagens/botaoSair2.png", "sounds/fundo2.wav"]),
    ("no asset directories", esvaziar_tudo, ARQUIVOS),
]


def biblioteca_do_aviso(binario):
    """The message box's library the game opens at run time, and whether this
    machine has it (the same dlopen, in a process of its own)."""
    with open(binario, "rb") as f:
        nome = re.search(rb"liballegro_dialog\.so\.[0-9.]*[0-9]", f.read())
    exigir(nome, "%s names no message box library" % binario)
    nome = nome.group().decode()
    r = subprocess.run([sys.executable, "-c", "import ctypes, sys; ctypes.CDLL(sys.argv[1])",
                        nome], capture_output=True, timeout=30)
    return nome, r.returncode == 0


def pid_da_janela(janela):
    r = subprocess.run(["xprop", "-id", str(janela), "-notype", "_NET_WM_PID"],
                       capture_output=True, text=True, timeout=10)
    campos = r.stdout.split("=")
    return int(campos[1]) if len(campos) == 2 and campos[1].strip().isdigit() else None


def fechar_aviso(j, nome):
    """Waits for the game's message box, titled Snackit, and clicks its OK button
    (the bottom strip of the box) as a player would, again while the box stays:
    one that has just appeared may not take a click yet."""
    fim = time.monotonic() + 30
    clicou = False
    while time.monotonic() < fim:
        exigir(not janelas(), "%s: the game window opened" % nome)
        caixas = janelas(so_jogo=False)
        for caixa in caixas:
            pid = ate(lambda: pid_da_janela(caixa), lambda p: p is not None, 5)
            exigir(pid == j.proc.pid, "%s: a window titled Snackit that is not the game's "
                   "(pid %s, game %d)" % (nome, pid, j.proc.pid))
            g = geometria(caixa)
            if not g:
                continue  # closed meanwhile
            x, y, w, h = g
            if not clicou:
                j.foto("aviso-" + nome.replace(" ", "-"))
            j.clicar(x + w // 2, y + h - 12)
            clicou = True
        if clicou and not caixas:
            return
        if not j.vivo():
            exigir(clicou, "%s: ended (status %s) without showing its message box\n%s"
                   % (nome, j.proc.returncode, j.texto_erros()))
            return
        time.sleep(0.5 if clicou else 0.05)
    raise Falha("%s: %s within 30 s" % (nome, "the message box still open" if clicou
                                         else "no message box"))


def sem_aviso(j, nome):
    """Without the box's library: the game ends with no window at all."""
    fim = time.monotonic() + 20
    while j.vivo() and time.monotonic() < fim:
        exigir(not janelas(so_jogo=False), "%s: a window opened" % nome)
        time.sleep(0.05)


def um_caso(args, nome, estrago, esperado, com_aviso, env=None):
    with tempfile.TemporaryDirectory() as d:
        for sub in ("imagens", "sounds", "fontes"):
            shutil.copytree(os.path.join(args.assets, sub), os.path.join(d, sub))
        estrago(d)
        with Jogo(args, "arquivos", assets=d, env=env) as j:
            if com_aviso:
                fechar_aviso(j, nome)
            else:
                sem_aviso(j, nome)
            try:
                rc = j.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                raise Falha("%s: still running%s" % (
                    nome, " after its message box was closed" if com_aviso else ""))
            erros = j.texto_erros()
            exigir(rc == 1, "%s: exit status %d, expected 1%s\n%s"
                   % (nome, rc, " (killed by a signal)" if rc < 0 else "", erros))
            linhas = [l for l in erros.splitlines() if l.startswith("snackit:")]
            exigir(sorted(linhas) == sorted(esperado),
                   "%s: stderr lines %s, expected %s" % (nome, linhas, esperado))
            exigir(j.texto_saida() == "", "%s: wrote to standard output" % nome)
            exigir(not janelas(so_jogo=False), "%s: a window is left on the screen" % nome)


def corpo(args):
    biblioteca, com_aviso = biblioteca_do_aviso(args.jogo)
    passo("%s %s: %s" % (biblioteca, "loads" if com_aviso else "does not load on this machine",
                         "each case must show the message box" if com_aviso
                         else "no case may show a window"))
    casos = [(nome, lambda n=nome, e=estrago, f=esperados: um_caso(
        args, n, e, ["snackit: cannot load %s" % c for c in f], com_aviso))
        for nome, estrago, esperados in CASOS]
    for nome, modulo, linha in [("no mouse driver", "SNACKIT_SEM_MOUSE", "install the mouse driver"),
                                ("no window", "SNACKIT_SEM_JANELA", "open the window")]:
        casos.append((nome, lambda n=nome, m=modulo, l=linha: um_caso(
            args, n, lambda d: None, ["snackit: cannot " + l], com_aviso,
            {"LD_PRELOAD": os.environ[m]})))
    cada_caso(casos)


if __name__ == "__main__":
    sys.exit(principal(corpo, 100))
