#include "Interface.h"

int main() {
    Interface go;
    go.janela();
    return 0;
}
