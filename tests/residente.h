// The process's resident memory, as the soak test and the memory benchmark
// read it.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

// Bytes resident now: what the process holds, not what the allocator keeps
// cached for reuse.
inline long residente() {
    malloc_trim(0);
    long paginas = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return residentes * sysconf(_SC_PAGESIZE);
}

// The most ever resident, in KiB; -1 when unknown.
inline long picoResidenteKiB() {
    long kib = -1;
    char linha[256];
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        while (std::fgets(linha, sizeof linha, f))
            if (std::sscanf(linha, "VmHWM: %ld", &kib) == 1) break;
        std::fclose(f);
    }
    return kib;
}
