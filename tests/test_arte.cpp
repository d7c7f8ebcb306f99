// The shipped pictures, tunes and font: they load, have the sizes the layout
// is built on, and say what the game's own tables say.
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Arquivos.h"
#include "Layout.h"
#include "SnackitF.h"

namespace {

// Allegro is started once per process: the static flag makes later calls return at once, so each
// test that loads something can begin with this call. The function must stay void, because
// ASSERT_TRUE returns from it on failure. The flag is set last, so a failed start is tried again
// by the next test.
void iniciar() {
    static bool pronto = false;
    if (pronto) return;
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    // Memory bitmaps need no display, so pictures can be loaded and read without opening a window.
    // This is a default for bitmaps made later, hence it comes before the first load.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pronto = true;
}

// Binary mode keeps the bytes exactly as stored, which the signature checks and the header offsets
// below rely on. A file that cannot be opened gives an empty string, so callers check the size or
// the contents.
std::string lerArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Straight (not premultiplied) RGBA copy of a picture, loaded by Allegro.
struct Imagem {
    int w = 0, h = 0;
    // Four bytes per pixel in the order red, green, blue, alpha, rows from top to bottom with no
    // padding between them.
    std::vector<uint8_t> px;
    // Stays false when the load fails. The size is then 0 and px is empty, so tests check this
    // before they call at().
    bool carregou = false;

    explicit Imagem(const std::string& caminho) {
        // By default Allegro multiplies the colours by alpha while loading. That would darken
        // translucent pixels and falsify the brightness checks, so the stored colours are asked
        // for.
        ALLEGRO_BITMAP* b = al_load_bitmap_flags(caminho.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        if (!b) return;
        carregou = true;
        w = al_get_bitmap_width(b);
        h = al_get_bitmap_height(b);
        px.resize(size_t(w) * h * 4);
        // The LE format fixes the byte order in memory on any machine. Rows are copied one at a
        // time because the pitch of the locked region can be larger than the row or even negative.
        ALLEGRO_LOCKED_REGION* r =
            al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < h; y++)
            std::memcpy(&px[size_t(y) * w * 4], (const uint8_t*)r->data + y * r->pitch,
                        size_t(w) * 4);
        al_unlock_bitmap(b);
        al_destroy_bitmap(b);
    }
    // No bounds check: x must lie in 0..w-1 and y in 0..h-1. In a picture 800 wide, pixel (2, 1)
    // starts at byte (800 + 2) * 4 = 3208.
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    int alfa(int x, int y) const { return at(x, y)[3]; }
};

// Turns an sRGB channel into linear light, from 0 for 0 to 1 for 255. Very dark values use the
// straight part of the curve: 10 / 255 is 0.0392 and takes it, 11 / 255 is 0.0431 and takes the
// power.
double linear(uint8_t c) {
    double s = c / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1. Alpha is not looked at.
double luminancia(const uint8_t* p) {
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}
// WCAG contrast ratio against white, whose luminance of 1 gives the 1.05 on top. Black gives 21; a
// ratio of 4.5 needs a luminance of at most about 0.183.
double contrasteComBranco(double l) {
    return 1.05 / (l + 0.05);
}

// The sizes the layout is built on.
struct Figura {
    const char* caminho;
    int w, h;
};

const Figura figuras[] = {
    {"imagens/icone.png", 64, 64},
    {"imagens/fundoInicio.jpg", 800, 600},
    // buttons: exactly their click rectangles
    {"imagens/botaoNovoJogo.png", 211, 69},
    {"imagens/botaoRegras.png", 211, 69},
    {"imagens/botaoSair.png", 211, 69},
    {"imagens/botaoAvancar.png", 211, 69},
    {"imagens/botaoSair2.png", 183, 51},
    {"imagens/regras1.jpg", 800, 600},
    {"imagens/regras2.jpg", 800, 600},
    {"imagens/fundoCarregando.png", 800, 600},
    {"imagens/loading_ball.png", 28, 28},
    {"imagens/dica.png", 800, 600},
    {"imagens/menu.jpg", 800, 600},
    {"imagens/fundoDescubra.png", 800, 600},
    {"imagens/errou.png", 800, 600},
    {"imagens/acertou.png", 800, 600},
    // sandwiches: sized to end where their click areas end
    {"imagens/salada.png", 136, 121},
    {"imagens/bacon.png", 136, 121},
    {"imagens/hotdog.png", 141, 121},
    {"imagens/especial.png", 128, 121},
    {"imagens/egg.png", 126, 121},
    {"imagens/burguer.png", 136, 121},
};

// The length is compared first because the subtraction is unsigned and would wrap round for a
// string shorter than the ending.
bool terminaEm(const std::string& s, const std::string& fim) {
    return s.size() >= fim.size() && s.compare(s.size() - fim.size(), fim.size(), fim) == 0;
}

// Every picture of the game's table loads, and is the format its name says.
TEST(Figuras, EachPictureLoadsInTheFormatItsNameSays) {
    iniciar();
    for (int i = 0; i < numArquivos; i++) {
        const Arquivo& a = todosOsArquivos[i];
        if (a.tipo != Tipo::imagem) continue;
        SCOPED_TRACE(a.caminho);
        std::string bytes = lerArquivo(a.caminho);
        // Eight bytes are the length of the PNG signature. A missing file reads as empty and stops
        // here.
        ASSERT_GE(bytes.size(), 8u);
        if (terminaEm(a.caminho, ".png"))
            EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        else if (terminaEm(a.caminho, ".jpg"))
            EXPECT_EQ(bytes.substr(0, 3), std::string("\xff\xd8\xff", 3));
        else
            ADD_FAILURE() << "a picture is a .png or a .jpg";
        // The right first bytes do not prove that the rest decodes, so the picture is also loaded
        // in full.
        EXPECT_TRUE(Imagem(a.caminho).carregou);
    }
}

TEST(Figuras, HaveTheSizesOfTheLayout) {
    iniciar();
    for (const Figura& f : figuras) {
        SCOPED_TRACE(f.caminho);
        Imagem img(f.caminho);
        ASSERT_TRUE(img.carregou);
        EXPECT_EQ(img.w, f.w);
        EXPECT_EQ(img.h, f.h);
    }
}

struct Caixa {
    int x1, x2, y1, y2;  // both bounds included
};

// Where the board draws each sandwich, and the click area laid over it.
struct NoTabuleiro {
    const char* caminho;
    int x, y;
    Caixa area;
};
// The order changes nothing but is easy to get wrong: both x bounds come first, then both y
// bounds.
Caixa caixa(const Area& a) {
    return {a.x1, a.x2, a.y1, a.y2};
}
// Sandwich id k is piece k + 2 of the board (after the background and the exit
// button) and area k + 1.
const std::vector<NoTabuleiro> tabuleiro = [] {
    std::vector<NoTabuleiro> r;
    for (int id = 0; id < NUM_LANCHES; id++) {
        // For id 0 this takes piece 2 and area 1, for id 1 piece 3 and area 2. Changing the order
        // of either table pairs pictures with the wrong areas.
        const Peca& p = pecasTabuleiro[id + 2];
        r.push_back({p.arquivo, p.x, p.y, caixa(areasTabuleiro[id + 1])});
    }
    return r;
}();

TEST(Tabuleiro, EachSandwichLiesInsideItsAreaAndFillsIt) {
    iniciar();
    for (const NoTabuleiro& t : tabuleiro) {
        SCOPED_TRACE(t.caminho);
        Imagem img(t.caminho);
        ASSERT_TRUE(img.carregou);
        // An inside-out box, so the first visible pixel sets all four bounds. If the picture has
        // no visible pixel, the width stays at -1 - 100000 + 1 = -100000 and the size checks below
        // fail.
        Caixa vis{100000, -1, 100000, -1};
        for (int y = 0; y < img.h; y++)
            for (int x = 0; x < img.w; x++) {
                // Anything with an alpha above 0 counts as visible, including the faint pixels of
                // a smoothed edge.
                if (!img.alfa(x, y)) continue;
                int wx = t.x + x, wy = t.y + y;
                // ASSERT rather than EXPECT: the first stray pixel ends the test instead of
                // reporting thousands of them.
                ASSERT_TRUE(wx >= t.area.x1 && wx <= t.area.x2 && wy >= t.area.y1 &&
                            wy <= t.area.y2)
                    << "visible pixel at window (" << wx << ", " << wy
                    << ") outside the click area";
                vis = {std::min(vis.x1, wx), std::max(vis.x2, wx), std::min(vis.y1, wy),
                       std::max(vis.y2, wy)};
            }
        // a tiny sandwich in a big area would be hard to hit and to read; a hot
        // dog or a short burger is wider than tall
        EXPECT_GE(vis.x2 - vis.x1 + 1, 0.8 * (t.area.x2 - t.area.x1 + 1));
        // The height limit is looser than the width limit: an area 100 rows tall needs 60 visible
        // rows, one 100 columns wide needs 80 visible columns.
        EXPECT_GE(vis.y2 - vis.y1 + 1, 0.6 * (t.area.y2 - t.area.y1 + 1));
    }
}

TEST(Tabuleiro, WhiteTextReadsAndNothingLiesUnderTheSandwiches) {
    iniciar();
    Imagem fundo("imagens/fundoDescubra.png");
    ASSERT_TRUE(fundo.carregou);
    // The boxes are in window coordinates and are used directly as positions in the 800 x 600
    // background. The ticket's box runs from the top of its first line to 35 px below the top of
    // its last, which lies MAX_RECEITA - 1 steps further down.
    struct Painel {
        const char* nome;
        Caixa c;
    } paineis[] = {
        // the longest recipe's lines, 33 px tall, up to "- Pao de Hamburguer"
        {"ticket",
         {PEDIDO_X, PEDIDO_X + 300, PEDIDO_Y, PEDIDO_Y + (MAX_RECEITA - 1) * PEDIDO_PASSO + 35}},
        // both labels and both numbers (room for four digits after PONTOS)
        {"score", {ROTULO_ACERTOS_X, PONTOS_X + 60, PLACAR_Y, PLACAR_Y + 35}},
    };
    for (const Painel& p : paineis) {
        // The brightest pixel is the worst background for white text, so it alone decides: one
        // bright speck in a panel is enough to fail it.
        double pior = 0;
        for (int y = p.c.y1; y <= p.c.y2; y++)
            for (int x = p.c.x1; x <= p.c.x2; x++)
                pior = std::max(pior, luminancia(fundo.at(x, y)));
        EXPECT_GE(contrasteComBranco(pior), 4.5) << p.nome;
    }
    // under the sandwiches the counter is one flat colour: nothing to mistake for food
    for (const NoTabuleiro& t : tabuleiro) {
        // Every pixel is compared with the area's top left corner, not with its neighbour, so even
        // a slow gradient fails once a channel has drifted by more than 3.
        const uint8_t* ref = fundo.at(t.area.x1, t.area.y1);
        int desvio = 0;
        for (int y = t.area.y1; y <= t.area.y2; y++)
            for (int x = t.area.x1; x <= t.area.x2; x++)
                for (int k = 0; k < 3; k++)
                    desvio = std::max(desvio, std::abs(fundo.at(x, y)[k] - ref[k]));
        EXPECT_LE(desvio, 3) << t.caminho;
    }
}

TEST(Tabuleiro, TheFontFitsTheTicket) {
    iniciar();
    ALLEGRO_FONT* f = al_load_ttf_font("fontes/arialbd.ttf", 28, 0);
    ASSERT_NE(f, nullptr);
    // The widest label of all ingredients decides, since any of them can stand on a ticket.
    int maior = 0;
    for (const char* r : rotuloIngrediente) maior = std::max(maior, al_get_text_width(f, r));
    // metric-compatible bold sans: the layout counts on about 290 px
    EXPECT_GE(maior, 260);
    EXPECT_LE(maior, 310);
    EXPECT_LE(al_get_font_line_height(f), 40) << "ticket lines are 40 px apart";
    al_destroy_font(f);
    // The font's licence text must be present beside it; a missing file would read as empty.
    EXPECT_FALSE(lerArquivo("fontes/LICENCA-LiberationSans.txt").empty());
}

// Places where buttons land must carry no picture detail: neighbouring pixels
// change only as a smooth gradient does.
TEST(Fundos, WhereButtonsLandIsPlain) {
    iniciar();
    // The menu's box runs from the top of the first button to the bottom of the last, so it takes
    // in the gaps between the buttons too.
    struct Livre {
        const char* caminho;
        Caixa c;
    } livres[] = {
        {arq::fundoInicio,
         {botoesMenu[NOVO_JOGO].x1, botoesMenu[NOVO_JOGO].x2, botoesMenu[NOVO_JOGO].y1,
          botoesMenu[SAIR].y2}},
        {arq::regras1, caixa(botaoPaginaRegras[0])},
        {arq::regras2, caixa(botaoPaginaRegras[0])},
        {arq::fundoDescubra, caixa(areasTabuleiro[AREA_SAIR])},
    };
    for (const Livre& l : livres) {
        Imagem img(l.caminho);
        ASSERT_TRUE(img.carregou) << l.caminho;
        int salto = 0;
        // Both loops stop one short of the bound because each step also reads the pixel to the
        // right and the one below, which then still lie inside the box.
        for (int y = l.c.y1; y < l.c.y2; y++)
            for (int x = l.c.x1; x < l.c.x2; x++)
                for (int k = 0; k < 3; k++) {
                    // Each pixel is compared with its neighbours, not with a fixed reference, so a
                    // gradient may cover any range as long as no single step exceeds 8 in a
                    // channel.
                    salto = std::max(salto, std::abs(img.at(x + 1, y)[k] - img.at(x, y)[k]));
                    salto = std::max(salto, std::abs(img.at(x, y + 1)[k] - img.at(x, y)[k]));
                }
        EXPECT_LE(salto, 8) << l.caminho;
    }
}

TEST(Carregando, TheBallsTrailRunsInsideTheTrack) {
    iniciar();
    Imagem fundo("imagens/fundoCarregando.png"), bola("imagens/loading_ball.png");
    ASSERT_TRUE(fundo.carregou && bola.carregou);
    // round ball: clear corners, solid middle
    EXPECT_EQ(bola.alfa(0, 0), 0);
    EXPECT_EQ(bola.alfa(bola.w - 1, bola.h - 1), 0);
    EXPECT_EQ(bola.alfa(bola.w / 2, bola.h / 2), 255);
    // The middle was just found to be opaque, so its colour is what the player sees there.
    double luzBola = luminancia(bola.at(bola.w / 2, bola.h / 2));
    // every pixel the ball's trail covers must lie on the dark track
    double trilho = 0;
    for (int by = 0; by < bola.h; by++) {
        // First and last visible column of this row of the ball; the inverted start lets the first
        // visible pixel set both.
        int l = bola.w, r = -1;
        for (int bx = 0; bx < bola.w; bx++)
            if (bola.alfa(bx, by)) l = std::min(l, bx), r = std::max(r, bx);
        // From the left edge of the ball at its first position to the right edge at its last, so
        // the track between two positions is covered as well.
        for (int x = BOLA_PRIMEIRO_X + l; x <= BOLA_ULTIMO_X + r; x++)
            trilho = std::max(trilho, luminancia(fundo.at(x, BOLA_Y + by)));
    }
    EXPECT_LT(trilho, 0.05);
    // The same contrast formula as for text, here between ball and track. With a track at 0.05 the
    // ball would need a luminance above 0.25.
    EXPECT_GT((luzBola + 0.05) / (trilho + 0.05), 3.0);
}

TEST(Avisos, TranslucentWithAnOpaqueCentre) {
    iniciar();
    for (const char* c : {"imagens/acertou.png", "imagens/errou.png"}) {
        Imagem img(c);
        ASSERT_TRUE(img.carregou) << c;
        // the board stays visible around the badge
        EXPECT_GT(img.alfa(20, 20), 40) << c;
        // Near the corner the alpha must lie between 41 and 219: enough to tint the board, not
        // enough to hide it. Point (400, 300) below is the middle of the 800 x 600 picture.
        EXPECT_LT(img.alfa(20, 20), 220) << c;
        EXPECT_EQ(img.alfa(400, 300), 255) << c;
    }
}

TEST(Icone, TheMasterIsTheLargestOfTheSameDrawing) {
    iniciar();
    Imagem mestre("arte/icone-256.png");
    ASSERT_TRUE(mestre.carregou);
    EXPECT_EQ(mestre.w, 256);
    EXPECT_EQ(mestre.h, 256);
}

// ---------------------------------------------------------------- tunes

struct Wav {
    // All stay 0 until a format chunk is read, so a file that is missing or no WAV fails the
    // checks on its first values.
    int formato = 0, canais = 0, taxa = 0, bits = 0;
    std::vector<int16_t> amostras;  // interleaved
};

// The casts to uint8_t keep bytes from 0x80 up from being extended as negative numbers, and the
// top byte is widened before its shift so that it cannot reach a sign bit. Bytes 2C 01 00 00 give
// 300. The caller makes sure that i + 3 is inside the string.
uint32_t le32(const std::string& s, size_t i) {
    return uint8_t(s[i]) | uint8_t(s[i + 1]) << 8 | uint8_t(s[i + 2]) << 16 |
           uint32_t(uint8_t(s[i + 3])) << 24;
}
// Low byte first: 44 AC gives 0xAC44, which is 44100.
uint16_t le16(const std::string& s, size_t i) {
    return uint8_t(s[i]) | uint8_t(s[i + 1]) << 8;
}

Wav lerWav(const std::string& caminho) {
    Wav w;
    std::string s = lerArquivo(caminho);
    // compare returns 0 on a match, so a nonzero result means the wrong tag. The four bytes
    // between the tags hold a length that is not checked.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") || s.compare(8, 4, "WAVE")) return w;
    // Chunks follow the 12-byte header, each with a 4-byte id, a 4-byte length and its body. The
    // loop ends when fewer than 8 bytes remain; unknown chunks are stepped over.
    for (size_t i = 12; i + 8 <= s.size();) {
        std::string id = s.substr(i, 4);
        uint32_t n = le32(s, i + 4);
        if (id == "fmt ") {
            w.formato = le16(s, i + 8);
            w.canais = le16(s, i + 10);
            w.taxa = le32(s, i + 12);
            w.bits = le16(s, i + 22);
        } else if (id == "data" && w.bits == 16) {
            // The declared length is cut to what the file really holds, so a truncated file is not
            // read past its end. Samples are read only if the format chunk came earlier and said
            // 16 bits; otherwise they stay empty.
            n = std::min<uint32_t>(n, s.size() - i - 8);
            w.amostras.resize(n / 2);
            // The conversion to int16_t brings the sign back: bytes FF FF become -1.
            for (size_t k = 0; k < n / 2; k++) w.amostras[k] = int16_t(le16(s, i + 8 + 2 * k));
        }
        // Chunk bodies are padded to an even length that the length field does not count: a body
        // of 5 bytes moves on by 8 + 5 + 1 = 14.
        i += 8 + n + (n & 1);
    }
    return w;
}

// Full scale is 0 dB and half of it, 16384, about -6. Silence gives minus infinity, which the test
// for quiet tunes catches.
double dbfs(double pico) {
    return 20 * std::log10(pico / 32768.0);
}

struct Tune {
    const char* caminho;
    double ganho;  // the game plays its tune louder
};

TEST(Tunes, PcmOfTheRightLengthWithoutClippingOrClicks) {
    for (const Tune& t : {Tune{"sounds/fundo.wav", 1.0}, Tune{"sounds/fundo2.wav", 1.5}}) {
        SCOPED_TRACE(t.caminho);
        Wav w = lerWav(t.caminho);
        EXPECT_EQ(w.formato, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.canais == 1 || w.canais == 2);
        EXPECT_TRUE(w.taxa == 44100 || w.taxa == 22050);
        // Guards the division below: without channels or a rate there is no duration to compute.
        ASSERT_GT(w.canais * w.taxa, 0);
        ASSERT_FALSE(w.amostras.empty());
        // The samples of all channels are counted together, so they are divided by the channels
        // first: 1764000 stereo samples at 44100 Hz are 882000 frames, or 20 seconds.
        double segundos = double(w.amostras.size()) / w.canais / w.taxa;
        EXPECT_GE(segundos, 15.0);
        EXPECT_LE(segundos, 40.0);
        int pico = 0;
        for (int16_t a : w.amostras) pico = std::max(pico, std::abs(int(a)));
        // The gain is applied before the limit. A gain of 1.5 adds about 3.5 dB, so that file's
        // own peak may reach only about -4.5 dBFS.
        EXPECT_LE(dbfs(t.ganho * pico), -1.0) << "peak " << dbfs(pico) << " dBFS";
        EXPECT_GT(dbfs(pico), -12.0) << "too quiet";
        // the loop seam: the last frame leads into the first one like any other step
        for (int c = 0; c < w.canais; c++) {
            // Samples are interleaved, so the last frame starts one channel count before the end.
            // The jump allowed below is 2 % of full scale, about 655 steps; a larger one could be
            // heard as a click at each repeat.
            int primeiro = w.amostras[c], ultimo = w.amostras[w.amostras.size() - w.canais + c];
            EXPECT_LE(std::abs(primeiro - ultimo), 0.02 * 32768) << "channel " << c;
        }
    }
}

TEST(Tunes, AllegroLoadsThem) {
    iniciar();
    // without a sound device install may fail; loading a sample still works once it was called
    al_install_audio();
    ASSERT_TRUE(al_init_acodec_addon());
    for (int i = 0; i < numArquivos; i++) {
        if (todosOsArquivos[i].tipo != Tipo::som) continue;
        const char* c = todosOsArquivos[i].caminho;
        ALLEGRO_SAMPLE* s = al_load_sample(c);
        ASSERT_NE(s, nullptr) << c;
        // The length is in frames, not in single samples, so this asks for more than 15 seconds
        // whatever the number of channels.
        EXPECT_GT(al_get_sample_length(s), 15u * al_get_sample_frequency(s)) << c;
        al_destroy_sample(s);
    }
}

// ---------------------------------------------------------------- sandwich menu

// How the menu writes each ingredient, with its accents; without accents and
// blanks it is the ticket label.
const char* const noCardapio[NUM_INGREDIENTES] = {
    "Pão de Hambúrguer", "Pão de Hot Dog", "Alface",  "Tomate", "Hambúrguer", "Bacon",
    "Batata Palha",      "Salsicha",       "Ketchup", "Ovo",
};

// Works on UTF-8 bytes: an accented letter takes several, so each is matched and skipped as a
// whole. "Pão de Hot Dog" becomes "paodehotdog". The table holds lower-case accents only.
std::string semAcentoNemEspaco(const std::string& s) {
    static const char* const trocas[][2] = {{"ã", "a"}, {"á", "a"}, {"â", "a"}, {"é", "e"},
                                            {"ê", "e"}, {"í", "i"}, {"ó", "o"}, {"ô", "o"},
                                            {"ú", "u"}, {"ç", "c"}};
    std::string r;
    for (size_t i = 0; i < s.size();) {
        bool trocou = false;
        for (auto& t : trocas)
            if (s.compare(i, std::strlen(t[0]), t[0]) == 0) {
                r += t[1];
                i += std::strlen(t[0]);
                trocou = true;
                break;
            }
        // The replaced letter is already stepped over; going on would also copy the byte after it
        // unchecked.
        if (trocou) continue;
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        if (s[i] != ' ') r += char(std::tolower((unsigned char)s[i]));
        i++;
    }
    return r;
}

TEST(Cardapio, AccentedSpellingMatchesTheTicket) {
    // The ticket label starts with a dash that survives the stripping, so one is put before the
    // menu's spelling: both sides read "-paodehamburguer".
    for (int c = 0; c < NUM_INGREDIENTES; c++)
        EXPECT_EQ("-" + semAcentoNemEspaco(noCardapio[c]), semAcentoNemEspaco(rotuloIngrediente[c]))
            << c;
}

struct Linha {
    std::string arquivo, nome;
    std::vector<std::string> ingredientes;
};

// Each line holds a file name, a sandwich name and the ingredients, split by bars, with semicolons
// inside the last field. A missing file gives an empty list.
std::vector<Linha> lerCardapio() {
    std::vector<Linha> r;
    std::ifstream f("arte/cardapio.txt");
    std::string l;
    while (std::getline(f, l)) {
        if (l.empty() || l[0] == '#') continue;
        std::vector<std::string> campos;
        std::stringstream s(l);
        std::string c;
        while (std::getline(s, c, '|')) campos.push_back(c);
        // A line without exactly three fields is dropped, which then shows as a wrong number of
        // sandwiches in the test.
        if (campos.size() != 3) continue;
        Linha x{campos[0], campos[1], {}};
        std::stringstream ing(campos[2]);
        while (std::getline(ing, c, ';')) x.ingredientes.push_back(c);
        r.push_back(x);
    }
    return r;
}

// Texts of the <text> elements inside the menu card's group for one sandwich.
std::vector<std::string> textosDoGrupo(const std::string& svg, const std::string& id) {
    std::vector<std::string> r;
    size_t i = svg.find("<g class=\"lanche\" id=\"" + id + "\">");
    if (i == std::string::npos) return r;
    size_t fim = svg.find("</g>", i);
    // When no further text is found the result is npos, the largest value, so the comparison ends
    // the loop as well as a text beyond the group does.
    while ((i = svg.find("<text", i)) < fim) {
        size_t a = svg.find('>', i) + 1, b = svg.find("</text>", a);
        r.push_back(svg.substr(a, b - a));
        i = b;
    }
    return r;
}

TEST(Cardapio, ShowsExactlyTheRecipes) {
    std::vector<Linha> cardapio = lerCardapio();
    // Must be an ASSERT: the loop below indexes the list by sandwich id. The lines must also stand
    // in the same order as the recipes.
    ASSERT_EQ(int(cardapio.size()), NUM_LANCHES);
    std::string svg = lerArquivo("arte/svg/menu.svg");
    for (int id = 0; id < NUM_LANCHES; id++) {
        const Linha& l = cardapio[id];
        const Receita& r = receitas[id];
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(l.arquivo, r.nome);
        std::vector<std::string> esperado;
        for (int k = 0; k < r.tam; k++) esperado.push_back(noCardapio[r.codigos[k]]);
        EXPECT_EQ(l.ingredientes, esperado);
        // what the menu picture is drawn from: the name, then the ingredients in order
        std::vector<std::string> noDesenho{l.nome};
        noDesenho.insert(noDesenho.end(), esperado.begin(), esperado.end());
        EXPECT_EQ(textosDoGrupo(svg, r.nome), noDesenho);
        // the board picture carries the same name
        std::string fig = lerArquivo(std::string("arte/svg/") + r.nome + ".svg");
        // The angle brackets make the name match the whole text of an element, not a part of a
        // longer one.
        EXPECT_NE(fig.find(">" + l.nome + "<"), std::string::npos);
    }
}

// ---------------------------------------------------------------- Windows installer

// The wizard's side picture (welcome and finish pages) and its header picture,
// as NSIS reads them: uncompressed 24-bit BMPs, the sizes its pages give them,
// drawn in arte/ with no text smaller than the page's own (8 pt, about 11 px).
struct DoAssistente {
    const char *bmp, *svg;
    int w, h;
};

const DoAssistente doAssistente[] = {
    {"packaging/windows/instalador-lateral.bmp", "arte/svg/instaladorLateral.svg", 164, 314},
    {"packaging/windows/instalador-cabecalho.bmp", "arte/svg/instaladorCabecalho.svg", 150, 57},
};

TEST(Instalador, WizardPicturesAreUncompressed24BitBmpsDrawnInArte) {
    iniciar();
    for (const DoAssistente& f : doAssistente) {
        SCOPED_TRACE(f.bmp);
        std::string b = lerArquivo(f.bmp);
        // 54 bytes are the 14-byte file header plus the 40-byte info header, so the fixed offsets
        // read below are all inside the string.
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(le32(b, 2), b.size());
        EXPECT_EQ(le32(b, 10), 54u) << "no palette, no other header";
        EXPECT_EQ(le32(b, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(int32_t(le32(b, 18)), f.w);
        // A BMP stored from the top row down has a negative height, so either sign is accepted.
        EXPECT_EQ(std::abs(int32_t(le32(b, 22))), f.h);
        EXPECT_EQ(le16(b, 26), 1);
        EXPECT_EQ(le16(b, 28), 24) << "bits per pixel";
        EXPECT_EQ(le32(b, 30), 0u) << "BI_RGB: uncompressed";
        // Rows are padded to a multiple of 4 bytes. At width 150 a row takes 450 bytes, padded to
        // 452, so the file has 54 + 452 * 57 = 25818 bytes.
        EXPECT_EQ(b.size(), 54u + size_t((f.w * 3 + 3) & ~3) * f.h);
        Imagem img(f.bmp);
        ASSERT_TRUE(img.carregou);
        EXPECT_EQ(img.w, f.w);
        EXPECT_EQ(img.h, f.h);

        std::string svg = lerArquivo(f.svg);
        ASSERT_FALSE(svg.empty()) << f.svg;
        std::string tamanho =
            "width=\"" + std::to_string(f.w) + "\" height=\"" + std::to_string(f.h) + "\"";
        // Only the text up to the first '>' is searched, so the size must stand in the file's very
        // first tag, width before height.
        EXPECT_NE(svg.substr(0, svg.find('>')).find(tamanho), std::string::npos) << f.svg;
        for (size_t i = 0; (i = svg.find("<text", i)) != std::string::npos; i++) {
            size_t t = svg.find("font-size=\"", i);
            // The size must be in the text element's own tag. One found only in a later tag, or
            // not at all, lies beyond the closing '>' and fails.
            ASSERT_LT(t, svg.find('>', i));
            // 11 is the length of the searched attribute start, up to and including the quote;
            // stod stops by itself at the first character after the number.
            EXPECT_GE(std::stod(svg.substr(t + 11)), 11.0) << svg.substr(i, 120);
        }
        EXPECT_NE(svg.find(">Snackit<"), std::string::npos) << "the game's title";
    }
}

}  // namespace
