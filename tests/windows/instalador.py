"""Usage: instalador.py --setup SETUP.EXE --zip-aberto DIR --fotos DIR [--pasta WINDOWS_DIR]
The installer in a fresh prefix, as a player at school runs it (silently):
the zip's files in the player's own folder (or in --pasta, given to /D= as
a player types it), the Start menu shortcut and no desktop one, the uninstall
entry under HKCU read back from the prefix's user.reg, nothing of it under
HKLM; the installed game started from another folder and a whole game
played on it, each screen read against its real pictures; installed again
over itself (one entry, every file in place); the quiet uninstall leaving
nothing of its own but the size the player's window was left at. Run under
com_wine.sh."""

import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinho  # noqa: E402
from vinho import Falha, JogoWine, exigir, jogador  # noqa: E402

CHAVE = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Snackit"
PADRAO = r"C:\users\{usuario}\AppData\Local\Programs\Snackit"
falhas = []


def checar(cond, msg):
    if not cond:
        falhas.append(msg)
        print("FAIL: " + msg, file=sys.stderr, flush=True)
    return cond


def passo(msg):
    print("-- " + msg, flush=True)


def unix(caminho_windows):
    """C:\\a\\b as a path of the prefix's drive_c."""
    exigir(re.match(r"(?i)^c:\\", caminho_windows), "%r is not on drive C:" % caminho_windows)
    return os.path.join(vinho.drive_c(), *caminho_windows[3:].split("\\"))


def arquivos(raiz):
    """Every file under raiz, relative, with / between folders."""
    saida = set()
    for pasta, _, nomes in os.walk(raiz):
        for n in nomes:
            saida.add(os.path.relpath(os.path.join(pasta, n), raiz).replace(os.sep, "/"))
    return saida


def ler(caminho):
    with open(caminho, "rb") as f:
        return f.read()


def registro(nome):
    vinho.esperar_wineserver()
    return vinho.ler_reg(os.path.join(os.environ["WINEPREFIX"], nome))


def linhas_snackit(nome):
    vinho.esperar_wineserver()
    with open(os.path.join(os.environ["WINEPREFIX"], nome), encoding="utf-8",
              errors="replace") as f:
        return [l for l in f.read().splitlines() if "snackit" in l.lower()]


def atalhos():
    """The Start menu's and the desktop's .lnk files naming Snackit."""
    menu = os.path.join(vinho.perfil(), "AppData", "Roaming", "Microsoft", "Windows",
                        "Start Menu", "Programs")
    mesa = os.path.join(vinho.perfil(), "Desktop")
    return ({os.path.relpath(os.path.join(p, n), menu) for p, _, ns in os.walk(menu) for n in ns
             if "snackit" in n.lower()},
            {n for n in os.listdir(mesa) if "snackit" in n.lower()}, menu)


def instalar(setup, pasta):
    # NSIS takes /D= unquoted to the end of the line, and Wine quotes any
    # argument that holds a space: the folder's words go as arguments of their own.
    extra = ["/D=" + pasta.split(" ")[0]] + pasta.split(" ")[1:] if pasta else []
    rc, saida, erro = vinho.wine(setup, "/S", *extra, timeout=180)
    vinho.esperar_wineserver()
    exigir(rc == 0, "the silent install ended with status %d\n%s%s" % (rc, saida, erro))


def conferir_instalado(pasta, zip_aberto, versao_esperada):
    """The files, shortcuts and uninstall entry of an installed copy in pasta."""
    dentro = unix(pasta)
    exigir(os.path.isdir(dentro), "nothing installed in %s" % pasta)
    tem, esperado = arquivos(dentro), arquivos(zip_aberto)
    extras = tem - esperado
    checar(esperado <= tem, "the install lacks %s" % sorted(esperado - tem)[:8])
    checar(len(extras) == 1 and next(iter(extras)).lower().endswith(".exe"),
           "the install holds more than the zip's files and its uninstaller: %s" % sorted(extras))
    for a in sorted(esperado & tem):
        checar(ler(os.path.join(dentro, a)) == ler(os.path.join(zip_aberto, a)),
               "%s installed is not the zip's" % a)

    menu, mesa, pasta_menu = atalhos()
    checar(menu == {"Snackit.lnk"}, "Start menu entries %s, expected Snackit.lnk" % sorted(menu))
    if "Snackit.lnk" in menu:
        lnk = ler(os.path.join(pasta_menu, "Snackit.lnk"))
        alvo = (pasta + "\\snackit.exe")
        checar(alvo.encode("utf-16-le") in lnk or alvo.encode() in lnk,
               "the Start menu shortcut does not point at %s" % alvo)
    checar(not mesa, "a desktop shortcut nobody asked for: %s" % sorted(mesa))

    reg = registro("user.reg")
    entradas = [k for k, v in reg.items()
                if k.lower().startswith(CHAVE.lower().rsplit("\\", 1)[0] + "\\")
                and v.get("DisplayName") == "Snackit"]
    checar(entradas == [CHAVE], "uninstall entries for Snackit: %s, expected just %s"
           % (entradas, CHAVE))
    v = reg.get(CHAVE, {})
    print("   uninstall entry: %s" % v)
    desinstalador = '"%s\\%s"' % (pasta, next(iter(extras)) if len(extras) == 1 else "?")
    for nome, valor in [("DisplayName", "Snackit"), ("DisplayVersion", versao_esperada),
                        ("InstallLocation", pasta), ("DisplayIcon", pasta + "\\snackit.exe,0"),
                        ("UninstallString", desinstalador),
                        ("QuietUninstallString", desinstalador + " /S"),
                        ("NoModify", 1), ("NoRepair", 1)]:
        checar(v.get(nome) == valor, "%s is %r, expected %r" % (nome, v.get(nome), valor))
    checar(isinstance(v.get("Publisher"), str) and v["Publisher"].strip(), "no Publisher")
    kb = sum(os.path.getsize(os.path.join(dentro, a)) for a in esperado & tem) / 1024
    checar(isinstance(v.get("EstimatedSize"), int) and abs(v["EstimatedSize"] - kb) < 0.1 * kb,
           "EstimatedSize %r KB, the files take %d KB" % (v.get("EstimatedSize"), kb))
    return v


def referencia(dados, lugares, destino, base=None):
    """A screen drawn by ImageMagick from the real pictures in dados: each
    (file, x, y) of lugares over the one before, over the PNG base when given;
    as an Imagem, and saved to destino."""
    if base is None:
        (primeiro, _, _), *lugares = lugares
        base = os.path.join(dados, primeiro)
    cmd = ["convert", base]
    for arquivo, x, y in lugares:
        cmd += [os.path.join(dados, arquivo), "-geometry", "+%d+%d" % (x, y),
                "-composite"]
    ppm = subprocess.run(cmd + ["-depth", "8", "ppm:-"], capture_output=True, check=True,
                         timeout=60).stdout
    img = vinho.jogador.ler_ppm(ppm)
    img.salvar_png(destino)
    return img


def parecida(a, b, caixa=(0, 0, 800, 600), passo=3, tol=24):
    """Fraction of the pixels of a grid over caixa (x, y, x end, y end) whose
    colours in a and b (both 800 x 600) lie within tol in every channel."""
    if (a.largura, a.altura) != (b.largura, b.altura):
        return 0.0
    x1, y1, x2, y2 = caixa
    pontos = [3 * (y * a.largura + x) for y in range(y1, y2, passo) for x in range(x1, x2, passo)]
    iguais = sum(1 for i in pontos if all(abs(a.rgb[i + c] - b.rgb[i + c]) <= tol
                                          for c in range(3)))
    return iguais / len(pontos)


def como(ref, caixa=(0, 0, 800, 600)):
    return lambda img: parecida(img, ref, caixa) > 0.97


def escrita(img, ref):
    """What the game wrote in white over the screen ref shows: white where a
    pixel went most of the way from ref's colour to white, black elsewhere, as
    the player's readers take the ticket and the score on the stand-ins."""
    rgb = bytearray(len(img.rgb))
    for i in range(0, len(rgb), 3):
        antes, depois = sum(ref.rgb[i:i + 3]), sum(img.rgb[i:i + 3])
        if 765 - antes > 90 and depois - antes >= 0.6 * (765 - antes):
            rgb[i:i + 3] = b"\xff\xff\xff"
    return vinho.Imagem(img.largura, img.altura, rgb)


def conferir_pausa(oque, medido, segundos):
    """A pause of the game at its true length; Wine's screenshots make it coarse."""
    passo("%s shown %.2f s" % (oque, medido))
    checar(0.75 * segundos < medido < segundos + 3, "%s shown %.2f s, expected %g s"
           % (oque, medido, segundos))


def ver_pausa(j, ref, oque, segundos):
    """The screen like ref for its pause; returns the first screenshot after it."""
    _, t0 = j.esperar(como(ref), 20, oque)
    j.foto(oque.replace(" ", "-"))
    img, t1 = j.esperar(lambda i: parecida(i, ref) < 0.9, segundos + 10, "the end of " + oque)
    conferir_pausa(oque, t1 - t0, segundos)
    return img


def ler_tabuleiro(j, refs, oque):
    """The board with its pictures and a whole ticket (two screenshots in a row
    read alike): (screenshot, the sandwich asked for, the score)."""
    lido = [None]

    def pronto(img):
        if not como(refs["tabuleiro"], (456, 0, 800, 600))(img):
            return False
        tinta = escrita(img, refs["tabuleiro"])
        linhas = j.ler_linhas_ticket(tinta)
        igual = len(linhas) >= 3 and lido[0] is not None and lido[0][0] == linhas
        lido[0] = (linhas, tinta)
        return igual

    img, _ = j.esperar(pronto, 20, oque)
    tinta = lido[0][1]
    return img, j.ler_pedido(tinta), j.ler_placar(tinta)


def jogar_instalado(args, exe_windows, rotulo):
    """The installed game started from the player's profile folder (no data
    there), played with its real pictures as a player plays it: the menu, the
    loading, the tip and the sandwich menu for their pauses, the board and its
    ticket, a right answer, a wrong one, back to the menu, the exit button."""
    pasta = os.path.join(args.fotos, "instalador")
    refs = {nome: referencia(args.zip_aberto, jogador.LUGARES[nome],
                             os.path.join(pasta, nome + ".png"))
            for nome in ("menu", "dica", "cardapio", "tabuleiro")}
    medida = jogador.LAYOUT
    args.jogo = unix(exe_windows)
    with JogoWine(args, "instalador", assets=vinho.perfil(), binario=args.jogo) as j:
        j.esperar_janela()
        img, _ = j.esperar(como(refs["menu"]), 20, "the installed game's menu")
        j.foto("menu-" + rotulo)
        passo("installed game's menu: %.1f%% of its pixels as its pictures draw it"
              % (100 * parecida(img, refs["menu"], passo=1)))
        j.clicar(*jogador.centro(jogador.MENU_NOVO))
        ver_pausa(j, refs["dica"], "the tip", medida["PAUSA_DICA"])
        ver_pausa(j, refs["cardapio"], "the sandwich menu", medida["PAUSA_CARDAPIO"])

        for resposta in ("acertou", "errou"):
            img, pedido, placar = ler_tabuleiro(j, refs, "the board and its ticket")
            j.foto("tabuleiro-%s-%s" % (rotulo, resposta))
            esperado = (0, 0) if resposta == "acertou" else (1, 5)
            checar(placar == esperado, "the board shows %s, not %s" % (placar, esperado))
            clicado = pedido if resposta == "acertou" else (pedido + 3) % 6
            passo("ticket asks for sandwich %d, clicking %d" % (pedido, clicado))
            base = os.path.join(pasta, "tabuleiro-lido.png")
            img.salvar_png(base)
            ref = referencia(args.zip_aberto, jogador.LUGARES[resposta],
                             os.path.join(pasta, resposta + ".png"), base)
            j.clicar(*jogador.centro(jogador.AREAS_LANCHE[clicado]))
            depois = ver_pausa(j, ref, "the %s picture" % resposta,
                               medida["PAUSA_ACERTO" if resposta == "acertou" else "PAUSA_ERRO"])
        if not como(refs["menu"])(depois):
            j.esperar(como(refs["menu"]), 5, "the menu after a wrong answer")
        j.clicar(*jogador.centro(jogador.MENU_SAIR))
        rc = j.esperar_fim(10)
        exigir(rc == 0, "the installed game exited with %d" % rc)


def principal(args):
    versao = re.search(r"snackit-([0-9.]+)-windows", os.path.basename(args.setup)).group(1)
    pasta = args.pasta or PADRAO.format(usuario=os.environ["USER"])
    antes = arquivos(vinho.drive_c())
    hklm = linhas_snackit("system.reg")

    passo("silent install into %s" % pasta)
    instalar(args.setup, args.pasta)
    conferir_instalado(pasta, args.zip_aberto, versao)
    checar(linhas_snackit("system.reg") == hklm,
           "the installer wrote under HKLM: %s" % sorted(set(linhas_snackit("system.reg")) - set(hklm)))
    # Wine would mirror the Start menu entry on the host's menu; it must not.
    casa = os.environ["HOME"]
    no_host = sorted(os.path.relpath(os.path.join(p, n), casa) for p, _, ns in os.walk(casa)
                     for n in ns if n.endswith((".desktop", ".menu", ".directory"))
                     or "snackit" in n.lower())
    checar(not no_host, "menu entries made on the host, in the test's home: %s" % no_host)

    passo("the installed game, started from another folder")
    jogar_instalado(args, pasta + "\\snackit.exe", "instalado")

    # The size the player left the window at: the uninstall must keep it.
    tamanho = vinho.arquivo_do_tamanho()
    os.makedirs(os.path.dirname(tamanho), exist_ok=True)
    with open(tamanho, "w") as f:
        f.write("1000x750\n")
    guardado = ler(tamanho)

    passo("installed again over itself")
    instalar(args.setup, args.pasta)
    v = conferir_instalado(pasta, args.zip_aberto, versao)
    checar(ler(tamanho) == guardado, "the upgrade changed the remembered size")

    passo("quiet uninstall")
    m = re.match(r'^"([^"]+)"\s+(.*)$', v.get("QuietUninstallString", ""))
    exigir(m, "no quiet uninstall command to run: %r" % v.get("QuietUninstallString"))
    rc, saida, erro = vinho.wine(unix(m.group(1)), *m.group(2).split(), timeout=120)
    # The uninstaller runs on from a copy of itself: wait for every program.
    vinho.esperar_wineserver()
    checar(rc == 0, "the quiet uninstall ended with %d\n%s%s" % (rc, saida, erro))
    checar(not os.path.exists(unix(pasta)), "%s is still there: %s" % (
        pasta, sorted(arquivos(unix(pasta)))[:8] if os.path.isdir(unix(pasta)) else "a file"))
    menu, mesa, _ = atalhos()
    checar(not menu and not mesa, "shortcuts left: %s" % sorted(menu | mesa))
    reg = registro("user.reg")
    checar(CHAVE not in reg, "the uninstall entry is still in user.reg")
    checar(ler(tamanho) == guardado if os.path.exists(tamanho) else False,
           "the uninstall took the player's remembered size")
    # The uninstaller runs from a copy of itself in %TEMP%, which Windows
    # removes at the next start (NSIS asks it to): the one file allowed there.
    temp = re.compile(r"^users/[^/]+/(AppData/Local/)?Temp/~nsu[^/]*\.tmp/Un\.exe$")
    sobra = sorted(a for a in arquivos(vinho.drive_c()) - antes if not temp.match(a))
    esperado = ["users/%s/AppData/Local/Snackit/janela" % os.environ["USER"]]
    checar(sobra == esperado, "files left after the uninstall: %s, expected only %s"
           % (sobra, esperado))
    checar(linhas_snackit("system.reg") == hklm, "HKLM changed")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--setup", required=True)
    p.add_argument("--zip-aberto", required=True)
    p.add_argument("--fotos", required=True)
    p.add_argument("--pasta", help="a folder for /D=, as C:\\... with spaces")
    args = p.parse_args()
    args.setup = os.path.abspath(args.setup)
    args.zip_aberto = os.path.abspath(args.zip_aberto)
    # The player's font for the reading helpers; the game reads the real one.
    args.assets = args.zip_aberto
    os.makedirs(os.path.join(args.fotos, "instalador"), exist_ok=True)
    ini = time.monotonic()
    try:
        principal(args)
    except Falha as e:
        falhas.append(str(e))
        print("FAIL: %s" % e, file=sys.stderr)
    if falhas:
        print("%d failure(s)" % len(falhas), file=sys.stderr)
        return 1
    print("ok (%.1f s)" % (time.monotonic() - ini))
    return 0


if __name__ == "__main__":
    sys.exit(main())
