// Preloaded by a test into one orvsim machine of a network game: the system's sine and cosine
// (and sincos), each result from a given call on one part in a million larger, as a maths library
// that rounds otherwise where the join's fingerprint does not look would give them.
//   ORV_SKEW_FROM=N  the results of the N-th call and after are changed (none without it)
//   ORV_SKEW_REPORT=FILE  at the end, "calls C changed K" is written into FILE
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

long calls = 0;
long changed = 0;

long From() {
    static const long from = [] {
        const char* text = std::getenv("ORV_SKEW_FROM");
        return text ? std::atol(text) : -1;
    }();
    return from;
}

// Counts the call; true when its result is to be changed.
bool Skews() {
    ++calls;
    if (From() < 0 || calls < From()) return false;
    ++changed;
    return true;
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void Report() {
    const char* path = std::getenv("ORV_SKEW_REPORT");
    if (!path) return;
    if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "calls %ld changed %ld\n", calls, changed);
        std::fclose(out);
    }
}

constexpr double kSkew = 1.0 + 1e-6;

}  // namespace

extern "C" {

double sin(double x) {
    static const auto real = Next<double (*)(double)>("sin");
    const double result = real(x);
    return Skews() ? result * kSkew : result;
}

double cos(double x) {
    static const auto real = Next<double (*)(double)>("cos");
    const double result = real(x);
    return Skews() ? result * kSkew : result;
}

void sincos(double x, double* s, double* c) {
    static const auto real = Next<void (*)(double, double*, double*)>("sincos");
    real(x, s, c);
    if (!Skews()) return;
    *s *= kSkew;
    *c *= kSkew;
}

}  // extern "C"
