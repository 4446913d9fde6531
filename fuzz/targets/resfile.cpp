// A resource file from bytes: the directory is read, every object is loaded, and each is used as
// the game uses it, so a record that reads but does not hold together is found too.
#include <cstdint>
#include <vector>

#include "support/FuzzWorld.h"
#include "rules/RaceResource.h"
#include "rules/Racetmpl.h"
#include "rules/Tech.h"
#include "foundation/Exception.h"
#include "foundation/Gxpal.h"
#include "foundation/Gxpict.h"
#include "foundation/HullResource.h"
#include "foundation/MemoryStream.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Resource.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/TextSpan.h"
#include "universe/Ship.h"
#include "universe/ShipResource.h"

namespace {

// The entry point asks for objects tag by tag in this order, so an object filed under a tag not
// listed here never reaches Use.
constexpr int32_t kTags[] = {kTagView, kTagPicture, kTagStringList, kTagTech, kTagRace,
                             kTagProduct, kTagShip, kTagHull, kTagPalette};

void UsePicture(Gxpict& picture) {
    // A negative width would turn into an enormous size_t when the row buffer is sized.
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0) return;
    // One buffer serves every row, a byte for each pixel of width. DecodeRow is not told its
    // length, so a row must not run past the width.
    std::vector<uint8_t> row(static_cast<size_t>(picture.GetWidth()));
    for (int32_t y = 0; y < picture.GetHeight(); ++y) picture.DecodeRow(y, row.data());
    picture.IsTransparentAt(Point(picture.GetWidth() / 2, picture.GetHeight() / 2));
    picture.FindBottomOpaqueRow();
}

void UseStrings(const Strlist& list) {
    TextSpan span;
    // Both ends are included: a list of 3 is asked for 0, 1, 2 and 3.
    for (int i = 0; i <= list.GetCount(); ++i) list.GetString(span, i);
    // NextString moves on from whatever the span holds, so the span is first set back to string 1.
    // An empty list skips the walk.
    if (list.GetString(span, 1))
        while (list.NextString(span)) {
        }
}

void UseTech(const Tech& tech, const Racetmpl& species) {
    tech.GetKind();
    tech.GetField();
    tech.GetTextListId();
    tech.GetCost(tech.GetCostDiscount());
    tech.GetSize(tech.GetSizeReduction());
    tech.ResearchCost(species);
    tech.GetBuildPoints(species);
}

void UseDesign(const Ship& original, const Racetmpl& species) {
    // A new player copies every premade design into its slots.
    Ship design(original);
    // The totals are worked out before the queries below, on the copy, so the loaded ship is still
    // written as it was read.
    design.RecalcTotals();
    design.GetSpeed(&species);
    design.GetRange();
    design.GetCombatSpeed(&species);
    design.GetEvasion(&species);
    design.GetSystemDefense();
    design.GetAttackPercent(&species);
    design.GetTargetCapacity();
    for (int32_t arc = 0; arc < 4; ++arc) {
        design.GetBestFirepower(arc);
        design.HasReadyWeaponInArc(arc);
    }
    design.GetCost(species);
    design.GetBuildPoints(species);
    design.CanColonize();
    design.GetColonyClass();
    design.GetMineDetectorTech();
}

void Use(Resource& object) {
    // Built on the first call and shared by all later inputs; being const, it carries nothing from
    // one object to the next.
    static const Racetmpl species;
    // The object's real type picks the checks, not the tag it was filed under. One that matches
    // none of them is only written.
    if (auto* picture = dynamic_cast<Gxpict*>(&object)) UsePicture(*picture);
    if (auto* palette = dynamic_cast<Gxpal*>(&object))
        for (int i = 0; i < 256; ++i) palette->GetColor(i);
    if (auto* list = dynamic_cast<Strlist*>(&object)) UseStrings(*list);
    if (auto* tech = dynamic_cast<Tech*>(&object)) UseTech(*tech, species);
    if (auto* race = dynamic_cast<RaceResource*>(&object)) Racetmpl copy(race->GetRace());
    if (auto* ship = dynamic_cast<ShipResource*>(&object); ship && ship->GetShip()) UseDesign(*ship->GetShip(), species);
    // Writing touches every field the record holds.
    MemoryStream out;
    object.Write(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    const std::string path = world.WriteScratchFile("fuzzed.res", data, size);
    try {
        ResFile file(StringC(path.c_str()), 0);
        try {
            // This has its own try so that a failed load still leads on to the loop below, while a
            // file that cannot be opened skips both.
            file.LoadAll();
        } catch (const Exception&) {
        }
        // One bad object must not hide the others: each is asked for on its own.
        for (int32_t tag : kTags) {
            for (int index = 0; index < file.CountResources(tag); ++index) {
                try {
                    // A null result is passed over, and an exception costs only this index: if
                    // object 1 of 3 throws, object 2 is still used.
                    if (Resource* object = file.GetResourceByIndex(tag, index, false)) Use(*object);
                } catch (const Exception&) {
                }
            }
        }
    } catch (const Exception&) {
    }
    return 0;
}
