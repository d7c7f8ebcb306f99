"""The tunes as heard on a PulseAudio null sink of the test's own: the menu
tune (440 Hz stand-in) in the menu, on through the rules pages and the loading
animation; the game tune (660 Hz) alone, 1.5 times as loud, from the tip to the
board; the menu tune again after the game; silence after the exit. Real time:
libfaketime makes the audio thread skip. Also times the tip (7 s) and the
sandwich menu (15 s)."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jogador import *  # noqa: E402,F401,F403
from pulso import JANELA, TAXA, Servidor, classificar  # noqa: E402

PULAR = 77  # ctest SKIP_RETURN_CODE
MISTO = 10   # windows (0.5 s) of anything else that may stand inside a run
QUEDA = 40   # windows (2 s) of silence that may: audio starved on two busy cores


def trechos(letras):
    """Runs of one kind, [kind, seconds, seconds of dropouts inside, seconds since
    its kind was last heard]. Short runs (the window in which one tune gives way
    to the other, a dropout under load) join the run before them; longer ones
    stand, so a tune stopped too early, a tune missing or two tunes at once show.
    The last figure is how far the end of a run may really stand before the
    next one's start: a tune starved just after the switch sounds late."""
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
            juntos[-1][3] = 0
        elif juntos and juntos[-1][0] != "s" and n <= (QUEDA if c == "s" else MISTO):
            juntos[-1][1] += n
            juntos[-1][2] += n
            juntos[-1][3] += n
        else:
            juntos.append([c, n, 0, 0])
    return [[c] + [v * JANELA / TAXA for v in r] for c, *r in juntos]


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
        desc = " ".join("%s:%.2f" % (c, d) + ("(%.2f off)" % q if q else "")
                        for c, d, q, _ in runs)
        passo("heard: " + desc)
        while runs and runs[0][0] in "sx":  # before the game started
            runs.pop(0)
        exigir([r[0] for r in runs] == ["4", "6", "4", "s"],
               "expected menu tune, game tune, menu tune, silence; heard %s" % desc)
        # A busy machine starves the audio now and then; a tune the game stops
        # shows as a silence longer than any dropout, or as the wrong order.
        fora = sum(r[2] for r in runs[:3])
        exigir(fora <= 0.25 * sum(r[1] for r in runs[:3]),
               "the tunes broke off for %.2f s in all" % fora)
        (_, menu1, _, h1), (_, jogo, _, h2), (_, menu2, _, h3), (_, silencio, _, _) = runs
        # The menu tune plays unbroken through the menu, both rules pages and the loading.
        esperado = t_dica - t_menu_visto
        exigir(abs(menu1 - esperado) < 1.5 + h1, "menu tune heard %.2f s before the game "
               "tune, expected about %.2f s" % (menu1, esperado))
        esperado = t_menu2 - t_dica
        exigir(abs(jogo - esperado) < 1.0 + h1 + h2, "game tune heard %.2f s, expected about "
               "%.2f s" % (jogo, esperado))
        esperado = t_sair - t_menu2
        exigir(abs(menu2 - esperado) < 1.0 + h2 + h3, "menu tune after the game heard %.2f s, "
               "expected about %.2f s" % (menu2, esperado))
        exigir(silencio > 1.0, "only %.2f s of silence after the exit" % silencio)
        n4 = sorted(niveis["4"])[len(niveis["4"]) // 2]
        n6 = sorted(niveis["6"])[len(niveis["6"]) // 2]
        exigir(abs(n6 / n4 - 1.5) < 0.15, "game tune %.2f times as loud as the menu tune, "
               "expected 1.5" % (n6 / n4))
    finally:
        srv.encerrar()


if __name__ == "__main__":
    sys.exit(principal(corpo, 140))
