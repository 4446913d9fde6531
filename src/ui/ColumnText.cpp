// Texts in fixed places and in a list's columns.
#include "ui/ColumnText.h"

#include <algorithm>

#include "foundation/Strutil.h"
#include "draw/DrawPort.h"
#include "draw/Gxfont.h"

// Shortens texts with dots until they fit their places, then draws them. A row is fitted as a
// whole by FitRow before any cell is drawn, because the room of one cell depends on its neighbour;
// a single line gets its room from RoomAt. Both end in Fitted, which leaves a fitting text alone
// and otherwise cuts it through Shortened, sparing a given ending if it can. The port does the
// measuring, so its font and text style must be set first.
void ColumnText::Draw(DrawPort& port, int32_t y, const std::vector<Cell>& cells, int32_t right) {
    const std::vector<StringC> shown = FitRow(port, cells, right);
    for (size_t i = 0; i < cells.size(); ++i) port.DrawString(cells[i].x, y, shown[i], cells[i].alignment);
}

// Expects the cells from left to right. With a gap of 4, a value 40 wide ending at 200 starts at
// 160, so a left-aligned name at 10 gets 160 - 4 - 10 = 146.
std::vector<StringC> ColumnText::FitRow(const DrawPort& port, const std::vector<Cell>& cells, int32_t right) {
    const size_t count = cells.size();
    std::vector<StringC> shown(count);
    std::vector<int32_t> starts(count);
    // Right-aligned texts first: each may reach back to the column before it.
    for (size_t i = 0; i < count; ++i) {
        if (cells[i].alignment != 2) continue;
        // The limit is the anchor of the column before, not the end of its text. The first cell
        // has no such column and gets its full width.
        const int32_t floor = i > 0 ? cells[i - 1].x + kGap : cells[i].x - port.GetStringWidth(cells[i].text);
        shown[i] = Fitted(port, cells[i].text, cells[i].keep, cells[i].x - floor);
        // Measured on the shortened text, since that is where the column before must stop.
        starts[i] = cells[i].x - port.GetStringWidth(shown[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        if (cells[i].alignment == 2) continue;
        starts[i] = cells[i].x;
    }
    // Then the left-aligned ones, up to where the next column's text begins.
    for (size_t i = 0; i < count; ++i) {
        if (cells[i].alignment == 2) continue;
        const int32_t limit = i + 1 < count ? starts[i + 1] - kGap : right;
        shown[i] = Fitted(port, cells[i].text, cells[i].keep, std::max(limit - cells[i].x, 0));
    }
    return shown;
}

// Between 10 and 110, an anchor at 30 gives 80 to a left-aligned text, 40 to a centred one and 20
// to a right-aligned one. An anchor outside the limits can give 0.
int32_t ColumnText::RoomAt(int32_t x, uint8_t alignment, int32_t left, int32_t right) {
    int32_t room = right - x;
    // A centred text grows to both sides alike, so the nearer edge decides and counts twice.
    if (alignment == 1) room = 2 * std::min(x - left, right - x);
    if (alignment == 2) room = x - left;
    return std::max(room, 0);
}

void ColumnText::DrawLine(DrawPort& port, int32_t x, int32_t y, const StringC& text, uint8_t alignment, int32_t left,
                          int32_t right, const StringC& keep) {
    port.DrawString(x, y, Fitted(port, text, keep, RoomAt(x, alignment, left, right)), alignment);
}

void ColumnText::DrawListLine(DrawPort& port, int32_t x, int32_t y, int32_t listId, int32_t index, uint8_t alignment,
                              int32_t left, int32_t right) {
    StringC text;
    GetStringNamedByData(text, listId, index);
    DrawLine(port, x, y, text, alignment, left, right);
}

StringC ColumnText::Fitted(const DrawPort& port, const StringC& text, int32_t width) {
    const std::string fitted =
        Fitted([&port](const std::string& candidate) { return port.GetStringWidth(StringC(candidate.c_str())); },
               std::string(text.Chars()), width);
    return StringC(fitted.c_str());
}

std::string ColumnText::Fitted(const std::function<int32_t(const std::string&)>& measure, const std::string& text,
                               int32_t width) {
    if (measure(text) <= width) return text;
    return Shortened(measure, text, width);
}

StringC ColumnText::Fitted(const DrawPort& port, const StringC& text, const StringC& keep, int32_t width) {
    const std::string fitted =
        Fitted([&port](const std::string& candidate) { return port.GetStringWidth(StringC(candidate.c_str())); },
               std::string(text.Chars()), std::string(keep.Chars()), width);
    return StringC(fitted.c_str());
}

// Cuts the middle so that keep stays readable at the end. At one unit a letter, "Large sword 12"
// with keep "12" and width 10 leaves 7 for the head and becomes "Larg... 12".
std::string ColumnText::Fitted(const std::function<int32_t(const std::string&)>& measure, const std::string& text,
                               const std::string& keep, int32_t width) {
    if (measure(text) <= width) return text;
    // The length is tested first, as the subtraction would wrap for a keep longer than the text.
    // If keep is not the ending, the text is cut as usual.
    if (keep.empty() || keep.size() >= text.size() || text.compare(text.size() - keep.size(), keep.size(), keep) != 0) {
        return Shortened(measure, text, width);
    }
    const std::string tail = " " + keep;
    const int32_t headRoom = width - measure(tail);
    std::string head = text.substr(0, text.size() - keep.size());
    while (!head.empty() && head.back() == ' ') head.pop_back();
    // At least one letter before the dots, else keep alone is cut.
    const std::string shortened = headRoom > 0 ? Fitted(measure, head, headRoom) : std::string();
    // Dots alone say nothing of the head, so keep then gets the whole width: at width 6 the
    // example gives "12".
    if (shortened.empty() || shortened == "...") return Fitted(measure, keep, width);
    return shortened + tail;
}

// Adds the dots even if the text would fit without them, which DrawWrapped needs. Spaces before
// the dots are dropped: "Iron key" at width 8, one unit a letter, becomes "Iron...".
std::string ColumnText::Shortened(const std::function<int32_t(const std::string&)>& measure, const std::string& text,
                                  int32_t width) {
    std::string kept = text;
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    while (!kept.empty()) {
        if (measure(kept + "...") <= width) return kept + "...";
        kept.pop_back();
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    }
    // The last resort, returned even when it is wider than the room.
    return "...";
}

void ColumnText::DrawWrapped(DrawPort& port, const StringC& text, uint8_t alignment, const Rect& box) {
    const Gxfont* font = port.GetFont();
    if (font == nullptr) return;
    const std::string chars(text.Chars());
    const std::vector<Gxfont::Line> lines =
        font->BreakLines(chars.data(), static_cast<int32_t>(chars.size()), port.GetTextStyle(), box.GetWidth());
    // At least 1, because it divides below.
    const int32_t height = std::max(font->GetHeight(), 1);
    // Lines that stand on a baseline inside the box; a descender the box cuts leaves them readable.
    const size_t whole =
        static_cast<size_t>(std::max<int32_t>((box.GetHeight() - font->GetAscent()) / height + 1, 1));
    // A box 46 high with ascent 10 and line height 12 takes 36 / 12 + 1 = 4 lines, the last with
    // its baseline at 46. At least one line counts, so the index whole - 1 is valid further down.
    if (lines.size() <= whole) {
        port.DrawStringWrapped(box.left, box.top, text, alignment, box);
        return;
    }
    std::string shown;
    for (size_t i = 0; i + 1 < whole; ++i) {
        shown.append(chars, static_cast<size_t>(lines[i].start), static_cast<size_t>(lines[i].count));
        // The explicit break keeps each line ending where BreakLines ended it when the text is
        // wrapped again.
        shown.push_back('\n');
    }
    const Gxfont::Line& last = lines[whole - 1];
    // More text follows this line, so it gets its dots even if it fits the box.
    shown += Shortened([&port](const std::string& candidate) { return port.GetCharsWidth(candidate); },
                       chars.substr(static_cast<size_t>(last.start), static_cast<size_t>(last.count)), box.GetWidth());
    port.DrawStringWrapped(box.left, box.top, StringC(shown.c_str()), alignment, box);
}
