// The game's vocabulary: ingredient codes, sandwich recipes, the answer check
// and the ingredient ticket drawn over the board.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "Layout.h"
#include "Lista.h"
#include "Tela.h"

constexpr int NUM_INGREDIENTES = 10;
constexpr int NUM_LANCHES = 6;
constexpr int MAX_RECEITA = 6;

// Ticket label of each ingredient code, exactly as the ticket draws it.
constexpr const char* rotuloIngrediente[NUM_INGREDIENTES] = {
    "- Pao de Hamburguer", "- Pao de HotDog", "- Alface",  "- Tomate", "- Hamburguer", "- Bacon",
    "- Batata Palha",      "- Salsicha",      "- Ketchup", "- Ovo",
};

struct Receita {
    const char* nome;  // its picture on the board
    int tam;
    int codigos[MAX_RECEITA];
};

constexpr Receita receitas[NUM_LANCHES] = {
    {"salada", 4, {0, 2, 3, 4}},         {"bacon", 3, {0, 4, 5}},     {"hotdog", 4, {1, 6, 7, 8}},
    {"especial", 6, {0, 2, 3, 4, 5, 6}}, {"egg", 5, {0, 4, 6, 8, 9}}, {"burguer", 3, {0, 4, 8}},
};

// Appends the recipe of id after whatever L holds; an unknown id adds nothing.
inline void gerarLanche(Node* L, int id) {
    if (id < 0 || id >= NUM_LANCHES) return;
    const Receita& r = receitas[id];
    for (int i = 0; i < r.tam; i++) inserirElemento(L, r.codigos[i]);
}

// Same count, and every code of LJogo present somewhere in LJogador.
inline bool comparar(Node* LJogo, Node* LJogador) {
    if (LJogo->tam != LJogador->tam) return false;
    int cont = 0;
    for (Node* p = LJogo->prox; p != LJogo; p = p->prox)
        if (inList(LJogador, p->info)) cont++;
    return cont == LJogo->tam;
}

// One line per element, presented after each line; an unknown code keeps its
// slot empty.
inline void imprimeIngredientes(Node* L) {
    int y = PEDIDO_Y;
    Node* p = L->prox;
    ALLEGRO_FONT* fonteIngredientes = carregarFonte(arq::fonte, TAMANHO_FONTE);
    if (vazia(L)) {
        liberarFonte(fonteIngredientes);
        return;
    }
    for (; p != L; p = p->prox, y += PEDIDO_PASSO) {
        if (p->info >= 0 && p->info < NUM_INGREDIENTES)
            escrever(fonteIngredientes, PEDIDO_X, y, rotuloIngrediente[p->info]);
        apresentar();
    }
    liberarFonte(fonteIngredientes);
}
