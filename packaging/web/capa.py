#!/usr/bin/env python3
"""Usage: capa.py SNACKIT_JS < LAYOUT
The menu's pictures for the page's cover: the layout that capa.cpp prints
([[path, x, y], ...]) with where each file lies in snackit.data, as
snackit.js's packager table says: prints [[start, end, x, y], ...]."""

import json
import sys

import pacote


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        achada = pacote.tabela(f.read())
    if not achada:
        sys.exit("capa.py: %s holds no packager table" % sys.argv[1])
    onde = {a["filename"]: (a["start"], a["end"]) for a in achada[0]["files"]}
    pecas = json.load(sys.stdin)
    faltam = [c for c, _, _ in pecas if c not in onde]
    if faltam:
        sys.exit("capa.py: not in snackit.data: " + ", ".join(faltam))
    print(json.dumps([list(onde[c]) + [x, y] for c, x, y in pecas], separators=(",", ":")))


if __name__ == "__main__":
    main()
