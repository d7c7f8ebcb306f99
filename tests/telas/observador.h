// Test seam: the Allegro calls that wait, draw, present, load, play or read
// events are wrapped at link time. The wrappers record every call, make the
// pauses return at once, and feed each event queue from a script.
#pragma once

#include <allegro5/allegro.h>

#include <string>
#include <vector>

enum class Ev {
    carrega,       // al_load_bitmap: nome = path
    libera,        // al_destroy_bitmap of a loaded picture: nome = path
    desenha,       // al_draw_bitmap: nome, x, y
    texto,         // al_draw_text / al_draw_textf: nome = the text, x, y, cor
    apresenta,     // al_flip_display
    pausa,         // a pause's deadline set (al_init_timeout): valor = seconds
    fonte,         // al_load_font: nome = path, valor = size
    liberaFonte,   // al_destroy_font
    criaFila,      // al_create_event_queue: valor = queue number
    destroiFila,   // al_destroy_event_queue: valor = queue number
    registra,      // al_register_event_source: valor = 1 for the mouse
    instala,       // al_install_audio
    reserva,       // al_reserve_samples: valor = count
    carregaSom,    // al_load_sample: nome = path
    liberaSom,     // al_destroy_sample: nome = path
    toca,          // al_play_sample: nome = path, valor = gain, x = loop mode, y = instance id
    para,          // al_stop_sample: y = instance id
    descanso,      // al_rest, a pause that would leave the window unanswered
    filaDaJanela,  // al_register_event_source of the display's events, with a queue of their own
};

struct Chamada {
    Ev ev;
    std::string nome;
    double x = 0, y = 0, valor = 0;
    ALLEGRO_COLOR cor{};
};

namespace obs {

extern std::vector<Chamada> registro;
// False: calls are only counted, so that long runs measure the game's memory,
// not the record's.
extern bool guardar;
// Pictures drawn, by path, counted in both modes.
int desenhosDe(const std::string& nome);

// Audio as on a machine with a sound device (play and stop are recorded,
// never reach the mixer); false: the real, failing install is seen.
extern bool audioFalso;
// Present for real; then clear the back buffer, as a display that loses its
// content at a flip would.
extern bool flipReal;
extern bool limparAposFlip;

// A pause waits on the window's own events until its deadline. False: it
// ends at once, as if nothing came; true: for real, taking what comes.
extern bool pausasReais;
// Waits of a pause on the window's events (al_wait_for_event_until).
extern int esperasNaJanela;

// Colours of the back buffer at these points, read just before each real flip.
extern std::vector<std::pair<int, int>> sondas;
extern std::vector<std::vector<ALLEGRO_COLOR>> quadros;
// A memory copy of the back buffer as it was just before the last real flip.
ALLEGRO_BITMAP* ultimoQuadro();
// Pixels of the last frame inside [x1, x2] x [y1, y2] that are near white.
int brancos(int x1, int y1, int x2, int y2);

void limpar();  // forgets the record, the script and the frames

// Script: filas[k] are the drains of the k-th queue created, in order; one
// drain hands out its events and then reports the queue empty.
using Drenagem = std::vector<ALLEGRO_EVENT>;
void roteiro(std::vector<std::vector<Drenagem>> filas);
// Results for the game's rand() calls, in order.
void sorteios(std::vector<int> ids);
// Resident memory in bytes at each rand() call, once per order.
extern std::vector<long> memoriaPorPedido;

ALLEGRO_EVENT soltar(int x, int y, int botao = 1);
ALLEGRO_EVENT apertar(int x, int y, int botao = 1);
ALLEGRO_EVENT mover(int x, int y);
ALLEGRO_EVENT roda(int x, int y, int dz);

std::vector<Chamada> so(Ev ev);
int contar(Ev ev);  // counted in both modes
// Index in the record of the n-th call (from 0) of this kind and name, or -1.
int posicao(Ev ev, const std::string& nome, int n = 0);
// Number of presentations recorded before index i.
int apresentacoesAntes(int i);

// How the canvas reaches the back buffer at each presentation. The negative
// controls of the persistence tests break that copy on purpose, on whichever
// path the game takes: the framebuffer blit (its GL entry point is handed out
// wrapped) or the drawing of the canvas.
enum class Copia { inteira, nenhuma, metade, invertida };
extern Copia copiaDoQuadro;
extern int copiasPorBlit, copiasPorDesenho;
// With SNACKIT_SEM_BLIT set, the GL says it has no framebuffer blit (a 2.1
// version, neither extension), while the library still hands out a non-null
// entry point for it, as it does for any name: the game must present by drawing.
bool semBlit();
// Whether this machine's GL offers the blit at all.
bool blitExiste();

}  // namespace obs
