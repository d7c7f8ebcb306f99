// Prints the menu's pictures as the game lays them, in drawing order, for
// the page's cover (construir.sh): [["/imagens/fundoInicio.jpg", 0, 0], ...]
#include <cstdio>

#include "Layout.h"

int main() {
    std::printf("[");
    for (int k = 0; k < tamanho(pecasInicio); ++k) {
        const Peca& p = pecasInicio[k];
        std::printf("%s[\"/%s\", %d, %d]", k ? ", " : "", p.arquivo, p.x, p.y);
    }
    std::printf("]\n");
    return 0;
}
