// The base of the screens' text rows: a look font, the row's colour (the selected text colour of
// every list when selected; else the screen's normal colour when it set a pair, else the class's
// default) and text placed on the row's bottom or top + 10 baseline. Rows hold ids and look the
// model up on every draw.
#pragma once

#include <cstdint>

#include <vector>

#include "foundation/StringC.h"
#include "ui/ColumnText.h"
#include "ui/ListItem.h"

class DrawPort;
class Gxfont;

class TextRow : public ListItem {
public:
    static constexpr int32_t kListWidth = 640;
    static constexpr int32_t kTextHeight = 14;

    // The colour the row draws in now.
    uint8_t TextColour() const;
    int GetFontSlot() const { return fontSlot_; }

protected:
    // A row of width x height in font slot 1 (Arial 13) or 2 (Arial 14) with its default colour.
    TextRow(int32_t width, int32_t height, int fontSlot, uint8_t normal);

    // Sets the port's font and colour; null (reported) when the font is missing.
    Gxfont* Prepare(DrawPort& port) const;
    // The bottom baseline (rect bottom - descent) and the top one (rect top + 10).
    int32_t BottomBaseline(const Gxfont& font) const;
    int32_t TopBaseline() const { return GetRect().top + 10; }
    // Alignment 0 left, 1 centred, 2 right (ending at x). A text wider than its place (width, or
    // else the row as the list shows it) ends in "..." where it would leave it, so it is never cut
    // off at its side.
    void Text(DrawPort& port, int32_t x, int32_t y, const StringC& text, uint8_t alignment = 0, int32_t width = 0) const;
    // A row of columns on baseline y, by the toolkit's rule (ColumnText): a text too long for its
    // column ends in "..." before the next one, the last before the row's right edge as the list
    // shows it.
    void Columns(DrawPort& port, int32_t y, const std::vector<ColumnText::Cell>& cells) const {
        ColumnText::Draw(port, y, cells, GetTextRight());
    }
    void SetDefaultColour(uint8_t normal) { normal_ = normal; }
    // Left edge of the text: left, or left + 10 for an indented row.
    int32_t IndentedLeft() const { return GetRect().left + (IsIndented() ? 10 : 0); }

private:
    int fontSlot_;
    uint8_t normal_;
};
