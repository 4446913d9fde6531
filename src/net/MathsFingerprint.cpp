// The maths fingerprint: each function over a fixed set of arguments, every result by its bits.
#include "net/MathsFingerprint.h"

#include <sodium.h>

#include <algorithm>
#include <cmath>

#include "foundation/LittleEndian.h"

namespace {

// Plain calls, not the model's code: the arguments come through a volatile, so the compiler
// cannot fold a call into a constant of its own maths, and each result is the library's.
const MathsFingerprint::Function kFunctions[] = {
    {"sin", [](double x, double) { return std::array<double, 2>{std::sin(x), 0.0}; }},
    {"cos", [](double x, double) { return std::array<double, 2>{std::cos(x), 0.0}; }},
    // An optimiser turns a sine and a cosine of one angle into this one call.
    {"sincos",
     [](double x, double) {
         double sine = 0.0;
         double cosine = 0.0;
         ::sincos(x, &sine, &cosine);
         return std::array<double, 2>{sine, cosine};
     }},
    {"atan2", [](double x, double y) { return std::array<double, 2>{std::atan2(x, y), 0.0}; }},
    {"sqrt", [](double x, double) { return std::array<double, 2>{std::sqrt(std::fabs(x)), 0.0}; }},
    {"fmod", [](double x, double y) { return std::array<double, 2>{std::fmod(x, y), 0.0}; }},
    {"nextafter", [](double x, double y) { return std::array<double, 2>{std::nextafter(x, y), 0.0}; }},
    {"floor", [](double x, double) { return std::array<double, 2>{std::floor(x), 0.0}; }},
    {"trunc", [](double x, double) { return std::array<double, 2>{std::trunc(x), 0.0}; }},
    {"fabs", [](double x, double) { return std::array<double, 2>{std::fabs(x), 0.0}; }},
};

constexpr int32_t kArguments = 512;

// The k-th pair of arguments: whole numbers of a fixed sequence scaled by powers of two, so every
// machine holds the same doubles; half of them within a few turns of a circle, where the model's
// angles lie, the rest up to a few thousand, where the reduction of an angle is hard. Never 0 as
// a divisor.
std::array<double, 2> ArgumentsAt(int32_t k) {
    const auto draw = [](uint32_t n) { return static_cast<int32_t>(n * 2654435761u ^ (n >> 3) * 40503u); };
    const double scale = k % 2 == 0 ? 0x1p-28 : 0x1p-20;
    const double x = draw(static_cast<uint32_t>(k)) * scale;
    double y = draw(static_cast<uint32_t>(k + kArguments)) * 0x1p-24;
    if (y == 0.0) y = 1.0;
    return {x, y};
}

MathsFingerprint::Digest Make(std::string_view roundedOtherwise) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MIN);
    for (const MathsFingerprint::Function& function : kFunctions) {
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(function.name.data()),
                                  function.name.size());
        for (int32_t k = 0; k < kArguments; ++k) {
            const std::array<double, 2> arguments = ArgumentsAt(k);
            volatile double x = arguments[0];
            volatile double y = arguments[1];
            std::array<double, 2> results = function.evaluate(x, y);
            if (k == kArguments - 1 && function.name == roundedOtherwise) {
                results[0] = std::nextafter(results[0], results[0] < 0.0 ? 0.0 : HUGE_VAL);
            }
            for (const double result : results) {
                uint8_t bits[8];
                little_endian::Store<double>(bits, result);
                crypto_generichash_update(&state, bits, sizeof bits);
            }
        }
    }
    uint8_t whole[crypto_generichash_BYTES_MIN];
    crypto_generichash_final(&state, whole, sizeof whole);
    MathsFingerprint::Digest digest{};
    std::copy(whole, whole + MathsFingerprint::kDigestBytes, digest.begin());
    return digest;
}

}  // namespace

std::span<const MathsFingerprint::Function> MathsFingerprint::Functions() { return kFunctions; }

const MathsFingerprint::Digest& MathsFingerprint::OfThisMachine() {
    static const Digest digest = Make({});
    return digest;
}

MathsFingerprint::Digest MathsFingerprint::WithOneRoundedOtherwise(std::string_view function) {
    return Make(function);
}
