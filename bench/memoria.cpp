// A whole game of 20 right orders, then the exit, on a real display with its
// real drawing; only the pauses are skipped and the mouse is scripted, through
// link-time wrappers. Reports the peak resident memory and its growth from
// order 2 to order 20.
#include <allegro5/allegro.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "../tests/residente.h"
#include "Interface.h"
#include "Layout.h"
#include "SnackitF.h"
#include "tabela.h"

namespace {

constexpr int PEDIDOS = 20;
std::vector<long> porPedido;  // resident bytes as each order is picked
std::map<ALLEGRO_EVENT_QUEUE*, int> numero;
std::vector<int> entregues;  // events handed out, per queue
int filas = 0, pedido = 0;
long ociosas = 0;

ALLEGRO_EVENT soltar(const Area& a) {
    ALLEGRO_EVENT e{};
    e.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
    e.mouse.x = (a.x1 + a.x2) / 2;
    e.mouse.y = (a.y1 + a.y2) / 2;
    e.mouse.button = 1;
    return e;
}

// Queue k, in order of creation: the menu (new game), the 20 orders (each
// the sandwich that was asked for), the 21st board (exit), the menu (exit).
ALLEGRO_EVENT roteiro(int k) {
    if (k == 0) return soltar(botoesMenu[NOVO_JOGO]);
    if (k <= PEDIDOS) return soltar(areasTabuleiro[1 + (k - 1) % NUM_LANCHES]);
    if (k == PEDIDOS + 1) return soltar(areasTabuleiro[AREA_SAIR]);
    return soltar(botoesMenu[SAIR]);
}

}  // namespace

extern "C" {
void __real_al_rest(double);
ALLEGRO_EVENT_QUEUE* __real_al_create_event_queue(void);
void __real_al_destroy_event_queue(ALLEGRO_EVENT_QUEUE*);
void __real_al_register_event_source(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT_SOURCE*);

void __wrap_al_rest(double) {}
// the pauses wait on the window's events until their deadline: none comes
bool __wrap_al_wait_for_event_until(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*, ALLEGRO_TIMEOUT*) {
    return false;
}

ALLEGRO_EVENT_QUEUE* __wrap_al_create_event_queue(void) {
    ALLEGRO_EVENT_QUEUE* q = __real_al_create_event_queue();
    numero[q] = filas++;
    entregues.push_back(0);
    return q;
}

void __wrap_al_destroy_event_queue(ALLEGRO_EVENT_QUEUE* q) {
    numero.erase(q);
    __real_al_destroy_event_queue(q);
}

// The display's events go to the presentation's own queue: not a screen's.
void __wrap_al_register_event_source(ALLEGRO_EVENT_QUEUE* q, ALLEGRO_EVENT_SOURCE* fonte) {
    ALLEGRO_DISPLAY* tela = al_get_current_display();
    if (tela && fonte == al_get_display_event_source(tela) && numero.erase(q)) {
        filas--;
        entregues.pop_back();
    }
    __real_al_register_event_source(q, fonte);
}

bool __wrap_al_is_event_queue_empty(ALLEGRO_EVENT_QUEUE* q) {
    int k = numero.at(q);
    if (k <= PEDIDOS + 2 && entregues[k] == 0) return false;
    if (++ociosas > 100000) {
        std::fprintf(stderr, "bench_memoria: queue %d waits forever\n", k);
        _exit(3);
    }
    return true;
}

bool __wrap_al_wait_for_event(ALLEGRO_EVENT_QUEUE* q, ALLEGRO_EVENT* e) {
    int k = numero.at(q);
    entregues[k]++;
    *e = roteiro(k);
    return true;
}

int __wrap_rand(void) {
    porPedido.push_back(residente());
    return pedido++ % NUM_LANCHES;
}
}

int main() {
    Interface go;
    go.janela();
    if (pedido != PEDIDOS + 1 || filas != PEDIDOS + 3) {
        std::fprintf(stderr, "bench_memoria: %d orders and %d queues, not %d and %d\n", pedido,
                     filas, PEDIDOS + 1, PEDIDOS + 3);
        return 1;
    }
    long pico = picoResidenteKiB();
    double crescimento = (porPedido[PEDIDOS - 1] - porPedido[1]) / 1024.0;
    std::fprintf(stderr, "memory: peak %ld KiB, order 2 %ld KiB, order 20 %ld KiB\n", pico,
                 porPedido[1] / 1024, porPedido[PEDIDOS - 1] / 1024);
    char a[64], b[64];
    std::snprintf(a, sizeof a, "%ld KiB peak; %+.0f KiB", pico, crescimento);
    std::snprintf(b, sizeof b, "%ld KiB at order 2", porPedido[1] / 1024);
    linha("Memory: a game of 20 orders, growth order 2 → 20", a, b,
          static_cast<double>(porPedido[PEDIDOS - 1]) / porPedido[1], "growth < 64 KiB",
          crescimento < 64);
    return 0;
}
