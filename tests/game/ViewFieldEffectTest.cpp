// A view field is one by what it does: two games that differ only in a view field's values, given
// again and again through a long game with battles, keep one session digest. What one machine's
// screens keep differs between the machines of a network game, so a field of the game declared a
// view field (a fleet-name counter, a planet's quality) would let two machines play on apart; here
// it parts the two games' digests. The fields tried are whatever the record writes through
// WriteView under each declared name, so a play field hidden under any of them is tried too.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../apps/HumanShipsToComputer.h"
#include "combat/Combat.h"
#include "combat/CombatShip.h"
#include "combat/GameCombats.h"
#include "support/PlayableRunFolder.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/DPoint.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/ViewField.h"
#include "game/AppState.h"
#include "game/DataSetup.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/PacketStream.h"
#include "game/SavedGame.h"
#include "universe/Fleet.h"
#include "universe/UniverseOwner.h"
#include "wiring/WireModel.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A saved game in memory with the place of every view value in it.
struct Record {
    struct Span {
        size_t at = 0;
        size_t size = 0;
        ViewField field{};
    };
    Bytes bytes;
    std::vector<Span> views;
};

class RecordingStream : public MemoryStream {
public:
    int32_t Write(const void* buffer, int32_t count) override {
        const auto at = static_cast<size_t>(Tell());
        if (const auto field = GetViewField()) {
            // The writes of one value follow each other; two values of one field never do.
            if (!views.empty() && views.back().field == *field && views.back().at + views.back().size == at) {
                views.back().size += static_cast<size_t>(count);
            } else {
                views.push_back({at, static_cast<size_t>(count), *field});
            }
        }
        return MemoryStream::Write(buffer, count);
    }
    std::vector<Record::Span> views;
};

Record Save() {
    RecordingStream stream;
    SavedGame::WriteGameToStream(stream);
    return {stream.GetBytes(), stream.views};
}

void Load(const Bytes& bytes) {
    MemoryStream stream(bytes);
    SavedGame::LoadGameFromStream(stream, 3);
}

const char* Words(ViewField field) {
    for (const ViewFieldInfo& info : kViewFields) {
        if (info.field == field) return info.words;
    }
    return "an undeclared view field";
}

// Every value each view field has held in the records so far: values play meets.
// (Kept as strings: GCC 12 warns wrongly at a set of byte vectors in the optimised build.)
using Seen = std::map<ViewField, std::set<std::string>>;

void Remember(const Record& record, Seen& seen) {
    for (const Record::Span& span : record.views) {
        const auto begin = record.bytes.begin() + static_cast<std::ptrdiff_t>(span.at);
        seen[span.field].insert(std::string(begin, begin + static_cast<std::ptrdiff_t>(span.size)));
    }
}

// A text value (a double in its shortest text, a name): its length, then its characters.
bool IsText(const Bytes& value) {
    return value.size() >= 2 && size_t{value[0]} + (size_t{value[1]} << 8) == value.size() - 2;
}

// Values that stand in for each other: texts, or raw values of one size.
bool Alike(const Bytes& a, const Bytes& b) { return IsText(a) ? IsText(b) : !IsText(b) && a.size() == b.size(); }

// A small step off a value held alone: the integer one or more further, or the double a bit
// further, raw or as text, in the record's byte order.
Bytes Nudged(const Bytes& value, int32_t step) {
    Bytes out = value;
    if (IsText(value)) {
        const std::string text(value.begin() + 2, value.end());
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size() || !std::isfinite(number)) return out;
        char moved[64];
        const auto written = std::to_chars(moved, moved + sizeof moved, number + 0.5 * step);
        const auto length = static_cast<size_t>(written.ptr - moved);
        out = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
        out.insert(out.end(), moved, moved + length);
    } else if (value.size() == sizeof(double)) {
        double number = 0;
        std::memcpy(&number, value.data(), sizeof number);
        if (!std::isfinite(number)) return out;
        number += 0.5 * step;
        std::memcpy(out.data(), &number, sizeof number);
    } else if (value.size() == 1 || value.size() == 2 || value.size() == 4) {
        int64_t number = 0;
        for (size_t i = 0; i < value.size(); ++i) number |= int64_t{value[i]} << (8 * i);
        const int64_t sign = int64_t{1} << (8 * value.size() - 1);
        number = (number ^ sign) - sign;
        number += step;
        for (size_t i = 0; i < value.size(); ++i) out[i] = static_cast<uint8_t>(number >> (8 * i));
    }
    return out;
}

// The record with every value of the field replaced by another: the try-th next among the
// values alike that the field has held, or, where it has held one alone, nudged (+1, -1, +2,
// ...). Empty when nothing would change.
Bytes Replaced(const Record& record, ViewField field, const Seen& seen, int32_t attempt) {
    Bytes bytes;
    const auto known = seen.find(field);
    bool changed = false;
    size_t copied = 0;
    for (const Record::Span& span : record.views) {
        if (span.field != field) continue;
        const auto begin = record.bytes.begin() + static_cast<std::ptrdiff_t>(span.at);
        const Bytes value(begin, begin + static_cast<std::ptrdiff_t>(span.size));
        std::vector<Bytes> alike;
        if (known != seen.end()) {
            for (const std::string& text : known->second) {
                Bytes other(text.begin(), text.end());
                if (Alike(other, value)) alike.push_back(std::move(other));
            }
        }
        Bytes other;
        if (alike.size() >= 2) {
            const auto own = std::find(alike.begin(), alike.end(), value) - alike.begin();
            other = alike[static_cast<size_t>(own + attempt) % alike.size()];
        } else {
            other = Nudged(value, (attempt + 1) / 2 * (attempt % 2 ? 1 : -1));
        }
        bytes.insert(bytes.end(), record.bytes.begin() + static_cast<std::ptrdiff_t>(copied), begin);
        bytes.insert(bytes.end(), other.begin(), other.end());
        copied = span.at + span.size;
        changed = changed || other != value;
    }
    bytes.insert(bytes.end(), record.bytes.begin() + static_cast<std::ptrdiff_t>(copied), record.bytes.end());
    return changed ? bytes : Bytes{};
}

// A small galaxy whose one human is at war with the computers from the start, as the battle soak
// plays it: its first battles come some 3,300 ticks in.
constexpr int32_t kSeed = 4;
constexpr int32_t kSectors = 24;
constexpr int32_t kPlayers = 4;
constexpr uint16_t kLegTicks = 250;
constexpr int32_t kLegs = 32;

// Ticks, each followed by the battles it started, stepped to their end as the game's clock does;
// the battles that began.
int32_t RunLeg(uint16_t ticks) {
    const int32_t before = GetBattleCounter();
    for (uint16_t tick = 0; tick < ticks && !GetGame()->IsOver(); ++tick) {
        GetGame()->RunTicks(1);
        // The battle soak's bound: no battle of a game holds its clock longer.
        int32_t steps = 0;
        while (Combat* battle = GetNewestCombat(*GetGame())) {
            CommandHumanShips(*battle);
            GetGame()->StepCombat();
            if (++steps > 20000) {
                ADD_FAILURE() << "a battle did not end in 20,000 steps";
                return GetBattleCounter() - before;
            }
        }
    }
    return GetBattleCounter() - before;
}

class ViewFieldEffectTest : public PlayableRunFolderTest {
protected:

    // The session digest after every leg of one game. Between legs the game is saved and loaded
    // again, with the field's values replaced when one is given, so both games pass the same loads.
    std::vector<uint64_t> Play(const ViewField* field, int32_t* battles) {
        GameSetup setup;
        FillSetupFromData(setup, kSeed, kSectors, kPlayers, 1);
        Game& game = StartNewGame(setup);
        for (int32_t other = 1; other < kPlayers; ++other) {
            game.GetPlayer(0)->SetTreaty(other, TreatyRecord::kWar, TreatyRecord::kInForce);
            game.GetPlayer(other)->SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
        }
        std::vector<uint64_t> digests;
        Seen seen;
        int32_t replaced = 0;
        for (int32_t leg = 0; leg < kLegs; ++leg) {
            const int32_t fought = RunLeg(kLegTicks);
            if (battles) *battles += fought;
            digests.push_back(SavedGame::DigestForSession());
            const Record record = Save();
            Remember(record, seen);
            Bytes loaded = record.bytes;
            if (field) {
                std::string refusal = "nothing to replace";
                for (int32_t attempt = 1; attempt <= 8 && !refusal.empty(); ++attempt) {
                    Bytes other = Replaced(record, *field, seen, attempt);
                    if (other.empty()) continue;
                    refusal = SavedGame::CheckLoads(other);
                    if (refusal.empty()) loaded = std::move(other);
                }
                if (refusal.empty()) ++replaced;
            }
            Load(loaded);
        }
        // Most legs start from other values, or the field is not tried.
        if (field) {
            EXPECT_GE(replaced, kLegs * 3 / 4) << Words(*field) << ": no other value a load takes";
        }
        return digests;
    }
};

TEST_F(ViewFieldEffectTest, OtherValuesOfEveryViewFieldLeaveTheSessionDigestAlike) {
    int32_t battles = 0;
    const std::vector<uint64_t> plain = Play(nullptr, &battles);
    // A view field that only battles read would go unseen in a game without them.
    ASSERT_GE(battles, 3) << "too few battles in " << kLegs * kLegTicks << " ticks";
    for (const ViewFieldInfo& info : kViewFields) {
        EndGame();
        const std::vector<uint64_t> other = Play(&info.field, nullptr);
        for (size_t leg = 0; leg < plain.size(); ++leg) {
            ASSERT_EQ(other[leg], plain[leg]) << info.words << " given other values moved the game: its digest differs "
                                              << (leg + 1) * kLegTicks << " ticks in";
        }
    }
}

}  // namespace
