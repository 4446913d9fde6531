// The attitude changes of each incident.
#include "universe/Incident.h"

#include <iterator>

#include "foundation/Report.h"
#include "universe/UniverseOwner.h"

namespace {

struct AttitudeChange {
    int32_t firstTowardSecond;
    int32_t secondTowardFirst;
};

// The victim of an attack takes it far worse than the attacker.
constexpr AttitudeChange kIncidents[] = {
    {-5, -55},  // planet attacked
    {-3, -30},  // fleet attacked
    {25, 25},   // trade accepted
    {-10, -10}, // trade rejected
};
static_assert(std::size(kIncidents) == static_cast<size_t>(kTradeRejectedIncident) + 1, "every incident has its change");

}  // namespace

void ApplyIncident(UniverseOwner& first, UniverseOwner& second, int32_t type) {
    ORV_ASSERT(type >= 0 && type < static_cast<int32_t>(std::size(kIncidents)));
    if (type < 0 || type >= static_cast<int32_t>(std::size(kIncidents))) return;
    const AttitudeChange& change = kIncidents[static_cast<size_t>(type)];
    first.AddAttitude(second.GetIndex(), change.firstTowardSecond);
    second.AddAttitude(first.GetIndex(), change.secondTowardFirst);
}
