#include "Arquivos.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "plataforma/Plataforma.h"

const Arquivo todosOsArquivos[] = {
#define SNACKIT_LINHA(nome, caminho, tipo) {caminho, Tipo::tipo},
    SNACKIT_ARQUIVOS(SNACKIT_LINHA)
#undef SNACKIT_LINHA
};
const int numArquivos = sizeof(todosOsArquivos) / sizeof(todosOsArquivos[0]);

static bool carrega(const Arquivo& a, CarregarSom carregarSom) {
    switch (a.tipo) {
        case Tipo::imagem: {
            // The loaders' own byte order, unpremultiplied: the whole file is
            // still decoded, without the pixel conversion that triples the cost.
            ALLEGRO_STATE antes;
            al_store_state(&antes, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
            al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
            al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
            ALLEGRO_BITMAP* b = al_load_bitmap(a.caminho);
            al_restore_state(&antes);
            // Windows' loader gives a broken file a picture of no pixels
            bool ok = b && al_get_bitmap_width(b) > 0 && al_get_bitmap_height(b) > 0;
            if (b) al_destroy_bitmap(b);
            return ok;
        }
        case Tipo::fonte: {
            ALLEGRO_FONT* f = al_load_font(a.caminho, TAMANHO_FONTE, 0);
            if (f) al_destroy_font(f);
            return f != nullptr;
        }
        case Tipo::som: {
            ALLEGRO_SAMPLE* s = carregarSom(a.caminho);
            if (s) al_destroy_sample(s);
            return s != nullptr;
        }
    }
    return false;
}

#ifndef SNACKIT_DATADIR
#define SNACKIT_DATADIR "/usr/share/games/snackit"
#endif

static bool temDados() {
    return al_filename_exists(arq::icone);
}

static bool tentar(const std::string& pasta) {
    return !pasta.empty() && al_change_directory(pasta.c_str()) && temDados();
}

void acharDados() {
    if (temDados()) return;
    char* antes = al_get_current_directory();
    bool achou = false;
    for (const std::string& pasta : pastasDeDados(SNACKIT_DATADIR))
        if (!achou) achou = tentar(pasta);
    // none holds them: stay, and let the check name what is missing
    if (!achou && antes) al_change_directory(antes);
    al_free(antes);
}

constexpr int N_ARQUIVOS = sizeof todosOsArquivos / sizeof todosOsArquivos[0];

// One stderr line for each asset that did not load, in the table's order, and
// the box's list. True when all loaded.
static bool relatar(const bool* ok, char* faltando, int tamanho) {
    const char* faltam[N_ARQUIVOS];
    int n = 0;
    for (int i = 0; i < numArquivos; i++) {
        if (ok[i]) continue;
        std::fprintf(stderr, "snackit: cannot load %s\n", todosOsArquivos[i].caminho);
        faltam[n++] = todosOsArquivos[i].caminho;
    }
    listarFaltando(faltam, n, faltando, tamanho);
    return n == 0;
}

bool conferirArquivos(CarregarSom carregarSom, char* faltando, int tamanho) {
    bool ok[N_ARQUIVOS];
    for (int i = 0; i < numArquivos; i++) ok[i] = carrega(todosOsArquivos[i], carregarSom);
    return relatar(ok, faltando, tamanho);
}

// The check's thread and its hand-over: one per program.
static ALLEGRO_THREAD* linha = nullptr;
static ALLEGRO_MUTEX* trava = nullptr;
static ALLEGRO_COND* sinal = nullptr;
static CarregarSom somDaConferencia = nullptr;  // set before the thread starts
static bool audioPronto = false;                // under trava
static bool abandonada = false;                 // under trava: the start-up gave up
static bool tomado[N_ARQUIVOS];                 // under trava: being or already checked
static bool okConferencia[N_ARQUIVOS];          // each written by the one who took it

// The first asset nobody has taken, the tunes last and only once the audio is
// up; -1 when all are taken.
static int tomar() {
    al_lock_mutex(trava);
    int achado = -1;
    for (int passo = 0; passo < 2 && achado < 0 && !abandonada; passo++) {
        while (passo == 1 && !audioPronto && !abandonada) al_wait_cond(sinal, trava);
        for (int i = 0; i < numArquivos && achado < 0; i++)
            if (!tomado[i] && (passo == 1 || todosOsArquivos[i].tipo != Tipo::som)) achado = i;
    }
    if (abandonada) achado = -1;
    if (achado >= 0) tomado[achado] = true;
    al_unlock_mutex(trava);
    return achado;
}

// Both threads check what is left; a font loads under the lock, see below.
static void conferirOQueResta() {
    for (int i; (i = tomar()) >= 0;) {
        bool fonte = todosOsArquivos[i].tipo == Tipo::fonte;
        if (fonte) al_lock_mutex(trava);
        okConferencia[i] = carrega(todosOsArquivos[i], somDaConferencia);
        if (fonte) al_unlock_mutex(trava);
    }
}

// Every library call of the check, in its thread and in the main thread's
// share before the window opens, is one Allegro allows off the main thread:
// - al_store_state, al_restore_state, al_set_new_bitmap_flags and _format: the
//   new-bitmap parameters are each thread's own state;
// - al_load_bitmap, al_destroy_bitmap: with the memory flag and no display yet
//   the picture is plain memory, never GL or X; the PNG and JPEG decoders keep
//   their state per call; the loaders' table is written by al_init_image_addon
//   before the thread starts, and the library's list of live objects has a
//   lock of its own;
// - al_load_font, al_destroy_font: the TrueType add-on opens every face on one
//   FreeType library that has no lock of its own, hence trava around them;
// - al_load_sample, al_destroy_sample: the WAV loader and the samples' list
//   exist once al_install_audio and al_init_acodec_addon have run, hence the
//   tunes wait for fimDaConferencia();
// - al_lock_mutex, al_wait_cond, al_unlock_mutex: the hand-over itself.
// Paths are relative: nobody changes the working directory until the join.
static void* conferir(ALLEGRO_THREAD*, void*) {
    conferirOQueResta();
    return nullptr;
}

void comecarConferencia(CarregarSom carregarSom) {
    somDaConferencia = carregarSom;
    audioPronto = abandonada = false;
    for (int i = 0; i < numArquivos; i++) tomado[i] = okConferencia[i] = false;
    trava = al_create_mutex();
    sinal = al_create_cond();
    linha = trava && sinal ? al_create_thread(conferir, nullptr) : nullptr;
    if (linha) al_start_thread(linha);
}

// The audio is up: the tunes may load.
static void liberarTunes() {
    al_lock_mutex(trava);
    audioPronto = true;
    al_broadcast_cond(sinal);
    al_unlock_mutex(trava);
}

static void juntar() {
    al_join_thread(linha, nullptr);
    al_destroy_thread(linha);
    linha = nullptr;
}

void esperarConferencia() {
    if (!linha) return;
    al_lock_mutex(trava);
    abandonada = true;
    al_broadcast_cond(sinal);
    al_unlock_mutex(trava);
    juntar();
}

bool fimDaConferencia(char* faltando, int tamanho) {
    bool emLinha = linha != nullptr;
    if (emLinha) {
        liberarTunes();
        conferirOQueResta();
        juntar();
    }
    if (sinal) al_destroy_cond(sinal);
    if (trava) al_destroy_mutex(trava);
    sinal = nullptr;
    trava = nullptr;
    if (!emLinha)
        return conferirArquivos(somDaConferencia, faltando, tamanho);  // no thread could start
    return relatar(okConferencia, faltando, tamanho);
}

// The line that counts the names left out; its length, written or not.
static int linhaDoResto(char* texto, int tamanho, int resto) {
    return std::snprintf(texto, tamanho, "e mais %d %s\n", resto,
                         resto == 1 ? "arquivo" : "arquivos");
}

void listarFaltando(const char* const* caminhos, int n, char* texto, int tamanho) {
    if (tamanho <= 0) return;
    texto[0] = '\0';
    // the most whole names that fit together with the count of the rest
    for (int k = n < MAX_NOMES_CAIXA ? n : MAX_NOMES_CAIXA; k >= 0; k--) {
        int usado = 0;
        for (int i = 0; i < k; i++) usado += std::strlen(caminhos[i]) + 1;
        if (k < n) usado += linhaDoResto(nullptr, 0, n - k);
        if (usado >= tamanho) continue;
        char* fim = texto;
        for (int i = 0; i < k; i++) fim += std::sprintf(fim, "%s\n", caminhos[i]);
        if (k < n) linhaDoResto(fim, tamanho - (fim - texto), n - k);
        return;
    }
}
