// The one rule for a line of text in a fixed place: it is drawn whole, or ends in "..." where its
// frame or the next column would cut it. In a list's columns no column overprints another: numbers
// and other right-aligned columns keep their place; the names beside them give way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Rect.h"
#include "foundation/StringC.h"

class DrawPort;

class ColumnText {
public:
    // Alignment 0: the text begins at x; 2: it ends at x.
    struct Cell {
        int32_t x;
        StringC text;
        uint8_t alignment = 0;
        // The end of the text that tells it apart from its neighbours; kept whole when it is cut.
        StringC keep = StringC();
    };
    // The least room between two columns' texts.
    static constexpr int32_t kGap = 4;

    // Draws one row's cells, given left to right, on the baseline y in the port's font and
    // colour; the last one ends before right.
    static void Draw(DrawPort& port, int32_t y, const std::vector<Cell>& cells, int32_t right);
    // What Draw shows of each cell, for a row whose cells differ in colour.
    static std::vector<StringC> FitRow(const DrawPort& port, const std::vector<Cell>& cells, int32_t right);

    // One line at (x, y) with the alignment (0 from x, 1 centred on x, 2 ending at x), kept
    // between left and right: whole, or ending in "..." where it would pass either.
    // A keep given is that end of the text, kept whole when the text is cut.
    static void DrawLine(DrawPort& port, int32_t x, int32_t y, const StringC& text, uint8_t alignment, int32_t left,
                         int32_t right, const StringC& keep = StringC());
    // The same for entry index of string list listId, a list the layout names (a control's caption).
    static void DrawListLine(DrawPort& port, int32_t x, int32_t y, int32_t listId, int32_t index, uint8_t alignment,
                             int32_t left, int32_t right);
    // Text wrapped in box from its top left; when its lines do not all fit, the last whole line
    // that fits ends in "...".
    static void DrawWrapped(DrawPort& port, const StringC& text, uint8_t alignment, const Rect& box);
    // The width a line drawn at x with the alignment has between left and right.
    static int32_t RoomAt(int32_t x, uint8_t alignment, int32_t left, int32_t right);

    // The text, or as much of it as fits in width followed by "..." (trailing spaces dropped).
    static StringC Fitted(const DrawPort& port, const StringC& text, int32_t width);
    static std::string Fitted(const std::function<int32_t(const std::string&)>& measure, const std::string& text,
                              int32_t width);
    // The same keeping keep, the text's end, whole: the part before it gives way first ("Achern...
    // Three"), and only a width too narrow for keep cuts that too. A keep that does not end the
    // text is not kept.
    static StringC Fitted(const DrawPort& port, const StringC& text, const StringC& keep, int32_t width);
    static std::string Fitted(const std::function<int32_t(const std::string&)>& measure, const std::string& text,
                              const std::string& keep, int32_t width);

private:
    // As much of text as fits in width with "..." after it.
    static std::string Shortened(const std::function<int32_t(const std::string&)>& measure, const std::string& text,
                                 int32_t width);
};
