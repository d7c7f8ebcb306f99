"""Usage: e2e.py TEST --exe SNACKIT.EXE --assets DIR --fotos DIR [--limite S]
Plays the Windows build under Wine with an end-to-end test of tests/e2e
(menu_regras, partida, som...): the same test body, its game started through
wine from a folder of the prefix with letters beyond ASCII, the stand-in
assets of tests/fixtures as its working folder. Run under com_wine.sh."""

import argparse
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vinho  # noqa: E402

p = argparse.ArgumentParser()
p.add_argument("teste")
p.add_argument("--exe", required=True)
p.add_argument("--assets", required=True)
p.add_argument("--fotos", required=True)
p.add_argument("--limite", type=int, default=240)
args = p.parse_args()

modulo = importlib.import_module(args.teste)
vinho.ensinar(modulo)
exe = vinho.por_exe_no_prefixo(os.path.abspath(args.exe))
# The Windows build has no configured data folder: a path nothing makes.
sys.argv = [sys.argv[0], "--jogo", exe, "--dados", os.path.join(vinho.drive_c(), "nada"),
            "--assets", args.assets, "--fotos", args.fotos]
sys.exit(modulo.principal(modulo.corpo, args.limite))
