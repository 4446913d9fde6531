// The one rule for texts in a list's columns: each text is drawn whole, or ends in "..." before
// the next column's text begins, so no column overprints another. Numbers and other right-aligned
// columns keep their place; the names beside them give way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/StringC.h"

class DrawPort;

class ColumnText {
public:
    // Alignment 0: the text begins at x; 2: it ends at x.
    struct Cell {
        int32_t x;
        StringC text;
        uint8_t alignment = 0;
    };
    // The least room between two columns' texts.
    static constexpr int32_t kGap = 4;

    // Draws one row's cells, given left to right, on the baseline y in the port's font and
    // colour; the last one ends before right.
    static void Draw(DrawPort& port, int32_t y, const std::vector<Cell>& cells, int32_t right);

    // The text, or as much of it as fits in width followed by "..." (trailing spaces dropped).
    static StringC Fitted(const DrawPort& port, const StringC& text, int32_t width);
    static std::string Fitted(const std::function<int32_t(const std::string&)>& measure, const std::string& text,
                              int32_t width);
};
