#include "Tela.h"

#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_ttf.h>

#include <cstdint>

#include "plataforma/Plataforma.h"

static ALLEGRO_BITMAP* canvas = nullptr;
// The display's own events (its resizes and uncoverings), apart from the
// waiting screens' mouse.
static ALLEGRO_EVENT_QUEUE* filaJanela = nullptr;
static Encaixe encaixe = encaixar(LARGURA, ALTURA);
static int filtroDoQuadro = -1;         // as the canvas's texture was last set: crisp (1) or smooth
static std::uint64_t apresentados = 0;  // frames of this canvas: never wraps
static bool desenhado = false;          // drawn into since it was last presented
static int repetidos = 0;               // unchanged presentations since, in a row (at most 2)

void criarQuadro(ALLEGRO_DISPLAY* tela) {
    al_set_target_backbuffer(tela);  // the canvas belongs to this window
    encaixe = encaixar(al_get_display_width(tela), al_get_display_height(tela));
    filaJanela = al_create_event_queue();
    if (filaJanela) al_register_event_source(filaJanela, al_get_display_event_source(tela));
    canvas = al_create_bitmap(LARGURA, ALTURA);
    filtroDoQuadro = -1;
    apresentados = 0;
    if (!canvas) return;  // then the screens draw straight into the back buffer
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    desenhado = true;
}

void destruirQuadro() {
    if (filaJanela) al_destroy_event_queue(filaJanela);
    filaJanela = nullptr;
    if (!canvas) return;
    al_set_target_backbuffer(al_get_current_display());
    al_destroy_bitmap(canvas);
    canvas = nullptr;
}

ALLEGRO_BITMAP* quadro() {
    return canvas;
}

// Takes the window's new size, once the window manager has changed it; the
// canvas stays the target. True when the size changed.
static bool atenderJanela(ALLEGRO_DISPLAY* tela) {
    ALLEGRO_EVENT evento;
    bool mudou = false;
    while (filaJanela && al_get_next_event(filaJanela, &evento))
        mudou |= evento.type == ALLEGRO_EVENT_DISPLAY_RESIZE;
    if (!mudou) return false;
    ALLEGRO_STATE antes;
    al_store_state(&antes, ALLEGRO_STATE_TARGET_BITMAP);
    al_acknowledge_resize(tela);
    al_restore_state(&antes);
    encaixe = encaixar(al_get_display_width(tela), al_get_display_height(tela));
    return true;
}

// A scaled copy of the canvas by a framebuffer blit: on a software renderer it
// costs about a third less than drawing the canvas as a textured quad.
using BlitFramebuffer = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                 GLenum);
using BindFramebuffer = void (*)(GLenum, GLuint);
using ClearColor = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
using Clear = void (*)(GLbitfield);
constexpr GLenum LER_FB = 0x8CA8, ESCREVER_FB = 0x8CA9;  // GL_READ/DRAW_FRAMEBUFFER

// Whether the GL has the framebuffer blit: the library hands out a non-null
// stub for a function the driver lacks, so the version or an extension must say.
static bool temBlit(ALLEGRO_DISPLAY* tela) {
    if (!(al_get_display_flags(tela) & ALLEGRO_OPENGL)) return false;
    return al_get_opengl_version() >= 0x03000000u ||
           al_have_opengl_extension("GL_EXT_framebuffer_blit") ||
           al_have_opengl_extension("GL_ARB_framebuffer_object");
}

// Copies the canvas to the back buffer straight from its framebuffer, leaving
// the library's target and its bindings as they were (no target switch, which
// on a software renderer also costs a flush each way).
static bool copiarPorBlit(ALLEGRO_DISPLAY* tela) {
    static BlitFramebuffer blit = nullptr;
    static BindFramebuffer ligar = nullptr;
    static ClearColor corDeFundo = nullptr;
    static Clear limpar = nullptr;
    static bool procurou = false;
    if (!procurou) {
        procurou = true;
        if (temBlit(tela)) {
            blit = (BlitFramebuffer)al_get_opengl_proc_address("glBlitFramebuffer");
            ligar = (BindFramebuffer)al_get_opengl_proc_address("glBindFramebuffer");
            corDeFundo = (ClearColor)al_get_opengl_proc_address("glClearColor");
            limpar = (Clear)al_get_opengl_proc_address("glClear");
        }
    }
    if (!blit || !ligar || !corDeFundo || !limpar || al_get_target_bitmap() != canvas) return false;
    GLuint fbo = al_get_opengl_fbo(canvas);
    int tw = 0, th = 0;
    al_get_opengl_texture_size(canvas, &tw, &th);
    // the blit copies texels: only when the canvas is its whole texture
    if (!fbo || tw != LARGURA || th != ALTURA) return false;
    ligar(LER_FB, fbo);
    ligar(ESCREVER_FB, 0);
    const Encaixe& e = encaixe;
    if (e.faixas()) {
        corDeFundo(COR_FAIXA[0] / 255.0f, COR_FAIXA[1] / 255.0f, COR_FAIXA[2] / 255.0f, 1);
        limpar(GL_COLOR_BUFFER_BIT);
    }
    int baixo = e.janelaAltura - e.y - e.altura;  // the window's rows count from its bottom
    blit(0, 0, LARGURA, ALTURA, e.x, baixo, e.x + e.largura, baixo + e.altura, GL_COLOR_BUFFER_BIT,
         e.inteira ? GL_NEAREST : GL_LINEAR);
    ligar(ESCREVER_FB, fbo);  // the canvas stays the target
    return true;
}

// The canvas's texture filter: crisp at whole scales, smooth at others.
static void filtrar(bool inteira) {
    using BindTexture = void (*)(GLenum, GLuint);
    using TexParameteri = void (*)(GLenum, GLenum, GLint);
    if (filtroDoQuadro == inteira ||
        !(al_get_display_flags(al_get_current_display()) & ALLEGRO_OPENGL))
        return;
    auto ligar = (BindTexture)al_get_opengl_proc_address("glBindTexture");
    auto parametro = (TexParameteri)al_get_opengl_proc_address("glTexParameteri");
    if (!ligar || !parametro) return;
    filtroDoQuadro = inteira;
    GLint filtro = inteira ? GL_NEAREST : GL_LINEAR;
    ligar(GL_TEXTURE_2D, al_get_opengl_texture(canvas));
    parametro(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtro);
    parametro(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtro);
}

// The fallback: the canvas drawn, scaled, with blending off.
static void copiarPorDesenho(ALLEGRO_DISPLAY* tela) {
    const Encaixe& e = encaixe;
    ALLEGRO_STATE antes;
    al_store_state(&antes, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_target_backbuffer(tela);
    if (e.faixas()) al_clear_to_color(al_map_rgb(COR_FAIXA[0], COR_FAIXA[1], COR_FAIXA[2]));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);  // a plain copy
    filtrar(e.inteira);
    al_draw_scaled_bitmap(canvas, 0, 0, LARGURA, ALTURA, e.x, e.y, e.largura, e.altura, 0);
    // the canvas the target again: on Direct3D the library then copies it to
    // memory after the flip, and a device lost and found is given it back
    al_restore_state(&antes);
}

// The canvas to the back buffer, as the window stands.
static void copiarQuadro(ALLEGRO_DISPLAY* tela) {
    if (!canvas) return;
    bool novo = apresentados < QUADROS_POR_DESENHO;
    if (novo || !copiarPorBlit(tela)) copiarPorDesenho(tela);
    apresentados++;
}

void apresentar() {
    ALLEGRO_DISPLAY* tela = al_get_current_display();
    bool mudou = atenderJanela(tela);
    if (repetidos < 2) repetidos++;
    if (!mudou && !desenhado && repetirSemApresentar(repetidos)) return;
    desenhado = false;
    repetidos = 0;
    // a software renderer gives the window's buffer its new size only at a
    // flip: one is spent on it, so that this presentation shows the new size;
    // the canvas goes into that flip too, since a driver whose buffer takes
    // the new size at once shows it
    if (mudou) {
        copiarQuadro(tela);
        al_flip_display();
    }
    copiarQuadro(tela);
    al_flip_display();
}

void pausar(double segundos) {
    ALLEGRO_TIMEOUT prazo;
    al_init_timeout(&prazo, segundos);
    aoPausar(segundos);  // its time is the pause's own
    if (!filaJanela) return al_rest(segundos);
    // the event stays queued for apresentar(), which takes it with any behind it
    while (al_wait_for_event_until(filaJanela, nullptr, &prazo)) apresentar();
}

int areaNaJanela(const Area* areas, int n, int x, int y) {
    paraQuadro(encaixe, x, y);
    return areaDe(areas, n, x, y);
}

ALLEGRO_BITMAP* carregarImagem(const char* arquivo) {
    return al_load_bitmap(arquivo);
}

void desenhar(ALLEGRO_BITMAP* imagem, int x, int y) {
    if (imagem) al_draw_bitmap(imagem, x, y, 0);
    desenhado = true;
}

void liberar(ALLEGRO_BITMAP* imagem) {
    if (imagem) al_destroy_bitmap(imagem);
}

// Every picture is sent to the GPU before the first is drawn: a driver that
// checks each new texture (WebGL) then waits on no drawing.
void desenharPecas(const Peca* pecas, int n, ALLEGRO_BITMAP** imagens) {
    for (int i = 0; i < n; i++) imagens[i] = carregarImagem(pecas[i].arquivo);
    for (int i = 0; i < n; i++) desenhar(imagens[i], pecas[i].x, pecas[i].y);
}

void liberarPecas(ALLEGRO_BITMAP** imagens, int n) {
    for (int i = 0; i < n; i++) liberar(imagens[i]);
}

ALLEGRO_FONT* carregarFonte(const char* arquivo, int tamanho) {
    return al_load_font(arquivo, tamanho, 0);
}

void liberarFonte(ALLEGRO_FONT* fonte) {
    if (fonte) al_destroy_font(fonte);
}

void escrever(ALLEGRO_FONT* fonte, int x, int y, const char* texto) {
    if (fonte) al_draw_text(fonte, al_map_rgb(255, 255, 255), x, y, ALLEGRO_ALIGN_LEFT, texto);
    desenhado = true;
}

void escreverNumero(ALLEGRO_FONT* fonte, int x, int y, int numero) {
    if (fonte)
        al_draw_textf(fonte, al_map_rgb(255, 255, 255), x, y, ALLEGRO_ALIGN_LEFT, "%d", numero);
    desenhado = true;
}

int areaDe(const Area* areas, int n, int x, int y) {
    for (int k = 0; k < n; k++)
        if (x >= areas[k].x1 && x <= areas[k].x2 && y >= areas[k].y1 && y <= areas[k].y2) return k;
    return -1;
}

void FilaMouse::criar() {
    fila_eventos = al_create_event_queue();
    if (!fila_eventos) return;
    al_register_event_source(fila_eventos, al_get_mouse_event_source());
    if (ALLEGRO_EVENT_SOURCE* toques = fonteDosToques())
        al_register_event_source(fila_eventos, toques);
}

void FilaMouse::destruir() {
    if (fila_eventos) al_destroy_event_queue(fila_eventos);
    fila_eventos = nullptr;
}

bool FilaMouse::vazia() const {
    return !fila_eventos || al_is_event_queue_empty(fila_eventos);
}

ALLEGRO_EVENT FilaMouse::proximo() {
    ALLEGRO_EVENT evento;
    al_wait_for_event(fila_eventos, &evento);
    return evento;
}
