// The string lists of the model, one line per list and reader.
#include "wiring/ModelStringUses.h"

#include "ai/AI_ShipDes.h"
#include "empire/BuildList.h"
#include "empire/EspionageMission.h"
#include "empire/player.h"
#include "foundation/Strutil.h"
#include "game/Message.h"
#include "universe/UniverseCreator.h"
#include "universe/Wormhole.h"

namespace {

// Holds one constant row per list: its id, the number of entries needed and a description. Entries
// count from zero, so a reader that knows its highest entry gives that plus one: the wormhole
// prefix at entry 2 needs 3 entries.
constexpr StringListUse kUses[] = {
    {BuildList::kNameList, BuildList::kStandardTypeCount, "standard build list names"},
    {Message::kTextList, Message::kTextEntries, "game messages and answers"},
    {player::kFleetNameList, player::kFleetNameEntry + 1, "fleet names"},
    {Wormhole::kNameList, Wormhole::kNamePrefixEntry + 1, "wormhole names"},
    {kNumberWordList, kNumberWordCount, "number words one to ten"},
    {UniverseCreator::kStarNameList, UniverseCreator::kStarNameCount, "star names of universe creation"},
    {EspionageMission::kOfficerKindList, EspionageMission::kGovernorEntry + 1, "subverted governors"},
    {AI_ShipDes::kNameList, AI_ShipDes::kVersionSeparatorEntry + 1, "computer ship design names"},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const StringListUse> ModelStringUses() { return kUses; }
