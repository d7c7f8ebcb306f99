#include "Interface.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Arquivos.h"
#include "Escala.h"
#include "Estado.h"
#include "Game.h"
#include "Layout.h"
#include "Som.h"
#include "Tela.h"
#include "plataforma/Plataforma.h"

static const char* const NAO_INICIOU = "Não foi possível iniciar o jogo";

// Start-up failures end the program before any game window is left on screen.
// A player started from the desktop sees no console: aviso, when given, says
// it in a box too.
static void desistir(const char* motivo, const char* aviso = nullptr) {
    esperarConferencia();  // no thread may outlive the library's shut-down at exit
    std::fprintf(stderr, "snackit: %s\n", motivo);
    if (aviso) mostrarAviso(NAO_INICIOU, aviso);
    std::exit(1);
}

// The start-up check's end: a file missing or broken ends the game, named.
static void conferirTudo() {
    char faltando[1024];
    if (fimDaConferencia(faltando, sizeof faltando)) return;
    char texto[2048];
    std::snprintf(texto, sizeof texto,
                  "Estes arquivos do jogo estão faltando ou danificados:\n\n%s\n%s", faltando,
                  comoRepararArquivos());
    mostrarAviso(NAO_INICIOU, texto);
    std::exit(1);
}

// The icon only goes to the window manager: as a memory bitmap it needs no
// texture, and no read-back from one, which costs a software renderer ~10 ms.
static ALLEGRO_BITMAP* carregarIcone() {
    ALLEGRO_STATE antes;
    al_store_state(&antes, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* icone = carregarImagem(arq::icone);
    al_restore_state(&antes);
    return icone;
}

void Interface::janela() {
    vigiarConexao();
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) desistir("cannot start Allegro");
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    acharDados();
    comecarConferencia(carregarTune);  // decodes every asset while the drivers start
    // without it every queue would wait on a null source
    if (!al_install_mouse())
        desistir("cannot install the mouse driver",
                 "O mouse não pôde ser usado, e o Snackit se joga com o mouse.");
    al_install_keyboard();
    instalarAudio();
    if (!conferirComOMenu()) conferirTudo();

    // at the size the player left it, else at the scale the desktop asks for
    std::string estado = arquivoDoTamanho();
    Abertura abertura = lerDesktop();
    TamanhoJanela tamanho = tamanhoAoAbrir(abertura.desktop, tamanhoLembrado(estado));
    ALLEGRO_DISPLAY* tela = abrirJanela(abertura, tamanho);
    if (!tela)
        desistir("cannot open the window",
                 "A janela do jogo não pôde ser aberta.\n\n"
                 "Atualizar o driver de vídeo do computador pode resolver.");
    al_set_system_mouse_cursor(tela, ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
    ALLEGRO_BITMAP* icone = carregarIcone();
    al_set_window_title(tela, "Snackit");
    if (icone) al_set_display_icon(tela, icone);
    criarQuadro(tela);

    Interface go;
    go.inicio();

    TamanhoJanela deixado = tamanhoDe(tela);
    destruirQuadro();
    liberar(icone);
    al_destroy_display(tela);
    // the window is gone: a slow or unwritable home holds nothing up
    if (deixado != tamanho) lembrarTamanho(estado, deixado);
}

void Interface::inicio() {
    FilaMouse fila_eventos;
    int quit = 0;
    Interface go;

    iniciarAudio();
    go.desenhaInicio();
    mostrarQuadro();
    ALLEGRO_SAMPLE* fundoMusical = carregarTune(arq::fundo);
    ALLEGRO_SAMPLE_ID fundoMusical_id = tocarTune(fundoMusical, GANHO_MENU);
    fila_eventos.criar();
    if (conferirComOMenu()) conferirTudo();

    esperar(fila_eventos, botoesMenu, tamanho(botoesMenu), quit, [&](int botao) {
        switch (botao) {
            case NOVO_JOGO:
                fila_eventos.destruir();
                jogoInicio(fundoMusical_id);
                go.desenhaInicio();
                fundoMusical_id = tocarTune(fundoMusical, GANHO_MENU);
                fila_eventos.criar();
                break;
            case REGRAS:
                fila_eventos.destruir();
                go.regras();
                go.desenhaInicio();
                fila_eventos.criar();
                break;
            case SAIR:
                quit = 1;
                break;
        }
    });

    fila_eventos.destruir();
    pararTune(fundoMusical_id);
    liberarTune(fundoMusical);
}

void Interface::desenhaInicio() {
    ALLEGRO_BITMAP* imagens[tamanho(pecasInicio)];
    desenharPecas(pecasInicio, tamanho(pecasInicio), imagens);
    apresentar();
    liberarPecas(imagens, tamanho(pecasInicio));
}

void Interface::regras() {
    for (const Peca* pagina : paginasRegras) {
        ALLEGRO_BITMAP* imagens[2];
        desenharPecas(pagina, 2, imagens);
        apresentar();
        int quit = 0;
        FilaMouse fila_eventos;
        fila_eventos.criar();
        esperar(fila_eventos, botaoPaginaRegras, 1, quit, [&](int) { quit = 1; });
        fila_eventos.destruir();
        liberarPecas(imagens, 2);
    }
}

void Interface::carregando() {
    int x = BOLA_PRIMEIRO_X - 1;
    const int y = BOLA_Y;
    int voltar = 0;
    ALLEGRO_BITMAP* fundoCarregando = carregarImagem(arq::fundoCarregando);
    desenhar(fundoCarregando, 0, 0);
    apresentar();
    ALLEGRO_BITMAP* loading_ball = carregarImagem(arq::loadingBall);
    while (!voltar) {
        apresentar();
        x++;
        if (x == BOLA_ULTIMO_X) voltar = 1;
        if (x == BOLA_PARADA_1 || x == BOLA_PARADA_2) pausar(PARADA);
        desenhar(loading_ball, x, y);
        apresentar();
        pausar(PASSO_DA_BOLA);
    }
    pausar(FIM_DO_CARREGANDO);
    liberar(loading_ball);
    liberar(fundoCarregando);
}

void Interface::dicaMenu() {
    ALLEGRO_BITMAP* dica = carregarImagem(arq::dica);
    ALLEGRO_BITMAP* menu = carregarImagem(arq::menu);
    desenhar(dica, 0, 0);
    apresentar();
    pausar(PAUSA_DICA);
    desenhar(menu, 0, 0);
    apresentar();
    pausar(PAUSA_CARDAPIO);
    liberar(dica);
    liberar(menu);
}

void Interface::qualLanche(int acertos, int pontos) {
    ALLEGRO_FONT* fonteAcertos = carregarFonte(arq::fonte, TAMANHO_FONTE);
    ALLEGRO_BITMAP* imagens[tamanho(pecasTabuleiro)];
    desenharPecas(pecasTabuleiro, tamanho(pecasTabuleiro), imagens);
    escrever(fonteAcertos, ROTULO_ACERTOS_X, PLACAR_Y, "ACERTOS: ");
    escreverNumero(fonteAcertos, ACERTOS_X, PLACAR_Y, acertos);
    escrever(fonteAcertos, ROTULO_PONTOS_X, PLACAR_Y, "PONTOS: ");
    escreverNumero(fonteAcertos, PONTOS_X, PLACAR_Y, pontos);
    apresentar();
    liberarPecas(imagens, tamanho(pecasTabuleiro));
    liberarFonte(fonteAcertos);
}
