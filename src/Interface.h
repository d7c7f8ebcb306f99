// The screens of the game. The class holds no state: each caller keeps a
// local value of its own and calls the screens on it.
#pragma once

class Interface {
  public:
    void janela();
    void inicio();
    void desenhaInicio();
    void carregando();
    void dicaMenu();
    void qualLanche(int acertos, int pontos);
    void regras();
};
