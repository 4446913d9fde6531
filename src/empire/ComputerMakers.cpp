// The installed computer makers, and the calls that go to them.
#include "empire/ComputerMakers.h"

#include "empire/player.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "universe/Ship.h"

namespace {
// Keeps one set of function pointers and passes each call on to the matching one, handing its
// result straight back to the caller, who then owns the object.
ComputerMakers gMakers;

constexpr const char* kNoComputerText = "No computer player was installed.";
}  // namespace

// Replaces the whole set, so a maker left null in the new one counts as not installed even if an
// earlier set had it.
void InstallComputerMakers(const ComputerMakers& makers) { gMakers = makers; }

std::unique_ptr<player> CreateComputerPlayer(int32_t index) {
    ORV_ASSERT(gMakers.create != nullptr);
    if (gMakers.create == nullptr) throw Exception(kNoComputerText);
    return gMakers.create(index);
}

std::unique_ptr<player> ReadComputerPlayer(Stream& stream) {
    ORV_ASSERT(gMakers.read != nullptr);
    if (gMakers.read == nullptr) throw Exception(kNoComputerText);
    return gMakers.read(stream);
}

std::unique_ptr<Ship> BuildAutomaticDesign(int32_t hullKind, player& owner) {
    ORV_ASSERT(gMakers.design != nullptr);
    return gMakers.design ? gMakers.design(hullKind, owner) : nullptr;
}
