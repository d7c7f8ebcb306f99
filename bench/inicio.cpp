// Start-up: from exec to the menu on screen, the game against the floor
// program, runs interleaved. A preloaded marker stamps the clock at the chosen
// flip and ends the process there.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tabela.h"

extern char** environ;

namespace {

// Milliseconds from just before the spawn to the marker's stamp; < 0 on failure.
double umaVez(const std::string& programa, const std::string& marca, int flips,
              const std::string& arquivoMarca) {
    std::remove(arquivoMarca.c_str());
    std::vector<std::string> env;
    for (char** e = environ; *e; e++)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) && std::strncmp(*e, "BENCH_", 6)) env.push_back(*e);
    env.push_back("LD_PRELOAD=" + marca);
    env.push_back("BENCH_MARCA=" + arquivoMarca);
    env.push_back("BENCH_FLIPS=" + std::to_string(flips));
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string p = programa;
    char* argv[] = {p.data(), nullptr};

    // The library's chatter about the missing sound card stays out of the table.
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);

    timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid;
    int erro = posix_spawn(&pid, p.c_str(), &acoes, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) return -1;
    int estado = 0;
    waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return -1;
    std::ifstream f(arquivoMarca);
    long long ns = 0;
    if (!(f >> ns)) return -1;
    return (ns - (t0.tv_sec * 1000000000LL + t0.tv_nsec)) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: bench_inicio GAME FLOOR MARKER.so RUNS [GAME_FLIPS]\n");
        return 2;
    }
    const std::string jogo = argv[1], piso = argv[2], marca = argv[3];
    const int n = std::atoi(argv[4]);
    const std::string arquivo = "/tmp/bench_inicio." + std::to_string(getpid());
    // The game's first pass of the menu loop: the menu drawn and presented,
    // its tune loaded and started. The floor has done all that at its flip.
    const int flipsJogo = argc > 5 ? std::atoi(argv[5]) : 2, flipsPiso = 1;

    // One warm-up each: page cache, font cache, shader cache.
    if (umaVez(jogo, marca, flipsJogo, arquivo) < 0 ||
        umaVez(piso, marca, flipsPiso, arquivo) < 0) {
        std::fprintf(stderr, "bench_inicio: a program did not reach its mark\n");
        return 1;
    }
    std::vector<double> nosso, chao;
    for (int i = 0; i < n; i++) {
        bool jogoPrimeiro = i % 2 == 0;
        for (int k = 0; k < 2; k++) {
            bool eJogo = (k == 0) == jogoPrimeiro;
            double t = umaVez(eJogo ? jogo : piso, marca, eJogo ? flipsJogo : flipsPiso, arquivo);
            if (t <= 0) {
                std::fprintf(stderr, "bench_inicio: a run failed\n");
                return 1;
            }
            (eJogo ? nosso : chao).push_back(t);
        }
    }
    std::remove(arquivo.c_str());
    double a = mediana(nosso), b = mediana(chao);
    std::fprintf(stderr, "start-up: game %s, floor %s (median of %d each)\n", ms(a).c_str(),
                 ms(b).c_str(), n);
    linha("Start-up: exec to the menu on screen, tune started", ms(a), ms(b), a / b, "≤ 1.20",
          a / b <= 1.2);
    return 0;
}
