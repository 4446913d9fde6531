// The waiting room's rules.
#include "setup/WaitRoom.h"

#include <algorithm>
#include <memory>
#include <span>

#include "rules/RaceResource.h"
#include "rules/Racetmpl.h"
#include "foundation/Gameres.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Strutil.h"
#include "game/GameSetup.h"
#include "empire/PlayerSetup.h"
#include "net/NetDatagram.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "foundation/StringListId.h"

// Keeps a table of rows by player number and two reverse tables that tell which number holds each
// flag and style. Network events change the rows, and Take and Free keep the reverse tables in
// step with them. This machine's own choices live apart in flag_, style_ and species_ and reach
// its row only when an accepted commit comes back. Open must run before the other calls, and
// FillGame finally turns the seats and the reverse tables into a game record. Player numbers start
// at 1, while the link's indexes start at 0.
const StringListId WaitRoom::kComputerNames{46000, 30, "computer players' names"};

namespace {

const Racetmpl* SpeciesByIndex(int32_t index) {
    auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(index)));
    return resource != nullptr ? &resource->GetRace() : nullptr;
}

// The remainder of a negative value is negative in C++, hence the second step: -1 of 30 gives -1,
// then 29, then 29.
int32_t Wrap(int32_t value, int32_t count) { return ((value % count) + count) % count; }

// Moves a choice on in the direction while a player other than `own` holds it (users: the holder
// of each value, 0 for none); once round at most.
void MoveToFree(int32_t& choice, std::span<const int32_t> users, int32_t own, int32_t direction) {
    // With direction 1 and flags 4 and 5 held by others, a choice of 4 ends at 6. If others hold
    // every value, the choice comes back to where it began after count steps.
    const auto count = static_cast<int32_t>(users.size());
    for (int32_t tries = 0; tries < count; ++tries) {
        const int32_t holder = choice >= 0 && choice < count ? users[static_cast<size_t>(choice)] : 0;
        if (holder == 0 || holder == own) return;
        choice = Wrap(choice + direction, count);
    }
}

const char* const kDefaultName = "OrvPlayer";

}  // namespace

std::vector<std::string> WaitRoomSpeciesNames() {
    std::vector<std::string> names;
    const int32_t count = std::min<int32_t>(CountRaces(), WaitRoom::kSpeciesChoices);
    for (int32_t i = 0; i < count; ++i) {
        const Racetmpl* species = SpeciesByIndex(i);
        // A species that cannot be read still gets an empty name, so positions in the list stay
        // equal to species indexes.
        names.emplace_back(species != nullptr ? std::string(species->GetName().Chars()) : std::string());
    }
    return names;
}

// The room ----------------------------------------------------------------------------------

WaitRoom::WaitRoom(WaitRoomLink& link, std::vector<std::string> speciesNames)
    : link_(link), speciesNames_(std::move(speciesNames)) {
    // Padding to the full number of choices lets species indexes below kSpeciesChoices be used
    // without a further check, even when the game data offers fewer names.
    speciesNames_.resize(kSpeciesChoices);
}

const std::string& WaitRoom::GetSpeciesName() const { return speciesNames_[static_cast<size_t>(species_)]; }

void WaitRoom::Open() {
    flagUser_.fill(0);
    styleUser_.fill(0);
    rows_.clear();
    messages_.clear();
    species_ = kStartSpecies;
    AddMessage("Waiting for Players...", true);
    AddMissingRows();
    // Must follow AddMissingRows, which marks what the other players hold; before it, every flag
    // and style would look free.
    MoveToFreeFlag(1);
    MoveToFreeStyle(1);
}

void WaitRoom::AddMissingRows() {
    const int32_t own = GetOwnNumber();
    // The own number counts too, so this machine has a row even if the link reports fewer players:
    // own number 3 with a count of 1 still makes rows 1 to 3.
    const int32_t count = std::clamp(std::max(link_.GetPlayerCount(), own), 1, NetOrv_WinUDPIPX::kMaxPlayers);
    for (int32_t number = 1; number <= count; ++number) {
        if (FindRow(number) != nullptr) continue;
        Row row;
        row.number = number;
        if (number != own) {
            // The players before this machine come with their committed choices.
            const PlayerSlot& slot = link_.GetSlot(number - 1);
            // A seat with only one of the two set counts as uncommitted and stays a blank row.
            if (slot.flag != kUnset && slot.shipStyle != kUnset) {
                row.flag = slot.flag;
                row.style = slot.shipStyle;
                row.name = slot.GetName();
                if (slot.species < kSpeciesChoices) row.species = speciesNames_[slot.species];
            }
        }
        Take(row);
        rows_.push_back(row);
    }
    // Added rows may belong between existing ones; the screen relies on the order by number.
    std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.number < b.number; });
}

WaitRoom::Row* WaitRoom::FindMutableRow(int32_t number) {
    for (Row& row : rows_) {
        if (row.number == number) return &row;
    }
    return nullptr;
}

const WaitRoom::Row* WaitRoom::FindRow(int32_t number) const {
    return const_cast<WaitRoom*>(this)->FindMutableRow(number);
}

// Values outside the tables mark nothing, so rows without a choice can be passed as they are.
void WaitRoom::Take(const Row& row) {
    if (row.flag < kFlags) flagUser_[row.flag] = row.number;
    if (row.style < kStyles) styleUser_[row.style] = row.number;
}

// Clears an entry only if this row's number still stands there, so a flag or style meanwhile taken
// by another player keeps its holder.
void WaitRoom::Free(const Row& row) {
    if (row.flag < kFlags && flagUser_[row.flag] == row.number) flagUser_[row.flag] = 0;
    if (row.style < kStyles && styleUser_[row.style] == row.number) styleUser_[row.style] = 0;
}

int32_t WaitRoom::FlagHolder(int32_t flag) const {
    return flag >= 0 && flag < kFlags ? flagUser_[static_cast<size_t>(flag)] : 0;
}

int32_t WaitRoom::StyleHolder(int32_t style) const {
    return style >= 0 && style < kStyles ? styleUser_[static_cast<size_t>(style)] : 0;
}

void WaitRoom::MoveToFreeFlag(int32_t direction) { MoveToFree(flag_, flagUser_, GetOwnNumber(), direction); }

void WaitRoom::MoveToFreeStyle(int32_t direction) { MoveToFree(style_, styleUser_, GetOwnNumber(), direction); }

// Steps once, then passes over held flags in the same direction: from 29 forwards comes 0, or 1 if
// another player holds 0.
void WaitRoom::StepFlag(int32_t direction) {
    flag_ = Wrap(flag_ + direction, kFlags);
    MoveToFreeFlag(direction);
}

void WaitRoom::StepStyle(int32_t direction) {
    style_ = Wrap(style_ + direction, kStyles);
    MoveToFreeStyle(direction);
}

void WaitRoom::StepSpecies(int32_t direction) { species_ = Wrap(species_ + direction, kSpeciesChoices); }

// Unlike StepFlag this does not skip held flags; a conflict shows up in Commit.
void WaitRoom::SetFlag(int32_t flag) { flag_ = Wrap(flag, kFlags); }

void WaitRoom::SetStyle(int32_t style) { style_ = Wrap(style, kStyles); }

// The local check only saves a useless request. The rows stay unchanged here until the answer
// arrives through OnCommitAccepted or OnCommitRefused.
bool WaitRoom::Commit(std::string_view name) {
    if (!link_.CheckCommit(link_.GetOwnIndex(), static_cast<uint8_t>(flag_), static_cast<uint8_t>(style_))) {
        AddMessage("Commit conflict detected locally", true);
        return false;
    }
    const std::string_view sent = name.empty() ? std::string_view(kDefaultName) : name.substr(0, kMaxName);
    link_.SendCommit(static_cast<uint8_t>(flag_), static_cast<uint8_t>(style_), static_cast<uint8_t>(species_), sent);
    AddMessage("No conflicts detected", true);
    return true;
}

bool WaitRoom::Chat(std::string_view text) {
    if (text.empty()) return false;
    // One character less than the datagram's size, which leaves room for the end of the text.
    link_.SendText(text.substr(0, kMaxChat - 1));
    return true;
}

void WaitRoom::Leave() {
    // The others are told first, then the link itself is left.
    link_.SendLeave();
    link_.Leave();
}

bool WaitRoom::CanRemove(int32_t number) const {
    return link_.IsHost() && number != GetOwnNumber() && FindRow(number) != nullptr;
}

bool WaitRoom::Remove(int32_t number) {
    if (!CanRemove(number)) return false;
    // Takes the link's index, one below the player number. The row stays until OnPlayerLeft.
    return link_.RemovePlayer(number - 1);
}

void WaitRoom::OnCommitAccepted(const NetDatagram& commit) {
    // ReadCommit gets a bare pointer without a length, so a short payload has to be dropped here.
    if (commit.payload.size() < static_cast<size_t>(PlayerSlot::kCommitBytes)) return;
    const int32_t number = commit.parameter + 1;
    // A commit can arrive before the player count was followed. If the row is still missing
    // afterwards, the commit is ignored.
    if (FindRow(number) == nullptr) AddMissingRows();
    Row* row = FindMutableRow(number);
    if (row == nullptr) return;
    PlayerSlot choice;
    choice.ReadCommit(commit.payload.data());
    // Has to come before the row is overwritten, since Free looks up the old flag and style.
    Free(*row);
    row->name = choice.GetName();
    row->flag = choice.flag;
    row->style = choice.shipStyle;
    row->species = choice.species < kSpeciesChoices ? speciesNames_[choice.species] : std::string();
    Take(*row);
    // Another player's commit pushes this machine off the same choice: with flag 7 showing and
    // player 2 now holding 7, it moves to 8 if that is free. Its own commit must not move it.
    if (number != GetOwnNumber()) {
        if (flag_ == row->flag) MoveToFreeFlag(1);
        if (style_ == row->style) MoveToFreeStyle(1);
    }
}

void WaitRoom::OnCommitRefused() { AddMessage("Commit conflict detected by Host", true); }

void WaitRoom::OnPlayerLeft(int32_t index, bool silent) {
    const int32_t number = index + 1;
    auto gone = std::find_if(rows_.begin(), rows_.end(), [number](const Row& row) { return row.number == number; });
    // An unknown number changes nothing, so a repeated notice for an absent last player adds no
    // message.
    if (gone == rows_.end()) return;
    AddMessage("Player " + std::to_string(number) + (silent ? " lost its seat to silence" : " left the room"), true);
    Free(*gone);
    rows_.erase(gone);
    // The players above move down a place, as the network's records do.
    for (Row& row : rows_) {
        if (row.number < number) continue;
        // Freed under the old number and taken again under the new one. When player 2 of 4 leaves,
        // 3 becomes 2 and 4 becomes 3, and their flags and styles follow.
        Free(row);
        --row.number;
        Take(row);
    }
}

void WaitRoom::OnPlayerCount() { AddMissingRows(); }

void WaitRoom::OnText(const NetDatagram& text) {
    AddMessage(std::to_string(text.parameter) + ". " + text.GetText(), false);
}

void WaitRoom::AddMessage(std::string_view text, bool status) {
    while (static_cast<int32_t>(messages_.size()) >= kMaxMessages) messages_.pop_back();
    messages_.push_front((status ? std::string("msg. ") : std::string()) + std::string(text));
    // An ordinary line on top ends the run of refusals, so the next refusal gets a line of its own
    // instead of replacing this one.
    refusalNewest_ = false;
}

void WaitRoom::OnJoinRefused(std::string_view text) {
    if (refusalNewest_ && !messages_.empty()) messages_.pop_front();
    AddMessage(text, true);
    // Set after AddMessage, which clears it.
    refusalNewest_ = true;
}

bool WaitRoom::CanStart() const {
    if (!link_.IsHost()) return false;
    auto& record = const_cast<WaitRoomLink&>(link_).GetNewGameRecord();
    const int32_t humans = record.humanCount;
    // The planned humans, the link's players and the rows must agree; while a seat is empty or a
    // row is missing, the game cannot start.
    if (humans < 1 || link_.GetPlayerCount() != humans || static_cast<int32_t>(rows_.size()) != humans) return false;
    return std::all_of(rows_.begin(), rows_.end(),
                       [](const Row& row) { return row.flag != kUnset && row.style != kUnset; });
}

bool WaitRoom::MayStartNow() const { return CanStart() && link_.SeatsHeard(); }

bool WaitRoom::FillGame(GameSetup& record) {
    const int32_t speciesCount = CountRaces();
    if (speciesCount == 0) {
        ReportError("the game data holds no species", "WaitRoom", __LINE__);
        return false;
    }
    auto species = [speciesCount](int32_t index) {
        // An index outside the game data falls back to the start species, or to the last one if
        // there are fewer: with 3 species, index 9 gives 2.
        return SpeciesByIndex(index >= 0 && index < speciesCount ? index : std::min(kStartSpecies, speciesCount - 1));
    };
    const int32_t last = std::clamp(record.lastPlayerIndex, 0, GameSetup::kMaxPlayers - 1);
    // At least one human and no more than there are seats: a last index of 5 with 8 humans gives
    // 6.
    const int32_t humans = std::clamp(record.humanCount, 1, last + 1);
    record.lastPlayerIndex = last;
    // Raises a galaxy with too few sectors to one per player.
    record.sectorCount = std::max(record.sectorCount, last + 1);
    for (int32_t i = 0; i < humans; ++i) {
        const PlayerSlot& slot = link_.GetSlot(i);
        Row row;
        row.number = i + 1;
        row.flag = slot.flag;
        row.style = slot.shipStyle;
        // A seat never committed takes the first free flag and style.
        if (row.flag >= kFlags) {
            row.flag = 0;
            while (FlagHolder(row.flag) != 0 && row.flag + 1 < kFlags) ++row.flag;
        }
        if (row.style >= kStyles) {
            row.style = 0;
            while (StyleHolder(row.style) != 0 && row.style + 1 < kStyles) ++row.style;
        }
        // Marks the choice before the next seat is handled, so two uncommitted seats do not get
        // the same free flag.
        Take(row);
        std::string name = slot.GetName();
        if (name.empty()) name = kDefaultName;
        record.SetSlot(i, std::make_unique<PlayerSetup>(*species(slot.species), StringC(name.c_str()), row.flag,
                                                        row.style));
    }
    std::array<bool, kNames> nameUsed{};
    for (int32_t i = humans; i <= last; ++i) {
        // The order of these rolls matters: rearranging them would give other computer players
        // from the same generator state. Redrawing ends only while a free value is left, so the
        // names, flags and styles must suffice for all players.
        const int32_t kind = LOGGED_ROLL(kSpeciesChoices);
        int32_t flag = LOGGED_ROLL(kFlags);
        int32_t style = LOGGED_ROLL(kStyles);
        int32_t name = LOGGED_ROLL(kNames);
        while (nameUsed[static_cast<size_t>(name)]) name = LOGGED_ROLL(kNames);
        nameUsed[static_cast<size_t>(name)] = true;
        StringC text;
        GetString(text, kComputerNames, name);
        while (FlagHolder(flag) != 0) flag = LOGGED_ROLL(kFlags);
        flagUser_[static_cast<size_t>(flag)] = i + 1;
        while (StyleHolder(style) != 0) style = LOGGED_ROLL(kStyles);
        styleUser_[static_cast<size_t>(style)] = i + 1;
        record.SetSlot(i, std::make_unique<PlayerSetup>(*species(kind), text, flag, style));
    }
    // Empties the seats behind the last player, so the record keeps none from an earlier setting.
    for (int32_t i = last + 1; i < GameSetup::kMaxPlayers; ++i) record.SetSlot(i, nullptr);
    return true;
}
