"""Usage: pe.py SOURCE_DIR ZIP VERSION
The portable zip and its snackit.exe read back: the .exe imports only
Windows' own DLLs, is a console program, carries the game's icon at its
sizes, its version strings and a DPI-aware manifest; the zip holds the .exe,
the repository's pictures, tunes and font byte for byte, LEIA-ME.txt and the
licence of everything inside, and no DLL."""

import io
import os
import re
import subprocess
import sys
import zipfile

import pefile

# Windows' own DLLs that a static Allegro build may import (the C runtime
# msvcrt among them); anything else would have to ship beside the .exe.
DLLS_DO_WINDOWS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "gdiplus.dll", "comdlg32.dll", "shell32.dll",
    "shlwapi.dll", "ole32.dll", "oleaut32.dll", "advapi32.dll", "winmm.dll", "dsound.dll",
    "d3d9.dll", "opengl32.dll", "glu32.dll", "psapi.dll", "ws2_32.dll", "comctl32.dll",
    "uuid.dll", "msvcrt.dll", "imm32.dll", "version.dll", "shcore.dll", "dinput8.dll",
    "xinput1_3.dll", "ucrtbase.dll",
}
# The licence texts the zip must hold: a line each must show.
LICENCAS = [
    ("the code's MIT licence", r"Permission is hereby granted, free of charge"),
    ("CC BY 4.0 for pictures and tunes", r"Attribution 4\.0 International"),
    ("the font's OFL", r"SIL OPEN FONT LICENSE"),
    ("Allegro's zlib licence", r"(?s)Allegro.*This software is provided 'as-is'"),
    ("FreeType's licence and its credit line",
     r"(?s)Portions of this software are copyright \S+ \d{4}\s+The FreeType\s+Project"),
    ("the GCC runtime library exception", r"GCC Runtime Library Exception"),
    ("mingw-w64's runtime", r"(?i)mingw-w64"),
]
falhas = []


def exigir(cond, msg):
    if not cond:
        falhas.append(msg)
        print("FAIL: " + msg, file=sys.stderr)
    return cond


def versoes(pe):
    """{name: value} of the version resource's strings."""
    achados = {}
    for fi in getattr(pe, "FileInfo", None) or []:
        for f in fi:
            for tabela in getattr(f, "StringTable", []):
                for k, v in tabela.entries.items():
                    achados[k.decode()] = v.decode()
    return achados


def recursos(pe, tipo):
    """The data of every resource of one type."""
    saida = []
    raiz = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for t in raiz.entries if raiz else []:
        if t.id != tipo:
            continue
        for nome in t.directory.entries:
            for lingua in nome.directory.entries:
                d = lingua.data.struct
                saida.append(pe.get_data(d.OffsetToData, d.Size))
    return saida


def conferir_exe(dados, versao):
    pe = pefile.PE(data=dados)
    exigir(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"],
           "snackit.exe is not an x86-64 program")
    importa = sorted(e.dll.decode().lower() for e in pe.DIRECTORY_ENTRY_IMPORT)
    print("imports: " + " ".join(importa))
    alheias = [d for d in importa if d not in DLLS_DO_WINDOWS]
    exigir(not alheias, "snackit.exe imports DLLs that are not Windows' own: %s" % alheias)
    atrasadas = [e.dll.decode() for e in getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])]
    exigir(all(d.lower() in DLLS_DO_WINDOWS for d in atrasadas),
           "snackit.exe delay-loads %s" % atrasadas)
    exigir(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"],
           "snackit.exe is not a console program (subsystem %d)" % pe.OPTIONAL_HEADER.Subsystem)
    exigir(pe.FILE_HEADER.TimeDateStamp == 0, "the PE carries a link time stamp (%d)"
           % pe.FILE_HEADER.TimeDateStamp)

    # An icon group whose entries name icons of the sizes a desktop asks for.
    grupos = recursos(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    if exigir(grupos, "snackit.exe has no icon group"):
        g = grupos[0]
        n = int.from_bytes(g[4:6], "little")
        lados = sorted({(g[6 + 14 * i] or 256) for i in range(n)})
        print("icon sizes: %s" % lados)
        exigir({16, 32, 48, 256} <= set(lados), "the icon lacks sizes of 16, 32, 48 and 256: %s"
               % lados)
        exigir(len(recursos(pe, pefile.RESOURCE_TYPE["RT_ICON"])) == n,
               "the icon group names %d pictures that are not all there" % n)

    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    v = versoes(pe)
    print("version strings: %s" % v)
    for chave, esperado in [("ProductName", "Snackit"), ("FileVersion", versao),
                            ("ProductVersion", versao), ("OriginalFilename", "snackit.exe")]:
        exigir(v.get(chave) == esperado, "version string %s is %r, not %r"
               % (chave, v.get(chave), esperado))
    exigir(re.search(r"MIT", " ".join(v.values())), "no version string names the licence")
    if exigir(hasattr(pe, "VS_FIXEDFILEINFO"), "snackit.exe has no version resource"):
        fixo = pe.VS_FIXEDFILEINFO[0]
        numeros = [fixo.FileVersionMS >> 16, fixo.FileVersionMS & 0xFFFF,
                   fixo.FileVersionLS >> 16]
        exigir(".".join(map(str, numeros)) == versao, "the fixed file version is %s, not %s"
               % (numeros, versao))

    manifestos = recursos(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    if exigir(len(manifestos) == 1, "snackit.exe has %d manifests, not 1" % len(manifestos)):
        m = manifestos[0].decode("utf-8", errors="replace")
        for oque, padrao in [
                ("per-monitor awareness", r"<dpiAwareness[^>]*>[^<]*PerMonitorV2"),
                ("the older dpiAware fallback", r"<dpiAware[^>]*>\s*true(/pm)?\s*<"),
                ("asInvoker", r"requestedExecutionLevel\s+level=\"asInvoker\""),
                ("Windows 10 and 11 among the supported systems",
                 r"supportedOS Id=\"\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}\"")]:
            exigir(re.search(padrao, m), "the manifest does not declare %s" % oque)


def assets_da_fonte(fonte):
    """The asset files the tree's git tracks; in a copy without git of its own
    (make windows-mutantes' one), every file of its asset folders."""
    topo = subprocess.run(["git", "-C", fonte, "rev-parse", "--show-toplevel"],
                          capture_output=True, text=True).stdout.strip()
    if topo and os.path.samefile(topo, fonte):
        return subprocess.run(["git", "-C", fonte, "ls-files", "imagens", "sounds", "fontes"],
                              capture_output=True, text=True, check=True).stdout.split()
    return [os.path.relpath(os.path.join(p, n), fonte).replace(os.sep, "/")
            for pasta in ("imagens", "sounds", "fontes")
            for p, _, ns in os.walk(os.path.join(fonte, pasta)) for n in ns]


def conferir_zip(caminho, fonte, versao):
    with zipfile.ZipFile(caminho) as z:
        nomes = [n for n in z.namelist() if not n.endswith("/")]
        exigir("snackit.exe" in nomes, "the zip has no snackit.exe at its root")
        dlls = [n for n in nomes if n.lower().endswith(".dll")]
        exigir(not dlls, "the zip ships DLLs: %s" % dlls)
        rastreados = assets_da_fonte(fonte)
        assets = sorted(n for n in nomes if n.split("/")[0] in ("imagens", "sounds", "fontes"))
        exigir(assets == sorted(rastreados), "the zip's asset folders differ from the "
               "repository's: only in the zip %s, only in the repository %s"
               % (sorted(set(assets) - set(rastreados)), sorted(set(rastreados) - set(assets))))
        for n in sorted(set(assets) & set(rastreados)):
            with open(os.path.join(fonte, n), "rb") as f:
                original = f.read()
            dentro = z.read(n)
            if n.endswith(".txt"):  # given CRLF line ends, for Notepad
                dentro = dentro.replace(b"\r\n", b"\n")
            exigir(dentro == original, "%s in the zip is not the repository's" % n)
        exigir("LEIA-ME.txt" in nomes, "the zip has no LEIA-ME.txt at its root")
        if "LEIA-ME.txt" in nomes:
            leia = z.read("LEIA-ME.txt").decode("utf-8-sig")
            for oque, padrao in [("how to start it", r"snackit\.exe"),
                                 ("where the size is kept", r"%LOCALAPPDATA%\\Snackit"),
                                 ("the warning about a program nobody signed", r"(?i)assinad"),
                                 ("how to remove it", r"(?i)remover"),
                                 ("the version", re.escape(versao))]:
                exigir(re.search(padrao, leia), "LEIA-ME.txt does not say %s" % oque)
        textos = {n: z.read(n).decode("utf-8", errors="replace") for n in nomes
                  if n.lower().endswith(".txt") and n != "LEIA-ME.txt"}
        print("licence files: %s" % sorted(textos))
        for oque, padrao in LICENCAS:
            exigir(any(re.search(padrao, t) for t in textos.values()),
                   "no licence file of the zip holds %s" % oque)
        conferir_exe(z.read("snackit.exe"), versao)


def main():
    fonte, zip_, versao = sys.argv[1:4]
    conferir_zip(zip_, fonte, versao)
    if falhas:
        print("%d failure(s)" % len(falhas), file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
