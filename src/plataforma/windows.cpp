// Windows. Every path is UTF-8 in the game and UTF-16 at the system: only the
// wide calls are used, never the ANSI code page, so a player named João or a
// game in C:\Jogos\Ação\ is found as any other.
// windows.h first: the others need it
// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on
#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>

#include "Plataforma.h"

static std::wstring largo(const std::string& s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(n, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

static std::string estreito(const wchar_t* w, int tamanho = -1) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w, tamanho, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return "";
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, tamanho, &s[0], n, nullptr, nullptr);
    if (tamanho < 0) s.pop_back();  // the terminator counted
    return s;
}

// The system's own words for an error, on one line.
static std::string motivo(DWORD erro) {
    wchar_t* texto = nullptr;
    DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, erro, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    std::string s = n ? estreito(texto, static_cast<int>(n)) : "error " + std::to_string(erro);
    LocalFree(texto);
    while (!s.empty() &&
           (s.back() == '\n' || s.back() == '\r' || s.back() == '.' || s.back() == ' '))
        s.pop_back();
    return s;
}

// --- The display --------------------------------------------------------------

// The window is the local desktop's: there is no connection to lose.
void vigiarConexao() {}

// OpenGL first, though the library's default here is Direct3D: it is the path
// the screen tests run (the canvas's framebuffer blit and its drawn copy), and
// a GL context keeps its textures and framebuffers when the screen is locked or
// a UAC prompt takes the desktop, where a Direct3D 9 device is lost. Direct3D
// when no GL window opens (a machine without a GL driver): there the library
// copies a render target to memory after every flip that follows its being made
// the target, and every presentation makes the canvas the target again (see
// src/Tela.cpp), so a device lost and found comes back with the canvas whole.
int driverDaJanela(int k) {
    static const int drivers[] = {ALLEGRO_OPENGL, ALLEGRO_DIRECT3D_INTERNAL};
    return k >= 0 && k < 2 ? drivers[k] : -1;
}

// --- The desktop's scale ------------------------------------------------------

double dpiDoDesktop() {
    return 0;
}

const char* escalaDoDesktop() {
    return nullptr;
}

// --- The data -----------------------------------------------------------------

// The folder of the .exe, wherever it was installed or unzipped.
std::vector<std::string> pastasDeDados(const char*) {
    std::wstring nome(MAX_PATH, L'\0');
    DWORD n;
    while ((n = GetModuleFileNameW(nullptr, &nome[0], static_cast<DWORD>(nome.size()))) ==
               nome.size() &&
           nome.size() < 32768)
        nome.resize(nome.size() * 2);
    if (n == 0 || n >= nome.size()) return {};
    nome.resize(n);
    size_t barra = nome.find_last_of(L"\\/");
    if (barra == std::wstring::npos) return {};
    return {estreito(nome.substr(0, barra + 1).c_str())};
}

// --- The state kept between runs ----------------------------------------------

std::string arquivoDoTamanho() {
    wchar_t* local = nullptr;
    std::string arquivo;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local) == S_OK && local[0])
        arquivo = estreito(local) + "\\Snackit\\janela";
    CoTaskMemFree(local);
    return arquivo;
}

Leitura lerArquivo(const std::string& caminho, size_t maximo, std::string& texto,
                   std::string& erro) {
    std::wstring w = largo(caminho);
    DWORD atributos = GetFileAttributesW(w.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES) {
        DWORD e = GetLastError();
        erro = motivo(e);
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? Leitura::ausente
                                                                      : Leitura::erro;
    }
    if (atributos & FILE_ATTRIBUTE_DIRECTORY) {
        erro = "not a regular file";
        return Leitura::erro;
    }
    HANDLE h =
        CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        erro = motivo(GetLastError());
        return Leitura::erro;
    }
    Leitura r = Leitura::erro;
    DWORD lido = 0;
    texto.assign(maximo, '\0');
    if (GetFileType(h) != FILE_TYPE_DISK)
        erro = "not a regular file";
    else if (!ReadFile(h, &texto[0], static_cast<DWORD>(maximo), &lido, nullptr))
        erro = motivo(GetLastError());
    else
        r = Leitura::lido;
    CloseHandle(h);
    texto.resize(lido);
    return r;
}

// Makes every folder on the way to the file; the drive (C:\) or the share
// (\\server\share\) it starts from is taken as there.
static bool fazerPastas(const std::wstring& arquivo) {
    size_t ini = arquivo.rfind(L":\\", 2) == 1 ? 3 : 0;
    if (arquivo.compare(0, 2, L"\\\\") == 0) ini = arquivo.find(L'\\', arquivo.find(L'\\', 2) + 1);
    for (size_t i = arquivo.find(L'\\', ini == std::wstring::npos ? 0 : ini + 1);
         i != std::wstring::npos; i = arquivo.find(L'\\', i + 1)) {
        std::wstring pasta = arquivo.substr(0, i);
        if (!CreateDirectoryW(pasta.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

static bool gravarTudo(HANDLE h, const std::string& texto) {
    DWORD escrito = 0;
    return WriteFile(h, texto.data(), static_cast<DWORD>(texto.size()), &escrito, nullptr) &&
           escrito == texto.size() && FlushFileBuffers(h);
}

bool gravarArquivo(const std::string& caminho, const std::string& texto, std::string& erro) {
    std::wstring w = largo(caminho);
    std::wstring temporario = w + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE h = INVALID_HANDLE_VALUE;
    if (fazerPastas(w))
        h = CreateFileW(temporario.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = h != INVALID_HANDLE_VALUE && gravarTudo(h, texto);
    DWORD e = GetLastError();
    if (h != INVALID_HANDLE_VALUE && !CloseHandle(h) && ok) {
        ok = false;
        e = GetLastError();
    }
    // one step: the old file or the new one is there, never half of either
    if (ok && !MoveFileExW(temporario.c_str(), w.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        e = GetLastError();
    }
    if (h != INVALID_HANDLE_VALUE && !ok) DeleteFileW(temporario.c_str());
    if (!ok) erro = motivo(e);
    return ok;
}

// --- The message box ----------------------------------------------------------

// The dialog add-on is linked in: a message box is Windows' own, no GTK.
bool mostrarAviso(const char* cabecalho, const char* texto) {
    if (!al_init_native_dialog_addon()) return false;
    return al_show_native_message_box(nullptr, "Snackit", cabecalho, texto, nullptr,
                                      ALLEGRO_MESSAGEBOX_ERROR) != 0;
}
