// The size the player left, as kept in its file: its text, its place, bad
// files, and places that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Estado.h"
#include "apoio.h"
#include "plataforma/Plataforma.h"

namespace {

namespace fs = std::filesystem;

// Both bounds are inclusive: 100 and 16384 are accepted, while 99 and 16385 are refused. Leading
// zeros do no harm, so 0800x0600 reads as 800 by 600, but a stray blank, a capital X or a second
// newline refuses the whole text.
TEST(EstadoTexto, OneLineOfTwoSidesWithinBoundsOrNothing) {
    // A default size answers false to conhecido(), so this one value in the table stands for both
    // the refusal and the result expected with it.
    const TamanhoJanela nada{};
    struct Caso {
        const char* texto;
        TamanhoJanela esperado;
    } casos[] = {
        {"1600x1200\n", {1600, 1200}},
        {"1300x700 maximizada\n", {1300, 700, true}},
        {"100x100\n", {100, 100}},
        {"16384x16384\n", {16384, 16384}},
        {"0800x0600\n", {800, 600}},
        {"", nada},
        {"1600x1200", nada},  // cut before its newline
        {"1600x", nada},
        {"1600x1200 maximiz", nada},
        {"1600x1200\n\n", nada},
        {"1600x1200 \n", nada},
        {"1600 x 1200\n", nada},
        {" 1600x1200\n", nada},
        {"1600X1200\n", nada},
        {"1600x1200 maximised\n", nada},
        {"garbage\n", nada},
        {"\x89PNG\r\n", nada},
        {"0x0\n", nada},
        {"99x600\n", nada},
        {"800x99\n", nada},
        {"16385x600\n", nada},
        {"-800x600\n", nada},
        {"9999999999x600\n", nada},
        {"800x600x2\n", nada},
    };
    for (const Caso& c : casos) {
        // Starts fresh for each case, so a refused text must leave it equal to a default size:
        // "1600x" may not leave 1600 behind.
        TamanhoJanela t;
        bool ok = lerTamanho(c.texto, t);
        EXPECT_EQ(ok, c.esperado.conhecido()) << '"' << c.texto << '"';
        EXPECT_EQ(t, c.esperado) << '"' << c.texto << '"';
    }
    // The round trip ties the two functions together: the writer has to end its text with a
    // newline, since the reader takes a line without one as cut short.
    for (TamanhoJanela t : {TamanhoJanela{1600, 1200}, TamanhoJanela{1300, 700, true}}) {
        TamanhoJanela lido;
        EXPECT_TRUE(lerTamanho(escreverTamanho(t).c_str(), lido)) << t;
        EXPECT_EQ(lido, t);
    }
}

// An empty or relative first path counts as unset and falls back to the home, which must be
// absolute as well. With neither usable the answer is an empty string, not a path relative to the
// working directory.
TEST(EstadoArquivo, XdgStateHomeWhenAbsoluteElseTheHomesLocalState) {
    struct Caso {
        const char *xdg, *home, *esperado;
    } casos[] = {
        {"/s", "/h", "/s/snackit/janela"},
        {nullptr, "/h", "/h/.local/state/snackit/janela"},
        {"", "/h", "/h/.local/state/snackit/janela"},
        {"relativa", "/h", "/h/.local/state/snackit/janela"},
        {"/s", nullptr, "/s/snackit/janela"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "h", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(arquivoDoTamanho(c.xdg, c.home), c.esperado)
            << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

// The file lies two directories below the temporary one, and neither is made here, so the first
// save has to create them.
class Estado : public PastaTemporaria {
  protected:
    void SetUp() override {
        PastaTemporaria::SetUp();
        arquivo = (pasta / "estado" / "snackit" / "janela").string();
    }

    // Puts raw bytes in place without going through lembrarTamanho. Binary mode keeps them exact,
    // and the unnamed stream closes at the end of its statement, so the text is in the file before
    // anything reads it.
    void escrever(const std::string& texto) {
        fs::create_directories(fs::path(arquivo).parent_path());
        std::ofstream(arquivo, std::ios::binary) << texto;
    }

    // What reading the file gives, and what it wrote on stderr meanwhile.
    TamanhoJanela ler(std::string& erros) {
        // Only one capture of stderr can be open at a time, so nothing may leave this method
        // before the matching GetCapturedStderr.
        testing::internal::CaptureStderr();
        TamanhoJanela t = tamanhoLembrado(arquivo);
        erros = testing::internal::GetCapturedStderr();
        return t;
    }

    std::string arquivo;
};

// Counts newlines, so a message that lacks its final newline counts as no line at all.
int linhas(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST_F(Estado, KeptInAPrivateDirectoryAndReadBackWithNothingLeftBeside) {
    std::string erros;
    EXPECT_FALSE(ler(erros).conhecido());
    EXPECT_EQ(erros, "") << "a first start has no file, and says nothing";
    ASSERT_TRUE(lembrarTamanho(arquivo, {1300, 700}));
    EXPECT_EQ(ler(erros), (TamanhoJanela{1300, 700}));
    EXPECT_EQ(erros, "");
    // This save finds a file already there, so it covers replacing the old size, and the maximised
    // mark as well.
    ASSERT_TRUE(lembrarTamanho(arquivo, {1920, 1200, true}));
    EXPECT_EQ(ler(erros), (TamanhoJanela{1920, 1200, true}));
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(fs::path(arquivo).parent_path()))
        nomes.push_back(e.path().filename().string());
    EXPECT_EQ(nomes, std::vector<std::string>{"janela"}) << "no temporary file left";
    struct stat st;
    // A failed stat leaves st unset, so the test stops here rather than compare garbage. The mask
    // below drops the file type bits, leaving 0700: the owner alone.
    ASSERT_EQ(stat(fs::path(arquivo).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Estado, ABadFileIsIgnoredWithOneLineNamingIt) {
    struct Caso {
        const char* nome;
        std::string texto;
    } casos[] = {
        {"empty", ""},
        {"cut short", "1600x12"},
        {"garbage", "ol\xe1 mundo\n"},
        {"absurd numbers", "99999x0\n"},
        {"a NUL inside", std::string("1600x1200\n\0", 11)},
        {"too long", "1600x1200\n" + std::string(200, '#')},
    };
    // Each write truncates the file, so no case sees the last one's text. The length 11 keeps the
    // NUL: nine characters, the newline, then the NUL. That text and the overlong one both begin
    // with a valid line, so reading just the first line would wrongly accept them.
    for (const Caso& c : casos) {
        escrever(c.texto);
        std::string erros;
        EXPECT_FALSE(ler(erros).conhecido()) << c.nome;
        EXPECT_EQ(linhas(erros), 1) << c.nome << ": " << erros;
        EXPECT_NE(erros.find(arquivo), std::string::npos) << c.nome << ": " << erros;
    }
    // The name has to be free before something else can take it; the same goes for removing the
    // still empty directory before mkfifo.
    fs::remove(arquivo);
    fs::create_directory(arquivo);
    std::string erros;
    EXPECT_FALSE(ler(erros).conhecido()) << "a directory in its place";
    EXPECT_EQ(linhas(erros), 1) << erros;
    fs::remove(arquivo);
    // Nobody opens the other end of this pipe, so an ordinary blocking open for reading would hang
    // the test here.
    ASSERT_EQ(mkfifo(arquivo.c_str(), 0600), 0);
    EXPECT_FALSE(ler(erros).conhecido()) << "a pipe in its place, read without waiting";
    EXPECT_EQ(linhas(erros), 1) << erros;
}

TEST_F(Estado, AnUnwritablePlaceFailsAtOnceWithOneLine) {
    // A good file saved beforehand. The failing saves below aim at other paths, and the last check
    // expects to read this size back.
    escrever("1300x700\n");
    fs::create_directory(pasta / "arquivo");
    // A plain file cannot hold entries, so no directory can be made beneath it.
    std::ofstream(pasta / "comum") << "x";
    struct Caso {
        const char* nome;
        std::string arquivo;
    } casos[] = {
        {"no such place", "/proc/self/nada/snackit/janela"},
        {"a file on the way", (pasta / "comum" / "snackit" / "janela").string()},
        {"a directory in the file's place", (pasta / "arquivo").string()},
    };
    for (const Caso& c : casos) {
        // The steady clock ignores changes to the system time, so only a real wait can break the
        // half second limit.
        auto ini = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(lembrarTamanho(c.arquivo, {1600, 1200})) << c.nome;
        std::string erros = testing::internal::GetCapturedStderr();
        EXPECT_LT(std::chrono::steady_clock::now() - ini, std::chrono::milliseconds(500)) << c.nome;
        EXPECT_EQ(linhas(erros), 1) << c.nome << ": " << erros;
        EXPECT_NE(erros.find(c.arquivo), std::string::npos) << c.nome << ": " << erros;
    }
    int deixados = 0;
    // Each name other than "estado" adds one. The directory "arquivo" and the file "comum" make
    // two; a temporary file left next to them would make three.
    for (const auto& e : fs::directory_iterator(pasta)) deixados += e.path().filename() != "estado";
    EXPECT_EQ(deixados, 2) << "no temporary file left beside the directory in the way";
    std::string erros;
    EXPECT_EQ(ler(erros), (TamanhoJanela{1300, 700})) << "the old file untouched";
}

}  // namespace
