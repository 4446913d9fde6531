// The kept species choices, one slot per player.
#include "game/RaceChoices.h"

#include <array>
#include <memory>

#include "rules/Racetmpl.h"
#include "foundation/Report.h"

namespace {
// Holds one owned species copy per player index for the whole program; a null slot means no
// choice. A pointer from Get lasts until that player's next Set or until Clear.
std::array<std::unique_ptr<Racetmpl>, RaceChoices::kMaxPlayers> gChoices;
}  // namespace

void RaceChoices::Set(int32_t player, const Racetmpl& race) {
    ORV_ASSERT(player >= 0 && player < kMaxPlayers);
    if (player < 0 || player >= kMaxPlayers) return;
    gChoices[static_cast<size_t>(player)] = std::make_unique<Racetmpl>(race);
}

const Racetmpl* RaceChoices::Get(int32_t player) {
    if (player < 0 || player >= kMaxPlayers) return nullptr;
    return gChoices[static_cast<size_t>(player)].get();
}

void RaceChoices::Clear() {
    for (auto& choice : gChoices) choice.reset();
}
