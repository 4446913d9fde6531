// What the machines of a network game compare is the game record without what one machine's
// screens keep in it (the view fields), and nothing else: every other value the record writes is
// in the session's form as the record writes it, each view field is one value, and play never
// moves a view field. So a field of the game (a player's funds) declared a view field, or left out
// of the session's form, fails here; and the README names every view field.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "foundation/ViewField.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/SavedGame.h"
#include "rules/Racetmpl.h"
#include "empire/PlayerSetup.h"
#include "support/GameWorld.h"

namespace {

// Every write a record makes, in order, with the view field it belongs to.
class WriteLog : public Stream {
public:
    struct Entry {
        std::vector<uint8_t> bytes;
        std::optional<ViewField> view;
    };
    // The session's form leaves the view out, as the digest the machines compare does.
    explicit WriteLog(bool session) {
        if (session) LeaveViewOut();
    }
    int32_t Write(const void* buffer, int32_t count) override {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        entries.push_back({std::vector<uint8_t>(bytes, bytes + count), GetViewField()});
        size_ += count;
        return count;
    }
    int32_t Tell() override { return size_; }
    int32_t GetSize() override { return size_; }

    std::vector<Entry> entries;

private:
    int32_t size_ = 0;
};

using Entries = std::vector<WriteLog::Entry>;

Entries Log(bool session) {
    WriteLog log(session);
    SavedGame::WriteGameToStream(log);
    return log.entries;
}

std::string Words(ViewField field) {
    for (const ViewFieldInfo& info : kViewFields) {
        if (info.field == field) return info.words;
    }
    return "an undeclared view field";
}

// Each view field's values in the record, as bytes.
std::map<ViewField, std::set<std::string>> ViewValues(const Entries& log) {
    std::map<ViewField, std::set<std::string>> values;
    for (const WriteLog::Entry& entry : log) {
        if (entry.view) values[*entry.view].insert(std::string(entry.bytes.begin(), entry.bytes.end()));
    }
    return values;
}

class SessionFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup setup;
        setup.seed = 7;
        setup.sectorCount = 12;
        setup.humanCount = 1;
        setup.lastPlayerIndex = 3;
        for (int32_t i = 0; i <= setup.lastPlayerIndex; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(0, 1);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
        }
        StartNewGame(setup);
    }
    void TearDown() override { EndGame(); }

    testworld::GameWorld world_;
};

TEST_F(SessionFormTest, HoldsEveryValueOfTheRecordButTheViewFields) {
    // A while of play, so the record holds fleets, colonies and officers of every kind.
    GetGame()->RunTicks(400);
    const Entries record = Log(false);
    const Entries session = Log(true);
    std::vector<WriteLog::Entry> expected;
    std::set<ViewField> seen;
    for (size_t i = 0; i < record.size(); ++i) {
        const WriteLog::Entry& entry = record[i];
        if (!entry.view) {
            expected.push_back(entry);
            continue;
        }
        seen.insert(*entry.view);
        // One value a field, so nothing of the game hides behind a view field's name.
        const bool sameFieldGoesOn = i + 1 < record.size() && record[i + 1].view == entry.view;
        EXPECT_FALSE(sameFieldGoesOn) << Words(*entry.view) << " holds more than one value at write " << i;
        EXPECT_LE(entry.bytes.size(), 8u) << Words(*entry.view) << " at write " << i;
    }
    ASSERT_EQ(session.size(), expected.size()) << "the session's form leaves out more than the view fields";
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(session[i].bytes, expected[i].bytes) << "the session's form differs at its write " << i;
        ASSERT_FALSE(session[i].view) << "a view field written in the session's form";
    }
    // Every declared view field is one the record holds.
    for (const ViewFieldInfo& info : kViewFields) EXPECT_TRUE(seen.contains(info.field)) << info.words;
}

// The game's own fields move as it plays; what the screens keep does not, whatever the game does.
TEST_F(SessionFormTest, PlayMovesNoViewField) {
    GetGame()->RunTicks(40);
    const auto before = ViewValues(Log(false));
    const std::vector<uint8_t> recordBefore = [] {
        std::vector<uint8_t> bytes;
        for (const auto& entry : Log(false)) bytes.insert(bytes.end(), entry.bytes.begin(), entry.bytes.end());
        return bytes;
    }();
    GetGame()->RunTicks(2000);
    const Entries after = Log(false);
    std::vector<uint8_t> recordAfter;
    for (const auto& entry : after) recordAfter.insert(recordAfter.end(), entry.bytes.begin(), entry.bytes.end());
    ASSERT_NE(recordAfter, recordBefore) << "the game did not move";
    for (const auto& [field, values] : ViewValues(after)) {
        const auto was = before.find(field);
        ASSERT_NE(was, before.end()) << Words(field);
        for (const std::string& value : values) {
            EXPECT_TRUE(was->second.contains(value)) << Words(field) << " took a value in play that no object had: "
                                                     << "a field of the game declared a view field";
        }
    }
}

// The README says what the digest leaves out: every view field, in the words of its declaration.
TEST(SessionFormReadme, NamesEveryViewField) {
    std::ifstream file(std::string(ORV_TEST_DATA_DIR) + "/../../README.md");
    ASSERT_TRUE(file.is_open());
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::string opening = "The session's digest leaves out what one machine's screens keep:";
    const size_t at = readme.find(opening);
    ASSERT_NE(at, std::string::npos) << opening;
    const size_t end = readme.find_first_of(".;", at + opening.size());
    std::string listed = readme.substr(at + opening.size(), end - at - opening.size());
    for (char& c : listed) {
        if (c == '\n') c = ' ';
    }
    int32_t items = 1;
    for (const char c : listed) items += c == ',' ? 1 : 0;
    for (const ViewFieldInfo& info : kViewFields) {
        EXPECT_NE(listed.find(info.words), std::string::npos) << info.words << " is not in the README's list";
    }
    EXPECT_EQ(items, static_cast<int32_t>(std::size(kViewFields))) << "the README lists others:" << listed;
}

}  // namespace
