/*
 * Stands between the game and Allegro: calls redirected by the linker's --wrap option reach the
 * __wrap_ functions, which note them in a shared record and counters and mostly pass them on
 * through __real_. Input is replaced rather than observed: queues are numbered in order of
 * creation and answer from a script, and rand() gives out a prepared list first. A test clears the
 * state, sets the script and the draws, runs a screen, then queries the record. The last part
 * watches, and can spoil, the copy of the canvas to the window.
 */
#include "observador.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_opengl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "../residente.h"
#include "Tela.h"

namespace obs {

std::vector<Chamada> registro;
// When false, calls are still counted but not recorded: contar and desenhosDe go on working, while
// so and posicao find nothing new.
bool guardar = true;
bool audioFalso = true;
bool flipReal = true;
// When true, a real flip first keeps a copy of the back buffer for ultimoQuadro and brancos, then
// paints the buffer over.
bool limparAposFlip = false;
bool pausasReais = false;
int esperasNaJanela = 0;
// Points read from the back buffer just before a real flip; each such flip adds one row to
// quadros, its colours in the order of the points.
std::vector<std::pair<int, int>> sondas;
std::vector<std::vector<ALLEGRO_COLOR>> quadros;
std::vector<long> memoriaPorPedido;

namespace {
// The start-up check loads from a thread of its own while the main thread
// starts the drivers: the record and the names are shared.
std::recursive_mutex trava;
using Guarda = std::lock_guard<std::recursive_mutex>;
std::map<const void*, std::string> nomes;  // loaded handle -> path
// A queue's index into both script and estado.
std::map<const void*, int> numeroFila;
std::set<const void*> filasDaJanela;  // the presentation's own, of the display's events
// script[n][d] holds the events queue n hands out in its drain d, that is, before it next reports
// itself empty.
std::vector<std::vector<Drenagem>> script;
struct EstadoFila {
    size_t drenagem = 0, pos = 0;
    // Times the queue said it was empty after its script ran out; past 2000 the run is ended.
    int ociosas = 0;
};
std::vector<EstadoFila> estado;
std::vector<int> ids;
size_t proximoId = 0;
// Not reset by limpar, so a sound instance's number is not reused from one test to the next.
int instancias = 0;
ALLEGRO_BITMAP* copia = nullptr;

// Sized by Ev::filaDaJanela, which must stay the highest enumerator: one placed after it would be
// counted past the end of the array.
int contagem[static_cast<int>(Ev::filaDaJanela) + 1];
std::map<std::string, int> porNome;

// The counters are raised before guardar is looked at. The lock is recursive because callers may
// already hold it.
void anotar(Ev ev, std::string nome = "", double x = 0, double y = 0, double valor = 0) {
    Guarda g(trava);
    contagem[static_cast<int>(ev)]++;
    if (ev == Ev::desenha) porNome[nome]++;
    if (!guardar) return;
    Chamada c;
    c.ev = ev;
    c.nome = std::move(nome);
    c.x = x;
    c.y = y;
    c.valor = valor;
    registro.push_back(c);
}

std::string nomeDe(const void* p) {
    Guarda g(trava);
    auto it = nomes.find(p);
    return it == nomes.end() ? "?" : it->second;
}

// Ends the process where a screen would otherwise hang the tests. _exit skips destructors and
// atexit handlers; status 3 differs from the 2 of a failed set-up.
[[noreturn]] void roteiroAcabou(int fila) {
    std::fprintf(stderr, "script: queue %d would wait forever\n", fila);
    std::fflush(stderr);
    _exit(3);
}

ALLEGRO_EVENT evento(ALLEGRO_EVENT_TYPE tipo, int x, int y, int botao) {
    ALLEGRO_EVENT e{};
    e.type = tipo;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.button = botao;
    return e;
}
}  // namespace

void limpar() {
    registro.clear();
    esperasNaJanela = 0;
    guardar = true;
    for (int& n : contagem) n = 0;
    porNome.clear();
    quadros.clear();
    script.clear();
    estado.clear();
    numeroFila.clear();
    ids.clear();
    proximoId = 0;
    memoriaPorPedido.clear();
}

// Clearing estado restarts the numbering, so this must come before the screen creates its queues:
// the next one created is number 0 and reads filas[0].
void roteiro(std::vector<std::vector<Drenagem>> filas) {
    script = std::move(filas);
    estado.clear();
}

void sorteios(std::vector<int> s) {
    ids = std::move(s);
    proximoId = 0;
}

ALLEGRO_EVENT soltar(int x, int y, int botao) {
    return evento(ALLEGRO_EVENT_MOUSE_BUTTON_UP, x, y, botao);
}
ALLEGRO_EVENT apertar(int x, int y, int botao) {
    return evento(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, x, y, botao);
}
ALLEGRO_EVENT mover(int x, int y) {
    return evento(ALLEGRO_EVENT_MOUSE_AXES, x, y, 0);
}
ALLEGRO_EVENT roda(int x, int y, int dz) {
    ALLEGRO_EVENT e = evento(ALLEGRO_EVENT_MOUSE_AXES, x, y, 0);
    e.mouse.dz = dz;
    return e;
}

std::vector<Chamada> so(Ev ev) {
    std::vector<Chamada> r;
    for (const Chamada& c : registro)
        if (c.ev == ev) r.push_back(c);
    return r;
}

int contar(Ev ev) {
    return contagem[static_cast<int>(ev)];
}

int desenhosDe(const std::string& nome) {
    auto it = porNome.find(nome);
    return it == porNome.end() ? 0 : it->second;
}

// n counts matches from 0: with n = 1 the first match only lowers n to 0 and the second one's
// index is returned. Gives -1 when there are too few.
int posicao(Ev ev, const std::string& nome, int n) {
    for (size_t i = 0; i < registro.size(); i++)
        if (registro[i].ev == ev && registro[i].nome == nome && n-- == 0)
            return static_cast<int>(i);
    return -1;
}

ALLEGRO_BITMAP* ultimoQuadro() {
    return copia;
}

// Both corners are included, so (0, 0, 9, 9) looks at 100 pixels. Needs a frame already kept in
// copia.
int brancos(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(copia, x, y), &r, &g, &b);
            n += r > 200 && g > 200 && b > 200;
        }
    return n;
}

// i is an index into registro, as posicao returns; -1 gives 0.
int apresentacoesAntes(int i) {
    int n = 0;
    for (int k = 0; k < i; k++) n += registro[k].ev == Ev::apresenta;
    return n;
}

}  // namespace obs

using namespace obs;

extern "C" {
// C linkage keeps these names unmangled, as the linker's matching of __real_ and __wrap_ needs.
ALLEGRO_BITMAP* __real_al_load_bitmap(const char*);
void __real_al_destroy_bitmap(ALLEGRO_BITMAP*);
void __real_al_draw_bitmap(ALLEGRO_BITMAP*, float, float, int);
void __real_al_draw_text(const ALLEGRO_FONT*, ALLEGRO_COLOR, float, float, int, const char*);
bool __real_al_flip_display(void);
ALLEGRO_FONT* __real_al_load_font(const char*, int, int);
void __real_al_destroy_font(ALLEGRO_FONT*);
ALLEGRO_EVENT_QUEUE* __real_al_create_event_queue(void);
void __real_al_destroy_event_queue(ALLEGRO_EVENT_QUEUE*);
void __real_al_register_event_source(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT_SOURCE*);
bool __real_al_install_audio(void);
ALLEGRO_SAMPLE* __real_al_load_sample(const char*);
void __real_al_destroy_sample(ALLEGRO_SAMPLE*);
int __real_rand(void);
void __real_al_draw_scaled_bitmap(ALLEGRO_BITMAP*, float, float, float, float, float, float, float,
                                  float, int);
void* __real_al_get_opengl_proc_address(const char*);
void __wrap_al_draw_scaled_bitmap(ALLEGRO_BITMAP*, float, float, float, float, float, float, float,
                                  float, int);

ALLEGRO_BITMAP* __wrap_al_load_bitmap(const char* caminho) {
    // Loads outside the lock, so a slow file does not hold up the other thread. A failed load gets
    // no name and is recorded with valor 0.
    ALLEGRO_BITMAP* b = __real_al_load_bitmap(caminho);
    Guarda g(trava);
    if (b) nomes[b] = caminho;
    anotar(Ev::carrega, caminho, 0, 0, b != nullptr);
    return b;
}

void __wrap_al_destroy_bitmap(ALLEGRO_BITMAP* b) {
    {
        // The name goes before the bitmap does: once freed, its address may be given to a load on
        // the other thread, whose name a later erase would remove. Bitmaps without a name are
        // destroyed unrecorded.
        Guarda g(trava);
        auto it = nomes.find(b);
        if (it != nomes.end()) {
            anotar(Ev::libera, it->second);
            nomes.erase(it);
        }
    }
    __real_al_destroy_bitmap(b);
}

void __wrap_al_draw_bitmap(ALLEGRO_BITMAP* b, float x, float y, int flags) {
    // The canvas is not recorded as a drawing; it takes the scaled path at its own size, so that
    // its copies are counted and spoiled in one place.
    if (b != quadro()) {
        anotar(Ev::desenha, nomeDe(b), x, y, flags);
        return __real_al_draw_bitmap(b, x, y, flags);
    }
    int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
    __wrap_al_draw_scaled_bitmap(b, 0, 0, w, h, x, y, w, h, flags);
}

void __wrap_al_draw_text(const ALLEGRO_FONT* f, ALLEGRO_COLOR cor, float x, float y, int flags,
                         const char* texto) {
    anotar(Ev::texto, texto, x, y, flags);
    // back() is the entry anotar has just added; with guardar off nothing was added and the record
    // may be empty.
    if (guardar) registro.back().cor = cor;
    __real_al_draw_text(f, cor, x, y, flags, texto);
}

void __wrap_al_draw_textf(const ALLEGRO_FONT* f, ALLEGRO_COLOR cor, float x, float y, int flags,
                          const char* formato, ...) {
    // Formatted here so that both text calls leave the same record; anything beyond 255 bytes is
    // cut.
    char texto[256];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    __wrap_al_draw_text(f, cor, x, y, flags, texto);
}

bool __wrap_al_flip_display(void) {
    anotar(Ev::apresenta);
    // Without real flips the probes and the kept copy do nothing either.
    if (!flipReal) return true;
    // What the window is about to show: its own back buffer, made the target so
    // that the read comes from the window's framebuffer and not from the
    // canvas's, which a lock of the back buffer would otherwise read.
    ALLEGRO_BITMAP* fundo = al_get_backbuffer(al_get_current_display());
    ALLEGRO_STATE alvo;
    // The new-bitmap parameters are saved too, because the copy below changes the flags that later
    // loads would inherit.
    al_store_state(&alvo, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_target_bitmap(fundo);
    if (!sondas.empty()) {
        std::vector<ALLEGRO_COLOR> cores;
        for (auto [x, y] : sondas) cores.push_back(al_get_pixel(fundo, x, y));
        quadros.push_back(cores);
    }
    // Copied before the flip, since a back buffer's contents cannot be relied on after it. A
    // memory bitmap lets brancos read pixels without locking a texture.
    if (limparAposFlip) {
        if (copia) __real_al_destroy_bitmap(copia);
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        copia = al_clone_bitmap(fundo);
    }
    al_restore_state(&alvo);
    bool ok = __real_al_flip_display();
    if (limparAposFlip) {
        ALLEGRO_STATE antes;
        al_store_state(&antes, ALLEGRO_STATE_TARGET_BITMAP);
        al_set_target_bitmap(fundo);
        // Whatever the next frame fails to draw over shows this colour instead of a leftover of
        // the last one.
        al_clear_to_color(al_map_rgb(1, 2, 3));
        al_restore_state(&antes);
    }
    return ok;
}

// Recorded but never slept; the fixture fails a test that gets here.
void __wrap_al_rest(double segundos) {
    anotar(Ev::descanso, "", 0, 0, segundos);
}

void __real_al_init_timeout(ALLEGRO_TIMEOUT*, double);
bool __real_al_wait_for_event_until(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*, ALLEGRO_TIMEOUT*);

void __wrap_al_init_timeout(ALLEGRO_TIMEOUT* prazo, double segundos) {
    // A pause's length is noted when its timeout is set, so it is known even when the wait is cut
    // short.
    anotar(Ev::pausa, "", 0, 0, segundos);
    __real_al_init_timeout(prazo, segundos);
}

bool __wrap_al_wait_for_event_until(ALLEGRO_EVENT_QUEUE* q, ALLEGRO_EVENT* ev,
                                    ALLEGRO_TIMEOUT* prazo) {
    if (filasDaJanela.count(q)) {
        esperasNaJanela++;
        // false is the library's answer for time run out, so the pause ends at once, without an
        // event.
        if (!pausasReais) return false;
    }
    return __real_al_wait_for_event_until(q, ev, prazo);
}

ALLEGRO_FONT* __wrap_al_load_font(const char* caminho, int tamanho, int flags) {
    ALLEGRO_FONT* f = __real_al_load_font(caminho, tamanho, flags);
    // For a font, x holds the flags and valor the size.
    anotar(Ev::fonte, caminho, flags, 0, tamanho);
    return f;
}

void __wrap_al_destroy_font(ALLEGRO_FONT* f) {
    anotar(Ev::liberaFonte);
    __real_al_destroy_font(f);
}

ALLEGRO_EVENT_QUEUE* __wrap_al_create_event_queue(void) {
    ALLEGRO_EVENT_QUEUE* q = __real_al_create_event_queue();
    int n = static_cast<int>(estado.size());
    numeroFila[q] = n;
    estado.emplace_back();
    anotar(Ev::criaFila, "", 0, 0, n);
    return q;
}

void __wrap_al_destroy_event_queue(ALLEGRO_EVENT_QUEUE* q) {
    // A window queue leaves no record when destroyed, as its creation was taken out of the record,
    // so created and destroyed still balance.
    if (filasDaJanela.erase(q)) return __real_al_destroy_event_queue(q);
    anotar(Ev::destroiFila, "", 0, 0, numeroFila.at(q));
    numeroFila.erase(q);
    __real_al_destroy_event_queue(q);
}

// A queue of the display's events is the presentation's, not a waiting
// screen's: it is neither numbered, nor scripted, nor counted as one.
static void daJanela(ALLEGRO_EVENT_QUEUE* q) {
    // What a queue is for shows only when a source is registered, after its creation was numbered
    // and recorded; that is undone here. A queue already moved is not found and is left alone.
    auto it = numeroFila.find(q);
    if (it == numeroFila.end()) return;
    int n = it->second;
    numeroFila.erase(it);
    filasDaJanela.insert(q);
    // Only the newest number can be given back: if queue 0 turns out to be the window's, the next
    // queue is 0 again. An older slot stays, or the later queues would read the wrong state.
    if (n + 1 == static_cast<int>(estado.size())) estado.pop_back();
    contagem[static_cast<int>(Ev::criaFila)]--;
    // Searched from the end, because numbers repeat once roteiro has restarted them.
    for (size_t i = registro.size(); i-- > 0;)
        if (registro[i].ev == Ev::criaFila && registro[i].valor == n) {
            registro.erase(registro.begin() + i);
            break;
        }
}

void __wrap_al_register_event_source(ALLEGRO_EVENT_QUEUE* q, ALLEGRO_EVENT_SOURCE* fonte) {
    ALLEGRO_DISPLAY* tela = al_get_current_display();
    if (tela && fonte == al_get_display_event_source(tela)) {
        daJanela(q);
        anotar(Ev::filaDaJanela);
    } else {
        // valor is 1 for the mouse and 0 for another source.
        anotar(Ev::registra, "", 0, 0, fonte == al_get_mouse_event_source());
    }
    __real_al_register_event_source(q, fonte);
}

bool __wrap_al_is_event_queue_empty(ALLEGRO_EVENT_QUEUE* q) {
    int n = numeroFila.at(q);
    EstadoFila& e = estado[n];
    const std::vector<Drenagem>* drenagens = n < (int)script.size() ? &script[n] : nullptr;
    // With the drains {a, b} and {c}, and each event taken when offered, the answers are false,
    // false, true, false, true. An empty drain gives one true. After that the idle count starts.
    if (drenagens && e.drenagem < drenagens->size()) {
        if (e.pos < (*drenagens)[e.drenagem].size()) return false;
        e.drenagem++;
        e.pos = 0;
        return true;
    }
    if (++e.ociosas > 2000) roteiroAcabou(n);
    return true;
}

bool __wrap_al_wait_for_event(ALLEGRO_EVENT_QUEUE* q, ALLEGRO_EVENT* ev) {
    int n = numeroFila.at(q);
    EstadoFila& e = estado[n];
    // Waiting does not move on to the next drain; only the empty check does. Waiting again after a
    // drain's last event therefore ends the run, as a real queue would block there.
    if (n >= (int)script.size() || e.drenagem >= script[n].size() ||
        e.pos >= script[n][e.drenagem].size())
        roteiroAcabou(n);
    *ev = script[n][e.drenagem][e.pos++];
    return true;
}

bool __wrap_al_install_audio(void) {
    anotar(Ev::instala);
    bool real = __real_al_install_audio();  // also readies the sample loader
    // With audioFalso the game is told it has sound even where no device opens.
    return audioFalso || real;
}

bool __wrap_al_reserve_samples(int n) {
    anotar(Ev::reserva, "", 0, 0, n);
    return true;
}

ALLEGRO_SAMPLE* __wrap_al_load_sample(const char* caminho) {
    ALLEGRO_SAMPLE* s = __real_al_load_sample(caminho);
    Guarda g(trava);
    if (s) nomes[s] = caminho;
    anotar(Ev::carregaSom, caminho, 0, 0, s != nullptr);
    return s;
}

void __wrap_al_destroy_sample(ALLEGRO_SAMPLE* s) {
    {
        Guarda g(trava);
        // Read before the erase, which would leave only "?". Unlike a bitmap, a sample without a
        // name is recorded too.
        anotar(Ev::liberaSom, nomeDe(s));
        nomes.erase(s);
    }
    __real_al_destroy_sample(s);
}

bool __wrap_al_play_sample(ALLEGRO_SAMPLE* s, float ganho, float pan, float velocidade,
                           ALLEGRO_PLAYMODE modo, ALLEGRO_SAMPLE_ID* id) {
    // The number goes into y here and in the stop below, so a test can pair a stop with its play.
    // id must not be null.
    id->_index = 0;
    id->_id = ++instancias;
    anotar(Ev::toca, nomeDe(s), modo, id->_id, ganho);
    (void)pan;
    (void)velocidade;
    return true;
}

void __wrap_al_stop_sample(ALLEGRO_SAMPLE_ID* id) {
    anotar(Ev::para, "", 0, id->_id);
}

int __wrap_rand(void) {
    // One reading of resident bytes for each call, taken before the number is given.
    memoriaPorPedido.push_back(residente());
    if (proximoId < ids.size()) return ids[proximoId++];
    return __real_rand();
}
}

namespace obs {
// How the canvas reaches the window: inteira copies it faithfully, and the other values spoil it
// alike in the blit and in the drawn copy.
Copia copiaDoQuadro = Copia::inteira;
// Not reset by limpar.
int copiasPorBlit = 0, copiasPorDesenho = 0;

bool semBlit() {
    return std::getenv("SNACKIT_SEM_BLIT") != nullptr;
}

extern "C" {
uint32_t __real_al_get_opengl_version(void);
bool __real_al_have_opengl_extension(const char*);
}

// Asks the real library, so SNACKIT_SEM_BLIT does not change the answer. Framebuffer blit is core
// from OpenGL 3.0, packed as 0x03000000.
bool blitExiste() {
    return __real_al_get_opengl_version() >= 0x03000000u ||
           __real_al_have_opengl_extension("GL_EXT_framebuffer_blit") ||
           __real_al_have_opengl_extension("GL_ARB_framebuffer_object");
}
}  // namespace obs

namespace {
using Blit = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
// Null until the game looks up glBlitFramebuffer, which is also how it obtains blitObservado.
Blit blitReal = nullptr;

void blitObservado(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1,
                   GLint dy1, GLbitfield mascara, GLenum filtro) {
    copiasPorBlit++;
    switch (copiaDoQuadro) {
        case Copia::inteira:
            return blitReal(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mascara, filtro);
        case Copia::nenhuma:
            return;
        case Copia::metade:
            // Both rectangles are halved, so nothing is rescaled: from 0 to 600, each stops at
            // 300.
            return blitReal(sx0, sy0, sx1, (sy0 + sy1) / 2, dx0, dy0, dx1, (dy0 + dy1) / 2, mascara,
                            filtro);
        case Copia::invertida:
            // Swapping the destination's two y bounds makes the blit mirror the picture
            // vertically.
            return blitReal(sx0, sy0, sx1, sy1, dx0, dy1, dx1, dy0, mascara, filtro);
    }
}
}  // namespace

extern "C" {
void* __wrap_al_get_opengl_proc_address(const char* nome) {
    void* real = __real_al_get_opengl_proc_address(nome);
    // A function the driver lacks stays null, so the game still sees it as missing.
    if (!real || std::strcmp(nome, "glBlitFramebuffer") != 0) return real;
    blitReal = reinterpret_cast<Blit>(real);
    return reinterpret_cast<void*>(&blitObservado);
}

uint32_t __wrap_al_get_opengl_version(void) {
    // Reports 2.1, below the version that has blit in its core; the two extensions that offer it
    // must be hidden as well.
    return semBlit() ? 0x02010000u : __real_al_get_opengl_version();
}

bool __wrap_al_have_opengl_extension(const char* nome) {
    bool doBlit = std::strcmp(nome, "GL_EXT_framebuffer_blit") == 0 ||
                  std::strcmp(nome, "GL_ARB_framebuffer_object") == 0;
    return !(semBlit() && doBlit) && __real_al_have_opengl_extension(nome);
}

// The canvas drawn to the back buffer: the present helper's other path.
void __wrap_al_draw_scaled_bitmap(ALLEGRO_BITMAP* b, float sx, float sy, float sw, float sh,
                                  float dx, float dy, float dw, float dh, int flags) {
    if (b == quadro()) {
        copiasPorDesenho++;
        switch (copiaDoQuadro) {
            case Copia::inteira:
                break;
            case Copia::nenhuma:
                return;
            case Copia::metade:
                // Source and destination heights shrink together, which crops the canvas instead
                // of squashing it.
                sh /= 2;
                dh /= 2;
                break;
            case Copia::invertida:
                // Toggled rather than set, so a draw that already asked for the flip is inverted
                // too.
                flags ^= ALLEGRO_FLIP_VERTICAL;
                break;
        }
    }
    __real_al_draw_scaled_bitmap(b, sx, sy, sw, sh, dx, dy, dw, dh, flags);
}
}
