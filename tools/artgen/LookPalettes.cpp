// The seventeen look palettes: one shared layout of interface colours and art ramps, and one
// screen tint per palette.
#include "LookPalettes.h"

#include <cmath>

namespace art {
namespace {

struct Fixed {
    int index;
    Rgb colour;
};

// Interface colours the screens name by index. Text colours must read on dark backgrounds.
constexpr Fixed kFixed[] = {
    {0, {0, 0, 0}},          {1, {255, 0, 255}},     // black; the transparent key
    {2, {44, 48, 60}},       {3, {60, 64, 78}},      // bevel dark
    {4, {76, 82, 98}},       {5, {92, 100, 118}},    // bevel face
    {6, {120, 128, 148}},    {7, {176, 184, 204}},   // bevel light
    {9, {255, 236, 140}},    {10, {112, 112, 120}},  // selected row text; disabled label
    {11, {140, 140, 150}},   {12, {96, 96, 104}},    // eliminated player
    {13, {200, 200, 212}},   {14, {255, 214, 90}},   // highlight
    {15, {230, 230, 240}},   {16, {240, 240, 240}},  // figures
    {17, {200, 200, 200}},   {18, {110, 170, 255}},  // foreign text
    {19, {70, 110, 190}},    {20, {40, 60, 110}},    //
    {21, {30, 40, 70}},      {22, {110, 230, 120}},  // own text
    {23, {56, 76, 150}},     {24, {36, 50, 100}},    // selected row, wormhole links
    {25, {235, 210, 150}},   {26, {190, 196, 210}},  // neutral text; list text
    {27, {150, 156, 170}},   {28, {255, 220, 120}},  //
    {29, {70, 100, 140}},    {30, {90, 255, 90}},    // own ship outline
    {31, {50, 120, 60}},     {32, {120, 80, 40}},    //
    {33, {180, 120, 60}},    {35, {60, 40, 20}},     //
    {36, {120, 30, 30}},     {37, {180, 50, 40}},    //
    {39, {80, 20, 20}},      {40, {255, 70, 70}},    // foreign ship outline
    {41, {255, 150, 150}},   {42, {30, 90, 40}},     //
    {43, {20, 60, 30}},      {44, {150, 220, 150}},  //
    {45, {30, 30, 90}},      {46, {90, 90, 200}},    //
    {47, {180, 180, 255}},   {49, {110, 70, 150}},   //
    {50, {70, 40, 100}},     {51, {200, 160, 230}},  //
    {52, {20, 90, 90}},      {53, {60, 160, 160}},   //
    {54, {170, 230, 230}},   {55, {120, 210, 255}},  // researching
    {68, {90, 100, 120}},    {69, {200, 220, 255}},  // ship figures
    // Player colours, by player index 0..15: 57, 38, 60, 56, 65, 63, 59, 62, 34, 61, 64, 58,
    // 66, 48, 8, 67.
    {57, {70, 130, 255}},    {38, {235, 55, 55}},    {60, {60, 210, 70}},   {56, {255, 220, 40}},
    {65, {175, 80, 255}},    {63, {255, 140, 30}},   {59, {40, 220, 220}},  {62, {255, 95, 200}},
    {34, {170, 115, 60}},    {61, {185, 255, 120}},  {64, {255, 180, 180}}, {58, {0, 160, 135}},
    {66, {205, 205, 205}},   {48, {210, 60, 110}},   {8, {255, 200, 140}},  {67, {150, 135, 255}},
    // Text colours of the hub map, the message bar and the lobby.
    {82, {130, 255, 170}},   {87, {170, 220, 255}},  {88, {255, 240, 160}}, {126, {255, 255, 190}},
    {159, {205, 205, 215}},  {178, {120, 230, 255}}, {186, {230, 205, 150}}, {202, {200, 200, 210}},
    {224, {255, 170, 90}},   {254, {215, 215, 235}}, {255, {255, 255, 255}},
};

// Art ramps shared by every palette: key colours from dark to bright and the number of shades.
struct Ramp {
    int shades;
    Rgb keys[3];
};

constexpr Ramp kRamps[] = {
    {16, {{6, 6, 8}, {128, 130, 136}, {255, 255, 255}}},     // grey
    {12, {{4, 6, 24}, {45, 85, 215}, {190, 210, 255}}},      // blue
    {8, {{12, 16, 30}, {150, 180, 240}, {236, 244, 255}}},   // blue-white
    {10, {{0, 18, 24}, {40, 180, 200}, {200, 255, 255}}},    // cyan
    {8, {{5, 20, 50}, {20, 70, 130}, {70, 140, 200}}},       // ocean
    {10, {{6, 20, 6}, {60, 130, 50}, {170, 210, 120}}},      // green
    {6, {{30, 30, 10}, {110, 110, 50}, {195, 195, 125}}},    // olive
    {12, {{24, 16, 0}, {220, 180, 40}, {255, 250, 200}}},    // yellow
    {12, {{26, 8, 0}, {240, 120, 20}, {255, 210, 150}}},     // orange
    {10, {{24, 0, 0}, {210, 40, 20}, {255, 160, 130}}},      // red
    {10, {{30, 15, 5}, {130, 80, 40}, {225, 185, 135}}},     // brown
    {8, {{40, 30, 20}, {200, 170, 120}, {250, 236, 200}}},   // sand
    {10, {{12, 0, 26}, {130, 60, 210}, {230, 190, 255}}},    // violet
    {6, {{40, 0, 30}, {200, 60, 160}, {255, 190, 230}}},     // pink
};

// The hue of each look palette's tint ramp: its darkest useful shade and its brightest.
struct Tint {
    Rgb dark;
    Rgb light;
};

constexpr Tint kTints[kLookPaletteCount] = {
    {{20, 6, 6}, {220, 150, 130}},    // 0 combat
    {{8, 10, 20}, {170, 180, 220}},   // 1 movies, start
    {{4, 18, 20}, {130, 220, 210}},   // 2 research
    {{14, 6, 22}, {200, 160, 230}},   // 3 species selection
    {{6, 18, 8}, {160, 220, 150}},    // 4 species design
    {{4, 8, 24}, {140, 170, 240}},    // 5 hub, universe, fleets, domestic
    {{4, 14, 24}, {150, 210, 240}},   // 6 planet, oxygen
    {{22, 12, 4}, {240, 190, 130}},   // 7 planet, nitrogen
    {{18, 18, 4}, {220, 210, 120}},   // 8 planet, carbon
    {{2, 20, 22}, {150, 240, 230}},   // 9 planet, hydrogen
    {{12, 12, 14}, {200, 200, 205}},  // 10 planet, vacuum
    {{10, 12, 16}, {190, 200, 215}},  // 11 ship design, giants
    {{22, 6, 10}, {235, 170, 150}},   // 12 foreign affairs
    {{8, 12, 16}, {170, 190, 210}},   // 13 options
    {{16, 10, 6}, {230, 200, 160}},   // 14
    {{6, 6, 18}, {170, 170, 240}},    // 15
    {{10, 4, 16}, {210, 160, 230}},   // 16
};

Rgb Lerp(const Rgb& a, const Rgb& b, double t) {
    auto channel = [t](int x, int y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Rgb RampShade(const Ramp& ramp, int shade) {
    // More shades toward the dark end, where glows fade out.
    double t = ramp.shades > 1 ? std::pow(static_cast<double>(shade) / (ramp.shades - 1), 1.3) : 1.0;
    if (t < 0.5) {
        return Lerp(ramp.keys[0], ramp.keys[1], t * 2);
    }
    return Lerp(ramp.keys[1], ramp.keys[2], (t - 0.5) * 2);
}

}  // namespace

LookPalettes::LookPalettes() {
    std::array<bool, 256> taken{};
    Palette shared{};
    for (const Fixed& fixed : kFixed) {
        shared[static_cast<size_t>(fixed.index)] = fixed.colour;
        taken[static_cast<size_t>(fixed.index)] = true;
    }
    // Gaps of the interface block become a cool grey ramp, so nothing is left undefined.
    constexpr int kInterfaceEnd = 70;
    for (int i = 2; i < kInterfaceEnd; ++i) {
        if (!taken[static_cast<size_t>(i)]) {
            auto level = static_cast<uint8_t>(40 + i * 2);
            shared[static_cast<size_t>(i)] = {level, level, static_cast<uint8_t>(level + 10)};
            taken[static_cast<size_t>(i)] = true;
        }
    }
    std::vector<int> free;
    for (int i = kInterfaceEnd; i < 256; ++i) {
        if (!taken[static_cast<size_t>(i)]) {
            free.push_back(i);
        }
    }
    size_t next = 0;
    for (const Ramp& ramp : kRamps) {
        for (int shade = 0; shade < ramp.shades; ++shade) {
            shared[static_cast<size_t>(free[next++])] = RampShade(ramp, shade);
        }
    }
    // The tint ramp takes the last free slots; any slot between stays a neutral grey.
    size_t tintStart = free.size() - kTintShades;
    for (size_t i = next; i < tintStart; ++i) {
        auto level = static_cast<uint8_t>(60 + (i - next) * 30);
        shared[static_cast<size_t>(free[i])] = {level, level, level};
    }
    for (size_t i = tintStart; i < free.size(); ++i) {
        tint_.push_back(free[i]);
    }
    for (int i = 0; i < 256; ++i) {
        bool isTint = false;
        for (int t : tint_) {
            isTint = isTint || t == i;
        }
        if (!isTint && i != kTransparentIndex) {
            shared_.push_back(i);
        }
    }
    for (int look = 0; look < kLookPaletteCount; ++look) {
        Palette& palette = palettes_[static_cast<size_t>(look)];
        palette = shared;
        const Tint& tint = kTints[look];
        for (int shade = 0; shade < kTintShades; ++shade) {
            // A gentle curve keeps more shades in the dark end, where backgrounds live.
            double t = std::pow(static_cast<double>(shade) / (kTintShades - 1), 1.4);
            palette[static_cast<size_t>(tint_[static_cast<size_t>(shade)])] =
                Lerp(tint.dark, tint.light, t);
        }
    }
}

}  // namespace art
