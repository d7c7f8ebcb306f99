// Shared by the bench programs: medians, and one row of the results table.
#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

inline double agoraMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// "| figure | ours | floor | ratio | goal |"; the goal cell says whether it was met,
// unless the goal is "—".
inline void linha(const std::string& figura, const std::string& nosso, const std::string& piso,
                  double razao, const std::string& meta, bool cumprida) {
    std::printf("| %s | %s | %s | %.2f | %s%s |\n", figura.c_str(), nosso.c_str(), piso.c_str(),
                razao, meta.c_str(),
                meta == "—" ? ""
                : cumprida  ? " (met)"
                            : " (missed)");
    std::fflush(stdout);
}

inline std::string ms(double v) {
    char s[32];
    std::snprintf(s, sizeof s, v < 10 ? "%.2f ms" : "%.1f ms", v);
    return s;
}
