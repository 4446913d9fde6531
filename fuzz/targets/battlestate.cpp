// A battle's state record from bytes, read into a battle of a running game that holds two other
// battles; a record that reads is written again and must give the same bytes, and the battle
// keys of the game stay unique.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "combat/Combat.h"
#include "combat/GameCombats.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    Game& game = world.StartSmallGame();
    game.AddCombat(std::make_unique<Combat>());
    game.AddCombat(std::make_unique<Combat>());
    auto battle = std::make_unique<Combat>();
    MemoryStream input(data, static_cast<int32_t>(size));
    bool read = true;
    try {
        battle->ReadState(input);
    } catch (const FormatException&) {
        read = false;
    }
    if (read) {
        MemoryStream written;
        battle->WriteState(written);
        if (written.GetBytes().size() > size || std::memcmp(written.GetBytes().data(), data, written.GetBytes().size()) != 0) {
            std::abort();
        }
        if (battle->GetStepCounter() < 0 || battle->GetStepCounter() >= Combat::kStepCycle) std::abort();
        for (const auto& other : GetCombats(game)) {
            if (other->GetKey() == battle->GetKey() || other->GetKey() >= GetBattleCounter()) std::abort();
        }
        // The next battle's key is new too.
        game.AddCombat(std::move(battle));
        Combat next;
        for (const auto& other : GetCombats(game)) {
            if (other->GetKey() == next.GetKey()) std::abort();
        }
    }
    EndGame();
    return 0;
}
