// One typeface at one cell height in its four faces (normal, bold, italic, bold italic): it
// measures text and draws it, unsmoothed, as one palette index into the port's target.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Rect.h"

namespace platform {
class TtfFace;
struct GlyphMask;
}
struct PixelBuffer;
struct TextRecord;

class Gxfont {
public:
    // The point size at which the game's typeface has this cell height (ascent plus descent).
    static int PointSizeFor(int32_t cellHeight);

    // Loads the four faces of Liberation Sans, metric twin of Arial, from the font folder (a
    // game-style name). A face that cannot be loaded is reported; IsLoaded tells.
    Gxfont(const std::string& folder, int32_t cellHeight);
    virtual ~Gxfont();
    Gxfont(const Gxfont&) = delete;
    Gxfont& operator=(const Gxfont&) = delete;

    bool IsLoaded() const;

    // One line, its baseline at the record's y and its left end, centre or right end at x; with
    // the shadow bit first a copy in the shadow colour one pixel right and down. Clipped to the
    // port's clip.
    void DrawText(const TextRecord& record) const;
    // Lines broken at spaces and line breaks to fit the box, laid out from its top, each
    // aligned within it; the shadow copy is drawn in the box moved one pixel left. Clipped to
    // the box and the port's clip.
    void DrawTextWrapped(const TextRecord& record) const;
    // Pixels from the first pen position to the last; one more with the shadow bit.
    uint16_t GetTextWidth(const char* chars, int32_t count, uint8_t style) const;

    // Line spacing: the cell height of the normal face.
    int32_t GetHeight() const;
    int32_t GetAscent() const;
    int32_t GetDescent() const;

    // One line of wrapped text: the characters from start, count of them.
    struct Line {
        int32_t start = 0;
        int32_t count = 0;
    };
    // Where wrapped text breaks in a box this wide: at a space (the spaces at a break belong to
    // no line) or at a line break (CR, LF or CR LF). A word wider than the box stands alone.
    std::vector<Line> BreakLines(const char* chars, int32_t count, uint8_t style, int32_t width) const;

private:
    const platform::TtfFace& FaceFor(uint8_t style) const;
    int32_t Advance(const platform::TtfFace& face, const char* chars, int32_t count) const;
    void DrawRun(const PixelBuffer& target, const platform::TtfFace& face, const char* chars,
                 int32_t count, int32_t x, int32_t baseline, uint8_t colour, const Rect& clip) const;

    std::array<std::unique_ptr<platform::TtfFace>, 4> faces_;
};
