// The technology base record, its kind and field tables and the cost rules.
#include "rules/Tech.h"

#include <algorithm>
#include <limits>

#include "rules/Racetmpl.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/TextInStream.h"

namespace {

// By class id 6001 to 6010: range, engine, fire control, defence, weapon, shield, fighter,
// armour, installation, improvement.
constexpr int kKindByClass[] = {0, 1, 2, 3, 6, 5, 7, 4, 8, -1};
constexpr int kFieldByClass[] = {2, 2, 2, 2, 0, 1, 4, 1, 4, 3};

constexpr int32_t kInstallationClassId = 6009;
constexpr int32_t kImprovementClassId = 6010;

int ClassIndex(int32_t classId) {
    if (classId < Tech::kFirstKindClassId || classId > Tech::kLastKindClassId) return -1;
    return classId - Tech::kFirstKindClassId;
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
    ReadBounded(stream, buildPoints_, 1'000'000, "build points");
    stream.ReadInt(category_);
    // 0 is no prerequisite; any other names a technology, or this one could never be researched.
    // Only the designers' inputs know the technologies while a record is read: the compiler checks
    // there, on the prerequisite's own line.
    auto* text = dynamic_cast<TextInStream*>(&stream);
    for (int32_t& prerequisite : prerequisites_) {
        stream.ReadInt(prerequisite);
        if (text != nullptr && prerequisite != 0) text->CheckNamesTechnology(prerequisite);
    }
    ReadBounded(stream, structure_, 100'000, "structure");
    // An improvement is finished by building its structure in points, and a new installation
    // stands on the start of its structure: with none, an improvement would count as finished
    // without its yields, and an installation would stand beyond its maximum.
    const bool built = GetClassType() == kImprovementClassId ||
                       (category_ >= kCategoryShipyard && category_ <= kCategoryMinefield);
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
    const int index = ClassIndex(GetClassType());
    const int kind = index < 0 ? -1 : kKindByClass[index];
    ORV_ASSERT(kind >= 0);
    return kind;
}

int Tech::GetField() const {
    const int index = ClassIndex(GetClassType());
    ORV_ASSERT(index >= 0);
    return index < 0 ? 0 : kFieldByClass[index];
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
