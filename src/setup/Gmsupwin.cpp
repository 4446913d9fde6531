// The game set-up screen.
#include "setup/Gmsupwin.h"
#include "setup/WaitRoom.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "rules/RaceResource.h"
#include "rules/Racetmpl.h"
#include "foundation/Gameres.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Strutil.h"
#include "game/AppState.h"
#include "game/NetworkLink.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "empire/PlayerSetup.h"
#include "game/RaceChoices.h"
#include "screens/FlagViewer.h"
#include "screens/FleetViewer.h"
#include "setup/StarMap.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "ui/ValueControl.h"
#include "foundation/StringListId.h"

// Collects the choices for a new game, builds the record of all players from them and sends it as
// a packet. The sector and player counts are kept in setup_ and limit each other: changing one
// clamps it and then fits the other to it through SectorsForPlayers. Seed, name, flag and style
// stay in their controls until GetChoices gathers them. StartGame joins these with the human's
// species in FillSetup, which rolls the computer players, and sends the result only if that
// succeeds.
const StringListId Gmsupwin::kTexts{10000, 11, "Gmsupwin: texts"};

// A reference and not a copy, so this screen and WaitRoom take the computers' names from one list.
const StringListId& Gmsupwin::kComputerNames = WaitRoom::kComputerNames;

namespace {

// The species of that index in the game data, else its last one; null when it holds none.
const Racetmpl* SpeciesOrLast(uint16_t index) {
    const uint16_t count = CountRaces();
    if (count == 0) return nullptr;
    // An index past the end falls back to the last species: with 5 species, index 9 gives 4. The
    // count is known to be above zero here, so the subtraction cannot wrap.
    const uint16_t at = std::min<uint16_t>(index, static_cast<uint16_t>(count - 1));
    auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(at));
    return resource != nullptr ? &resource->GetRace() : nullptr;
}

}  // namespace

// Tries three sources in order: the species recorded for the local player, the template the
// application holds, then the standard one from the game data. The pointer still belongs to its
// source, which is why StartGame copies what it points to.
const Racetmpl* Gmsupwin::HumanSpecies() {
    if (const Racetmpl* sent = RaceChoices::Get(GetLocalPlayerIndex())) return sent;
    if (ScreenHost* app = ScreenHost::Get(); app != nullptr && app->GetPacketRaceTemplate() != nullptr) {
        return app->GetPacketRaceTemplate();
    }
    return SpeciesOrLast(kStandardSpecies);
}

// Puts the human in slot 0, computers in slots 1 to players - 1 and null in the rest. It can
// return false after some slots are already set, so the caller must not send the record then.
bool Gmsupwin::FillSetup(GameSetup& setup, const Choices& choices, const Racetmpl& humanSpecies) {
    const int32_t speciesCount = CountRaces();
    if (speciesCount == 0) {
        ReportError("the game data holds no species", "Gmsupwin", __LINE__);
        return false;
    }
    const int32_t players = std::clamp(choices.players, kMinPlayers, GameSetup::kMaxPlayers);
    // Brings any number, negative ones too, into 0 to kStyleCount - 1, since % keeps the sign of
    // its left side. If the count were 8, -1 would become (-1 + 8) % 8 = 7 and 9 would become (1 +
    // 8) % 8 = 1. The flag is treated the same way.
    const int32_t human = ((choices.style % kStyleCount) + kStyleCount) % kStyleCount;
    const int32_t humanFlag = ((choices.flag % kFlagCount) + kFlagCount) % kFlagCount;
    setup.seed = choices.seed;
    setup.sectorCount = SectorsForPlayers::Sectors(choices.sectors, players);
    // Holds an index, not a count: 4 players are stored as 3, and GetChoices adds the one back.
    setup.lastPlayerIndex = players - 1;
    setup.humanCount = 1;
    setup.reserved = 1;
    setup.SetSlot(0, std::make_unique<PlayerSetup>(humanSpecies, choices.name, humanFlag, human));

    // The rolls below repeat until they hit an unused value, so they end only while one is left.
    // There must be at least as many flags and styles as players, and at least as many names as
    // computer players.
    std::array<bool, kFlagCount> flagUsed{};
    std::array<bool, kStyleCount> styleUsed{};
    std::array<bool, kNameCount> nameUsed{};
    flagUsed[static_cast<size_t>(humanFlag)] = true;
    styleUsed[static_cast<size_t>(human)] = true;
    // The computers' species are drawn as in a network game, but each its own (and not the
    // human's) while the data holds species no one leads.
    std::vector<bool> speciesUsed(static_cast<size_t>(speciesCount), false);
    for (int32_t index = 0; index < speciesCount; ++index) {
        const Racetmpl* species = SpeciesOrLast(static_cast<uint16_t>(index));
        // Species are matched by name, because the human's template need not come from the game
        // data. One whose name is not found there marks nothing as used.
        if (species != nullptr && species->GetName() == humanSpecies.GetName()) speciesUsed[static_cast<size_t>(index)] = true;
    }
    for (int32_t slot = 1; slot < players; ++slot) {
        // Three draws when nothing is taken; each draw again only while its value is taken.
        int32_t style = LOGGED_ROLL(kStyleCount);
        // The order of the rolls is part of the result: style, flag, name, then any repeats for
        // name, flag and style, then the species. Another order would turn the same random
        // sequence into a different set of players.
        int32_t flag = LOGGED_ROLL(kFlagCount);
        int32_t name = LOGGED_ROLL(kNameCount);
        while (nameUsed[static_cast<size_t>(name)]) name = LOGGED_ROLL(kNameCount);
        nameUsed[static_cast<size_t>(name)] = true;
        while (flagUsed[static_cast<size_t>(flag)]) flag = LOGGED_ROLL(kFlagCount);
        flagUsed[static_cast<size_t>(flag)] = true;
        while (styleUsed[static_cast<size_t>(style)]) style = LOGGED_ROLL(kStyleCount);
        styleUsed[static_cast<size_t>(style)] = true;
        // Clearing the marks once every species is used lets the roll below end. With 3 species,
        // the human and slots 1 and 2 use them all; slot 3 may then get any of them, the human's
        // included.
        if (std::all_of(speciesUsed.begin(), speciesUsed.end(), [](bool used) { return used; })) {
            speciesUsed.assign(speciesUsed.size(), false);
        }
        int32_t kind = LOGGED_ROLL(speciesCount);
        while (speciesUsed[static_cast<size_t>(kind)]) kind = LOGGED_ROLL(speciesCount);
        speciesUsed[static_cast<size_t>(kind)] = true;
        const Racetmpl* species = SpeciesOrLast(static_cast<uint16_t>(kind));
        if (species == nullptr) return false;
        StringC text;
        GetString(text, kComputerNames, name);
        setup.SetSlot(slot, std::make_unique<PlayerSetup>(*species, text, flag, style));
    }
    // The record is reused from one start to the next, so slots above the player count are
    // emptied; otherwise going from 5 players to 3 would leave slots 3 and 4 filled.
    for (int32_t slot = players; slot < GameSetup::kMaxPlayers; ++slot) setup.SetSlot(slot, nullptr);
    return true;
}

void Gmsupwin::Start() {
    starMap_ = &RequireControl<StarMap>(kStarMap);
    name_ = &RequireControl<Textpane>(kName);
    flags_ = &RequireControl<FlagViewer>(kFlagViewer);
    fleet_ = &RequireControl<FleetViewer>(kFleetViewer);
    sectorControl_ = &RequireControl<ValueControl>(kSectors);
    playerControl_ = &RequireControl<ValueControl>(kPlayers);
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, 0));
    StringC name;
    GetString(name, kTexts, kDefaultNameEntry);
    name_->SetText(name);
    // Relies on the ids from kStart to kNextFlag being consecutive and each naming a Button in the
    // window.
    for (int32_t id = kStart; id <= kNextFlag; ++id) ListenTo(RequireControl<Button>(id).GetId());
    // A value control tells its value as soon as it is heard.
    ListenTo(kSectors);
    // Listening comes last, as the values told at once lead to SetSectors and SetPlayers, which
    // write to the controls found above.
    ListenTo(kPlayers);
}

// The two counts come from setup_, where they are already clamped and fitted to each other, and
// not from their controls. A control not yet found gives 0 or an empty name.
Gmsupwin::Choices Gmsupwin::GetChoices() const {
    Choices choices;
    choices.seed = starMap_ != nullptr ? starMap_->GetSeed() : 0;
    choices.sectors = setup_.sectorCount;
    choices.players = setup_.lastPlayerIndex + 1;
    choices.name = name_ != nullptr ? name_->GetText() : StringC();
    choices.flag = flags_ != nullptr ? flags_->GetFlag() : 0;
    choices.style = fleet_ != nullptr ? fleet_->GetStyle() : 0;
    return choices;
}

void Gmsupwin::Redraw(int32_t id) {
    if (Pane* pane = FindControl<Pane>(id)) pane->Refresh();
}

// Here the sector count wins and the player count gives way; SetPlayers does the reverse. The
// other control is written only if its value has to change, and setup_ is updated before that.
void Gmsupwin::SetSectors(int32_t sectors) {
    setup_.sectorCount = std::clamp(sectors, kMinSectors, kMaxSectors);
    if (starMap_ != nullptr) starMap_->SetStarCount(setup_.sectorCount);
    const int32_t players = SectorsForPlayers::Players(setup_.lastPlayerIndex + 1, setup_.sectorCount);
    if (players != setup_.lastPlayerIndex + 1) {
        setup_.lastPlayerIndex = players - 1;
        if (playerControl_ != nullptr) playerControl_->SetValue(players);
        Redraw(kPlayers);
    }
    Redraw(kStarMap);
    Redraw(kSectors);
}

void Gmsupwin::SetPlayers(int32_t players) {
    setup_.lastPlayerIndex = std::clamp(players, kMinPlayers, GameSetup::kMaxPlayers) - 1;
    const int32_t sectors = SectorsForPlayers::Sectors(setup_.sectorCount, setup_.lastPlayerIndex + 1);
    if (sectors != setup_.sectorCount) {
        setup_.sectorCount = sectors;
        if (sectorControl_ != nullptr) sectorControl_->SetValue(setup_.sectorCount);
        if (starMap_ != nullptr) starMap_->SetStarCount(setup_.sectorCount);
        Redraw(kSectors);
        Redraw(kStarMap);
    }
    Redraw(kPlayers);
}

void Gmsupwin::OnCommand(int32_t message, void* data) {
    // In a network game only the host sets the game up.
    if (!IsNetworkHost()) return;
    // Null data counts as 0. Only the two value controls use the number; the buttons ignore it.
    const int32_t value = data != nullptr ? *static_cast<const int32_t*>(data) : 0;
    switch (message) {
    case kSectors:
        SetSectors(value);
        break;
    case kPlayers:
        SetPlayers(value);
        break;
    case kStart:
        StartGame();
        break;
    case kBack:
        if (ScreenHost* app = ScreenHost::Get()) {
            const bool selection = app->IsScreenBuilt(ScreenId::SpeciesSelection);
            app->SetScreen(selection ? ScreenId::SpeciesSelection : ScreenId::Start, false);
        }
        break;
    case kNewGalaxy:
        starMap_->NewSeed();
        Redraw(kStarMap);
        break;
    case kPreviousStyle:
        fleet_->SelectPreviousStyle();
        Redraw(kFleetViewer);
        break;
    case kNextStyle:
        fleet_->SelectNextStyle();
        Redraw(kFleetViewer);
        break;
    case kPreviousFlag:
        flags_->SelectPreviousFlag();
        Redraw(kFlagViewer);
        break;
    case kNextFlag:
        flags_->SelectNextFlag();
        Redraw(kFlagViewer);
        break;
    default:
        break;
    }
}

void Gmsupwin::StartGame() {
    const Racetmpl* species = HumanSpecies();
    if (species == nullptr) {
        ReportError("the game data holds no species", "Gmsupwin", __LINE__);
        return;
    }
    // The record is built from a copy of the species: sending may end this screen.
    const Racetmpl human = *species;
    // GetChoices returns its own copy, so FillSetup can overwrite setup_ while it still reads the
    // choices taken from it.
    if (!FillSetup(setup_, GetChoices(), human)) return;
    const P_newgm packet(setup_);
    SendPacket(packet, true);
    // Asked after sending, so the game's music starts only if a game is in fact running. Nothing
    // from the send on may rely on this screen's controls, as it may be gone.
    if (IsGameRunning()) PlayCDTrack(kGameMusicTrack);
}
