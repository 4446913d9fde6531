// New games: the wire form, its checks and the start.
#include "game/P_newgm.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Stream.h"
#include "empire/player.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/PlayerFeedback.h"
#include "game/RaceChoices.h"
#include "platform/SystemServices.h"

namespace {

// Carries a game set-up to each machine as a packet and starts the game from it. Write sends five
// header integers and then one slot per player; Read takes them back in the same order, so the two
// must change together. A species already sent is replaced by an earlier slot's index, and its
// serialized bytes decide whether two species are equal. Execute repeats the range checks because
// a set-up given to the constructor is stored unchecked, and it alone compares the human count
// with the player count.
std::vector<uint8_t> SpeciesBytes(const Racetmpl& race) {
    MemoryStream stream;
    WriteRacetmpl(stream, race);
    return stream.GetBytes();
}

// What the game began with, read back from the game itself, so a scripted run can check it.
void ReportStart(Game& game, int32_t seed) {
    // There may be no local player; the report then shows -1 for its ship style and flag.
    const player* local = GetLocalPlayer();
    char line[160];
    std::snprintf(line, sizeof line, "New game started: %d sectors, %d players, seed %d, own ship style %d, flag %d.\n",
                  game.GetUniverse().GetSectorCount(), game.GetPlayerCount(), seed,
                  local ? local->GetShipStyle() : -1, local ? local->GetFlag() : -1);
    platform::DebugOutput(line);
}

}  // namespace

// Slots are handed to the set-up as owned pointers, so each filled one is cloned and an empty one
// is skipped.
P_newgm::P_newgm(const GameSetup& setup) {
    setup_.seed = setup.seed;
    setup_.lastPlayerIndex = setup.lastPlayerIndex;
    setup_.humanCount = setup.humanCount;
    setup_.sectorCount = setup.sectorCount;
    setup_.reserved = setup.reserved;
    for (int32_t i = 0; i < GameSetup::kMaxPlayers; ++i) {
        if (const PlayerSetup* slot = setup.GetSlot(i)) setup_.SetSlot(i, std::make_unique<PlayerSetup>(*slot));
    }
}

Stream& P_newgm::Read(Stream& stream) {
    int32_t seed = 0;
    int32_t last = 0;
    int32_t humans = 0;
    int32_t sectors = 0;
    int32_t reserved = 0;
    stream.ReadInt(seed);
    stream.ReadInt(last);
    stream.ReadInt(humans);
    stream.ReadInt(sectors);
    stream.ReadInt(reserved);
    // This must come before the slot loop: last bounds the index into an array of kMaxPlayers
    // entries.
    if (last < 0 || last >= GameSetup::kMaxPlayers || sectors < kMinSectors || sectors > kMaxSectors) {
        throw FormatException();
    }
    // Slots are gathered locally, so an exception halfway through leaves setup_ as it was.
    std::array<std::unique_ptr<PlayerSetup>, GameSetup::kMaxPlayers> slots;
    for (int32_t i = 0; i <= last; ++i) {
        StringC name;
        int32_t flag = 0;
        int32_t style = 0;
        int32_t same = kOwnSpecies;
        stream.ReadString(name);
        stream.ReadInt(flag);
        stream.ReadInt(style);
        stream.ReadInt(same);
        // Only a slot already read can be shared. For slot 3 the values -1, 0, 1 and 2 pass; 3
        // would dereference a slot that is still null.
        if (same != kOwnSpecies && (same < 0 || same >= i)) throw FormatException();
        Racetmpl race;
        if (same == kOwnSpecies) {
            ReadRacetmpl(stream, race);
        } else {
            race = slots[static_cast<size_t>(same)]->GetRace();
        }
        slots[static_cast<size_t>(i)] = std::make_unique<PlayerSetup>(race, name, flag, style);
    }
    setup_.seed = seed;
    setup_.lastPlayerIndex = last;
    setup_.humanCount = humans;
    setup_.sectorCount = sectors;
    setup_.reserved = reserved;
    // Slots past last are handed over as null too, so the whole set-up is replaced and not just
    // the slots received.
    for (int32_t i = 0; i < GameSetup::kMaxPlayers; ++i) setup_.SetSlot(i, std::move(slots[static_cast<size_t>(i)]));
    return stream;
}

Stream& P_newgm::Write(Stream& stream) const {
    stream.WriteInt(setup_.seed);
    stream.WriteInt(setup_.lastPlayerIndex);
    stream.WriteInt(setup_.humanCount);
    stream.WriteInt(setup_.sectorCount);
    stream.WriteInt(setup_.reserved);
    std::array<std::vector<uint8_t>, GameSetup::kMaxPlayers> written;
    // The second bound protects the written array, since the last index may come unchecked from
    // the constructor.
    for (int32_t i = 0; i <= setup_.lastPlayerIndex && i < GameSetup::kMaxPlayers; ++i) {
        const PlayerSetup* slot = setup_.GetSlot(i);
        // A sender's set-up fills every slot; an empty one travels as a default slot.
        const PlayerSetup empty(Racetmpl(), StringC(""), 0, 0);
        const PlayerSetup& each = slot ? *slot : empty;
        stream.WriteString(each.GetName());
        stream.WriteInt(each.GetFlag());
        stream.WriteInt(each.GetShipStyle());
        // A species an earlier slot already carries travels as that slot's index, so a whole
        // galaxy of computer players sharing one species fits in one packet.
        const std::vector<uint8_t> bytes = SpeciesBytes(each.GetRace());
        int32_t same = kOwnSpecies;
        // The search stops at the first match, which is the slot that carried the species in full.
        // Species A, B, A, A travel as -1, -1, 0, 0.
        for (int32_t earlier = 0; earlier < i && same == kOwnSpecies; ++earlier) {
            if (written[static_cast<size_t>(earlier)] == bytes) same = earlier;
        }
        written[static_cast<size_t>(i)] = bytes;
        stream.WriteInt(same);
        if (same == kOwnSpecies) WriteRacetmpl(stream, each.GetRace());
    }
    return stream;
}

bool P_newgm::Execute() {
    if (GetSender() != kHostIndex) return ORV_REFUSE("a new game is the host's");
    if (IsGameRunning()) return ORV_REFUSE("a game runs already");
    const int32_t last = setup_.lastPlayerIndex;
    if (last < 0 || last >= GameSetup::kMaxPlayers) return ORV_REFUSE("no player count of that number");
    if (setup_.sectorCount < kMinSectors || setup_.sectorCount > kMaxSectors) return ORV_REFUSE("no galaxy of that size");
    // The last index is one less than the player count: with last 3, up to 4 humans pass.
    if (setup_.humanCount < 0 || setup_.humanCount > last + 1) return ORV_REFUSE("more humans than players");
    for (int32_t i = 0; i <= last; ++i) {
        if (!setup_.GetSlot(i)) return ORV_REFUSE("a player slot is empty");
    }
    Game& game = StartNewGame(setup_);
    ReportStart(game, setup_.seed);
    // Cleared only once the game has started, so a refused packet leaves the choices in place for
    // another try.
    RaceChoices::Clear();
    GetPlayerFeedback().SetScreen(ScreenId::Hub, false);
    return true;
}
