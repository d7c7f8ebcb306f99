// Ingredient list: a circular doubly linked list of ints with a head node.
// The head's tam counts the elements; an empty list's head points at itself.
#pragma once

#include <cstdint>
#include <iostream>

struct Node {
    int32_t info;
    int32_t tam;
    Node* ant;
    Node* prox;
};

inline void init(Node* L) {
    L->tam = 0;
    L->ant = L;
    L->prox = L;
}

inline bool vazia(Node* L) {
    return L->tam == 0;
}

// Appends at the end. The node is allocated before any link changes, so a
// failed allocation leaves the list as it was.
inline void inserirElemento(Node* L, int valor) {
    Node* novo = new Node;
    novo->info = valor;
    if (vazia(L)) {
        novo->ant = L;
        novo->prox = L;
        L->ant = novo;
        L->prox = novo;
    } else {
        Node* ultimo = L->ant;
        ultimo->prox = novo;
        novo->ant = ultimo;
        L->ant = novo;
        novo->prox = L;
    }
    L->tam++;
}

// Removes the first element, from the front, holding valor; nothing if none.
inline void removerElemento(Node* L, int valor) {
    Node* p = L->prox;
    while (p != L && p->info != valor) p = p->prox;
    if (p == L) return;
    p->ant->prox = p->prox;
    p->prox->ant = p->ant;
    delete p;
    L->tam--;
}

inline bool inList(Node* L, int elemento) {
    for (Node* p = L->prox; p != L; p = p->prox)
        if (p->info == elemento) return true;
    return false;
}

// Each step removes the current first element, repeated values or not.
inline void esvaziar(Node* L) {
    int fim = L->tam;
    if (vazia(L)) return;
    for (int i = 0; i < fim; i++) removerElemento(L, L->prox->info);
}

inline void desalocar(Node* L) {
    esvaziar(L);
    delete L;
}

inline void imprime(Node* L) {
    if (vazia(L)) return;
    for (Node* p = L->prox; p != L; p = p->prox) std::cout << p->info << " ";
}
