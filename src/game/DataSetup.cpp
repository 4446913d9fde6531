/*
 * Fills a game set-up from the loaded species records, one slot per player, and throws when a
 * record is missing or of another kind.
 */
#include "game/DataSetup.h"

#include <memory>

#include "rules/RaceResource.h"
#include "foundation/Exception.h"
#include "foundation/Gameres.h"
#include "game/GameSetup.h"
#include "empire/PlayerSetup.h"

void FillSetupFromData(GameSetup& setup, int32_t seed, int32_t sectors, int32_t players, int32_t humans) {
    setup.seed = seed;
    setup.sectorCount = sectors;
    // The last index, not the count: 4 players store 3.
    setup.lastPlayerIndex = players - 1;
    setup.humanCount = humans;
    setup.reserved = 1;
    const uint16_t races = CountRaces();
    // Must come before the loop, which divides by this count.
    if (races == 0) throw Exception("the game data holds no species");
    for (int32_t i = 0; i < players; ++i) {
        // With 3 species, player 4 gets species 4 % 3 = 1.
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % races)));
        if (!resource) throw Exception("a species record of the game data is not a species");
        const Racetmpl& race = resource->GetRace();
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
    }
}
