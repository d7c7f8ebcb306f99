#!/usr/bin/env python3
"""Small additive synthesiser: reads a score from partituras/ and writes a
looping 16-bit PCM mono WAV. Only the standard library, so any machine with
python3 can rebuild the tunes.

Score format (one item per line, '#' starts a comment):
  andamento 96            beats per minute
  compassos 16 4          bars and beats per bar (sets the loop length)
  pico -1.5               peak level of the result, dBFS
  voz NAME TIMBRE VOL     starts a voice; the following 'notas' lines belong to it
  notas C5:1 D5:.5 R:.5 F3+A3+C4:4 ...
                          note or chord (pitches joined by '+') : length in beats;
                          R is a rest. A voice's notes run one after another.
  repete N                repeats the notes of the current voice so far N times
"""
import math
import struct
import sys
import wave

TAXA = 22050

# Timbres: relative amplitudes of the harmonics, and envelope (attack s,
# decay s, sustain level, release s). Soft, rounded sounds only.
TIMBRES = {
    "flauta": ([1.0, 0.18, 0.06, 0.02], (0.03, 0.20, 0.70, 0.18)),
    "sino": ([1.0, 0.0, 0.25, 0.0, 0.08, 0.0, 0.03], (0.005, 0.45, 0.25, 0.35)),
    "pad": ([1.0, 0.30, 0.12, 0.05], (0.35, 0.50, 0.75, 0.60)),
    "baixo": ([1.0, 0.45, 0.12], (0.01, 0.25, 0.55, 0.08)),
    "marimba": ([1.0, 0.0, 0.0, 0.12, 0.0, 0.0, 0.0, 0.0, 0.0, 0.03], (0.003, 0.30, 0.0, 0.10)),
    "pluck": ([1.0, 0.35, 0.15, 0.06, 0.02], (0.004, 0.18, 0.20, 0.08)),
}

NOMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TAB = 2048


def frequencia(nome):
    letra = nome[0].upper()
    resto = nome[1:]
    semi = NOMES[letra]
    while resto and resto[0] in "#b":
        semi += 1 if resto[0] == "#" else -1
        resto = resto[1:]
    oitava = int(resto)
    midi = 12 * (oitava + 1) + semi
    return 440.0 * 2 ** ((midi - 69) / 12)


def tabela(harmonicos):
    t = [0.0] * TAB
    for h, a in enumerate(harmonicos, start=1):
        if a:
            for i in range(TAB):
                t[i] += a * math.sin(2 * math.pi * h * i / TAB)
    m = max(abs(v) for v in t)
    return [v / m for v in t]


def envelope(n_tocar, n_total, adsr):
    at = max(1, int(adsr[0] * TAXA))
    dec = max(1, int(adsr[1] * TAXA))
    sus = adsr[2]
    rel = max(1, int(adsr[3] * TAXA))
    env = [0.0] * n_total
    nivel = ultimo = 0.0
    for i in range(n_total):
        if i < n_tocar:
            if i < at:
                nivel = i / at
            elif i < at + dec:
                nivel = 1.0 - (1.0 - sus) * (i - at) / dec
            else:
                nivel = sus
            # percussive timbres (sustain 0) keep decaying exponentially
            if sus == 0.0 and i >= at:
                nivel = math.exp(-(i - at) / dec * 3)
            env[i] = nivel
            ultimo = nivel
        else:
            j = i - n_tocar
            env[i] = ultimo * (1 - j / rel) if j < rel else 0.0
    return env


def ler_partitura(caminho):
    musica = {"andamento": 100.0, "compassos": (8, 4), "pico": -1.5, "vozes": []}
    voz = None
    with open(caminho, encoding="utf-8") as f:
        for linha in f:
            linha = linha.split("#", 1)[0].strip()
            if not linha:
                continue
            p = linha.split()
            if p[0] == "andamento":
                musica["andamento"] = float(p[1])
            elif p[0] == "compassos":
                musica["compassos"] = (int(p[1]), int(p[2]))
            elif p[0] == "pico":
                musica["pico"] = float(p[1])
            elif p[0] == "voz":
                voz = {"nome": p[1], "timbre": p[2], "vol": float(p[3]), "notas": []}
                musica["vozes"].append(voz)
            elif p[0] == "notas":
                for item in p[1:]:
                    alturas, dur = item.split(":")
                    voz["notas"].append((alturas, float(dur)))
            elif p[0] == "repete":
                voz["notas"] = voz["notas"] * int(p[1])
            else:
                raise SystemExit(f"{caminho}: linha desconhecida: {linha}")
    return musica


def render(musica):
    bpm = musica["andamento"]
    bars, bpb = musica["compassos"]
    seg_batida = 60.0 / bpm
    total = int(round(bars * bpb * seg_batida * TAXA))
    mix = [0.0] * total
    for voz in musica["vozes"]:
        harm, adsr = TIMBRES[voz["timbre"]]
        tab = tabela(harm)
        t = 0.0
        for alturas, dur in voz["notas"]:
            if alturas != "R":
                inicio = int(round(t * seg_batida * TAXA))
                n_tocar = int(dur * seg_batida * TAXA * 0.92)
                n_total = n_tocar + int(adsr[3] * TAXA) + 1
                env = envelope(n_tocar, n_total, adsr)
                pitches = alturas.split("+")
                amp = voz["vol"] / math.sqrt(len(pitches))
                for nome in pitches:
                    passo = frequencia(nome) * TAB / TAXA
                    fase = 0.0
                    for i in range(n_total):
                        e = env[i]
                        if e:
                            # the loop wraps: tails past the end land at the start
                            mix[(inicio + i) % total] += amp * e * tab[int(fase) & (TAB - 1)]
                        fase += passo
            t += dur
        if abs(t - bars * bpb) > 1e-6:
            raise SystemExit(f"voz {voz['nome']}: {t} batidas, esperado {bars * bpb}")
    return mix


def gravar(mix, pico_db, caminho):
    m = max(abs(v) for v in mix) or 1.0
    alvo = 10 ** (pico_db / 20) * 32767
    g = alvo / m
    dados = struct.pack("<%dh" % len(mix), *(int(round(v * g)) for v in mix))
    with wave.open(caminho, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAXA)
        w.writeframes(dados)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("uso: sintetizador.py PARTITURA SAIDA.wav")
    musica = ler_partitura(sys.argv[1])
    gravar(render(musica), musica["pico"], sys.argv[2])
