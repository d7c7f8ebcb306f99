// Preloaded into a program under measurement: at its Nth al_flip_display
// (BENCH_FLIPS, default 1) it writes the monotonic clock, in ns, to the file
// BENCH_MARCA and ends the process at once.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" bool al_flip_display(void) {
    static bool (*real)(void) = nullptr;
    static int feitas = 0;
    if (!real) real = (bool (*)(void))dlsym(RTLD_NEXT, "al_flip_display");
    bool ok = real();
    const char* n = getenv("BENCH_FLIPS");
    if (++feitas < (n ? atoi(n) : 1)) return ok;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const char* arquivo = getenv("BENCH_MARCA");
    FILE* f = arquivo ? std::fopen(arquivo, "w") : nullptr;
    if (f) {
        std::fprintf(f, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
        std::fclose(f);
    }
    _exit(f ? 0 : 4);
}
