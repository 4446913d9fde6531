// A view field is one by what it does: two games that differ only in a view field's values, given
// again and again through a long game with battles, keep one session digest. What one machine's
// screens keep differs between the machines of a network game, so a field of the game declared a
// view field (a fleet-name counter, a planet's quality) would let two machines play on apart; here
// it parts the two games' digests. The fields tried are whatever the record writes through
// WriteView under each declared name, each value by what its type can hold (a bool flipped, an
// enum stepped), so a play field hidden under any of them is tried too, whatever the one galaxy
// here does with it.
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

// A saved game in memory with the place and kind of every view value in it.
struct Record {
    // How a value was written, which says what other values its field's type can hold.
    enum class Kind : uint8_t { kInteger, kRawDouble, kText, kBytes };
    struct Span {
        size_t at = 0;
        size_t size = 0;
        ViewField field{};
        Kind kind = Kind::kBytes;
    };
    Bytes bytes;
    std::vector<Span> views;
};

// Keeps, of every typed write under a view field, where it went and its kind: each write is one
// value, so a value written beside another under the same name is a value of its own.
class RecordingStream : public MemoryStream {
public:
    int32_t Write(const void* buffer, int32_t count) override {
        const auto at = static_cast<size_t>(Tell());
        const int32_t written = MemoryStream::Write(buffer, count);
        if (typed_ == 0 && GetViewField()) {
            // A text written through its length and characters: one value.
            if (!views.empty() && views.back().field == *GetViewField() && views.back().kind == Record::Kind::kInteger &&
                views.back().size == 2 && views.back().at + 2 == at && LengthAt(views.back().at) == static_cast<size_t>(count)) {
                views.back().kind = Record::Kind::kText;
                views.back().size += static_cast<size_t>(count);
            } else {
                views.push_back({at, static_cast<size_t>(count), *GetViewField(), Record::Kind::kBytes});
            }
        }
        return written;
    }
    Stream& WriteDouble(double value) override { return Typed(Record::Kind::kText, [&] { MemoryStream::WriteDouble(value); }); }
    Stream& WriteString(const StringC& value) override {
        return Typed(Record::Kind::kText, [&] { MemoryStream::WriteString(value); });
    }
    Stream& WriteRawDouble(double value) override {
        return Typed(Record::Kind::kRawDouble, [&] { MemoryStream::WriteRawDouble(value); });
    }
    Stream& WriteLong(int32_t value) override { return Typed(Record::Kind::kInteger, [&] { MemoryStream::WriteLong(value); }); }
    Stream& WriteInt(int32_t value) override { return Typed(Record::Kind::kInteger, [&] { MemoryStream::WriteInt(value); }); }
    Stream& WriteUShort(uint16_t value) override {
        return Typed(Record::Kind::kInteger, [&] { MemoryStream::WriteUShort(value); });
    }
    Stream& WriteShort(int16_t value) override { return Typed(Record::Kind::kInteger, [&] { MemoryStream::WriteShort(value); }); }
    Stream& WriteUChar(uint8_t value) override { return Typed(Record::Kind::kInteger, [&] { MemoryStream::WriteUChar(value); }); }
    Stream& WriteChar(char value) override { return Typed(Record::Kind::kInteger, [&] { MemoryStream::WriteChar(value); }); }

    std::vector<Record::Span> views;

private:
    size_t LengthAt(size_t at) const { return size_t{GetBytes()[at]} + (size_t{GetBytes()[at + 1]} << 8); }
    template <class Write>
    Stream& Typed(Record::Kind kind, Write&& write) {
        const auto at = static_cast<size_t>(Tell());
        ++typed_;
        write();
        --typed_;
        if (typed_ == 0 && GetViewField()) views.push_back({at, static_cast<size_t>(Tell()) - at, *GetViewField(), kind});
        return *this;
    }
    int32_t typed_ = 0;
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

Bytes ValueOf(const Record& record, const Record::Span& span) {
    const auto begin = record.bytes.begin() + static_cast<std::ptrdiff_t>(span.at);
    return Bytes(begin, begin + static_cast<std::ptrdiff_t>(span.size));
}

// Every value each view field has held in the records so far, by kind: values play meets.
// (Kept as strings: GCC 12 warns wrongly at a set of byte vectors in the optimised build.)
using Seen = std::map<std::pair<ViewField, Record::Kind>, std::set<std::string>>;

void Remember(const Record& record, Seen& seen) {
    for (const Record::Span& span : record.views) {
        const Bytes value = ValueOf(record, span);
        seen[{span.field, span.kind}].insert(std::string(value.begin(), value.end()));
    }
}

// An integer of the value's size, in the record's byte order, sign-extended.
int64_t IntegerOf(const Bytes& value) {
    int64_t number = 0;
    for (size_t i = 0; i < value.size(); ++i) number |= int64_t{value[i]} << (8 * i);
    const int64_t sign = int64_t{1} << (8 * value.size() - 1);
    return (number ^ sign) - sign;
}

Bytes WithInteger(const Bytes& value, int64_t number) {
    Bytes out = value;
    for (size_t i = 0; i < value.size(); ++i) out[i] = static_cast<uint8_t>(number >> (8 * i));
    return out;
}

// A double written as text, moved by delta; the value itself when it is no number.
Bytes TextMoved(const Bytes& value, double delta) {
    const std::string text(value.begin() + 2, value.end());
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number)) return value;
    char moved[64];
    const auto written = std::to_chars(moved, moved + sizeof moved, number + delta);
    const auto length = static_cast<size_t>(written.ptr - moved);
    Bytes out = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
    out.insert(out.end(), moved, moved + length);
    return out;
}

// Other values the type of a value can hold, nearest first: an integer's lowest bit flipped first
// (a bool's other value, an enum's neighbour), then one either way; then the values of its kind
// the field has held; then further steps. A double a half either way, a text double the same, a
// name with a letter changed.
std::vector<Bytes> OthersOf(const Bytes& value, Record::Kind kind, const std::set<std::string>& seen) {
    std::vector<Bytes> near;
    std::vector<Bytes> far;
    switch (kind) {
        case Record::Kind::kInteger:
            if (value.size() > 8) break;
            near = {WithInteger(value, IntegerOf(value) ^ 1), WithInteger(value, IntegerOf(value) + 1),
                    WithInteger(value, IntegerOf(value) - 1)};
            for (int64_t step = 2; step <= 4; ++step) {
                far.push_back(WithInteger(value, IntegerOf(value) + step));
                far.push_back(WithInteger(value, IntegerOf(value) - step));
            }
            break;
        case Record::Kind::kRawDouble: {
            double number = 0;
            if (value.size() != sizeof number) break;
            std::memcpy(&number, value.data(), sizeof number);
            if (!std::isfinite(number)) break;
            for (const double delta : {0.5, -0.5, 1.0, -1.0}) {
                Bytes out = value;
                const double moved = number + delta;
                std::memcpy(out.data(), &moved, sizeof moved);
                far.push_back(out);
            }
            break;
        }
        case Record::Kind::kText:
            for (const double delta : {0.5, -0.5, 1.0, -1.0}) far.push_back(TextMoved(value, delta));
            if (value.size() > 2) {
                Bytes renamed = value;
                renamed.back() ^= 1;
                far.push_back(renamed);
            }
            break;
        case Record::Kind::kBytes:
            if (!value.empty()) {
                Bytes flipped = value;
                flipped.front() ^= 1;
                near.push_back(flipped);
            }
            break;
    }
    for (const std::string& text : seen) near.emplace_back(text.begin(), text.end());
    near.insert(near.end(), far.begin(), far.end());
    std::vector<Bytes> others;
    for (Bytes& other : near) {
        if (other != value && std::find(others.begin(), others.end(), other) == others.end()) others.push_back(std::move(other));
    }
    return others;
}

// The record with every value of the field replaced by another its type can hold, the try-th of
// OthersOf. Each is taken apart from the value the plain game held at that place (when the plain
// game's record has the same values in the same order), so that the game given other values
// never meets the plain game's, whatever it held before: a bool is flipped on every leg, not
// flipped back on every other. Empty when the field has no value another could stand for.
Bytes Replaced(const Record& record, const Record* plain, ViewField field, const Seen& seen, int32_t attempt) {
    const bool aligned = plain != nullptr && plain->views.size() == record.views.size() &&
                         std::equal(plain->views.begin(), plain->views.end(), record.views.begin(),
                                    [](const Record::Span& a, const Record::Span& b) {
                                        return a.field == b.field && a.kind == b.kind && a.size == b.size;
                                    });
    Bytes bytes;
    bool changed = false;
    size_t copied = 0;
    for (size_t i = 0; i < record.views.size(); ++i) {
        const Record::Span& span = record.views[i];
        if (span.field != field) continue;
        const Bytes value = ValueOf(record, span);
        const Bytes from = aligned ? ValueOf(*plain, plain->views[i]) : value;
        const auto known = seen.find({span.field, span.kind});
        const std::vector<Bytes> others = OthersOf(from, span.kind, known != seen.end() ? known->second : std::set<std::string>{});
        const Bytes other = others.empty() ? value : others[static_cast<size_t>(attempt - 1) % others.size()];
        const auto begin = record.bytes.begin() + static_cast<std::ptrdiff_t>(span.at);
        bytes.insert(bytes.end(), record.bytes.begin() + static_cast<std::ptrdiff_t>(copied), begin);
        bytes.insert(bytes.end(), other.begin(), other.end());
        copied = span.at + span.size;
        changed = changed || other != from;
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

    // The session digest after every leg of one game, and its record then. Between legs the game
    // is saved and loaded again, with the field's values replaced when one is given (apart from
    // the plain game's of that leg), so both games pass the same loads.
    struct Leg {
        uint64_t digest = 0;
        Record record;
    };
    std::vector<Leg> Play(const ViewField* field, const std::vector<Leg>* plain, int32_t* battles) {
        GameSetup setup;
        FillSetupFromData(setup, kSeed, kSectors, kPlayers, 1);
        Game& game = StartNewGame(setup);
        for (int32_t other = 1; other < kPlayers; ++other) {
            game.GetPlayer(0)->SetTreaty(other, TreatyRecord::kWar, TreatyRecord::kInForce);
            game.GetPlayer(other)->SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
        }
        std::vector<Leg> legs;
        Seen seen;
        int32_t replaced = 0;
        for (int32_t leg = 0; leg < kLegs; ++leg) {
            const int32_t fought = RunLeg(kLegTicks);
            if (battles) *battles += fought;
            const uint64_t digest = SavedGame::DigestForSession();
            const Record record = Save();
            Remember(record, seen);
            Bytes loaded = record.bytes;
            if (field) {
                const Record* alike = plain != nullptr && static_cast<size_t>(leg) < plain->size()
                                          ? &(*plain)[static_cast<size_t>(leg)].record
                                          : nullptr;
                std::string refusal = "nothing to replace";
                for (int32_t attempt = 1; attempt <= 8 && !refusal.empty(); ++attempt) {
                    Bytes other = Replaced(record, alike, *field, seen, attempt);
                    if (other.empty()) continue;
                    refusal = SavedGame::CheckLoads(other);
                    if (refusal.empty()) loaded = std::move(other);
                }
                if (refusal.empty()) ++replaced;
            }
            legs.push_back({digest, field ? Record{} : record});
            Load(loaded);
        }
        // Most legs start from other values, or the field is not tried.
        if (field) {
            EXPECT_GE(replaced, kLegs * 3 / 4) << Words(*field) << ": no other value a load takes";
        }
        return legs;
    }
};

TEST_F(ViewFieldEffectTest, OtherValuesOfEveryViewFieldLeaveTheSessionDigestAlike) {
    int32_t battles = 0;
    const std::vector<Leg> plain = Play(nullptr, nullptr, &battles);
    // A view field that only battles read would go unseen in a game without them.
    ASSERT_GE(battles, 3) << "too few battles in " << kLegs * kLegTicks << " ticks";
    for (const ViewFieldInfo& info : kViewFields) {
        EndGame();
        const std::vector<Leg> other = Play(&info.field, &plain, nullptr);
        ASSERT_EQ(other.size(), plain.size());
        for (size_t leg = 0; leg < plain.size(); ++leg) {
            ASSERT_EQ(other[leg].digest, plain[leg].digest)
                << info.words << " given other values moved the game: its digest differs " << (leg + 1) * kLegTicks
                << " ticks in";
        }
    }
}

}  // namespace
