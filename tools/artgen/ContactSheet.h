// Contact sheets of the art for looking at it as a whole: `orvart --sheets <folder>` writes them
// as PCX files in the shared palette (the build writes them into build/<config>/art-sheets).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "LookPalettes.h"
#include "Quantiser.h"

namespace art {

// The sheets by name, each written as <name>.pcx.
inline constexpr std::string_view kContactSheets[] = {"Ships", "Designer", "Tech", "Surfaces", "Portraits", "Battle"};

bool IsContactSheet(std::string_view name);

// Writes Ships.pcx (every hull kind of every style at the battle and fleet screen size, standing
// and moving), Designer.pcx (the designer's large views), Tech.pcx, Surfaces.pcx, Portraits.pcx
// and Battle.pcx into the folder; only one of them when `only` names it. A name that is no sheet
// throws, before the folder is made.
void PaintContactSheets(const std::filesystem::path& folder, const Quantiser& quantiser, const LookPalettes& palettes,
                        const std::string& only = "");

}  // namespace art
