// Research project slots: starting, progress with the carried fraction, and the record.
#include "empire/Research.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

// The manager link is kept, so the slot can be started again without being set up anew.
void Research::Clear() {
    tech_ = kNoTech;
    cost_ = 0;
    points_ = 0;
    carry_ = 0.0;
}

// The carry is not reset here; a slot that was cleared first starts with a carry of 0.
void Research::Start(int32_t tech, int32_t points) {
    const Tech* found = ResearchMan::FindTech(tech);
    ORV_ASSERT(found != nullptr && manager_ != nullptr);
    if (!found || !manager_) return;
    tech_ = tech;
    cost_ = manager_->ProjectCostOf(tech);
    points_ = points;
}

void Research::Progress() {
    const Tech* tech = ResearchMan::FindTech(tech_);
    ORV_ASSERT(tech != nullptr && manager_ != nullptr);
    if (!tech || !manager_) return;
    // Whole points are taken and the fraction is saved. With a field output of 37 the tenth is
    // 3.7: the first turn gains 3 and carries 0.7, the second makes the carry 1.4, gains 4 and
    // keeps 0.4.
    const double tenth = manager_->GetFieldOutput(tech->GetField()) / 10.0;
    double gain = std::trunc(tenth);
    carry_ += tenth - gain;
    if (carry_ >= 1.0) {
        carry_ -= 1.0;
        gain += 1.0;
    }
    // Points stop at the largest count a record can hold.
    const double total = static_cast<double>(points_) + gain;
    // The sum is made in double, so it cannot overflow an int32 before the clamp.
    points_ = static_cast<int32_t>(std::clamp(total, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void Research::Reprice(int32_t cost) { cost_ = cost; }

Stream& Research::Read(Stream& stream) {
    int32_t tech = kNoTech;
    int32_t cost = 0;
    int32_t points = 0;
    double carry = 0.0;
    stream.ReadInt(tech);
    stream.ReadInt(cost);
    stream.ReadInt(points);
    stream.ReadDouble(carry);
    if (tech != kNoTech && ResearchMan::FindTech(tech) == nullptr) {
        throw FormatException::Refused("research project of technology " + std::to_string(tech) +
                                       ", which the technology file does not hold");
    }
    // The cost is the data's, which the manager sets again (Reprice): the record's is not read.
    if (points < 0) throw FormatException::OutOfBounds("research project", "points", points, 0, INT32_MAX);
    // Written as a negation so that NaN is refused too. A carry of exactly 1 is accepted and pays
    // out as a whole point in the next Progress.
    if (!(carry >= 0.0 && carry <= 1.0)) throw FormatException::OutOfBounds("research project", "carry", carry, 0, 1);
    // The members change only after the last check that can throw.
    tech_ = tech;
    cost_ = cost;
    points_ = points;
    carry_ = carry;
    return stream;
}

Stream& Research::Write(Stream& stream) const {
    stream.WriteInt(tech_);
    stream.WriteInt(cost_);
    stream.WriteInt(points_);
    return stream.WriteDouble(carry_);
}
