// The start-up check and the list of missing files that its message box shows.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Arquivos.h"
#include "Som.h"
#include "apoio.h"

namespace {

namespace fs = std::filesystem;

std::string lista(std::vector<const char*> nomes, int tamanho) {
    std::string texto(tamanho + 8, '#');  // room past the end: nothing may land there
    listarFaltando(nomes.data(), static_cast<int>(nomes.size()), &texto[0], tamanho);
    for (size_t i = tamanho; i < texto.size(); i++)
        EXPECT_EQ(texto[i], '#') << "written past " << i;
    return texto.c_str();
}

std::vector<const char*> primeiros(int n) {
    std::vector<const char*> r;
    for (int i = 0; i < n; i++) r.push_back(todosOsArquivos[i].caminho);
    return r;
}

std::string linhas(int de, int ate) {
    std::string r;
    for (int i = de; i < ate; i++) r += std::string(todosOsArquivos[i].caminho) + "\n";
    return r;
}

TEST(ListaFaltando, EachNameOnItsOwnLineAndTheRestCounted) {
    const char* salada = "imagens/salada.png";  // 19 bytes a line
    const char* bacon = "imagens/bacon.png";    // 18
    const char* hotdog = "imagens/hotdog.png";  // 19
    struct Caso {
        const char* nome;
        std::vector<const char*> nomes;
        int tamanho;
        std::string esperado;
    } casos[] = {
        {"nothing missing", {}, 64, ""},
        {"one", {bacon}, 64, "imagens/bacon.png\n"},
        {"three, room for all and the end",
         {salada, bacon, hotdog},
         57,
         "imagens/salada.png\nimagens/bacon.png\nimagens/hotdog.png\n"},
        {"one byte short: two and a count",
         {salada, bacon, hotdog},
         56,
         "imagens/salada.png\nimagens/bacon.png\ne mais 1 arquivo\n"},
        {"the count needs room too",
         {salada, bacon, hotdog},
         54,
         "imagens/salada.png\ne mais 2 arquivos\n"},
        {"not even one name: only the count", {salada, bacon, hotdog}, 19, "e mais 3 arquivos\n"},
        {"not even the count", {salada, bacon, hotdog}, 18, ""},
        {"as many lines as the box takes", primeiros(MAX_NOMES_CAIXA), 1024,
         linhas(0, MAX_NOMES_CAIXA)},
        {"one line more than the box takes", primeiros(MAX_NOMES_CAIXA + 1), 1024,
         linhas(0, MAX_NOMES_CAIXA) + "e mais 1 arquivo\n"},
        {"every file missing", primeiros(numArquivos), 1024,
         linhas(0, MAX_NOMES_CAIXA) + "e mais " + std::to_string(numArquivos - MAX_NOMES_CAIXA) +
             " arquivos\n"},
    };
    for (const Caso& c : casos) EXPECT_EQ(lista(c.nomes, c.tamanho), c.esperado) << c.nome;
}

// At any size: whole names in their order, then a count that makes up the rest.
TEST(ListaFaltando, AtAnySizeNoNameIsCutAndNoneIsForgotten) {
    std::vector<const char*> todos = primeiros(numArquivos);
    for (int tamanho = 1; tamanho <= 600; tamanho++) {
        std::istringstream texto(lista(todos, tamanho));
        std::string linha;
        int inteiros = 0, resto = 0;
        while (std::getline(texto, linha)) {
            ASSERT_EQ(resto, 0) << "a line after the count, size " << tamanho;
            if (std::sscanf(linha.c_str(), "e mais %d arquivo", &resto) == 1) continue;
            ASSERT_LT(inteiros, numArquivos);
            ASSERT_EQ(linha, todos[inteiros]) << "size " << tamanho;
            inteiros++;
        }
        EXPECT_LE(inteiros, MAX_NOMES_CAIXA);
        if (inteiros + resto > 0) {
            EXPECT_EQ(inteiros + resto, numArquivos) << "size " << tamanho;
        }
    }
}

// The real check, in a directory of its own that holds a copy of the assets.
class Conferir : public PastaTemporaria {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        al_init_image_addon();
        al_init_font_addon();
        al_init_ttf_addon();
    }
    void SetUp() override {
        PastaTemporaria::SetUp();
        antes = fs::current_path();
        fs::current_path(pasta);
    }
    void TearDown() override {
        fs::current_path(antes);
        PastaTemporaria::TearDown();
    }
    void copiarDados() {
        for (const char* d : {"imagens", "sounds", "fontes"})
            fs::copy(fs::path(SNACKIT_FONTE) / d, pasta / d, fs::copy_options::recursive);
    }
    // The check's result, its list and the game's own lines on stderr (the
    // sound libraries add theirs on a machine without a sound device). In its
    // thread: as the game runs it, the caller taking its share once the audio
    // is installed.
    bool conferir(std::string& texto, std::string& erros, bool emLinha) {
        char faltando[1024];
        testing::internal::CaptureStderr();
        bool ok;
        if (emLinha) {
            comecarConferencia(carregarTune);
            instalarAudio();
            ok = fimDaConferencia(faltando, sizeof faltando);
        } else {
            ok = conferirArquivos(carregarTune, faltando, sizeof faltando);
        }
        std::istringstream saida(testing::internal::GetCapturedStderr());
        erros.clear();
        for (std::string linha; std::getline(saida, linha);)
            if (linha.rfind("snackit: ", 0) == 0) erros += linha + "\n";
        texto = faltando;
        return ok;
    }
    fs::path antes;
};

// Both ways of running the check, alone and in its thread.
constexpr bool MODOS[] = {false, true};
const char* modo(bool emLinha) {
    return emLinha ? "in its thread" : "alone";
}

TEST_F(Conferir, EveryAssetPresentGivesAnEmptyList) {
    copiarDados();
    for (bool emLinha : MODOS) {
        SCOPED_TRACE(modo(emLinha));
        std::string texto, erros;
        EXPECT_TRUE(conferir(texto, erros, emLinha));
        EXPECT_EQ(texto, "");
        EXPECT_EQ(erros, "");
    }
}

TEST_F(Conferir, EachKindOfFileMissingIsNamed) {
    copiarDados();
    const char* sumidos[] = {arq::icone, arq::fundo, arq::egg, arq::fonte, arq::acertou};
    for (const char* s : sumidos) fs::remove(s);
    std::string texto, erros, esperado, linhasErro;
    for (const char* s : sumidos) {
        esperado += std::string(s) + "\n";
        linhasErro += std::string("snackit: cannot load ") + s + "\n";
    }
    for (bool emLinha : MODOS) {
        SCOPED_TRACE(modo(emLinha));
        EXPECT_FALSE(conferir(texto, erros, emLinha));
        EXPECT_EQ(texto, esperado);
        EXPECT_EQ(erros, linhasErro);
    }
}

TEST_F(Conferir, AnEmptyDirectoryNamesTenAndCountsTheRest) {
    for (bool emLinha : MODOS) {
        SCOPED_TRACE(modo(emLinha));
        std::string texto, erros;
        EXPECT_FALSE(conferir(texto, erros, emLinha));
        EXPECT_EQ(texto, linhas(0, MAX_NOMES_CAIXA) + "e mais " +
                             std::to_string(numArquivos - MAX_NOMES_CAIXA) + " arquivos\n");
        int linhasErro = 0;
        for (char c : erros) linhasErro += c == '\n';
        EXPECT_EQ(linhasErro, numArquivos) << "stderr names every one";
    }
}

// The start-up gives up before the audio is installed: the check, whose tunes
// wait for the audio, stops instead of waiting for ever.
TEST_F(Conferir, AStartUpThatGivesUpStopsTheCheck) {
    copiarDados();
    comecarConferencia(carregarTune);
    esperarConferencia();
}

}  // namespace
