"""The file packager's table in snackit.js: which files snackit.data holds,
and where. Read by the build (capa.py) and by the tests."""

import json

MARCA = 'loadPackage({"files":'


def tabela(js):
    """(the table's dict, where it starts and ends in js); None when js holds
    no loadPackage({"files": ...}) table."""
    i = js.find(MARCA)
    if i < 0:
        return None
    i += len("loadPackage(")
    dicionario, fim = json.JSONDecoder().raw_decode(js, i)
    return dicionario, i, fim
