/*
 * Runs one game as a loop of rounds: draw the board, list a random sandwich's ingredients, wait
 * for a click, compare recipes. The two lists live through the whole game and are refilled each
 * round, while certo decides whether another round follows.
 */
#include "Game.h"

#include <cstdlib>
#include <ctime>

#include "Arquivos.h"
#include "Interface.h"
#include "Layout.h"
#include "Lista.h"
#include "SnackitF.h"
#include "Som.h"
#include "Tela.h"

// The right- or wrong-answer picture over the board, for its pause.
static void mostrarResposta(const char* arquivo, double segundos) {
    ALLEGRO_BITMAP* resposta = carregarImagem(arquivo);
    desenhar(resposta, 0, 0);
    apresentar();
    pausar(segundos);
    liberar(resposta);
}

void jogoInicio(ALLEGRO_SAMPLE_ID fundoMusical_id) {
    Node* lista = new Node;
    Node* lista2 = new Node;
    int acertos = 0;
    int pontos = 0;
    bool certo = true;
    Interface go;

    ALLEGRO_SAMPLE* fundoMusical2 = carregarTune(arq::fundo2);
    init(lista);
    init(lista2);
    go.carregando();
    pararTune(fundoMusical_id);
    ALLEGRO_SAMPLE_ID fundoMusical_id2 = tocarTune(fundoMusical2, GANHO_JOGO);
    go.dicaMenu();

    while (certo) {
        go.qualLanche(acertos, pontos);
        // gerarLanche appends, so last round's codes must go first.
        esvaziar(lista);
        esvaziar(lista2);
        std::srand(std::time(nullptr));
        int idlanche = std::rand() % NUM_LANCHES;
        gerarLanche(lista, idlanche);
        imprimeIngredientes(lista);

        int quit = 0;
        int fazer = 0;
        FilaMouse fila_eventos;
        fila_eventos.criar();
        esperar(fila_eventos, areasTabuleiro, tamanho(areasTabuleiro), quit, [&](int area) {
            quit = 1;
            if (area == AREA_SAIR)
                certo = false;
            else
                fazer = area - 1;
        });
        fila_eventos.destruir();
        // Without this, leaving would be judged as an answer, since fazer is still 0, a valid id.
        if (!certo) break;

        gerarLanche(lista2, fazer);
        // bacon {0, 4, 5} and burguer {0, 4, 8} are equally long but share only two codes, so they
        // differ.
        if (comparar(lista, lista2)) {
            mostrarResposta(arq::acertou, PAUSA_ACERTO);
            acertos++;
            pontos += 5;
        } else {
            mostrarResposta(arq::errou, PAUSA_ERRO);
            certo = false;
        }
    }

    // The instance is stopped before its sample is freed.
    pararTune(fundoMusical_id2);
    liberarTune(fundoMusical2);
    desalocar(lista);
    desalocar(lista2);
}
