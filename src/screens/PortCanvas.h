// The map canvas of the game: draws through a pane's port with the look's fonts and a one-pixel
// shadow under every text.
#pragma once

#include "screens/MapCanvas.h"

class DrawPort;

class PortCanvas : public MapCanvas {
public:
    explicit PortCanvas(DrawPort& port) : port_(port) {}
    void Picture(int fileKind, int32_t id, int32_t x, int32_t y, int alignment) override;
    void Line(uint8_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Text(int fontSlot, uint8_t style, uint8_t colour, int32_t x, int32_t y, const std::string& text,
              uint8_t alignment) override;
    int32_t TextWidth(int fontSlot, const std::string& text) override;
    void FrameBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void FillBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) override;

private:
    DrawPort& port_;
};
