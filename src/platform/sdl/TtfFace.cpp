// One TrueType face rendered by SDL_ttf into glyph masks.
#include "platform/sdl/TtfFace.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// Bytes 0x80 to 0x9F of the code page; the rest above 0x9F are Latin-1.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool StartTtf() {
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

}  // namespace

uint32_t TtfFace::ToUnicode(uint8_t character) {
    if (character < 0x20) {
        return 0;
    }
    if (character >= 0x80 && character < 0xA0) {
        return kHighControls[character - 0x80];
    }
    return character;
}

bool TtfFace::Load(const std::string& path, int pointSize) {
    loaded_ = false;
    if (!StartTtf()) {
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (font == nullptr) {
        return false;
    }
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    TTF_SetFontKerning(font, 0);
    // The cell is SDL_ttf's font height, which may round one pixel above ascent plus descent;
    // the descent takes up the difference so that the two add up to the cell.
    ascent_ = TTF_FontAscent(font);
    descent_ = TTF_FontHeight(font) - ascent_;
    const SDL_Color ink{255, 255, 255, 255};
    for (int c = 0; c < 256; ++c) {
        GlyphMask& glyph = glyphs_[static_cast<size_t>(c)];
        glyph = GlyphMask();
        const uint32_t code = ToUnicode(static_cast<uint8_t>(c));
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (code == 0 || !TTF_GlyphIsProvided32(font, code) ||
            TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) {
            continue;
        }
        glyph.advance = advance;
        SDL_Surface* surface = TTF_RenderGlyph32_Solid(font, code, ink);
        if (surface == nullptr) {
            continue;
        }
        // The rendered cell starts left of the pen by the glyph's overhang, and its baseline is
        // the ascent's row. Only the rows and columns with ink are kept.
        const int32_t penColumn = -std::min(minX, 0);
        int32_t inkLeft = surface->w;
        int32_t inkRight = 0;
        int32_t inkTop = surface->h;
        int32_t inkBottom = 0;
        SDL_LockSurface(surface);
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        for (int32_t y = 0; y < surface->h; ++y) {
            for (int32_t x = 0; x < surface->w; ++x) {
                if (pixels[y * surface->pitch + x] != 0) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x + 1);
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y + 1);
                }
            }
        }
        if (inkLeft < inkRight) {
            glyph.left = inkLeft - penColumn;
            glyph.top = inkTop - ascent_;
            glyph.width = inkRight - inkLeft;
            glyph.height = inkBottom - inkTop;
            glyph.bits.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
            for (int32_t y = 0; y < glyph.height; ++y) {
                for (int32_t x = 0; x < glyph.width; ++x) {
                    glyph.bits[static_cast<size_t>(y * glyph.width + x)] =
                        pixels[(inkTop + y) * surface->pitch + inkLeft + x] != 0 ? 1 : 0;
                }
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    TTF_CloseFont(font);
    loaded_ = true;
    return true;
}

}  // namespace platform
