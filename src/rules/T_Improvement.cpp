// The improvement's record and its main output category.
#include "rules/T_Improvement.h"

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

namespace {

bool IsCategory(int category) { return category >= 0 && category < T_Improvement::kCategoryCount; }

// Far above the game's own (up to 60): a colony adds the yields of its ten improvements, and the
// sums stay within what a colony's record holds.
constexpr double kMaxYield = 10'000.0;

double ReadYield(Stream& stream) {
    double value = 0.0;
    stream.ReadDouble(value);
    if (!(value >= 0.0 && value <= kMaxYield)) throw FormatException::OutOfBounds("improvement", "yield", value, 0.0, kMaxYield);
    return value;
}

}  // namespace

Stream& T_Improvement::Read(Stream& stream) {
    Tech::Read(stream);
    for (int category = 0; category < kCategoryCount; ++category) {
        SetYieldPerPopulation(category, ReadYield(stream));
        SetFlatYield(category, ReadYield(stream));
    }
    // The build lists and the colony's surface group an improvement by its main yield: one that
    // yields nothing has none, and reports it wherever it is listed.
    bool yields = false;
    for (int category = 0; category < kCategoryCount; ++category) {
        yields = yields || yieldPerPopulation_[category] != 0.0 || flatYield_[category] != 0.0;
    }
    if (!yields) throw FormatException::Refused("improvement yields all 0: it must yield something");
    return stream;
}

Stream& T_Improvement::Write(Stream& stream) const {
    Tech::Write(stream);
    for (int category = 0; category < kCategoryCount; ++category) {
        stream.WriteDouble(yieldPerPopulation_[category]);
        stream.WriteDouble(flatYield_[category]);
    }
    return stream;
}

double T_Improvement::GetYieldPerPopulation(int category) const {
    ORV_ASSERT(IsCategory(category));
    return IsCategory(category) ? yieldPerPopulation_[category] : 0.0;
}

double T_Improvement::GetFlatYield(int category) const {
    ORV_ASSERT(IsCategory(category));
    return IsCategory(category) ? flatYield_[category] : 0.0;
}

void T_Improvement::SetYieldPerPopulation(int category, double value) {
    ORV_ASSERT(IsCategory(category));
    if (IsCategory(category)) yieldPerPopulation_[category] = value;
}

void T_Improvement::SetFlatYield(int category, double value) {
    ORV_ASSERT(IsCategory(category));
    if (IsCategory(category)) flatYield_[category] = value;
}

int T_Improvement::GetMainCategory() const {
    for (int category = 0; category < kCategoryCount; ++category) {
        if (flatYield_[category] != 0.0) return category;
    }
    for (int category = 0; category < kCategoryCount; ++category) {
        if (yieldPerPopulation_[category] != 0.0) return category;
    }
    ORV_ASSERT(false);
    return 0;
}
