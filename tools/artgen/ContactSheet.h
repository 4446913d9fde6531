// Contact sheets of the art for looking at it as a whole: `orvart --sheets <folder>` writes them
// as PCX files in the shared palette (the build writes them into build/<config>/art-sheets).
#pragma once

#include <filesystem>
#include <string>

#include "LookPalettes.h"
#include "Quantiser.h"

namespace art {

// Writes Ships.pcx (every hull kind of every style at the battle and fleet screen size, standing
// and moving), Designer.pcx (the designer's large views), Tech.pcx, Surfaces.pcx, Portraits.pcx
// and Battle.pcx into the folder; only one of them when `only` names it (Ships, Designer, Tech ...).
void PaintContactSheets(const std::filesystem::path& folder, const Quantiser& quantiser, const LookPalettes& palettes,
                        const std::string& only = "");

}  // namespace art
