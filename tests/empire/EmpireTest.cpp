// Treaties, attitudes, rates and the record of an empire.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "empire/Empire.h"
#include "foundation/CommandListener.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"

namespace {

// Checks an empire's diplomacy, attitudes, rates and saved record against tables of cases. Treaty
// scripts are lists of steps applied in order to a fresh empire; its final states, level, change
// events and in-force hook calls are then compared with the row. The same rows are reused to check
// which treaty records may be loaded, so a row added for play also has to load from bytes.
// Refusals are seen through the recent report list, which the tests share and clear before they
// count.
class TestEmpire : public Empire {
public:
    explicit TestEmpire(int32_t index) { SetIndex(index); }
    using Empire::SetName;
    // Pairs of other player and treaty type, in the order the hook was called.
    std::vector<std::pair<int32_t, int32_t>> inForce;

protected:
    void OnTreatyInForce(int32_t other, int32_t type) override { inForce.emplace_back(other, type); }
};

// Keeps the message numbers themselves, so one comparison checks both how many events came and
// that each was the expected one.
class EventCounter : public CommandListener {
public:
    void OnCommand(int32_t message, void*) override { messages.push_back(message); }
    std::vector<int32_t> messages;
};

struct Step {
    int32_t type;
    // 0 is none, 1 is in force, 2 and 3 are the two kinds of pending proposal. 4 lies outside the
    // range and is used only to provoke a refusal.
    int32_t state;
    // The result SetTreaty must return for this step.
    bool applied;
};

using States = std::array<int32_t, TreatyRecord::kTypeCount>;

struct TreatyCase {
    const char* name;
    std::vector<Step> steps;
    States states;
    // In these rows the level is the highest type in force, so supply and trade on top of peace
    // give 3. War gives 0, and 200 stands for no treaty in force at all.
    int32_t level;
};

// The shortest orderly way to an alliance: peace first, since supply needs it, then supply and
// trade, since the alliance needs trade. Must stay above kTreatyCases, whose initialisation copies
// it through Allied.
const std::vector<Step> kAllied = {{1, 1, true}, {2, 2, true}, {2, 1, true}, {3, 3, true},
                                   {3, 1, true}, {4, 2, true}, {4, 1, true}};

std::vector<Step> Allied(std::vector<Step> more) {
    std::vector<Step> steps = kAllied;
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Each row starts from an empire that has met nobody. For example, "peace in force during an
// alliance ends it" first brings type 6 into force; setting type 1 then clears types 4 and 6 but
// leaves 2 and 3, so the level falls from 6 to 3.
const TreatyCase kTreatyCases[] = {
    {"never met", {}, {0, 0, 0, 0, 0, 0, 0}, 200},
    {"first contact makes peace", {{1, 1, true}}, {0, 1, 0, 0, 0, 0, 0}, 1},
    {"supply and trade on top of peace",
     {{1, 1, true}, {2, 2, true}, {2, 1, true}, {3, 3, true}, {3, 1, true}},
     {0, 1, 1, 1, 0, 0, 0},
     3},
    {"an alliance replaces peace and keeps supply and trade", kAllied, {0, 0, 1, 1, 1, 0, 0}, 4},
    {"technology exchange on the alliance", Allied({{5, 2, true}, {5, 1, true}}), {0, 0, 1, 1, 1, 1, 0}, 5},
    {"war while allied clears everything", Allied({{5, 3, true}, {0, 1, true}}), {1, 0, 0, 0, 0, 0, 0}, 0},
    {"peace proposed and accepted ends a war",
     {{1, 1, true}, {0, 1, true}, {1, 2, true}, {1, 1, true}},
     {0, 1, 0, 0, 0, 0, 0},
     1},
    {"a declined peace proposal leaves the war",
     {{1, 1, true}, {0, 1, true}, {1, 3, true}, {1, 0, true}},
     {1, 0, 0, 0, 0, 0, 0},
     0},
    {"peace in force during an alliance ends it",
     Allied({{6, 2, true}, {6, 1, true}, {1, 1, true}}),
     {0, 1, 1, 1, 0, 0, 0},
     3},
    {"a withdrawn proposal goes back to none", {{1, 1, true}, {3, 2, true}, {3, 0, true}}, {0, 1, 0, 0, 0, 0, 0}, 1},
    {"supply without peace is refused", {{2, 2, false}}, {0, 0, 0, 0, 0, 0, 0}, 200},
    {"a second declaration of war is refused", {{1, 1, true}, {0, 1, true}, {0, 1, false}}, {1, 0, 0, 0, 0, 0, 0}, 0},
    {"peace while at peace is refused", {{1, 1, true}, {1, 1, false}}, {0, 1, 0, 0, 0, 0, 0}, 1},
    {"an alliance without trade is refused",
     {{1, 1, true}, {2, 2, true}, {2, 1, true}, {4, 2, false}},
     {0, 1, 1, 0, 0, 0, 0},
     2},
    {"supply cannot be cancelled while allied", Allied({{2, 0, false}}), {0, 0, 1, 1, 1, 0, 0}, 4},
    {"a second alliance is refused", Allied({{4, 2, false}}), {0, 0, 1, 1, 1, 0, 0}, 4},
    {"shared charts without an alliance are refused", {{1, 1, true}, {6, 2, false}}, {0, 1, 0, 0, 0, 0, 0}, 1},
    {"an unknown type is refused", {{1, 1, true}, {7, 1, false}, {-1, 1, false}}, {0, 1, 0, 0, 0, 0, 0}, 1},
    {"an unknown state is refused", {{1, 1, true}, {2, 4, false}}, {0, 1, 0, 0, 0, 0, 0}, 1},
};

}  // namespace

TEST(EmpireTreatyTest, StateMachineFollowsTheTable) {
    for (const TreatyCase& c : kTreatyCases) {
        SCOPED_TRACE(c.name);
        // Without this, refusals of an earlier row would still be counted at the end of this one.
        ClearRecentReports();
        TestEmpire empire(0);
        EventCounter events;
        empire.AddListener(&events);
        int applied = 0;
        int inForce = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message() << "type " << step.type << " state " << step.state);
            // CanSetTreaty is given no state, so it still says yes in the row with state 4, where
            // SetTreaty alone refuses.
            EXPECT_EQ(empire.CanSetTreaty(1, step.type), step.applied || step.state == 4);
            EXPECT_EQ(empire.SetTreaty(1, step.type, step.state), step.applied);
            applied += step.applied ? 1 : 0;
            // War counts here too: the hook is expected for every applied step that ends in force,
            // whatever its type.
            inForce += step.applied && step.state == TreatyRecord::kInForce ? 1 : 0;
        }
        States states{};
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) states[type] = empire.GetTreatyState(1, type);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(empire.TreatyLevelWith(1), c.level);
        // Every change that was made, and no refused one, is announced with kChangedEvent.
        EXPECT_EQ(events.messages, std::vector<int32_t>(applied, Empire::kChangedEvent));
        EXPECT_EQ(static_cast<int>(empire.inForce.size()), inForce);
        int refused = static_cast<int>(c.steps.size()) - applied;
        // Only the presence of a report is compared, not the number, because one refused step may
        // pass more than one check.
        EXPECT_EQ(CountRecentReports(ReportType::Assert) > 0, refused > 0);
    }
}

TEST(EmpireTreatyTest, AllianceBlocksSupplyChangesAndAnotherAlliance) {
    TestEmpire empire(3);
    for (const Step& step : kAllied) ASSERT_TRUE(empire.SetTreaty(5, step.type, step.state));
    EXPECT_FALSE(empire.CanSetTreaty(5, TreatyRecord::kAlliance));
    EXPECT_FALSE(empire.CanSetTreaty(5, TreatyRecord::kSupply));
    EXPECT_TRUE(empire.CanSetTreaty(5, TreatyRecord::kTechExchange));
    EXPECT_TRUE(empire.CanSetTreaty(5, TreatyRecord::kWar));
    // Other players are untouched.
    EXPECT_EQ(empire.TreatyLevelWith(4), TreatyRecord::kNoContact);
    // Seven steps were applied, but the three proposals do not reach the hook.
    ASSERT_EQ(empire.inForce.size(), 4u);
    EXPECT_EQ(empire.inForce.back(), std::make_pair(5, int32_t{TreatyRecord::kAlliance}));
}

TEST(EmpireTreatyTest, OwnIndexAndOutOfRangePlayersAreRefused) {
    TestEmpire empire(2);
    // The empire's own index, then one below and one above the valid range of 0 to 15.
    for (int32_t other : {2, -1, 16}) {
        ClearRecentReports();
        EXPECT_FALSE(empire.CanSetTreaty(other, TreatyRecord::kPeace));
        EXPECT_FALSE(empire.SetTreaty(other, TreatyRecord::kPeace, TreatyRecord::kInForce));
        EXPECT_GT(CountRecentReports(ReportType::Assert), 0);
    }
    EXPECT_TRUE(empire.inForce.empty());
}

namespace {

// A treaty record read from its bytes: the states, then the end marker a record writes.
bool TreatyRecordLoads(const States& states, TreatyRecord& record) {
    // A default record is written only to borrow what follows its states, so the end marker's
    // value need not be repeated here.
    MemoryStream empty;
    TreatyRecord().Write(empty);
    MemoryStream bytes;
    for (int32_t state : states) bytes.WriteLong(state);
    std::vector<uint8_t> all = bytes.GetBytes();
    // Skips the seven states of four bytes each, 28 in all, and appends the rest.
    all.insert(all.end(), empty.GetBytes().begin() + TreatyRecord::kTypeCount * 4, empty.GetBytes().end());
    MemoryStream stream(all);
    // Only a FormatException counts as a refusal; another exception would escape and fail the
    // test. Callers do not use the record after a false result.
    try {
        record.Read(stream);
    } catch (const FormatException&) {
        return false;
    }
    return true;
}

}  // namespace

// A record loads when play can make it, and every loaded one plays on without a report: a
// pending proposal can be withdrawn (as an elimination does) and the two empires can meet.
TEST(EmpireTreatyTest, ARecordLoadsWhenPlayMakesItAndPlaysOnWithoutAReport) {
    for (const TreatyCase& c : kTreatyCases) {
        SCOPED_TRACE(c.name);
        TreatyRecord record;
        EXPECT_TRUE(TreatyRecordLoads(c.states, record));
    }
    // Every state here is a valid number on its own; it is the combination that no order of steps
    // can produce.
    const struct {
        const char* name;
        States states;
    } unreachable[] = {
        {"war and peace", {1, 1, 0, 0, 0, 0, 0}},
        {"supply without peace", {0, 0, 1, 0, 0, 0, 0}},
        {"peace proposed without a war", {0, 2, 0, 0, 0, 0, 0}},
        {"war proposed", {2, 0, 0, 0, 0, 0, 0}},
        {"an alliance without trade", {0, 0, 1, 0, 1, 0, 0}},
        {"shared charts at peace", {0, 1, 1, 1, 0, 0, 1}},
    };
    for (const auto& c : unreachable) {
        SCOPED_TRACE(c.name);
        TreatyRecord record;
        EXPECT_FALSE(TreatyRecordLoads(c.states, record));
    }
    int loaded = 0;
    // Walks all 16384 combinations of four states for seven types, two bits to a type. The allied
    // record, with types 2, 3 and 4 in force, is 16 + 64 + 256 = 336.
    for (int32_t number = 0; number < 1 << (2 * TreatyRecord::kTypeCount); ++number) {
        States states{};
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) states[type] = (number >> (2 * type)) & 3;
        TreatyRecord record;
        if (!TreatyRecordLoads(states, record)) continue;
        ++loaded;
        SCOPED_TRACE(testing::Message() << "record " << number);
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            const int32_t state = record.GetState(type);
            if (state != TreatyRecord::kProposedByUs && state != TreatyRecord::kProposedByThem) continue;
            EXPECT_TRUE(record.CanChange(type) && record.IsOrderly(type, TreatyRecord::kNone));
        }
        // With no contact yet, first contact must be able to put peace in force directly, without
        // a proposal.
        if (record.GetLevel() == TreatyRecord::kNoContact) {
            EXPECT_TRUE(record.CanChange(TreatyRecord::kPeace) &&
                        record.IsOrderly(TreatyRecord::kPeace, TreatyRecord::kInForce));
        }
    }
    // Guards against the loop passing because it skipped nearly everything.
    EXPECT_GT(loaded, static_cast<int>(std::size(kTreatyCases)));
}

TEST(EmpireTest, AttitudesStayWithinBounds) {
    struct Case {
        int32_t start;
        int32_t delta;
        int32_t expected;
    };
    // The sum is cut to -250..250: 200 + 100 gives 250 and 100 - 600 gives -250, while 0 - 55
    // stays as it is.
    const Case cases[] = {{200, 100, 250}, {100, -600, -250}, {0, -55, -55}, {-250, INT_MAX, 250}, {250, INT_MIN, -250}};
    for (const Case& c : cases) {
        TestEmpire empire(0);
        empire.SetAttitude(1, c.start);
        empire.AddAttitude(1, c.delta);
        EXPECT_EQ(empire.GetAttitude(1), c.expected) << c.start << " + " << c.delta;
    }
    TestEmpire empire(0);
    // Setting directly is held to the same bounds as adding.
    empire.SetAttitude(1, 9000);
    EXPECT_EQ(empire.GetAttitude(1), 250);
}

TEST(EmpireTest, NewEmpireDefaultsAndWholeRates) {
    Empire empire;
    EXPECT_EQ(empire.GetIndex(), Empire::kNoIndex);
    EXPECT_EQ(empire.GetName().GetLength(), 0);
    for (int32_t rate = 0; rate < Empire::kRateCount; ++rate) EXPECT_EQ(empire.GetRate(rate), 100.0);
    EXPECT_FALSE(empire.IsHuman());
    EXPECT_FALSE(empire.IsComputer());
    EXPECT_FALSE(empire.IsEliminated());
    // Rates drop their fraction instead of rounding, so 99.99 becomes 99.
    empire.SetRate(0, 99.99);
    EXPECT_EQ(empire.GetRate(0), 99.0);
    empire.SetRate(2, 55.9);
    EXPECT_EQ(empire.GetRate(2), 55.0);
}

TEST(EmpireTest, EliminationIsForGood) {
    Empire empire;
    empire.SetEliminated(1);
    // Cleared after the first call, so the single report counted below belongs to the refused
    // reset.
    ClearRecentReports();
    empire.SetEliminated(0);
    EXPECT_TRUE(empire.IsEliminated());
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST(EmpireRecordTest, RoundTripsEveryField) {
    TestEmpire empire(4);
    empire.SetName(StringC("Velnoran Reach"));
    empire.SetTreaty(2, TreatyRecord::kPeace, TreatyRecord::kInForce);
    empire.SetTreaty(2, TreatyRecord::kTrade, TreatyRecord::kProposedByThem);
    empire.SetTreaty(9, TreatyRecord::kPeace, TreatyRecord::kInForce);
    // War replaces the peace with player 9, so its level reads back as 0.
    empire.SetTreaty(9, TreatyRecord::kWar, TreatyRecord::kInForce);
    empire.SetAttitude(2, -40);
    empire.SetTradeIncome(9, 12.25);
    empire.SetRate(1, 35);
    empire.SetUpkeepBase(3, 210.5);
    empire.SetIncome(1234.5);

    MemoryStream first;
    empire.Write(first);
    first.Seek(0);
    // Starts with another index, so the 4 found later can only have come from the stream.
    TestEmpire copy(0);
    copy.Read(first);
    // Read must consume exactly what Write produced, or whatever follows in a larger stream would
    // be misread.
    EXPECT_EQ(first.BytesLeft(), 0);
    EXPECT_EQ(copy.GetIndex(), 4);
    EXPECT_EQ(copy.GetName(), StringC("Velnoran Reach"));
    EXPECT_EQ(copy.GetTreatyState(2, TreatyRecord::kTrade), TreatyRecord::kProposedByThem);
    EXPECT_EQ(copy.TreatyLevelWith(9), 0);
    EXPECT_EQ(copy.GetAttitude(2), -40);
    EXPECT_EQ(copy.GetTradeIncome(9), 12.25);
    EXPECT_EQ(copy.GetRate(1), 35.0);
    EXPECT_EQ(copy.GetUpkeepBase(3), 210.5);
    EXPECT_EQ(copy.GetIncome(), 1234.5);

    // Writing the copy again also covers stored fields that have no check of their own above.
    MemoryStream second;
    copy.Write(second);
    EXPECT_EQ(first.GetBytes(), second.GetBytes());
}

TEST(EmpireRecordTest, BadValuesAreRejected) {
    TestEmpire empire(1);
    MemoryStream good;
    empire.Write(good);
    // The index follows the name (2 + 0 bytes), flag and ship style.
    constexpr int32_t kIndexAt = 2 + 4 + 4;
    // The first treaty state follows the index.
    constexpr int32_t kStateAt = kIndexAt + 4;
    struct Case {
        const char* name;
        int32_t offset;
        int32_t value;
    };
    // Each case spoils one four-byte value of an otherwise good record. The seven states fill 28
    // bytes, so the treaty end marker sits at 14 + 28 = 42.
    const Case cases[] = {{"index 16", kIndexAt, 16}, {"index -1", kIndexAt, -1}, {"treaty state 4", kStateAt, 4},
                          {"treaty end marker", kStateAt + 28, 1996},
                          {"record end marker", static_cast<int32_t>(good.GetBytes().size()) - 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good.GetBytes();
        // Stores the value lowest byte first; the unsigned cast turns -1 into four bytes of 255.
        for (int i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        MemoryStream bad(bytes);
        TestEmpire target(0);
        EXPECT_THROW(target.Read(bad), FormatException);
    }
    // The cut at 40 falls two bytes into the seventh treaty state, which spans bytes 38 to 41.
    MemoryStream truncated(std::vector<uint8_t>(good.GetBytes().begin(), good.GetBytes().begin() + 40));
    TestEmpire target(0);
    EXPECT_THROW(target.Read(truncated), FormatException);
}
