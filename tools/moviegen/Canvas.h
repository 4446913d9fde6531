// An 8-bit picture with its palette: what every movie frame is drawn on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace movie {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 768> palette{};
};

// Reads a 256-colour PCX file as the art generator writes it; throws std::runtime_error naming
// the file when it cannot.
Picture ReadPcx(const std::string& path);

// Index 1 is transparent in every picture of the game.
constexpr uint8_t kTransparent = 1;

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height) {}

    void Clear(uint8_t colour) { pixels_.assign(pixels_.size(), colour); }
    void Plot(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * width_ + x] = colour;
    }
    // Scaled by `scale` (nearest pixel), centred on (cx, cy), transparent pixels skipped.
    void Draw(const Picture& picture, int cx, int cy, double scale);
    // A ring of the colour, `thickness` pixels wide.
    void Ring(int cx, int cy, double radius, double thickness, uint8_t colour);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace movie
