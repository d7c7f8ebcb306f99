#!/bin/bash
# Regenerates every runtime asset from the sources in arte/.
# Needs: python3, librsvg2-bin, imagemagick, optipng, fonts-liberation2.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1
cd "$(dirname "$0")/.."

python3 arte/desenhos.py
mkdir -p imagens sounds fontes

png() {  # svg name, output name
  rsvg-convert -f png -o "imagens/$2" "arte/svg/$1.svg"
  optipng -quiet -o2 -strip all "imagens/$2"
}
jpg() {
  rsvg-convert -f png -o "/tmp/snackit_$1.png" "arte/svg/$1.svg"
  convert "/tmp/snackit_$1.png" -background white -flatten -strip -quality 90 \
    -sampling-factor 4:2:0 "imagens/$1.jpg"
  rm -f "/tmp/snackit_$1.png"
}
# The Windows installer's pictures: uncompressed 24-bit BMP, the one format
# NSIS's wizard reads; kept out of imagens/, which ships in the game.
bmp() {  # svg name, output path
  rsvg-convert -f png -o "/tmp/snackit_$1.png" "arte/svg/$1.svg"
  convert "/tmp/snackit_$1.png" -background white -flatten -alpha off -strip \
    -type TrueColor "BMP3:$2"
  rm -f "/tmp/snackit_$1.png"
}

for n in fundoInicio regras1 regras2 menu; do jpg "$n"; done
for n in botaoNovoJogo botaoRegras botaoSair botaoAvancar botaoSair2 fundoCarregando \
         loading_ball dica fundoDescubra acertou errou \
         salada bacon hotdog especial egg burguer; do
  png "$n" "$n.png"
done
# window icon at 64 px, master at 256 px
rsvg-convert -f png -w 64 -h 64 -o imagens/icone.png arte/svg/icone.svg
optipng -quiet -o2 -strip all imagens/icone.png
rsvg-convert -f png -w 256 -h 256 -o arte/icone-256.png arte/svg/icone.svg
optipng -quiet -o2 -strip all arte/icone-256.png
bmp instaladorLateral packaging/windows/instalador-lateral.bmp
bmp instaladorCabecalho packaging/windows/instalador-cabecalho.bmp

python3 arte/sintetizador.py arte/partituras/menu.txt sounds/fundo.wav
python3 arte/sintetizador.py arte/partituras/jogo.txt sounds/fundo2.wav

# Liberation 2, under the OFL; its licence text, fontes/LICENCA-LiberationSans.txt,
# is kept by hand (the 1.07 release in fonts-liberation is GPL-2).
cp /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf fontes/arialbd.ttf
