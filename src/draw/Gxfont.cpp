// One typeface at one cell height in its four faces.
#include "draw/Gxfont.h"

#include <algorithm>
#include <cstddef>

#include "foundation/Report.h"
#include "platform/HostFile.h"
#include "platform/SystemServices.h"
#include "platform/sdl/TtfFace.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "draw/TextRecord.h"

namespace {

// The faces by the style's face bits: 0 normal, 1 bold, 2 italic, 3 bold italic.
constexpr const char* kFaceFiles[4] = {
    "LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf",
    "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf",
};

// Cell heights of the font table and the point sizes that give them.
struct CellSize {
    int32_t cellHeight;
    int pointSize;
};
// Heights are matched exactly; one that is not listed, such as 16, takes the formula in
// PointSizeFor.
constexpr CellSize kCellSizes[] = {{12, 10}, {13, 11}, {14, 12}, {15, 13}, {17, 15}};

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// The table is tried first. Otherwise the result is rounded down, so 16 gives 14 and 20 gives 17,
// and the lower limit of 1 keeps very small heights from giving size 0.
int Gxfont::PointSizeFor(int32_t cellHeight) {
    for (const CellSize& size : kCellSizes) {
        if (size.cellHeight == cellHeight) {
            return size.pointSize;
        }
    }
    // The typeface's cell is about 8/7 of its point size.
    return std::max(1, cellHeight * 7 / 8);
}

// Loads all four faces at one size, in the order FaceFor indexes them. A face that fails is
// reported but its object stays in place, so faces_ holds no null and the remaining faces are
// still tried.
Gxfont::Gxfont(const std::string& folder, int32_t cellHeight) {
    const int pointSize = PointSizeFor(cellHeight);
    for (size_t i = 0; i < faces_.size(); ++i) {
        faces_[i] = std::make_unique<platform::TtfFace>();
        const std::string path = platform::ResolvePath(folder + "\\" + kFaceFiles[i]);
        if (!faces_[i]->Load(path, pointSize)) {
            platform::DebugOutput("Couldn't load the font " + path + "\n");
            ReportAssertion(__FILE__, __LINE__);
        }
    }
}

Gxfont::~Gxfont() = default;

bool Gxfont::IsLoaded() const {
    return std::all_of(faces_.begin(), faces_.end(), [](const auto& face) { return face->IsLoaded(); });
}

// The mask drops the other style bits, such as the shadow, and leaves the index of the face.
const platform::TtfFace& Gxfont::FaceFor(uint8_t style) const {
    return *faces_[style & TextRecord::kFaceMask];
}

// Height, ascent and descent come from the normal face whatever the style, so wrapped lines are
// spaced alike in all four.
int32_t Gxfont::GetHeight() const { return faces_[0]->GetHeight(); }
int32_t Gxfont::GetAscent() const { return faces_[0]->GetAscent(); }
int32_t Gxfont::GetDescent() const { return faces_[0]->GetDescent(); }

int32_t Gxfont::Advance(const platform::TtfFace& face, const char* chars, int32_t count) const {
    int32_t width = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The cast keeps characters above 127 from becoming negative where char is signed.
        width += face.GetGlyph(static_cast<uint8_t>(chars[i])).advance;
    }
    return width;
}

uint16_t Gxfont::GetTextWidth(const char* chars, int32_t count, uint8_t style) const {
    int32_t width = chars != nullptr && count > 0 ? Advance(FaceFor(style), chars, count) : 0;
    // DrawText puts the shadow one pixel to the right, so shadowed text is one pixel wider. Even
    // empty text then measures 1.
    if ((style & TextRecord::kShadow) != 0) {
        ++width;
    }
    return static_cast<uint16_t>(std::min<int32_t>(width, UINT16_MAX));
}

// Draws one run of glyphs with the pen starting at x on the baseline. The clip is first cut to the
// target, so the loops below stay inside its pixels.
void Gxfont::DrawRun(const PixelBuffer& target, const platform::TtfFace& face, const char* chars,
                     int32_t count, int32_t x, int32_t baseline, uint8_t colour, const Rect& clip) const {
    Rect area = clip;
    area.Intersect(Rect(0, 0, target.width, target.height));
    if (area.IsEmpty()) {
        return;
    }
    // 64-bit, so that a start far off the screen plus the glyph offsets does not overflow.
    int64_t pen = x;
    for (int32_t i = 0; i < count; ++i) {
        const platform::GlyphMask& glyph = face.GetGlyph(static_cast<uint8_t>(chars[i]));
        const int64_t left = pen + glyph.left;
        const int64_t top = static_cast<int64_t>(baseline) + glyph.top;
        // The pen moves on before any clipping, so a glyph outside the clip still takes up its
        // width.
        pen += glyph.advance;
        // For a glyph wholly outside the area a range comes out empty and its loop does not run.
        const int64_t fromX = std::max<int64_t>(left, area.left);
        const int64_t toX = std::min<int64_t>(left + glyph.width, area.right);
        const int64_t fromY = std::max<int64_t>(top, area.top);
        const int64_t toY = std::min<int64_t>(top + glyph.height, area.bottom);
        for (int64_t y = fromY; y < toY; ++y) {
            // Subtracting left lets the mask be indexed by the target column, like row: with left
            // at 50, px 53 reads column 3 of the mask.
            const uint8_t* bits = glyph.bits.data() + (y - top) * glyph.width - left;
            uint8_t* row = target.base + y * target.pitch;
            for (int64_t px = fromX; px < toX; ++px) {
                if (bits[px] != 0) {
                    row[px] = colour;
                }
            }
        }
        // The pen has reached the right edge, so the remaining characters are not looked at.
        if (pen >= area.right) {
            break;
        }
    }
}

void Gxfont::DrawText(const TextRecord& record) const {
    if (record.count == 0 || record.chars == nullptr || record.port == nullptr ||
        record.port->GetTarget() == nullptr) {
        return;
    }
    const PixelBuffer target = record.port->GetTarget()->GetSurface();
    if (target.base == nullptr) {
        return;
    }
    const platform::TtfFace& face = FaceFor(record.style);
    const int32_t width = Advance(face, record.chars, record.count);
    int32_t x = record.x;
    // The given x is the left end, the middle or the right end of the text. Centred at 100, a
    // width of 31 starts at 85. The shadow's extra pixel is not counted.
    if (record.alignment == TextRecord::kCentre) {
        x -= width / 2;
    } else if (record.alignment == TextRecord::kRight) {
        x -= width;
    }
    const Rect& clip = record.port->GetClipRect();
    // Drawn first, so that the text itself covers the shadow where they overlap.
    if ((record.style & TextRecord::kShadow) != 0) {
        DrawRun(target, face, record.chars, record.count, x + 1, record.y + 1, record.shadowColour, clip);
    }
    DrawRun(target, face, record.chars, record.count, x, record.y, record.penColour, clip);
}

// Breaks the text once, then draws the same lines for the shadow and for the text. The first
// line's cell starts at the top of the box, and each line is aligned on its own between the box's
// sides.
void Gxfont::DrawTextWrapped(const TextRecord& record) const {
    if (record.count == 0 || record.chars == nullptr || record.port == nullptr ||
        record.port->GetTarget() == nullptr) {
        return;
    }
    const PixelBuffer target = record.port->GetTarget()->GetSurface();
    if (target.base == nullptr) {
        return;
    }
    const platform::TtfFace& face = FaceFor(record.style);
    const std::vector<Line> lines = BreakLines(record.chars, record.count, record.style, record.box.GetWidth());
    auto drawLines = [&](const Rect& box, uint8_t colour) {
        Rect clip = box;
        clip.Intersect(record.port->GetClipRect());
        int32_t baseline = box.top + GetAscent();
        for (const Line& line : lines) {
            // This is the top of the line's cell. When it lies at or below the clip's bottom, so
            // do all later lines.
            if (baseline - GetAscent() >= clip.bottom) {
                break;
            }
            const char* chars = record.chars + line.start;
            const int32_t width = Advance(face, chars, line.count);
            int32_t x = box.left;
            if (record.alignment == TextRecord::kCentre) {
                x += (box.GetWidth() - width) / 2;
            } else if (record.alignment == TextRecord::kRight) {
                x = box.right - width;
            }
            DrawRun(target, face, chars, line.count, x, baseline, colour, clip);
            baseline += GetHeight();
        }
    };
    if ((record.style & TextRecord::kShadow) != 0) {
        // The box moves one pixel left as a whole, so its width stays the same and the line breaks
        // still fit.
        Rect moved = record.box;
        moved.left -= 1;
        moved.right -= 1;
        drawLines(moved, record.shadowColour);
    }
    drawLines(record.box, record.penColour);
}

// Splits the text into paragraphs at line breaks, then fills each line with as many whole words as
// fit. The lines are start and count pairs into chars. With every advance 10 and a width of 50,
// "aa bb cc" gives {0, 5} and {6, 2}: "aa bb" takes exactly 50, and the space between the lines
// belongs to neither.
std::vector<Gxfont::Line> Gxfont::BreakLines(const char* chars, int32_t count, uint8_t style,
                                             int32_t width) const {
    std::vector<Line> lines;
    if (chars == nullptr || count <= 0) {
        return lines;
    }
    const platform::TtfFace& face = FaceFor(style);
    auto advance = [&](int32_t i) { return face.GetGlyph(static_cast<uint8_t>(chars[i])).advance; };
    int32_t at = 0;
    while (true) {
        int32_t end = at;
        while (end < count && !IsBreak(chars[end])) {
            ++end;
        }
        // One paragraph: [at, end).
        int32_t start = at;
        // Compared after the loop to tell whether this paragraph produced a line.
        const size_t before = lines.size();
        while (start < end) {
            int32_t lineEnd = -1;  // end of the last word that fits
            int32_t used = 0;
            int32_t i = start;
            while (i < end) {
                // The spaces before the next word, then the word.
                while (i < end && chars[i] == ' ') {
                    used += advance(i++);
                }
                if (i == end) {
                    break;
                }
                while (i < end && chars[i] != ' ') {
                    used += advance(i++);
                }
                // This word does not fit but an earlier one did, so the line ends at lineEnd and
                // the word is measured again for the next line.
                if (used > width && lineEnd >= 0) {
                    break;
                }
                lineEnd = i;
                // A first word wider than the box is not split but gets a line of its own. This
                // also makes every line move start forward, so the loop ends.
                if (used > width) {
                    break;
                }
            }
            if (lineEnd < 0) {
                // Nothing but spaces left in the paragraph.
                break;
            }
            lines.push_back({start, lineEnd - start});
            start = lineEnd;
            // Spaces at the break are dropped so that the next line begins with a word. Spaces
            // that open a paragraph stay in its first line.
            while (start < end && chars[start] == ' ') {
                ++start;
            }
        }
        if (lines.size() == before) {
            // An empty paragraph, or one of spaces only, still takes a line.
            lines.push_back({at, 0});
        }
        if (end >= count) {
            break;
        }
        // A "\r\n" pair counts as one break, while two equal characters in a row make an empty
        // paragraph between them.
        at = end + ((chars[end] == '\r' && end + 1 < count && chars[end + 1] == '\n') ? 2 : 1);
        // A break at the very end adds no empty line: "a\n" gives one line.
        if (at >= count) {
            break;
        }
    }
    return lines;
}
