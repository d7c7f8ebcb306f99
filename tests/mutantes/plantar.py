#!/usr/bin/env python3
"""Reads the table of planted faults: one row a fault, four fields separated by
tabs (file, text to find, text to put instead, what a player or maintainer
would lose); a pilcrow in the two texts stands for a line break; # starts a
comment.

  plantar.py contar TABELA            number of faults
  plantar.py aplicar TABELA N RAIZ    plants fault N (from 1); prints its file
  plantar.py dizer TABELA N           the file and what fault N loses
"""
import sys


def linhas(tabela):
    r = []
    with open(tabela, encoding="utf-8") as f:
        for n, linha in enumerate(f, 1):
            linha = linha.rstrip("\n")
            if not linha.strip() or linha.startswith("#"):
                continue
            campos = linha.split("\t")
            if len(campos) != 4:
                sys.exit("%s:%d: %d fields, not 4" % (tabela, n, len(campos)))
            arquivo, achar, trocar, perda = campos
            r.append((arquivo, achar.replace("\u00b6", "\n"), trocar.replace("\u00b6", "\n"), perda))
    return r


def main():
    acao, tabela = sys.argv[1], sys.argv[2]
    t = linhas(tabela)
    if acao == "contar":
        print(len(t))
        return
    arquivo, achar, trocar, perda = t[int(sys.argv[3]) - 1]
    if acao == "dizer":
        print("%s: %s" % (arquivo, perda))
        return
    caminho = sys.argv[4] + "/" + arquivo
    with open(caminho, encoding="utf-8") as f:
        texto = f.read()
    vezes = texto.count(achar)
    if vezes != 1:
        sys.exit("%s: the text to find is there %d times, not once" % (arquivo, vezes))
    with open(caminho, "w", encoding="utf-8") as f:
        f.write(texto.replace(achar, trocar))
    print(arquivo)


main()
