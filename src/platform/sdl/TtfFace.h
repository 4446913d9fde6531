// One TrueType face at one pixel size, rendered without smoothing into a glyph mask for each of
// the 256 Windows-1252 characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct GlyphMask {
    int32_t left = 0;     // first column, from the pen position
    int32_t top = 0;      // first row, from the baseline (negative above it)
    int32_t width = 0;
    int32_t height = 0;
    int32_t advance = 0;  // how far the pen moves on
    std::vector<uint8_t> bits;  // width x height, 1 where the glyph has ink
};

class TtfFace {
public:
    TtfFace() = default;
    ~TtfFace() = default;
    TtfFace(const TtfFace&) = delete;
    TtfFace& operator=(const TtfFace&) = delete;

    // Renders every glyph of the font file at this point size (a point is a pixel); false when
    // the file cannot be opened as a font.
    bool Load(const std::string& path, int pointSize);
    bool IsLoaded() const { return loaded_; }

    // Character cell: ascent above the baseline plus descent below it.
    int32_t GetHeight() const { return ascent_ + descent_; }
    int32_t GetAscent() const { return ascent_; }
    int32_t GetDescent() const { return descent_; }
    // Bytes below 32 and the five bytes the code page leaves unassigned have no glyph and no width.
    const GlyphMask& GetGlyph(uint8_t character) const { return glyphs_[character]; }

    // The Unicode character a Windows-1252 byte stands for; 0 for none.
    static uint32_t ToUnicode(uint8_t character);

private:
    bool loaded_ = false;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    std::array<GlyphMask, 256> glyphs_{};
};

}  // namespace platform
