// Colours and true-colour images as the generator paints them, before they meet a palette.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// A colour of linear-ish channels 0..1 (values above 1 clip when quantised).
struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;

    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Colour operator*(float k) const { return {r * k, g * k, b * k}; }
    Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b}; }
    float Max() const { return std::max(r, std::max(g, b)); }
};

inline Colour FromRgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

inline Colour Mix(const Colour& a, const Colour& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A painted picture: colour and coverage per pixel; uncovered pixels become the transparent index.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), colour_(static_cast<size_t>(width * height)),
          covered_(static_cast<size_t>(width * height), false) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Set(int x, int y, const Colour& c) {
        colour_[Index(x, y)] = c;
        covered_[Index(x, y)] = true;
    }
    void Clear(int x, int y) { covered_[Index(x, y)] = false; }
    const Colour& At(int x, int y) const { return colour_[Index(x, y)]; }
    bool IsCovered(int x, int y) const { return covered_[Index(x, y)]; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }

    int width_;
    int height_;
    std::vector<Colour> colour_;
    std::vector<bool> covered_;
};

// An 8-bit picture in palette indices, as a PCX file holds it.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width per row, rows top to bottom
};

}  // namespace art
