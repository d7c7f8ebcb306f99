// The ingredient list, the recipes and the answer check.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Lista.h"
#include "SnackitF.h"

namespace {

// A fresh, empty list that frees itself.
struct ListaTeste {
    // The head node is allocated here and linked by init. Each object owns its list until the
    // destructor, so helpers take the L pointer and not the object.
    Node* L = new Node;
    ListaTeste() { init(L); }
    // Delegating first means the head is already linked when the inserts begin. Braces choose this
    // constructor, so ListaTeste l{8} is a list holding one 8.
    ListaTeste(std::initializer_list<int> valores) : ListaTeste() {
        for (int v : valores) inserirElemento(L, v);
    }
    ~ListaTeste() { desalocar(L); }
};

// Walks both ways and checks the links agree with tam.
std::vector<int> valores(Node* L) {
    std::vector<int> frente, tras;
    // The list is circular, so the walk ends on returning to the head, whose info is never read as
    // a value.
    for (Node* p = L->prox; p != L; p = p->prox) {
        EXPECT_EQ(p->prox->ant, p);
        frente.push_back(p->info);
    }
    // Inserting at the front turns the backward walk into forward order, so the two vectors match
    // only if both chains visit the same values.
    for (Node* p = L->ant; p != L; p = p->ant) tras.insert(tras.begin(), p->info);
    EXPECT_EQ(frente, tras);
    EXPECT_EQ(static_cast<int>(frente.size()), L->tam);
    return frente;
}

using V = std::vector<int>;

TEST(Lista, FreshListIsEmptyAndLinkedToItself) {
    ListaTeste l;
    EXPECT_TRUE(vazia(l.L));
    EXPECT_EQ(l.L->tam, 0);
    EXPECT_EQ(l.L->prox, l.L);
    EXPECT_EQ(l.L->ant, l.L);
    EXPECT_FALSE(inList(l.L, 0));
}

TEST(Lista, AppendsInOrderAndRemovesFirstMatchOnly) {
    ListaTeste l{3, 5, 3};
    EXPECT_EQ(valores(l.L), (V{3, 5, 3}));
    // Only the leading 3 goes. The later one stays, which is why inList still finds 3 below.
    removerElemento(l.L, 3);
    EXPECT_EQ(valores(l.L), (V{5, 3}));
    EXPECT_TRUE(inList(l.L, 3));
    EXPECT_FALSE(inList(l.L, 4));
}

TEST(Lista, RemovingAbsentValueChangesNothing) {
    ListaTeste vaziaL;
    removerElemento(vaziaL.L, 7);
    EXPECT_EQ(vaziaL.L->prox, vaziaL.L);
    EXPECT_EQ(vaziaL.L->tam, 0);

    ListaTeste l{1, 2};
    // Keeping the pointer shows that the very same node stays first, which comparing values alone
    // would not.
    Node* primeiro = l.L->prox;
    removerElemento(l.L, 9);
    EXPECT_EQ(l.L->prox, primeiro);
    EXPECT_EQ(valores(l.L), (V{1, 2}));
}

TEST(Lista, HeadValueIsNeverAMatch) {
    ListaTeste l{1};
    // Plants a value in the head that no element has, so a search that compares the head too would
    // find 42, and a removal could unlink the head itself.
    l.L->info = 42;
    EXPECT_FALSE(inList(l.L, 42));
    removerElemento(l.L, 42);
    EXPECT_EQ(valores(l.L), (V{1}));
}

TEST(Lista, RemovingOnlyElementRelinksHeadAndListRefills) {
    ListaTeste l{8};
    // Both neighbours of the only element are the head, so removing it must point the head back at
    // itself both ways. The insert afterwards relies on those links.
    removerElemento(l.L, 8);
    EXPECT_EQ(l.L->prox, l.L);
    EXPECT_EQ(l.L->ant, l.L);
    EXPECT_TRUE(vazia(l.L));
    inserirElemento(l.L, 4);
    EXPECT_EQ(valores(l.L), (V{4}));
}

TEST(Lista, EsvaziarEmptiesRepeatedValuesAndListRefills) {
    ListaTeste l{0, 0, 4};
    esvaziar(l.L);
    EXPECT_TRUE(vazia(l.L));
    EXPECT_EQ(l.L->prox, l.L);
    esvaziar(l.L);  // on an empty list: nothing
    EXPECT_EQ(l.L->tam, 0);
    inserirElemento(l.L, 2);
    EXPECT_EQ(valores(l.L), (V{2}));
}

TEST(Lista, ImprimeWritesEachValueAndABlankOnly) {
    ListaTeste l{0, 2, 3, 4}, vaziaL;
    testing::internal::CaptureStdout();
    imprime(vaziaL.L);
    imprime(l.L);
    // The empty list adds nothing, not even a newline, and the blank follows the last value too.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 2 3 4 ");
}

TEST(Receitas, GerarLancheAppendsTheRecipe) {
    struct Caso {
        int id;
        V esperado;
    } casos[] = {
        {0, {0, 2, 3, 4}},    {1, {0, 4, 5}}, {2, {1, 6, 7, 8}}, {3, {0, 2, 3, 4, 5, 6}},
        {4, {0, 4, 6, 8, 9}}, {5, {0, 4, 8}}, {6, {}},           {-1, {}},
    };
    // Ids 6 and -1 lie outside the catalogue and must leave the list empty.
    for (const Caso& c : casos) {
        ListaTeste l;
        gerarLanche(l.L, c.id);
        EXPECT_EQ(valores(l.L), c.esperado) << "id " << c.id;
    }
    ListaTeste l;
    gerarLanche(l.L, 1);
    // A second call adds to what is there instead of replacing it, so a caller who wants only the
    // new recipe has to empty the list first.
    gerarLanche(l.L, 1);
    EXPECT_EQ(valores(l.L), (V{0, 4, 5, 0, 4, 5}));
}

TEST(Receitas, ComparaEqualExactlyForTheSameSandwich) {
    for (int a = 0; a < NUM_LANCHES; a++) {
        // Both orders of each pair are tried because comparar does not treat its arguments alike.
        // Recipe 5, with 0 4 8, lies wholly inside recipe 4, with 0 4 6 8 9, and must still differ
        // from it.
        for (int b = 0; b < NUM_LANCHES; b++) {
            ListaTeste la, lb;
            gerarLanche(la.L, a);
            gerarLanche(lb.L, b);
            // Copies taken before the call, to show that comparar leaves both lists as they were.
            V antesA = valores(la.L), antesB = valores(lb.L);
            EXPECT_EQ(comparar(la.L, lb.L), a == b) << a << " vs " << b;
            EXPECT_EQ(valores(la.L), antesA);
            EXPECT_EQ(valores(lb.L), antesB);
        }
    }
}

// Equal means the same number of elements and each code of the first list found somewhere in the
// second. So 0 0 against 0 5 passes, both having two elements and the 0 being found twice, while
// the reverse fails for want of a 5.
TEST(Receitas, ComparaIsAboutPresenceNotOrderOrCount) {
    struct Caso {
        V jogo, jogador;
        bool igual;
    } casos[] = {
        {{}, {}, true},
        {{0, 4, 5}, {5, 0, 4}, true},
        {{0, 4, 8}, {0, 4, 6, 8, 9}, false},  // every code there, but more of them
        {{0, 0}, {0, 5}, true},               // one 0 answers for both
        {{0, 5}, {0, 0}, false},              // 5 is missing
    };
    for (const Caso& c : casos) {
        ListaTeste la, lb;
        for (int v : c.jogo) inserirElemento(la.L, v);
        for (int v : c.jogador) inserirElemento(lb.L, v);
        EXPECT_EQ(comparar(la.L, lb.L), c.igual);
    }
}

TEST(Receitas, CatalogueKeepsTheRulesTheGameReliesOn) {
    for (const Receita& r : receitas) {
        // Stops the test before the loop can index codigos past the largest recipe.
        ASSERT_LE(r.tam, MAX_RECEITA);
        for (int i = 0; i < r.tam; i++) {
            EXPECT_GE(r.codigos[i], 0);
            EXPECT_LT(r.codigos[i], NUM_INGREDIENTES);
            // Codes within a recipe must differ because comparar checks presence, not counts: a
            // recipe of 0 0 would accept 0 5 as its answer. Starting at i + 1 compares each pair
            // once and never a code with itself.
            for (int j = i + 1; j < r.tam; j++) EXPECT_NE(r.codigos[i], r.codigos[j]) << r.nome;
        }
    }
}

}  // namespace
