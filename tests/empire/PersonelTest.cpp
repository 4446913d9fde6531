// Officers: the draws of new advisors and governors, skills and turning, promotion, training,
// the player's officer list, and the record.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "empire/Human.h"
#include "empire/Personel.h"
#include "foundation/CommandListener.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "ResearchWorld.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

using namespace researchtest;

namespace {

// Writes the object through its own Write into a memory stream and hands back the raw record. The
// tests use it to compare two objects field for field and to get a valid record they can patch.
std::vector<uint8_t> Bytes(const Persistent& object) {
    MemoryStream stream;
    object.Write(stream);
    return stream.GetBytes();
}

// Keeps the message numbers in the order they arrive and drops the second argument, so a test can
// compare the whole sequence at once.
class EventLog : public CommandListener {
public:
    void OnCommand(int32_t message, void*) override { events.push_back(message); }
    std::vector<int32_t> events;
};

// Player 1's species has trait 2 (gifted officers); players 0 and 2 have not.
class PersonelTest : public ResearchWorld {
protected:
    std::vector<std::pair<int, int>> TraitsOf(int32_t index) const override {
        return index == 1 ? std::vector<std::pair<int, int>>{{2, 1}} : std::vector<std::pair<int, int>>{};
    }
    // The index must name an existing sector, because the pointer is dereferenced without a check.
    Sector& SectorAt(int32_t index) { return *game_->GetUniverse().GetSector(index); }
};

}  // namespace

TEST_F(PersonelTest, NewOfficerDrawsPortraitFirstThenItsSkills) {
    // A scripted pair is the range and the number drawn from it, and results count from one: 16 of
    // 17 gives portrait 17. A governor's skill is (draw + 1) / 100, so draw 9 gives 0.10 and draw
    // 0 gives 0.01. An advisor starts at 0.11, so draw 4 of 5 gives 0.15. Trait 2 adds 0.05 to
    // either, hence 0.15 and 0.20 for player 1.
    struct Case {
        int32_t owner;
        int32_t type;
        std::array<double, 4> skills;
    };
    // Draws scripted: portrait 16 of 17, then 9, 0, 4, 2 (a governor draws four, an advisor one).
    const Case cases[] = {
        {0, Personel::kGovernor, {0.10, 0.01, 0.05, 0.03}},
        {1, Personel::kGovernor, {0.15, 0.06, 0.10, 0.08}},
        {0, Personel::kProductionAdvisor, {0.0, 0.0, 0.15, 0.0}},
        {1, Personel::kProductionAdvisor, {0.0, 0.0, 0.20, 0.0}},
    };
    for (const Case& c : cases) {
        const bool governor = c.type == Personel::kGovernor;
        if (governor) {
            ScriptDraws({{17, 16}, {10, 9}, {10, 0}, {10, 4}, {10, 2}});
        } else {
            ScriptDraws({{17, 16}, {5, 4}});
        }
        // Both counters are read after scripting and right before construction, so the differences
        // below cover the constructor alone.
        const int32_t draws = GetRollCounter();
        const int32_t ids = GetObjectCounter();
        // A governor is built with a sector, an advisor with none. The advisor's single skill
        // lands in the area that has the same number as its type.
        Personel officer(c.type, governor ? &SectorAt(0) : nullptr, Player(c.owner));
        EXPECT_EQ(GetRollCounter() - draws, governor ? 5 : 2);
        EXPECT_EQ(officer.GetId(), ids + 1);
        EXPECT_EQ(officer.GetPortrait(), 17);
        for (int32_t area = 0; area < Personel::kAreaCount; ++area) {
            EXPECT_DOUBLE_EQ(officer.GetSkill(area), c.skills[area]) << "owner " << c.owner << " type " << c.type;
        }
    }
}

// Uses unscripted draws, so it checks bounds and not exact values. The limits are the lowest and
// highest draw: a governor without the trait runs from 0.01 (draw 0 of 10) to 0.10 (draw 9).
TEST_F(PersonelTest, SkillsStayInTheirRangesWithAndWithoutTrait2) {
    struct Range {
        int32_t owner;
        int32_t type;
        double low;
        double high;
    };
    const Range ranges[] = {
        {0, Personel::kGovernor, 0.01, 0.10},
        {1, Personel::kGovernor, 0.06, 0.15},
        {0, Personel::kResearchAdvisor, 0.11, 0.15},
        {1, Personel::kResearchAdvisor, 0.16, 0.20},
    };
    for (const Range& range : ranges) {
        for (int i = 0; i < 50; ++i) {
            const bool governor = range.type == Personel::kGovernor;
            Personel officer(range.type, governor ? &SectorAt(1) : nullptr, Player(range.owner));
            EXPECT_GE(officer.GetPortrait(), 1);
            EXPECT_LE(officer.GetPortrait(), 17);
            for (int32_t area = 0; area < Personel::kAreaCount; ++area) {
                // An advisor's other areas hold zero, which would fail the lower bound, so only
                // the area equal to its type is checked.
                if (!governor && area != range.type) continue;
                // The small margin absorbs binary rounding of sums such as 0.01 + 0.05 at the very
                // edge of the range.
                EXPECT_GE(officer.GetSkill(area), range.low - 1e-9);
                EXPECT_LE(officer.GetSkill(area), range.high + 1e-9);
            }
        }
    }
}

TEST_F(PersonelTest, AdvisorCountsInItsAreaOnlyAndATurnedOfficerCountsAgainst) {
    Personel advisor(Personel::kResearchAdvisor, nullptr, Player(0));
    EXPECT_GT(advisor.GetSkill(0), 0.0);
    EXPECT_EQ(advisor.GetSkill(1), 0.0);
    Personel governor(Personel::kGovernor, &SectorAt(0), Player(0));
    // A fixed skill replaces the drawn one so the sign change can be checked exactly: 0.05 reads
    // as -0.05 while a turner is set and as 0.05 again once it is cleared, so turning loses none
    // of the amount.
    governor.SetSkill(1, 0.05);
    governor.SetTurnedBy(&Player(2));
    EXPECT_DOUBLE_EQ(governor.GetSkill(1), -0.05);
    governor.SetTurnedBy(nullptr);
    EXPECT_DOUBLE_EQ(governor.GetSkill(1), 0.05);
}

TEST_F(PersonelTest, PromotedGovernorKeepsOnlyTheSkillOfItsNewArea) {
    Personel officer(Personel::kGovernor, &SectorAt(0), Player(0));
    const std::array<double, 4> skills = {0.1, 0.2, 0.3, 0.4};
    // Four different values show which one survives: the production advisor must keep 0.3 from
    // area 2, not a neighbour's skill.
    for (int32_t area = 0; area < 4; ++area) officer.SetSkill(area, skills[area]);
    officer.MakeAdvisor(Personel::kProductionAdvisor);
    EXPECT_EQ(officer.GetType(), Personel::kProductionAdvisor);
    EXPECT_TRUE(officer.IsAdvisor());
    EXPECT_EQ(officer.GetSector(), nullptr);
    EXPECT_DOUBLE_EQ(officer.GetSkill(2), 0.3);
    for (int32_t area : {0, 1, 3}) EXPECT_EQ(officer.GetSkill(area), 0.0);
    // Its record now reads back as an advisor.
    MemoryStream stream(Bytes(officer));
    // Reading rejects an advisor that still has a sector, so this constructor would throw if
    // promotion had left the old sector in the record.
    Personel copy(stream, Player(0));
    EXPECT_EQ(copy.GetSectorIndex(), Personel::kNoIndex);
}

TEST_F(PersonelTest, TrainingDrawsAnAreaForGovernorsOnly) {
    EventLog log;
    Player(0).AddListener(&log);
    Personel advisor(Personel::kShipAdvisor, nullptr, Player(0));
    // An advisor's training must leave the random sequence untouched, since one extra draw would
    // shift the results of all later draws.
    int32_t draws = GetRollCounter();
    advisor.Train();
    EXPECT_EQ(GetRollCounter(), draws);
    EXPECT_TRUE(log.events.empty());

    // A step is worth 0.01, or 0.02 with trait 2: 0.5 becomes 0.51 for player 0 and 0.52 for
    // player 1. The last rows sit at the ceiling: 0.96 still rises to 0.97, while 0.97 for player
    // 0 and 0.98 for player 1 stay put.
    struct Case {
        int32_t owner;
        double start;
        double trained;
    };
    // Area 2 drawn each time.
    const Case cases[] = {{0, 0.5, 0.51}, {1, 0.5, 0.52}, {0, 0.96, 0.97}, {0, 0.97, 0.97}, {1, 0.98, 0.98}};
    for (const Case& c : cases) {
        Personel governor(Personel::kGovernor, &SectorAt(0), Player(c.owner));
        // Every area starts equal, so the check on area 0 shows that training touched just the
        // drawn area.
        for (int32_t area = 0; area < 4; ++area) governor.SetSkill(area, c.start);
        ScriptDraws({{4, 2}});
        draws = GetRollCounter();
        governor.Train();
        // The draw is spent even when the skill is at its ceiling and gains nothing.
        EXPECT_EQ(GetRollCounter() - draws, 1);
        EXPECT_NEAR(governor.GetSkill(2), c.trained, 1e-9) << c.start;
        EXPECT_DOUBLE_EQ(governor.GetSkill(0), c.start);
    }
    // The local player hears of every training step, gain or not.
    EXPECT_EQ(log.events, std::vector<int32_t>(3, player::kPersonelChanged));
    // The log is a local object and the player outlives this test body, so it must be unregistered
    // before its address goes stale.
    Player(0).RemoveListener(&log);
}

TEST_F(PersonelTest, NewPlayerHasFourAdvisorsListedNewestFirstAndItsHomeGovernor) {
    std::vector<int32_t> types;
    // The list is linked through the officers themselves, and its head is the latest addition. The
    // governor, type 5, came last and so leads; the advisors follow from type 3 down to 0.
    for (Personel* officer = Player(0).GetFirstPersonel(); officer; officer = officer->GetNext()) {
        types.push_back(officer->GetType());
        EXPECT_EQ(&officer->GetOwner(), &Player(0));
    }
    // The advisors come with the player, the governor with the home colony.
    EXPECT_EQ(types, (std::vector<int32_t>{5, 3, 2, 1, 0}));
    EXPECT_NE(Player(0).FindPersonel(Personel::kEspionageAdvisor, nullptr), nullptr);
    const Personel* governor = Player(0).FindPersonelByType(Personel::kGovernor);
    ASSERT_NE(governor, nullptr);
    EXPECT_EQ(governor->GetSector(), &SectorAt(0));
}

TEST_F(PersonelTest, SkillBonusSumsAdvisorsAndTheSectorsGovernor) {
    player& owner = Player(0);
    auto governor = std::make_unique<Personel>(Personel::kGovernor, &SectorAt(1), owner);
    auto other = std::make_unique<Personel>(Personel::kGovernor, &SectorAt(2), owner);
    governor->SetSkill(0, 0.05);
    other->SetSkill(0, 0.07);
    // The id is taken before ownership moves to the player, because the local pointer is null
    // after the move. Later lookups go by this id.
    const int32_t id = governor->GetId();
    owner.AddPersonel(std::move(governor));
    owner.AddPersonel(std::move(other));
    // The advisor's skill was drawn at random, so the expected sums build on its actual value.
    // With 0.13, sector 1 would give 0.18, sector 3, which has no governor, 0.13, and sector 1
    // with its governor turned 0.08. The 0.07 of sector 2's governor must not leak into either.
    const double advisor = owner.FindPersonelByType(Personel::kResearchAdvisor)->GetSkill(0);
    EXPECT_DOUBLE_EQ(owner.GetSkillBonus(&SectorAt(1), 0), advisor + 0.05);
    EXPECT_DOUBLE_EQ(owner.GetSkillBonus(&SectorAt(3), 0), advisor);
    // Turned, the governor counts against the bonus until its turner is gone.
    Personel* turned = owner.FindPersonelById(id);
    ASSERT_NE(turned, nullptr);
    turned->SetTurnedBy(&Player(2));
    EXPECT_DOUBLE_EQ(owner.GetSkillBonus(&SectorAt(1), 0), advisor - 0.05);
    // Eliminating the turner has to clear the link in another player's officer, or that officer
    // would keep counting against its owner.
    Player(2).Eliminate();
    EXPECT_EQ(turned->GetTurnedBy(), nullptr);
    // The pointer must not be used after removal, so the check below searches by the saved id.
    owner.RemovePersonel(turned);
    EXPECT_EQ(owner.FindPersonelById(id), nullptr);
    EXPECT_EQ(owner.CountPersonel(), 6);  // four advisors, the home governor and the other
}

TEST_F(PersonelTest, PersonnelTaskTrainsEveryGovernorEveryTwoThousandTicks) {
    Player(1).AddPersonel(std::make_unique<Personel>(Personel::kGovernor, &SectorAt(1), Player(1)));
    Player(2).AddPersonel(std::make_unique<Personel>(Personel::kGovernor, &SectorAt(2), Player(2)));
    game_->CreateTasks();
    // Stops one tick short of the interval, so the next single tick is the one that trains.
    game_->RunTicks(1999);
    // The computers' turn falls on the same tick: count the training's own draws.
    const bool warnings = WarningReportsEnabled();
    // With warning reports on, random draws leave records that name their source file, which tells
    // training draws from others on the same tick. The earlier setting is put back right after the
    // tick, and older records are cleared first so they cannot be counted.
    SetWarningReportsEnabled(true);
    ClearRecentReports();
    game_->RunTicks(1);
    SetWarningReportsEnabled(warnings);
    int32_t draws = 0;
    for (const ReportRecord& record : RecentReports()) {
        // Each governor trained makes one draw for its area, so the number of matching records
        // equals the number of governors.
        draws += record.type == ReportType::Warning && record.text.find("Personel.cpp") != std::string::npos ? 1 : 0;
    }
    // The three home governors and the two added.
    EXPECT_EQ(draws, 5);
}

TEST_F(PersonelTest, PlayerRecordCarriesOfficersAndResearch) {
    player& owner = Player(0);
    auto governor = std::make_unique<Personel>(Personel::kGovernor, &SectorAt(3), owner);
    governor->SetTurnedBy(&Player(1));
    owner.AddPersonel(std::move(governor));
    owner.GetResearchMan()->AcquireTech(kEngine);
    const auto bytes = Bytes(owner);
    MemoryStream stream(bytes);
    Human copy(stream);
    // Fleets write their links again only once resolved; research and officers come back as
    // they were written.
    EXPECT_EQ(Bytes(*copy.GetResearchMan()), Bytes(*owner.GetResearchMan()));
    // The loop runs while either list has officers, and the assertion ends the test before a null
    // is followed, so lists of unequal length fail instead of crashing.
    for (Personel *a = copy.GetFirstPersonel(), *b = owner.GetFirstPersonel(); a || b; a = a->GetNext(), b = b->GetNext()) {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(Bytes(*a), Bytes(*b));
    }
    // The copy's fleets would clash with the original's ids: only its officers are resolved.
    for (Personel* officer = copy.GetFirstPersonel(); officer; officer = officer->GetNext()) {
        // A loaded officer holds saved numbers for its sector and turner; resolving turns them
        // into the pointers checked below.
        officer->ResolveIds(game_->GetUniverse());
    }
    ASSERT_EQ(copy.CountPersonel(), 6);
    // The governor added last heads the list, and loading must keep that order, so the copy's
    // first officer is the one in sector 3.
    EXPECT_EQ(copy.GetFirstPersonel()->GetSector(), &SectorAt(3));
    EXPECT_EQ(copy.GetFirstPersonel()->GetTurnedBy(), &Player(1));
    EXPECT_EQ(copy.GetFirstPersonel()->GetNext()->GetType(), Personel::kGovernor);  // the home one
    EXPECT_TRUE(copy.GetResearchMan()->IsTechKnown(kEngine));
    EXPECT_EQ(&copy.GetResearchMan()->GetOwner(), &copy);
}

TEST_F(PersonelTest, BadOfficerRecordsRaiseFormatException) {
    Personel governor(Personel::kGovernor, &SectorAt(0), Player(0));
    const auto good = Bytes(governor);
    // The skills come first and are stored as text of varying length, so offsets are counted back
    // from the end, where six four-byte integers take 24 bytes.
    const int32_t fields = static_cast<int32_t>(good.size()) - 24;  // sector, type, portrait, turned, id, marker
    struct Patch {
        const char* what;
        int32_t offset;
        int32_t value;
    };
    // Each row breaks one field and leaves the rest valid. Limits are tested just outside:
    // portraits run from 1 to 17, so 0 and 18 fail. Setting type 1 fails because the record still
    // names sector 0, which an advisor may not have.
    const Patch patches[] = {
        {"a governor without a sector", fields, -1},
        {"a sector beyond the galaxy", fields, 100},
        {"type 4", fields + 4, 4},
        {"an advisor with a sector", fields + 4, 1},
        {"portrait 0", fields + 8, 0},
        {"portrait 18", fields + 8, 18},
        {"turned by player 16", fields + 12, 16},
        {"a negative id", fields + 16, -3},
        {"end marker", fields + 20, 1996},
    };
    for (const Patch& patch : patches) {
        auto bytes = good;
        // Integers are stored low byte first: 100 becomes 64 00 00 00 in hex and -1 becomes four
        // FF bytes. The unsigned cast keeps the shift of a negative value well defined.
        for (int i = 0; i < 4; ++i) bytes[patch.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(patch.value) >> (8 * i));
        MemoryStream stream(bytes);
        EXPECT_THROW(Personel(stream, Player(0)), FormatException) << patch.what;
    }
    // A skill above 1: the first skill's text becomes "2".
    MemoryStream skill;
    // Built by hand because a new skill text could change the record's length. The integers are
    // sector 0, type 5, portrait 1, no turner and id 7, all valid, so only the skill of 2 can
    // cause the rejection.
    skill.WriteDouble(2.0);
    for (int i = 0; i < 3; ++i) skill.WriteDouble(0.0);
    for (int32_t value : {0, 5, 1, -1, 7}) skill.WriteInt(value);
    WriteEndMarker(skill);
    MemoryStream skillStream(skill.GetBytes());
    EXPECT_THROW(Personel(skillStream, Player(0)), FormatException) << "skill 2";
    // Dropping one byte leaves the end marker incomplete, the smallest possible truncation.
    MemoryStream cut(std::vector<uint8_t>(good.begin(), good.end() - 1));
    EXPECT_THROW(Personel(cut, Player(0)), FormatException) << "cut short";
    // A sector the loaded galaxy does not have.
    auto far = good;
    // The sector number was 0, so changing its low byte alone makes it 99. That is within the
    // range the reader accepts, unlike 100 above, so construction succeeds and the error appears
    // only when the number is looked up in the universe.
    far[fields] = 99;
    MemoryStream farStream(far);
    Personel loaded(farStream, Player(0));
    EXPECT_THROW(loaded.ResolveIds(game_->GetUniverse()), FormatException);
}
