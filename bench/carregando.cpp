// The loading animation with its real pauses, against those pauses plus its
// 903 lossless presentations measured on the same display just before.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <cstdlib>

#include "Arquivos.h"
#include "Interface.h"
#include "Layout.h"
#include "Tela.h"
#include "tabela.h"

namespace {

// Median time of one lossless presentation: a full-window canvas drawn with
// blending off, then a flip.
double pisoApresentar(ALLEGRO_DISPLAY* tela, ALLEGRO_BITMAP* telaPiso) {
    ALLEGRO_STATE antes;
    al_store_state(&antes, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_target_backbuffer(tela);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    std::vector<double> v;
    for (int i = 0; i < 300; i++) {
        double t = agoraMs();
        al_draw_bitmap(telaPiso, 0, 0, 0);
        al_flip_display();
        v.push_back(agoraMs() - t);
    }
    al_restore_state(&antes);
    return mediana(v);
}

}  // namespace

int main(int argc, char** argv) {
    int n = argc > 1 ? std::atoi(argv[1]) : 3;
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) return 1;
    al_init_image_addon();
    acharDados();
    ALLEGRO_DISPLAY* tela = al_create_display(LARGURA, ALTURA);
    if (!tela) return 1;
    criarQuadro(tela);
    ALLEGRO_BITMAP* telaPiso = al_create_bitmap(LARGURA, ALTURA);
    if (!quadro() || !telaPiso) return 1;

    // one step per ball position, each two presentations; one more before them
    const int passos = BOLA_ULTIMO_X - BOLA_PRIMEIRO_X + 1;
    const int apresentacoes = 1 + 2 * passos;
    const double pausas = (passos * 0.009999 + 2 * 0.5 + 1.0) * 1000;
    std::vector<double> nosso, chao;
    Interface go;
    for (int i = 0; i < n; i++) {
        chao.push_back(pausas + apresentacoes * pisoApresentar(tela, telaPiso));
        double t = agoraMs();
        go.carregando();
        nosso.push_back(agoraMs() - t);
    }
    double a = mediana(nosso), b = mediana(chao);
    std::fprintf(stderr, "loading: %s, floor %s (median of %d)\n", ms(a).c_str(), ms(b).c_str(), n);
    if (a < pausas) {
        std::fprintf(stderr, "bench_carregando: shorter than its own pauses\n");
        return 1;
    }
    auto s = [](double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%.3f s", v / 1000);
        return std::string(t);
    };
    char chaoTexto[64];
    std::snprintf(chaoTexto, sizeof chaoTexto, " (%.2f s + %d lossless)", pausas / 1000,
                  apresentacoes);
    linha("Loading animation: whole duration", s(a), s(b) + chaoTexto, a / b, "≤ 1.10",
          a / b <= 1.1);
    destruirQuadro();
    al_destroy_bitmap(telaPiso);
    al_destroy_display(tela);
    return 0;
}
