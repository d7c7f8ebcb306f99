// Drawing, presenting and waiting for clicks: the pieces every screen shares.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "Escala.h"

// The plain dark bars beside a picture that does not fill the window.
constexpr unsigned char COR_FAIXA[3] = {0, 0, 0};

// The screens draw into one persistent canvas; apresentar() copies it to the
// back buffer, scaled to the window, and flips, so nothing depends on the back
// buffer surviving a flip. A resize of the window shows at the next one.
// The copy goes by a framebuffer blit where the GL has one, but a canvas's
// first QUADROS_POR_DESENHO frames (the menu as drawn, then its loop's first
// pass after the tune starts) are drawn: the blit's shaders take a software
// renderer ~40 ms to build, the drawn copy's a fraction (it shares the
// screens' own), so the blit is built at the next frame, once the menu waits.
constexpr int QUADROS_POR_DESENHO = 2;
void criarQuadro(ALLEGRO_DISPLAY* tela);
void destruirQuadro();
ALLEGRO_BITMAP* quadro();
void apresentar();

// A pause of a screen, of this many seconds, answering the window meanwhile:
// a resize or an uncovering presents the canvas again at once. Nothing is
// taken from the mouse, so a click in a pause is lost.
void pausar(double segundos);

// A picture of a screen layout: its file and its top-left corner.
struct Peca {
    const char* arquivo;
    int x, y;
};

// A load that fails yields null, and a null picture or font is skipped.
ALLEGRO_BITMAP* carregarImagem(const char* arquivo);
void desenhar(ALLEGRO_BITMAP* imagem, int x, int y);
void liberar(ALLEGRO_BITMAP* imagem);

// Loads and draws each piece in turn, keeping the handles in imagens[0..n).
void desenharPecas(const Peca* pecas, int n, ALLEGRO_BITMAP** imagens);
void liberarPecas(ALLEGRO_BITMAP** imagens, int n);

ALLEGRO_FONT* carregarFonte(const char* arquivo, int tamanho);
void liberarFonte(ALLEGRO_FONT* fonte);
void escrever(ALLEGRO_FONT* fonte, int x, int y, const char* texto);
void escreverNumero(ALLEGRO_FONT* fonte, int x, int y, int numero);

// A click rectangle, both bounds included on each axis.
struct Area {
    int x1, x2, y1, y2;
};

// Index of the first area that holds (x, y), or -1.
int areaDe(const Area* areas, int n, int x, int y);
// The same for a point of the window, as the canvas was last presented there.
int areaNaJanela(const Area* areas, int n, int x, int y);

// The event queue of a waiting screen: the mouse is its only source (with the
// touch screen's taps where they come apart), so keys and the window's close
// box never reach it.
class FilaMouse {
  public:
    void criar();
    void destruir();
    bool vazia() const;
    ALLEGRO_EVENT proximo();

  private:
    ALLEGRO_EVENT_QUEUE* fila_eventos = nullptr;
};

// The waiting loop: present, then drain the whole queue, until quit is set.
// Each button release inside an area calls aoSoltar with the area's index;
// the handler may destroy and recreate the queue, and draining goes on from it.
template <class F>
void esperar(FilaMouse& fila, const Area* areas, int n, const int& quit, F aoSoltar) {
    while (!quit) {
        apresentar();
        while (!fila.vazia()) {
            ALLEGRO_EVENT evento = fila.proximo();
            if (evento.type != ALLEGRO_EVENT_MOUSE_BUTTON_UP) continue;
            int k = areaNaJanela(areas, n, evento.mouse.x, evento.mouse.y);
            if (k >= 0) aoSoltar(k);
        }
    }
}
