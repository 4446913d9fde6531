// Texts in a list's columns.
#include "ui/ColumnText.h"

#include <algorithm>

#include "draw/DrawPort.h"

void ColumnText::Draw(DrawPort& port, int32_t y, const std::vector<Cell>& cells, int32_t right) {
    const size_t count = cells.size();
    std::vector<StringC> shown(count);
    std::vector<int32_t> starts(count);
    // Right-aligned texts first: each may reach back to the column before it.
    for (size_t i = 0; i < count; ++i) {
        if (cells[i].alignment != 2) continue;
        const int32_t floor = i > 0 ? cells[i - 1].x + kGap : cells[i].x - port.GetStringWidth(cells[i].text);
        shown[i] = Fitted(port, cells[i].text, cells[i].x - floor);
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
        shown[i] = Fitted(port, cells[i].text, std::max(limit - cells[i].x, 0));
    }
    for (size_t i = 0; i < count; ++i) port.DrawString(cells[i].x, y, shown[i], cells[i].alignment);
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
    std::string kept = text;
    while (!kept.empty()) {
        kept.pop_back();
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        if (measure(kept + "...") <= width) return kept + "...";
    }
    return "...";
}
