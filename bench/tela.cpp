// In one process, on one display: the board of one order and one pass of a
// waiting loop, each against its bare-library floor (Google Benchmark,
// repetitions randomly interleaved, medians compared).
#include "Tela.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Arquivos.h"
#include "Interface.h"
#include "Layout.h"
#include "Lista.h"
#include "SnackitF.h"
#include "Som.h"
#include "tabela.h"

namespace {

ALLEGRO_DISPLAY* tela = nullptr;
ALLEGRO_BITMAP* telaPiso = nullptr;  // the floor's own full-window canvas
constexpr int ESPECIAL = 3;          // the longest recipe: six ticket lines

void Tabuleiro(benchmark::State& s) {
    Node* lista = new Node;
    init(lista);
    Interface go;
    for (auto _ : s) {
        go.qualLanche(3, 15);
        esvaziar(lista);
        gerarLanche(lista, ESPECIAL);
        imprimeIngredientes(lista);
    }
    desalocar(lista);
}

// n lossless presentations: the floor's full-window canvas drawn with blending
// off, then a flip.
void apresentarSemPerda(int n) {
    al_set_target_backbuffer(tela);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    for (int i = 0; i < n; i++) {
        al_draw_bitmap(telaPiso, 0, 0, 0);
        al_flip_display();
    }
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(quadro());
}

// The nine files of a board, decoded into the same kind of bitmaps, and the
// order's presentations (the board, then one per ticket line), nothing else.
void TabuleiroPiso(benchmark::State& s) {
    for (auto _ : s) {
        ALLEGRO_FONT* f = al_load_font(arq::fonte, TAMANHO_FONTE, 0);
        ALLEGRO_BITMAP* b[tamanho(pecasTabuleiro)];
        for (int i = 0; i < tamanho(pecasTabuleiro); i++)
            b[i] = al_load_bitmap(pecasTabuleiro[i].arquivo);
        for (ALLEGRO_BITMAP* x : b) al_destroy_bitmap(x);
        al_destroy_font(f);
        apresentarSemPerda(1 + receitas[ESPECIAL].tam);
    }
}

void Passagem(benchmark::State& s) {
    FilaMouse fila;
    fila.criar();
    for (auto _ : s) {
        apresentar();
        while (!fila.vazia()) fila.proximo();
    }
    fila.destruir();
}

// The window at 2x for one benchmark, taken before the timing starts.
class Em2x {
  public:
    Em2x() { redimensionar(2 * LARGURA, 2 * ALTURA); }
    ~Em2x() { redimensionar(LARGURA, ALTURA); }

  private:
    static void redimensionar(int largura, int altura) {
        al_resize_display(tela, largura, altura);
        apresentar();  // the present helper takes the new size
    }
};

void Passagem2x(benchmark::State& s) {
    Em2x escala;
    Passagem(s);
}

void FlipNu(benchmark::State& s) {
    al_set_target_backbuffer(tela);
    for (auto _ : s) al_flip_display();
    al_set_target_bitmap(quadro());
}

void FlipSemPerda(benchmark::State& s) {
    al_set_target_backbuffer(tela);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    for (auto _ : s) {
        al_draw_bitmap(telaPiso, 0, 0, 0);
        al_flip_display();
    }
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(quadro());
}

// A full-window canvas drawn scaled to the 2x window with blending off, and a flip.
void FlipSemPerda2x(benchmark::State& s) {
    Em2x escala;
    al_set_target_backbuffer(tela);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    for (auto _ : s) {
        al_draw_scaled_bitmap(telaPiso, 0, 0, LARGURA, ALTURA, 0, 0, 2 * LARGURA, 2 * ALTURA, 0);
        al_flip_display();
    }
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(quadro());
}

// Keeps the median of every benchmark, by name, besides printing as usual.
class Medianas : public benchmark::ConsoleReporter {
  public:
    Medianas() : ConsoleReporter(OO_None) {}  // plain text: the table is read from it
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                ms[r.run_name.function_name] = r.GetAdjustedRealTime();  // in ms, see Unit
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) return 1;
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_install_mouse();
    acharDados();
    tela = al_create_display(LARGURA, ALTURA);
    if (!tela) {
        std::fprintf(stderr, "bench_tela: no display\n");
        return 1;
    }
    criarQuadro(tela);
    telaPiso = al_create_bitmap(LARGURA, ALTURA);
    if (!quadro() || !telaPiso) return 1;
    char faltando[1024];
    if (!conferirArquivos(carregarTune, faltando, sizeof faltando)) return 1;

    for (auto* b : {benchmark::RegisterBenchmark("tabuleiro", Tabuleiro),
                    benchmark::RegisterBenchmark("tabuleiro_piso", TabuleiroPiso),
                    benchmark::RegisterBenchmark("passagem", Passagem),
                    benchmark::RegisterBenchmark("flip_nu", FlipNu),
                    benchmark::RegisterBenchmark("flip_sem_perda", FlipSemPerda),
                    benchmark::RegisterBenchmark("passagem_2x", Passagem2x),
                    benchmark::RegisterBenchmark("flip_sem_perda_2x", FlipSemPerda2x)})
        b->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->ComputeStatistics("min", [](const std::vector<double>& v) {
                return *std::min_element(v.begin(), v.end());
            });
    Medianas rep;
    benchmark::RunSpecifiedBenchmarks(&rep);

    for (const char* n : {"tabuleiro", "tabuleiro_piso", "passagem", "flip_nu", "flip_sem_perda",
                          "passagem_2x", "flip_sem_perda_2x"})
        if (!(rep.ms[n] > 0)) {
            std::fprintf(stderr,
                         "bench_tela: no median for %s (run with --benchmark_repetitions)\n", n);
            return 1;
        }
    double t = rep.ms["tabuleiro"], tp = rep.ms["tabuleiro_piso"];
    linha("Board: one order (board, ticket of 6 lines, 7 presents)", ms(t),
          ms(tp) + " (decode 9 files, 7 lossless)", t / tp, "≤ 1.30", t / tp <= 1.3);
    double p = rep.ms["passagem"], sp = rep.ms["flip_sem_perda"], nu = rep.ms["flip_nu"];
    linha("Presentation: one waiting-loop pass", ms(p), ms(sp) + " (canvas, blending off, flip)",
          p / sp, "≤ 1.20", p / sp <= 1.2);
    linha("Presentation: the same pass against a bare flip", ms(p), ms(nu) + " (al_flip_display)",
          p / nu, "—", true);
    double p2 = rep.ms["passagem_2x"], sp2 = rep.ms["flip_sem_perda_2x"];
    linha("Presentation at 2x: one waiting-loop pass, 1600 × 1200", ms(p2),
          ms(sp2) + " (canvas drawn scaled, blending off, flip)", p2 / sp2, "≤ 1.20",
          p2 / sp2 <= 1.2);
    destruirQuadro();
    al_destroy_bitmap(telaPiso);
    al_destroy_display(tela);
    return 0;
}
