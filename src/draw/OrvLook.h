// The look of the game: the seventeen look palettes the screens show and the font table of five
// slots that panes name their fonts by.
#pragma once

#include <cstdint>
#include <string>

class Gxfont;
class Gxpal;

class OrvLook {
public:
    static constexpr int kLookPalettes = 17;
    static constexpr int kFontSlots = 5;
    // The folder of the game's fonts, in the run folder.
    static constexpr const char* kFontFolder = "Fonts";
    static constexpr const char* kInitFailed = "Couldn't initialize OrvLook";

    // Loads and holds look palettes 0 to 16 ('CPLT' 1000 to 1016). A missing one releases those
    // already held and throws Exception "Couldn't initialize OrvLook".
    OrvLook();
    // Releases the palettes, then deletes the fonts.
    virtual ~OrvLook();
    OrvLook(const OrvLook&) = delete;
    OrvLook& operator=(const OrvLook&) = delete;

    // Builds the five fonts of the table, cell heights 12, 13, 14, 15 and 17, from the font
    // folder; false (reported) when any of them cannot be loaded, with none kept.
    static bool CreateFonts(const std::string& folder = kFontFolder);
    static void DeleteFonts();
    // The font of slot 0 to 4; null for any other slot or before CreateFonts.
    static Gxfont* GetFont(int slot);
    // Look palette 0 to 16; null for any other number or while no look exists.
    static Gxpal* GetLookPalette(int number);
    // The cell height of a font slot; 0 for any other slot.
    static int32_t GetSlotHeight(int slot);
};
