// The waiting room's rules against a scripted network: the flag and style tables, commits and
// their conflicts, the rows as players come and go, the three-message list, and the computer
// players the host draws for the game.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "../support/ScriptedDraws.h"
#include "rules/Racetmpl.h"
#include "foundation/Random.h"
#include "foundation/StringC.h"
#include "foundation/Strutil.h"
#include "game/GameSetup.h"
#include "empire/PlayerSetup.h"
#include "net/NetDatagram.h"
#include "net/NetMessage.h"
#include "setup/WaitRoom.h"

namespace {

// A network with a host's rules for commits, recording what the room sends.
class FakeLink : public WaitRoomLink {
public:
    // The fields are int, wider than the uint8_t arguments they come from, so a failed expectation
    // prints a number and not a character.
    struct Commit {
        int flag;
        int style;
        int species;
        std::string name;
    };

    bool IsHost() const override { return host; }
    int32_t GetOwnIndex() const override { return own; }
    int32_t GetPlayerCount() const override { return count; }
    const PlayerSlot& GetSlot(int32_t index) const override { return slots.at(static_cast<size_t>(index)); }
    // Scans all sixteen places whatever the count is, leaving out the asker's own, so a player may
    // commit again to what it already holds. One match is enough to refuse: with flag 3 in place
    // 0, place 1 asking for flag 3 gets false even if its style is free.
    bool CheckCommit(int32_t index, uint8_t flag, uint8_t shipStyle) const override {
        for (int32_t i = 0; i < 16; ++i) {
            if (i == index) continue;
            const PlayerSlot& slot = slots[static_cast<size_t>(i)];
            // The unset test comes first so that a place without a choice holds nothing; without
            // it, an unset value asked for would clash with each uncommitted place.
            if ((slot.flag != PlayerSlot::kUnset && slot.flag == flag) ||
                (slot.shipStyle != PlayerSlot::kUnset && slot.shipStyle == shipStyle)) {
                return false;
            }
        }
        return true;
    }
    // Only records the call and copies the name, since a string_view does not own its text. The
    // slots stay as they were; a test that wants the host's acceptance makes it with Committed and
    // hands the datagram to the room.
    void SendCommit(uint8_t flag, uint8_t shipStyle, uint8_t species, std::string_view name) override {
        commits.push_back({flag, shipStyle, species, std::string(name)});
    }
    void SendText(std::string_view text) override { texts.emplace_back(text); }
    void SendLeave() override { ++leaves; }
    void Leave() override { ++left; }
    // Takes an index from zero, where the room's rows are numbered from one. Slots and count do
    // not change here, so a removal the room should see through to the end needs Remove below and
    // OnPlayerLeft as well.
    bool RemovePlayer(int32_t index) override {
        removed.push_back(index);
        return true;
    }
    GameSetup& GetNewGameRecord() override { return record; }
    bool SeatsHeard() const override { return seatsHeard; }

    // Player index committed these choices, as the host relays them.
    NetDatagram Committed(int32_t index, int flag, int style, int species, const std::string& name) {
        // The slot is written first and the datagram is made from it, so the record the room can
        // look up and the message it receives agree. Nothing checks for conflicts and count is
        // left alone; an index outside 0 to 15 throws.
        PlayerSlot& slot = slots.at(static_cast<size_t>(index));
        slot.flag = static_cast<uint8_t>(flag);
        slot.shipStyle = static_cast<uint8_t>(style);
        slot.species = static_cast<uint8_t>(species);
        slot.SetName(name);
        slot.used = 1;
        NetDatagram datagram(kNetCommit, NetDatagram::kSystemSender, 0, index);
        // WriteCommit gets a bare pointer and cannot grow the vector, so the payload must have its
        // full size before the call.
        datagram.payload.resize(PlayerSlot::kCommitBytes);
        slot.WriteCommit(datagram.payload.data());
        return datagram;
    }

    // A player left: the places above move down, as the host's records do.
    void Remove(int32_t index) {
        // Copies from the low end upwards, so each place is read before it is overwritten. With A,
        // B, C, D and index 1, C goes to place 1, D to place 2, and place 3 takes the empty place
        // 4. The loop ends at 14 because it reads one place ahead, which leaves place 15 to be
        // reset on its own.
        for (int32_t i = index; i + 1 < 16; ++i) slots[static_cast<size_t>(i)] = slots[static_cast<size_t>(i + 1)];
        slots[15].Reset();
        --count;
    }

    // The defaults describe a host alone in place 0 with its seat heard; each test changes only
    // what it needs.
    bool host = true;
    int32_t own = 0;
    int32_t count = 1;
    bool seatsHeard = true;
    std::array<PlayerSlot, 16> slots{};
    GameSetup record;
    std::vector<Commit> commits;
    std::vector<std::string> texts;
    int leaves = 0;
    int left = 0;
    std::vector<int32_t> removed;
};

// Eight names that spell their own index, so an expected name shows at once which species index
// the room used.
std::vector<std::string> Names() { return {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven"}; }

// For a text the number is the one shown before the message, so 2 gives "2. hello". Committed
// passes an index from zero in the same place.
NetDatagram Text(int32_t number, const std::string& text) {
    NetDatagram datagram(kNetText, NetDatagram::kSystemSender, 0, number);
    datagram.SetText(text);
    return datagram;
}

// Places 0 and 1 hold flags 0 and 1 but styles 0 and 2, so the lowest free values differ: flag 2
// and style 1. That shows the two tables are searched separately.
TEST(WaitRoomTest, OpeningListsThePlayersBeforeThisMachineAndMovesItsChoicesToFreeOnes) {
    FakeLink link;
    link.own = 2;
    link.count = 3;
    link.Committed(0, 0, 0, 1, "Ann");
    link.Committed(1, 1, 2, 9, "Bob");
    WaitRoom room(link, Names());
    // The slots must be filled before this call, because Open takes the rows and the holders from
    // the link as it stands.
    room.Open();

    ASSERT_EQ(room.GetRows().size(), 3u);
    const WaitRoom::Row* ann = room.FindRow(1);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->name, "Ann");
    EXPECT_EQ(ann->species, "One");
    const WaitRoom::Row* bob = room.FindRow(2);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->species, "") << "a species index beyond the eight offered shows no name";
    const WaitRoom::Row* own = room.FindRow(3);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->flag, PlayerSlot::kUnset);
    // Holders are player numbers from one, so the player at index 0 is 1 and zero is left to mean
    // that nobody holds the value.
    EXPECT_EQ(room.FlagHolder(0), 1);
    EXPECT_EQ(room.FlagHolder(1), 2);
    EXPECT_EQ(room.StyleHolder(2), 2);
    EXPECT_EQ(room.GetFlag(), 2);
    EXPECT_EQ(room.GetStyle(), 1);
    EXPECT_EQ(room.GetSpecies(), 4);
    EXPECT_EQ(room.GetSpeciesName(), "Four");
    ASSERT_EQ(room.GetMessages().size(), 1u);
    EXPECT_EQ(room.GetMessages().front(), "msg. Waiting for Players...");
}

TEST(WaitRoomTest, TheHostsOwnRowIsThereFromTheStart) {
    FakeLink link;
    WaitRoom room(link, Names());
    room.Open();
    ASSERT_EQ(room.GetRows().size(), 1u);
    EXPECT_EQ(room.GetRows()[0].number, 1);
    // A player joining adds its row, numbered by the count.
    link.count = 2;
    // The call carries no number; the room asks the link, so count has to be changed first.
    room.OnPlayerCount();
    ASSERT_EQ(room.GetRows().size(), 2u);
    EXPECT_EQ(room.GetRows()[1].number, 2);
}

TEST(WaitRoomTest, OnlyTheHostRemovesAndOnlyAnotherPlayersRow) {
    FakeLink link;
    link.count = 3;
    WaitRoom room(link, Names());
    room.Open();
    room.OnPlayerCount();
    ASSERT_EQ(room.GetRows().size(), 3u);
    EXPECT_FALSE(room.Remove(1)) << "the host itself";
    EXPECT_FALSE(room.Remove(4)) << "no such row";
    EXPECT_TRUE(room.Remove(3));
    // Row 3 reaches the link as index 2. The vector has one entry, so the two refused calls before
    // it never got as far as the link.
    EXPECT_EQ(link.removed, std::vector<int32_t>{2});

    // This machine is number 2 here, so number 3 is somebody else's place among the three; being a
    // joiner is what refuses it.
    FakeLink joined;
    joined.own = 1;
    joined.count = 3;
    joined.host = false;
    WaitRoom guest(joined, Names());
    guest.Open();
    guest.OnPlayerCount();
    EXPECT_FALSE(guest.Remove(3)) << "a joiner removes nobody";
    EXPECT_TRUE(joined.removed.empty());
}

TEST(WaitRoomTest, SteppingSkipsWhatOthersHoldAndAlwaysEnds) {
    struct Case {
        const char* what;
        std::vector<int> othersStyles;  // held by players 2, 3, ...
        int start;
        int direction;
        int expected;
    };
    // Each step goes on in the same direction until it meets a style nobody else holds. From 0
    // downwards the first stop is 15, which is held, so 14; from 15 upwards 0 and 1 are held, so
    // 2. With at most fifteen others and sixteen styles, one is always left to end the search.
    const Case cases[] = {
        {"free neighbour", {5}, 0, 1, 1},
        {"skips a run of taken styles", {1, 2, 3}, 0, 1, 4},
        {"wraps below zero", {15}, 0, -1, 14},
        {"wraps above fifteen", {0, 1}, 15, 1, 2},
        {"fifteen others leave one style", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}, 0, 1, 7},
    };
    for (const Case& c : cases) {
        FakeLink link;
        // One more than the others, because this machine sits at index 0 and they follow from
        // index 1.
        link.count = static_cast<int32_t>(c.othersStyles.size()) + 1;
        for (size_t i = 0; i < c.othersStyles.size(); ++i) {
            // The flags are simply 0, 1, 2 and so on, different for each player, so only the
            // styles under test can collide.
            link.Committed(static_cast<int32_t>(i) + 1, static_cast<int>(i), c.othersStyles[i], 0, "x");
        }
        WaitRoom room(link, Names());
        room.Open();
        // The start may itself be held by another player, as 0 is in the last case; stepping must
        // still find its way from there.
        room.SetStyle(c.start);
        room.StepStyle(c.direction);
        EXPECT_EQ(room.GetStyle(), c.expected) << c.what;
        // This machine's choice is not entered in the table until it is committed, so a free style
        // reads as zero even while it is selected here.
        EXPECT_EQ(room.StyleHolder(room.GetStyle()), 0) << c.what;
    }
    // Flags wrap the same way over thirty; species over eight, taken or not.
    FakeLink link;
    link.count = 2;
    link.Committed(1, 29, 3, 0, "x");
    WaitRoom room(link, Names());
    room.Open();
    room.SetFlag(0);
    // Flag 29 is held, so 0 steps back past it to 28, and the next step forward passes it again to
    // 0.
    room.StepFlag(-1);
    EXPECT_EQ(room.GetFlag(), 28);
    room.StepFlag(1);
    EXPECT_EQ(room.GetFlag(), 0);
    // The species starts at 4, so three steps reach 7, the last of the eight. The next lands on 0
    // although the other player committed species 0: species can be shared.
    room.StepSpecies(1);
    room.StepSpecies(1);
    room.StepSpecies(1);
    EXPECT_EQ(room.GetSpecies(), 7);
    room.StepSpecies(1);
    EXPECT_EQ(room.GetSpecies(), 0);
    room.StepSpecies(-1);
    EXPECT_EQ(room.GetSpeciesName(), "Seven");
}

TEST(WaitRoomTest, CommitSendsTheChoicesUnlessAnotherPlayerHoldsThem) {
    FakeLink link;
    link.own = 1;
    link.count = 2;
    link.Committed(0, 3, 4, 0, "Host");
    WaitRoom room(link, Names());
    room.Open();

    // The flag viewer shows a flag the host holds: refused here, nothing sent.
    room.SetFlag(3);
    // SetFlag accepts a held flag, so the check is left to Commit, which returns false before
    // anything goes to the link. The newest message is at the front of the list.
    EXPECT_FALSE(room.Commit("Mine"));
    EXPECT_TRUE(link.commits.empty());
    EXPECT_EQ(room.GetMessages().front(), "msg. Commit conflict detected locally");

    struct Case {
        std::string entry;
        std::string sent;
    };
    // A name is cut to fifteen characters, here after the O, and an empty entry is replaced by a
    // default name instead of being refused.
    const Case names[] = {{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"}, {"", "OrvPlayer"}, {"Kim", "Kim"}};
    // The flag must leave 3, or each case below would be refused locally. The species goes from 4
    // to 5.
    room.SetFlag(5);
    room.SetStyle(6);
    room.StepSpecies(1);
    for (const Case& c : names) {
        // Cleared for each case so that entry 0 is the commit just made.
        link.commits.clear();
        EXPECT_TRUE(room.Commit(c.entry));
        ASSERT_EQ(link.commits.size(), 1u);
        EXPECT_EQ(link.commits[0].name, c.sent);
        EXPECT_EQ(link.commits[0].flag, 5);
        EXPECT_EQ(link.commits[0].style, 6);
        EXPECT_EQ(link.commits[0].species, 5);
        EXPECT_EQ(room.GetMessages().front(), "msg. No conflicts detected");
    }
    // SendCommit returns nothing, so the host's answer comes later as a call of its own. A commit
    // that passed the local check can still be refused, for instance when another player's commit
    // reached the host first.
    room.OnCommitRefused();
    EXPECT_EQ(room.GetMessages().front(), "msg. Commit conflict detected by Host");
}

TEST(WaitRoomTest, AnAcceptedCommitUpdatesTheRowAndTheTables) {
    FakeLink link;
    link.count = 3;
    WaitRoom room(link, Names());
    room.Open();
    room.SetFlag(7);
    room.SetStyle(2);

    // Player 2 takes this machine's flag and style: this machine's choices move on.
    room.OnCommitAccepted(link.Committed(1, 7, 2, 3, "Bea"));
    // The commit named index 1, which is row 2.
    const WaitRoom::Row* bea = room.FindRow(2);
    ASSERT_NE(bea, nullptr);
    EXPECT_EQ(bea->name, "Bea");
    EXPECT_EQ(bea->species, "Three");
    EXPECT_EQ(room.FlagHolder(7), 2);
    // Both choices move up to the next free value, flag 7 to 8 and style 2 to 3, so that this
    // machine's next commit does not run into Bea's.
    EXPECT_EQ(room.GetFlag(), 8);
    EXPECT_EQ(room.GetStyle(), 3);

    // A second commit frees what the first held.
    room.OnCommitAccepted(link.Committed(1, 9, 11, 3, "Bea"));
    EXPECT_EQ(room.FlagHolder(7), 0);
    EXPECT_EQ(room.StyleHolder(2), 0);
    EXPECT_EQ(room.FlagHolder(9), 2);
    EXPECT_EQ(room.StyleHolder(11), 2);

    // This machine's own commit does not move its choices.
    room.OnCommitAccepted(link.Committed(0, 8, 3, 4, "Me"));
    // Flag 8 now has a holder, but it is this machine. A check that did not leave out its own
    // number would have moved the choice to 9.
    EXPECT_EQ(room.GetFlag(), 8);
    EXPECT_EQ(room.FlagHolder(8), 1);
}

TEST(WaitRoomTest, APlayerLeavingRenumbersTheRowsAboveAndStartWaitsForTheSeatAgain) {
    FakeLink link;
    link.count = 4;
    // Four human seats, which the count and four commits fill; the start conditions below turn on
    // this number.
    link.record.humanCount = 4;
    WaitRoom room(link, Names());
    room.Open();
    room.OnCommitAccepted(link.Committed(0, 0, 0, 0, "A"));
    room.OnCommitAccepted(link.Committed(1, 1, 1, 0, "B"));
    room.OnCommitAccepted(link.Committed(2, 2, 2, 0, "C"));
    room.OnCommitAccepted(link.Committed(3, 3, 3, 0, "D"));
    EXPECT_TRUE(room.CanStart());

    // The link's records move down before the room is told, so when the room handles the departure
    // index 1 is already C.
    link.Remove(1);
    // The index counts from zero, so the message speaks of Player 2.
    room.OnPlayerLeft(1);
    ASSERT_EQ(room.GetRows().size(), 3u);
    ASSERT_FALSE(room.GetMessages().empty());
    EXPECT_EQ(room.GetMessages()[0], "msg. Player 2 left the room") << "the host's player is told the seat is free";
    std::vector<std::string> names;
    for (size_t i = 0; i < room.GetRows().size(); ++i) {
        EXPECT_EQ(room.GetRows()[i].number, static_cast<int32_t>(i) + 1);
        names.push_back(room.GetRows()[i].name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(room.FlagHolder(1), 0) << "the leaver's flag is free again";
    EXPECT_EQ(room.StyleHolder(1), 0);
    // C had flag 2 as number 3 and D had flag 3 as number 4. The tables store numbers, so the
    // entries of those above the leaver have to go down by one with the rows.
    EXPECT_EQ(room.FlagHolder(2), 2) << "C moved down to number 2";
    EXPECT_EQ(room.FlagHolder(3), 3);
    EXPECT_FALSE(room.CanStart()) << "a seat is empty again";

    // A new player fills the seat; the game can start once it has committed.
    link.count = 4;
    room.OnPlayerCount();
    // The count is back to four, but the newcomer has made no choices yet, and a filled seat alone
    // is not enough.
    EXPECT_FALSE(room.CanStart());
    room.OnCommitAccepted(link.Committed(3, 1, 1, 0, "E"));
    EXPECT_TRUE(room.CanStart());
    EXPECT_TRUE(room.MayStartNow());
    // MayStartNow adds a condition to CanStart: the room is full and committed, yet the start is
    // held back until the link has heard from the seats.
    link.seatsHeard = false;
    EXPECT_FALSE(room.MayStartNow()) << "a seat not heard since the room filled may be a machine that is gone";
    link.seatsHeard = true;
    link.host = false;
    EXPECT_FALSE(room.CanStart()) << "only the host starts";
}

TEST(WaitRoomTest, TheMessageListKeepsTheThreeNewest) {
    FakeLink link;
    WaitRoom room(link, Names());
    room.Open();
    room.OnText(Text(2, "hello"));
    room.OnText(Text(3, "hi"));
    room.OnCommitRefused();
    room.OnText(Text(1, "ready?"));
    // Five messages were added, counting the one from Open, so the waiting line and "2. hello"
    // have dropped off the old end. The order is newest first.
    const std::vector<std::string> shown(room.GetMessages().begin(), room.GetMessages().end());
    EXPECT_EQ(shown, (std::vector<std::string>{"1. ready?", "msg. Commit conflict detected by Host", "3. hi"}));
}

TEST(WaitRoomTest, RefusedJoinsTakeOneLineAndNeverPushThePlayersMessagesOut) {
    FakeLink link;
    WaitRoom room(link, Names());
    room.Open();
    room.OnText(Text(2, "hello"));
    // Twelve separate lines would fill the three places four times over; a refusal that follows
    // another takes over its line instead.
    for (int count = 1; count <= 12; ++count) {
        room.OnJoinRefused("A machine at 10.0.0." + std::to_string(count) + ":5000 gave a wrong password (1 from that address; " +
                           std::to_string(count) + " of at most 12 a minute).");
    }
    std::vector<std::string> shown(room.GetMessages().begin(), room.GetMessages().end());
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "msg. A machine at 10.0.0.12:5000 gave a wrong password (1 from that address; 12 of at most 12 "
                         "a minute).",
                         "2. hello", "msg. Waiting for Players..."}));
    // A player's message comes between: the next refusal is a line of its own again.
    room.OnText(Text(3, "who is that?"));
    // The newest line is now a player's, so this refusal is added and not merged. That makes four
    // lines, and the oldest, "2. hello", falls off.
    room.OnJoinRefused("A machine at 10.0.0.13:5000 gave a wrong password.");
    shown.assign(room.GetMessages().begin(), room.GetMessages().end());
    EXPECT_EQ(shown, (std::vector<std::string>{"msg. A machine at 10.0.0.13:5000 gave a wrong password.",
                                               "3. who is that?",
                                               "msg. A machine at 10.0.0.12:5000 gave a wrong password (1 from that "
                                               "address; 12 of at most 12 a minute)."}));
}

TEST(WaitRoomTest, ChatSendsNothingEmptyAndNoMoreThanADatagramHolds) {
    FakeLink link;
    WaitRoom room(link, Names());
    room.Open();
    // The return value tells whether anything was sent; an empty text gives false and never
    // reaches the link.
    EXPECT_FALSE(room.Chat(""));
    EXPECT_TRUE(link.texts.empty());
    EXPECT_TRUE(room.Chat("gl hf"));
    EXPECT_TRUE(room.Chat(std::string(5000, 'x')));
    ASSERT_EQ(link.texts.size(), 2u);
    EXPECT_EQ(link.texts[0], "gl hf");
    // The text and its end fill the datagram's packet payload at most.
    EXPECT_EQ(static_cast<int32_t>(link.texts[1].size()) + 1, NetDatagram::kMaxPacketPayload);
    // Leaving takes both calls, the message to the others and the link's own departure, each made
    // once.
    room.Leave();
    EXPECT_EQ(link.leaves, 1);
    EXPECT_EQ(link.left, 1);
}

// Two humans have committed (Ann: flag 4, style 6, species 1; Bob: flag 5, style 7, species 3);
// the host fills a game of three.
class WaitRoomGameTest : public ScreenHarness {
protected:
    // The harness is set up first, so Prepare can already use what it provides.
    void SetUp() override {
        ScreenHarness::SetUp();
        Prepare();
    }
    void Prepare() {
        // The room goes before its link, because it keeps using the link it was given and must not
        // outlive it. Tests call Prepare again to get an unfilled record.
        room_.reset();
        link_ = std::make_unique<FakeLink>();
        link_->count = 2;
        link_->record.humanCount = 2;
        // The last index is inclusive: 2 means three players, and with two humans index 2 is left
        // for the computer.
        link_->record.lastPlayerIndex = 2;
        // Fewer sectors than players on purpose, so that FillGame has something to raise.
        link_->record.sectorCount = 2;
        room_ = std::make_unique<WaitRoom>(*link_, WaitRoomSpeciesNames());
        room_->Open();
        room_->OnCommitAccepted(link_->Committed(0, 4, 6, 1, "Ann"));
        room_->OnCommitAccepted(link_->Committed(1, 5, 7, 3, "Bob"));
    }
    static std::string Text(const StringC& text) { return std::string(text.Chars()); }

    // Declared before the room, so it is destroyed after it.
    std::unique_ptr<FakeLink> link_;
    std::unique_ptr<WaitRoom> room_;
};

TEST_F(WaitRoomGameTest, TheHumansPlayAsCommittedAndTheGalaxyHasASectorForEveryPlayer) {
    // Each pair is the range asked for and the result given: species of 8, flag of 30, style of
    // 16, name of 30. All results are 0, which neither human holds as flag or style, so four draws
    // are enough.
    testworld::ScriptDraws({{8, 0}, {30, 0}, {16, 0}, {30, 0}});
    ASSERT_TRUE(room_->FillGame(link_->record));
    const GameSetup& record = link_->record;
    EXPECT_EQ(record.sectorCount, 3);
    const std::vector<std::string> species = WaitRoomSpeciesNames();
    const PlayerSetup* ann = record.GetSlot(0);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(Text(ann->GetName()), "Ann");
    EXPECT_EQ(Text(ann->GetRace().GetName()), species.at(1));
    EXPECT_EQ(ann->GetFlag(), 4);
    EXPECT_EQ(ann->GetShipStyle(), 6);
    const PlayerSetup* bob = record.GetSlot(1);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(Text(bob->GetRace().GetName()), species.at(3));
    EXPECT_EQ(bob->GetFlag(), 5);
    // Index 3 lies past the last player, so FillGame leaves it empty.
    EXPECT_EQ(record.GetSlot(3), nullptr);
}

TEST_F(WaitRoomGameTest, AComputerPlayerDrawsInOrderAndDrawsAgainWhatIsTaken) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> draws;
        int species;
        int name;
        int flag;
        int style;
    };
    // Flag 4 is Ann's and style 7 is Bob's. The repeat is drawn only after the name: in the first
    // case 4 is dropped and the fifth draw gives 11, in the second 7 is dropped and the fifth
    // gives 2.
    const Case cases[] = {
        // species, flag, style, name, then the flag again while taken.
        {"a human's flag", {{8, 2}, {30, 4}, {16, 3}, {30, 9}, {30, 11}}, 2, 9, 11, 3},
        // the style again while taken.
        {"a human's ship style", {{8, 6}, {30, 20}, {16, 7}, {30, 0}, {16, 2}}, 6, 0, 20, 2},
    };
    const std::vector<std::string> species = WaitRoomSpeciesNames();
    for (const Case& c : cases) {
        // FillGame writes into the record, so each case needs a new one with place 2 still open.
        Prepare();
        testworld::ScriptDraws(c.draws);
        ASSERT_TRUE(room_->FillGame(link_->record)) << c.what;
        const PlayerSetup* computer = link_->record.GetSlot(2);
        ASSERT_NE(computer, nullptr) << c.what;
        StringC name;
        // The expected name is looked up by the drawn index in the same string table, so the names
        // themselves can change without touching this test.
        GetString(name, WaitRoom::kComputerNames, c.name);
        EXPECT_EQ(Text(computer->GetName()), Text(name)) << c.what;
        EXPECT_EQ(Text(computer->GetRace().GetName()), species.at(static_cast<size_t>(c.species))) << c.what;
        EXPECT_EQ(computer->GetFlag(), c.flag) << c.what;
        EXPECT_EQ(computer->GetShipStyle(), c.style) << c.what;
    }
}

TEST_F(WaitRoomGameTest, SixteenPlayersGetSixteenStylesAndDistinctFlagsAndNames) {
    // Fixed seeds make each run repeat the same draws, and the seed is printed with a failure.
    for (uint32_t seed : {1u, 77u, 4242u}) {
        // Two humans and fourteen computer players. Sixteen styles for sixteen players means each
        // is used once, so the last computer player must draw until it hits the only one left.
        link_->record.lastPlayerIndex = 15;
        link_->record.sectorCount = 40;
        SeedRandom(seed);
        ASSERT_TRUE(room_->FillGame(link_->record));
        // A set drops duplicates, so a size of 16 proves that no two players share a value.
        std::set<int> flags;
        std::set<int> styles;
        std::set<std::string> names;
        for (int32_t i = 0; i < 16; ++i) {
            const PlayerSetup* slot = link_->record.GetSlot(i);
            ASSERT_NE(slot, nullptr) << i;
            flags.insert(slot->GetFlag());
            styles.insert(slot->GetShipStyle());
            names.insert(Text(slot->GetName()));
        }
        EXPECT_EQ(flags.size(), 16u) << seed;
        EXPECT_EQ(styles.size(), 16u) << seed;
        EXPECT_EQ(names.size(), 16u) << seed;
        // Forty is already more than sixteen, so the count is kept; it is raised only when it is
        // too small.
        EXPECT_EQ(link_->record.sectorCount, 40);
        // Done at the end because SetUp has already prepared the first round; the player and
        // sector numbers are set again at the top of the loop.
        Prepare();
    }
}

}  // namespace
