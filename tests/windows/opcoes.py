"""Usage: opcoes.py SNACKIT.EXE VERSION
The console program's options on Wine: --help and --version answer on
stdout with status 0; anything else gives one line of usage on stderr and
status 2; no window opens for any of them. Run under com_wine.sh."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinho  # noqa: E402

USO = "Usage: snackit [--help | --version]"


def linhas(texto):
    return texto.replace("\r\n", "\n").splitlines()


def main():
    exe = vinho.por_exe_no_prefixo(os.path.abspath(sys.argv[1]))
    versao = sys.argv[2]
    falhas = []

    def checar(cond, msg):
        if not cond:
            falhas.append(msg)
            print("FAIL: " + msg, file=sys.stderr)

    for args, status, saida, erro in [
            (["--help"], 0, lambda l: l[:1] == [USO] and any("--version" in x for x in l), []),
            (["--version"], 0, lambda l: l[:1] == ["snackit " + versao], []),
            (["-x"], 2, lambda l: l == [], [USO]),
            (["--helpx"], 2, lambda l: l == [], [USO]),
            (["--help", "--version"], 2, lambda l: l == [], [USO]),
            (["jogar"], 2, lambda l: l == [], [USO])]:
        rc, out, err = vinho.wine(exe, *args, timeout=60)
        nome = "snackit " + " ".join(args)
        print("-- %s: status %d, stdout %r" % (nome, rc, linhas(out)[:1]), flush=True)
        checar(rc == status, "%s: status %d, expected %d (%s)" % (nome, rc, status, err))
        checar(saida(linhas(out)), "%s: stdout %r" % (nome, linhas(out)))
        checar(linhas(err) == erro, "%s: stderr %r, expected %r" % (nome, linhas(err), erro))
        checar(not vinho.janelas_snackit(), "%s: a window opened" % nome)
    if falhas:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
