"""Every failure said on the page in Portuguese, and on the console as
"snackit: ...", as the message box says it on the desktop; and no audio
output, which is no failure: each case in a Chromium window of its own.
- a picture missing from the data (a copy of the page whose loader lists one
  file fewer): the page names it, and no game comes, a click where "Novo jogo"
  was doing nothing;
- a file of the page itself not arriving (snackit.data, snackit.wasm,
  snackit-sons.data: a host that lost it): the page names it;
- no audio output (no PulseAudio reachable): a silent game to the board;
- no WebGL, and no WebAssembly (an old or locked-down browser): the page
  says which."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402
import telas  # noqa: E402
from telas import exigir, jogador, parecida, passo  # noqa: E402

NAO_INICIOU = "Não foi possível iniciar o jogo"
FALTA = "imagens/botaoSair2.png"
# The failure sheet as shown, and what the page's scripts threw.
FOLHA = """const f = document.getElementById('falha');
return f.hidden || getComputedStyle(f).display === 'none' ? null :
  [document.getElementById('titulo-falha').textContent, document.getElementById('texto-falha').textContent,
   getComputedStyle(document.getElementById('canvas')).visibility]"""
# (case, switches, a fragment of the page's text, the console's line)
NAVEGADORES = [
    ("no WebGL", ["--disable-webgl"], "não consegue desenhar o jogo (o WebGL está desligado",
     "snackit: this browser gives no WebGL"),
    # V8 without its compilers has no WebAssembly, as a locked-down browser
    # (--noexpose_wasm no longer hides it from pages).
    ("no WebAssembly", ["--js-flags=--jitless"], "Este navegador é antigo demais",
     "snackit: this browser has no WebAssembly"),
]


def conferir_folha(j, refs, trecho, linha, prazo=30):
    """The page's failure sheet in place of the game, saying trecho, with linha
    on the console and no script error; the game's menu no longer on screen."""
    j.esperar_js("return (function () { %s })() !== null" % FOLHA, prazo,
                 "the page's failure sheet")
    titulo, texto, canvas = j.js(FOLHA)
    # In the page before the browser's next frame shows it over the game's last.
    j.esperar(lambda img: parecida(img, refs["menu"]) < 0.3, 5, "the sheet in place of the menu")
    j.guardar_ultima("falha")
    passo("the page says: %s / %s" % (titulo, texto.replace("\n", " ")))
    console = j.nav.console()
    exigir(titulo == NAO_INICIOU, "the sheet's title is %r, not %r" % (titulo, NAO_INICIOU))
    exigir(trecho in texto, "the sheet says %r, not %r" % (texto, trecho))
    exigir(canvas == "hidden", "the game's canvas is still shown (%s)" % canvas)
    exigir(any(linha in c for c in console), "no %r on the console: %s" % (linha, console))
    erros = [c for c in console if c.startswith("error: ")]
    exigir(not erros, "the page's scripts failed: %s" % erros)
    # A game still starting beneath (the tunes fail after the rest came) must
    # not bring the page's menu controls back over the sheet.
    time.sleep(1)
    exigir(j.js("return [document.getElementById('falha').hidden, "
                "document.getElementById('tela-cheia').hidden]") == [False, True],
           "a second later the sheet is gone, or the full-screen button is over it")


def caso_falta(args, dados, refs):
    pasta = navegador.copia_sem(args.pagina, os.path.join(args.obra, "falhas", "pagina"), FALTA)
    with telas.JogoNaPagina(args, "falhas-arquivo", dados, pasta=pasta) as j:
        conferir_folha(j, refs, "Estes arquivos do jogo estão faltando ou danificados:",
                       "snackit: cannot load " + FALTA)
        texto = j.js(FOLHA)[1]
        exigir(FALTA in texto, "the sheet does not name %s" % FALTA)
        # A page is reloaded, never reinstalled.
        exigir("Recarregue a página" in texto, "the sheet does not say to reload the page")
        # No game behind it: a click where "Novo jogo" stands changes nothing.
        j.clicar(*jogador.centro(jogador.MENU_NOVO))
        time.sleep(2)
        exigir(j.js(FOLHA) is not None and parecida(j.foto(), refs["menu"]) < 0.3,
               "something but the failure sheet after a click on it")


def caso_sem_arquivo(args, dados, refs, arquivo):
    pasta = os.path.join(args.obra, "falhas", "sem-" + arquivo)
    shutil.rmtree(pasta, ignore_errors=True)
    shutil.copytree(args.pagina, pasta)
    os.remove(os.path.join(pasta, arquivo))
    with telas.JogoNaPagina(args, "falhas-sem-" + arquivo.replace(".", "-"), dados,
                            pasta=pasta) as j:
        conferir_folha(j, refs, "Estes arquivos do jogo estão faltando ou danificados:",
                       "snackit: cannot load " + arquivo, prazo=15)
        exigir(arquivo in j.js(FOLHA)[1], "the sheet does not name %s" % arquivo)


def caso_sem_som(args, dados, refs):
    exigir(os.environ.get("PULSE_SERVER", "").startswith("unix:/nonexistent"),
           "an audio server may be reachable (PULSE_SERVER=%s)" % os.environ.get("PULSE_SERVER"))
    with telas.JogoNaPagina(args, "falhas-sem-som", dados) as j:
        j.ver_menu(refs["menu"])
        _, _, placar, carregando, _ = telas.ate_o_tabuleiro(j, refs)
        exigir(placar == (0, 0), "the silent game's board shows %s" % (placar,))
        erros = [c for c in j.nav.console() if c.startswith("error: ")]
        exigir(not erros, "the page's scripts failed: %s" % erros)
        passo("silent, to the board (loading %.2f s)" % carregando)


def caso_navegador(args, dados, refs, nome, extras, trecho, linha):
    with telas.JogoNaPagina(args, "falhas-" + nome.replace(" ", "-"), dados, extras=extras) as j:
        conferir_folha(j, refs, trecho, linha, prazo=15)


def corpo(args):
    dados, refs = telas.preparar(args, "falhas")
    casos = [("a picture missing: " + FALTA, lambda: caso_falta(args, dados, refs)),
             ("no audio output", lambda: caso_sem_som(args, dados, refs))]
    casos += [("the page's %s missing" % a, lambda a=a: caso_sem_arquivo(args, dados, refs, a))
              for a in ("snackit.data", "snackit.wasm", "snackit-sons.data")]
    casos += [(c[0], lambda c=c: caso_navegador(args, dados, refs, *c)) for c in NAVEGADORES]
    jogador.cada_caso(casos)


if __name__ == "__main__":
    sys.exit(telas.principal(corpo, telas.argumentos(), 240))
