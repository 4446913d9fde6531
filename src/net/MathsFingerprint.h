// The bits this machine's maths library gives for the functions the model calls, folded into a
// digest: machines whose library rounds one of them otherwise (another processor, C library or
// system release) would play two games, so the digest travels in the join's game identity.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class MathsFingerprint {
public:
    static constexpr int32_t kDigestBytes = 8;
    using Digest = std::array<uint8_t, kDigestBytes>;

    // One function of the maths library as the model calls it; a one-argument function ignores
    // its second, and only sincos gives a second result.
    struct Function {
        std::string_view name;
        std::array<double, 2> (*evaluate)(double x, double y);
    };
    // Every maths function the model's floors call, by the name of its symbol (a test holds this
    // to the functions their objects use).
    static std::span<const Function> Functions();

    // This machine's digest, made once.
    static const Digest& OfThisMachine();
    // The digest made here with the named function rounding one of its results the other way: a
    // machine whose library differs in one bit of one function, for tests. An empty name, or one
    // no function has, changes nothing.
    static Digest WithOneRoundedOtherwise(std::string_view function);
};
