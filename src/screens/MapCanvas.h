// What the map panes and the selected-object pane draw on: pictures, lines and texts. The game
// draws through a port (PortCanvas); tests record the calls to check what a pane shows.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ColumnText.h"

class MapCanvas {
public:
    virtual ~MapCanvas() = default;
    // A picture of a picture file kind, anchored at (x, y) by an alignment code.
    virtual void Picture(int fileKind, int32_t id, int32_t x, int32_t y, int alignment) = 0;
    virtual void Line(uint8_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Text with its baseline at (x, y); alignment 0 left, 1 centre, 2 right.
    virtual void Text(int fontSlot, uint8_t style, uint8_t colour, int32_t x, int32_t y, const std::string& text,
                      uint8_t alignment) = 0;
    virtual int32_t TextWidth(int fontSlot, const std::string& text) = 0;
    virtual void FrameBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void FillBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

    // The left and right edges that fitted text keeps within (the pane's frame).
    void KeepTextWithin(int32_t left, int32_t right) {
        textLeft_ = left;
        textRight_ = right;
    }
    // A line of text by the toolkit's rule: whole, or ending in "..." where an edge would cut it.
    void FittedText(int fontSlot, uint8_t style, uint8_t colour, int32_t x, int32_t y, const std::string& text,
                    uint8_t alignment) {
        const int32_t room = ColumnText::RoomAt(x, alignment, textLeft_, textRight_);
        const auto measure = [this, fontSlot](const std::string& candidate) { return TextWidth(fontSlot, candidate); };
        Text(fontSlot, style, colour, x, y, ColumnText::Fitted(measure, text, room), alignment);
    }

private:
    // Without edges set, far beyond any screen.
    int32_t textLeft_ = -100000;
    int32_t textRight_ = 100000;
};
