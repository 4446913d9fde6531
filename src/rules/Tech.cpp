// The technology base record, its kind and field tables and the cost rules.
#include "rules/Tech.h"

#include <algorithm>
#include <limits>
#include <string>

#include "rules/Racetmpl.h"
#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_Fighter.h"
#include "rules/T_FireControl.h"
#include "rules/T_Improvement.h"
#include "rules/T_Installation.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/TextInStream.h"

namespace {

// The ten kinds: each class, the ship system kind it is (which refinement tables it uses), the
// research field that prices it and the categories it serves. A refinement (category -1) may be
// of any kind with a ship system kind.
struct Kind {
    int32_t classId;
    const char* name;
    int systemKind;
    int field;
    int32_t firstCategory;
    int32_t lastCategory;
};
constexpr Kind kKinds[] = {
    {T_Range::kClassId, "a range component", 0, 2, 11, 11},
    {T_Engine::kClassId, "an engine", 1, 2, 12, 12},
    {T_FireControl::kClassId, "a fire control", 2, 2, 13, 13},
    {T_Defense::kClassId, "a defence", 3, 2, 14, 14},
    {T_Weapon::kClassId, "a weapon", 6, 0, Tech::kFirstWeaponCategory, Tech::kLastWeaponCategory},
    {T_Shield::kClassId, "a shield", 5, 1, 20, 21},
    {T_Fighter::kClassId, "a fighter", 7, 4, 22, 22},
    {T_Armor::kClassId, "an armour", 4, 1, 23, 23},
    {T_Installation::kClassId, "a special item or installation", 8, 4, Tech::kCategoryRepairSystem,
     Tech::kCategoryMinefield},
    {T_Improvement::kClassId, "a colony improvement", -1, 3, Tech::kCategoryImprovement, Tech::kCategoryImprovement},
};

constexpr int32_t kInstallationClassId = T_Installation::kClassId;
constexpr int32_t kImprovementClassId = T_Improvement::kClassId;

const Kind* KindOfClass(int32_t classId) {
    for (const Kind& kind : kKinds) {
        if (kind.classId == classId) return &kind;
    }
    return nullptr;
}

bool Serves(const Kind& kind, int32_t category) {
    if (category == Tech::kCategoryRefinement) return kind.systemKind >= 0;
    return category >= kind.firstCategory && category <= kind.lastCategory;
}

// The kind a category asks for; null for a refinement (any kind with a ship system kind) and for
// a category no kind serves.
const Kind* KindOfCategory(int32_t category) {
    if (category == Tech::kCategoryRefinement) return nullptr;
    for (const Kind& kind : kKinds) {
        if (Serves(kind, category)) return &kind;
    }
    return nullptr;
}

// The categories some kind serves, as a designer reads them: "-2, -1, 1..23".
std::string ServedCategories() {
    std::string served;
    int32_t runStart = 0;
    bool inRun = false;
    const auto servedByAny = [](int32_t category) {
        for (const Kind& kind : kKinds) {
            if (Serves(kind, category)) return true;
        }
        return false;
    };
    const auto close = [&](int32_t last) {
        served += (served.empty() ? "" : ", ") + std::to_string(runStart);
        if (last != runStart) served += (last == runStart + 1 ? ", " : "..") + std::to_string(last);
    };
    int32_t lowest = Tech::kCategoryImprovement;
    int32_t highest = Tech::kCategoryRefinement;
    for (const Kind& kind : kKinds) {
        lowest = std::min(lowest, kind.firstCategory);
        highest = std::max(highest, kind.lastCategory);
    }
    for (int32_t category = lowest; category <= highest; ++category) {
        const bool is = servedByAny(category);
        if (is && !inRun) runStart = category;
        if (!is && inRun) close(category - 1);
        inRun = is;
    }
    if (inRun) close(highest);
    return served;
}

// What the category asks for, for a designer told the class id does not fit it.
std::string KindsOfCategory(int32_t category) {
    if (const Kind* kind = KindOfCategory(category)) {
        return std::string(kind->name) + "'s (category " + std::to_string(category) + ", class id " +
               std::to_string(kind->classId) + ")";
    }
    std::string ids;
    for (const Kind& kind : kKinds) {
        if (!Serves(kind, category)) continue;
        ids += (ids.empty() ? "" : ", ") + std::to_string(kind.classId);
    }
    return "a refinement's (category " + std::to_string(category) + ", class id " + ids + ")";
}

// A refinement read from the designers' text that needs components, none of them of its own
// kind, is refused at its class id.
void RefuseRefinementOfAnotherKind(TextInStream& text, const Kind& own, const int32_t (&prerequisites)[4]) {
    const Kind* needed = nullptr;
    int32_t neededNumber = 0;
    for (int32_t prerequisite : prerequisites) {
        const Kind* kind = prerequisite != 0 ? KindOfClass(text.ClassOfTechnology(prerequisite)) : nullptr;
        if (kind == nullptr || kind->systemKind < 0) continue;
        if (kind == &own) return;
        if (needed == nullptr) {
            needed = kind;
            neededNumber = prerequisite;
        }
    }
    if (needed == nullptr) return;
    text.RefuseClassId("class id " + std::to_string(own.classId) + " is " + own.name +
                       "'s, but the refinement needs technology " + std::to_string(neededNumber) + ", " +
                       needed->name + " (class id " + std::to_string(needed->classId) +
                       "), and no component of its own kind");
}

// value x (100 - percent) / 100, truncated toward zero; a negative result (a percent above 100
// in the data) is reported and counts as 0.
int32_t ApplyPercentOff(int32_t value, int32_t percent) {
    const int64_t result = static_cast<int64_t>(value) * (100 - static_cast<int64_t>(percent)) / 100;
    ORV_ASSERT(result >= 0);
    return static_cast<int32_t>(
        std::clamp<int64_t>(result, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

Stream& Tech::ReadBounded(Stream& stream, int32_t& value, int32_t most, const char* field) {
    stream.ReadInt(value);
    CheckBounds(value, 0, most, field);
    return stream;
}

void Tech::CheckBounds(int64_t value, int64_t least, int64_t most, const char* field) {
    if (value < least || value > most) {
        throw FormatException::OutOfBounds("technology", field, static_cast<double>(value), static_cast<double>(least),
                                           static_cast<double>(most));
    }
}

Stream& Tech::Read(Stream& stream) {
    stream.ReadInt(number_);
    // The number also names the technology's text list (number + kTextListBase).
    if (number_ < 0 || number_ > std::numeric_limits<int32_t>::max() - kTextListBase) {
        throw FormatException::OutOfBounds("technology", "number", number_, 0,
                                           std::numeric_limits<int32_t>::max() - kTextListBase);
    }
    stream.ReadInt(picture_);
    // The values that size work (costs, points, space), far above the game's own (research up to
    // 1000, a cost up to 120, space up to 35) and within what their sums and products hold.
    ReadBounded(stream, researchCost_, 10'000'000, "research cost");
    ReadBounded(stream, cost_, 1'000'000, "cost");
    auto* text = dynamic_cast<TextInStream*>(&stream);
    ReadBounded(stream, buildPoints_, 1'000'000, "build points");
    const int32_t buildPointsAt = text != nullptr ? text->GetFieldPosition() : -1;
    stream.ReadInt(category_);
    // The game looks a technology up by its category alone (research's table of the first of
    // each, the build lists' improvements, the installations and the designer's components): a
    // category no kind serves is read by none of them and breaks what counts them. The compiler
    // refuses it on its line; so does a class id of another kind than the category asks for,
    // where the designer wrote it, before the fields after the base record are read as that
    // kind's and refused in its words further down, or taken as numbers they are not.
    const Kind* own = KindOfClass(GetClassType());
    if (text != nullptr && own != nullptr) {
        if (category_ != kCategoryRefinement && KindOfCategory(category_) == nullptr) {
            throw FormatException::Refused("technology category " + std::to_string(category_) +
                                           ", which no kind of technology serves (" + ServedCategories() + ")");
        }
        if (!Serves(*own, category_)) {
            text->RefuseClassId("class id " + std::to_string(own->classId) + " is " + own->name + "'s, not " +
                                KindsOfCategory(category_));
        }
    }
    // 0 is no prerequisite; any other names a technology, or this one could never be researched.
    // Only the designers' inputs know the technologies while a record is read: the compiler checks
    // there, on the prerequisite's own line.
    for (int32_t& prerequisite : prerequisites_) {
        stream.ReadInt(prerequisite);
        if (text != nullptr && prerequisite != 0) text->CheckNamesTechnology(prerequisite);
    }
    // A refinement lowers the costs of the kind its class id names, and only the class id says
    // which: given another kind's, it builds and refines what it does not say. It refines what its
    // research builds on, so among the components it needs, one is of its kind.
    if (text != nullptr && own != nullptr && category_ == kCategoryRefinement) {
        RefuseRefinementOfAnotherKind(*text, *own, prerequisites_);
    }
    // An improvement is finished by building its structure in points, and a new installation
    // stands on the start of its structure: with none, an improvement would count as finished
    // without its yields, and an installation would stand beyond its maximum. Both are built at
    // the rate of their build points: with none, in no time and for nothing.
    const bool built = GetClassType() == kImprovementClassId ||
                       (category_ >= kCategoryShipyard && category_ <= kCategoryMinefield);
    if (built && buildPoints_ == 0) {
        const FormatException refused = FormatException::OutOfBounds("technology", "build points", 0, 1, 1'000'000);
        if (text != nullptr) text->RefuseAt(buildPointsAt, refused.GetWholeText());
        throw refused;
    }
    ReadBounded(stream, structure_, 100'000, "structure");
    if (built) CheckBounds(structure_, 1, 100'000, "structure");
    ReadBounded(stream, size_, 5'000, "hull space");
    ReadBounded(stream, sizeReduction_, 100, "size reduction");
    return ReadBounded(stream, costDiscount_, 100, "cost discount");
}

Stream& Tech::Write(Stream& stream) const {
    stream.WriteInt(number_);
    stream.WriteInt(picture_);
    stream.WriteInt(researchCost_);
    stream.WriteInt(cost_);
    stream.WriteInt(buildPoints_);
    stream.WriteInt(category_);
    for (int32_t prerequisite : prerequisites_) stream.WriteInt(prerequisite);
    stream.WriteInt(structure_);
    stream.WriteInt(size_);
    stream.WriteInt(sizeReduction_);
    return stream.WriteInt(costDiscount_);
}

int Tech::GetKind() const {
    const Kind* kind = KindOfClass(GetClassType());
    const int systemKind = kind != nullptr ? kind->systemKind : -1;
    ORV_ASSERT(systemKind >= 0);
    return systemKind;
}

int Tech::GetField() const {
    const Kind* kind = KindOfClass(GetClassType());
    ORV_ASSERT(kind != nullptr);
    return kind != nullptr ? kind->field : 0;
}

int32_t Tech::GetCost(int32_t costDiscount) const {
    if (GetClassType() == kImprovementClassId) costDiscount = 0;
    return ApplyPercentOff(cost_, costDiscount);
}

int32_t Tech::GetSize(int32_t sizeReduction) const {
    if (GetClassType() == kImprovementClassId) sizeReduction = 0;
    return ApplyPercentOff(size_, sizeReduction);
}

double Tech::ResearchCost(const Racetmpl& species) const {
    switch (species.GetResearchAptitude(GetField())) {
        case 0: return researchCost_ * 1.5;
        case 2: return researchCost_ * 0.5;
        default: return researchCost_ * 1.0;
    }
}

double Tech::GetBuildPoints(const Racetmpl& species) const {
    const int32_t classId = GetClassType();
    const bool buildsFaster =
        species.HasTrait4() && (classId == kInstallationClassId || classId == kImprovementClassId);
    return buildPoints_ * (buildsFaster ? 0.8 : 1.0);
}
