// The look of the game: look palettes and the font table.
#include "draw/OrvLook.h"

#include <array>
#include <cstddef>
#include <memory>

#include "foundation/Exception.h"
#include "foundation/Gxpal.h"
#include "foundation/Palres.h"
#include "foundation/Report.h"
#include "draw/Gxfont.h"

namespace {

// Holds the look palettes and the fonts in file-level tables that the static getters read by
// number. The constructor fills the palettes and CreateFonts the fonts, each all or nothing, and
// the destructor empties both. As the tables are shared, one OrvLook is to exist at a time.
constexpr int32_t kSlotHeights[OrvLook::kFontSlots] = {12, 13, 14, 15, 17};

std::array<Gxpal*, OrvLook::kLookPalettes> lookPalettes{};
std::array<std::unique_ptr<Gxfont>, OrvLook::kFontSlots> fonts;

// Skips null entries, so it also serves a table filled only in part.
void ReleasePalettes() {
    for (Gxpal*& palette : lookPalettes) {
        if (palette != nullptr) {
            palette->Release();
            palette = nullptr;
        }
    }
}

}  // namespace

OrvLook::OrvLook() {
    try {
        for (int n = 0; n < kLookPalettes; ++n) {
            auto* palette = dynamic_cast<Gxpal*>(GetPalette(static_cast<uint8_t>(n)));
            if (palette == nullptr) {
                throw Exception(kInitFailed);
            }
            palette->AddRef();
            lookPalettes[static_cast<size_t>(n)] = palette;
        }
    } catch (const Exception&) {
        // A constructor that throws gets no destructor call, so the palettes must be released
        // here: with number 5 missing, 0 to 4 are given back.
        ReleasePalettes();
        throw Exception(kInitFailed);
    }
}

OrvLook::~OrvLook() {
    ReleasePalettes();
    DeleteFonts();
}

bool OrvLook::CreateFonts(const std::string& folder) {
    // Pointers handed out earlier by GetFont end here, even if the loading then fails.
    DeleteFonts();
    for (int slot = 0; slot < kFontSlots; ++slot) {
        auto font = std::make_unique<Gxfont>(folder, kSlotHeights[slot]);
        if (!font->IsLoaded()) {
            DeleteFonts();
            ReportError("Couldn't load the game's fonts", __FILE__, __LINE__);
            return false;
        }
        fonts[static_cast<size_t>(slot)] = std::move(font);
    }
    return true;
}

void OrvLook::DeleteFonts() {
    for (auto& font : fonts) {
        font.reset();
    }
}

Gxfont* OrvLook::GetFont(int slot) {
    if (slot < 0 || slot >= kFontSlots) {
        return nullptr;
    }
    return fonts[static_cast<size_t>(slot)].get();
}

Gxpal* OrvLook::GetLookPalette(int number) {
    if (number < 0 || number >= kLookPalettes) {
        return nullptr;
    }
    // No reference is added for the caller; the table's own ends with the look.
    return lookPalettes[static_cast<size_t>(number)];
}

int32_t OrvLook::GetSlotHeight(int slot) {
    // Reads the constant table, so it works before CreateFonts: slot 4 gives 17, slot 5 gives 0.
    return slot >= 0 && slot < kFontSlots ? kSlotHeights[slot] : 0;
}
