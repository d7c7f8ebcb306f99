#include "Tela.h"

#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_ttf.h>

#include "Arquivos.h"

static ALLEGRO_BITMAP* canvas = nullptr;

void criarQuadro(ALLEGRO_DISPLAY* tela) {
    al_set_target_backbuffer(tela);  // the canvas belongs to this window
    canvas = al_create_bitmap(LARGURA, ALTURA);
    if (!canvas) return;  // then the screens draw straight into the back buffer
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgb(0, 0, 0));
}

void destruirQuadro() {
    if (!canvas) return;
    al_set_target_backbuffer(al_get_current_display());
    al_destroy_bitmap(canvas);
    canvas = nullptr;
}

ALLEGRO_BITMAP* quadro() {
    return canvas;
}

// An exact copy of the canvas by a framebuffer blit: on a software renderer it
// costs about a third less than drawing the canvas as a textured quad.
using BlitFramebuffer = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                 GLenum);
using BindFramebuffer = void (*)(GLenum, GLuint);
constexpr GLenum LER_FB = 0x8CA8, ESCREVER_FB = 0x8CA9;  // GL_READ/DRAW_FRAMEBUFFER

// Copies the canvas to the back buffer straight from its framebuffer, leaving
// the library's target and its bindings as they were (no target switch, which
// on a software renderer also costs a flush each way).
static bool copiarPorBlit(ALLEGRO_DISPLAY* tela) {
    static BlitFramebuffer blit = nullptr;
    static BindFramebuffer ligar = nullptr;
    static bool procurou = false;
    if (!procurou) {
        procurou = true;
        if (al_get_display_flags(tela) & ALLEGRO_OPENGL) {
            blit = (BlitFramebuffer)al_get_opengl_proc_address("glBlitFramebuffer");
            ligar = (BindFramebuffer)al_get_opengl_proc_address("glBindFramebuffer");
        }
    }
    if (!blit || !ligar || al_get_target_bitmap() != canvas) return false;
    GLuint fbo = al_get_opengl_fbo(canvas);
    int tw = 0, th = 0;
    al_get_opengl_texture_size(canvas, &tw, &th);
    // the blit copies texels: only when the canvas is its whole texture
    if (!fbo || tw != LARGURA || th != ALTURA) return false;
    ligar(LER_FB, fbo);
    ligar(ESCREVER_FB, 0);
    blit(0, 0, LARGURA, ALTURA, 0, 0, LARGURA, ALTURA, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ligar(ESCREVER_FB, fbo);  // the canvas stays the target
    return true;
}

void apresentar() {
    if (canvas && !copiarPorBlit(al_get_current_display())) {
        ALLEGRO_STATE antes;
        al_store_state(&antes, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
        al_set_target_backbuffer(al_get_current_display());
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);  // a plain copy
        al_draw_bitmap(canvas, 0, 0, 0);
        al_restore_state(&antes);
    }
    al_flip_display();
}

ALLEGRO_BITMAP* carregarImagem(const char* arquivo) {
    return al_load_bitmap(arquivo);
}

void desenhar(ALLEGRO_BITMAP* imagem, int x, int y) {
    if (imagem) al_draw_bitmap(imagem, x, y, 0);
}

void liberar(ALLEGRO_BITMAP* imagem) {
    if (imagem) al_destroy_bitmap(imagem);
}

void desenharPecas(const Peca* pecas, int n, ALLEGRO_BITMAP** imagens) {
    for (int i = 0; i < n; i++) {
        imagens[i] = carregarImagem(pecas[i].arquivo);
        desenhar(imagens[i], pecas[i].x, pecas[i].y);
    }
}

void liberarPecas(ALLEGRO_BITMAP** imagens, int n) {
    for (int i = 0; i < n; i++) liberar(imagens[i]);
}

ALLEGRO_FONT* carregarFonte() {
    return al_load_font(arq::fonte, TAMANHO_FONTE, 0);
}

void liberarFonte(ALLEGRO_FONT* fonte) {
    if (fonte) al_destroy_font(fonte);
}

void escrever(ALLEGRO_FONT* fonte, int x, int y, const char* texto) {
    if (fonte) al_draw_text(fonte, al_map_rgb(255, 255, 255), x, y, ALLEGRO_ALIGN_LEFT, texto);
}

void escreverNumero(ALLEGRO_FONT* fonte, int x, int y, int numero) {
    if (fonte)
        al_draw_textf(fonte, al_map_rgb(255, 255, 255), x, y, ALLEGRO_ALIGN_LEFT, "%d", numero);
}

int areaDe(const Area* areas, int n, int x, int y) {
    for (int k = 0; k < n; k++)
        if (x >= areas[k].x1 && x <= areas[k].x2 && y >= areas[k].y1 && y <= areas[k].y2) return k;
    return -1;
}

void FilaMouse::criar() {
    fila_eventos = al_create_event_queue();
    if (fila_eventos) al_register_event_source(fila_eventos, al_get_mouse_event_source());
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
