// Saved games: the file round trip of games with humans and computer players at every stage,
// loads that play on alike, a file of the other byte order, saves from before heads named their
// version, damaged files refused without a trace, the folder of saves and its names, and what
// refuses a save.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../apps/PlacesToWrite.h"
#include "combat/Combat.h"
#include "combat/CombatShip.h"
#include "combat/CombatStarter.h"
#include "combat/GameCombats.h"
#include "empire/BuildList.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Improvement.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "rules/RaceResource.h"
#include "rules/Racetmpl.h"
#include "rules/T_Armor.h"
#include "rules/T_Installation.h"
#include "rules/T_Improvement.h"
#include "rules/Tech.h"
#include "empire/ResearchMan.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/ByteOrderReader.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FilterStream.h"
#include "foundation/FormatException.h"
#include "foundation/Gameres.h"
#include "foundation/HashStream.h"
#include "foundation/HullResource.h"
#include "foundation/MemoryStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/ResourceFiles.h"
#include "game/AppState.h"
#include "game/FakeNetworkLink.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTask.h"
#include "game/GameTimer.h"
#include "game/P_Espionage.h"
#include "game/P_GSpin.h"
#include "game/P_Research.h"
#include "game/P_SndFlt.h"
#include "game/P_TradePkg.h"
#include "game/P_TreatyProposal.h"
#include "game/PacketStream.h"
#include "game/Message.h"
#include "game/PlayerFeedback.h"
#include "empire/PlayerSetup.h"
#include "game/RegisterClassFactories.h"
#include "game/SavedGame.h"
#include "platform/null/NullServices.h"
#include "game/TodaysPrices.h"
#include "support/GameFolder.h"
#include "support/TempDir.h"
#include "universe/Fleet.h"
#include "universe/GameContext.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"
#include "wiring/WireModel.h"

// Every file and folder the program flushes to the disk, by its path at the time, in order.
std::vector<std::string> gFlushed;

extern "C" int fsync(int fd) {
    static const auto flush = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    std::error_code error;
    gFlushed.push_back(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string());
    return flush(fd);
}

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes that a few writes put on a stream: how a field looks inside a saved game.
template <typename Write>
Bytes Written(Write write) {
    MemoryStream stream;
    write(stream);
    return stream.GetBytes();
}

Bytes Doubles(std::initializer_list<double> values) {
    return Written([&](Stream& stream) {
        for (double value : values) stream.WriteDouble(value);
    });
}

Bytes Ints(std::initializer_list<int32_t> values) {
    return Written([&](Stream& stream) {
        for (int32_t value : values) stream.WriteLong(value);
    });
}

// The save with the one place that holds `from` holding `to` instead.
Bytes Patched(const Bytes& save, const Bytes& from, const Bytes& to) {
    const auto at = std::search(save.begin(), save.end(), from.begin(), from.end());
    EXPECT_NE(at, save.end()) << "not found";
    if (at == save.end()) return save;
    EXPECT_EQ(std::search(at + 1, save.end(), from.begin(), from.end()), save.end()) << "found twice";
    Bytes patched(save.begin(), at);
    patched.insert(patched.end(), to.begin(), to.end());
    patched.insert(patched.end(), at + static_cast<std::ptrdiff_t>(from.size()), save.end());
    return patched;
}

// Written by orvsim before saves had a version (seed 7, 6 sectors, 2 players, 1 human, saved at
// tick 150): its head is "II" and "mGvO" (6 bytes); a head with the version has 10.
constexpr const char* kSaveWithoutVersion = "saved-game-without-version";
constexpr size_t kOldHead = 6;
constexpr size_t kNewHead = 10;

// A saved game's mark, then the ints.
Bytes Head(std::initializer_list<int32_t> ints) {
    return Written([&](Stream& stream) {
        stream.WriteShort(GetByteOrderMark());
        for (int32_t value : ints) stream.WriteInt(value);
    });
}

Bytes SaveWithoutVersion() {
    std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/" + kSaveWithoutVersion, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

uint64_t DigestOfRunningGame() {
    HashStream stream;
    GetGame()->Write(stream);
    return stream.GetDigest();
}

// The colony's first finished improvement that needs more than the given points; none without one.
Improvement* FinishedImprovement(Pcontrol& colony, double needsMoreThan = -1.0) {
    for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
        Improvement* record = colony.FindImprovement(tech);
        if (record && record->IsComplete() && record->GetNeededPoints() > needsMoreThan) return record;
    }
    return nullptr;
}

Bytes SaveBytes() {
    MemoryStream stream;
    SavedGame::WriteGameToStream(stream);
    return stream.GetBytes();
}

void LoadBytes(const Bytes& bytes) {
    MemoryStream stream(bytes);
    SavedGame::LoadGameFromStream(stream, 3);
}

// One value of a save changed: the place that holds `from` holds `to`, and whether a load takes
// it; a refusal names the record's field and the value written ("colony population 0").
struct ValueEdit {
    const char* field;
    Bytes from;
    Bytes to;
    bool loads;
    std::string named = {};
};

// The edited save is refused as damaged, and the refusal names the field and the value that failed.
void ExpectRefusedNamingTheValue(const Bytes& patched, const ValueEdit& edit) {
    try {
        LoadBytes(patched);
        ADD_FAILURE() << "loaded";
    } catch (const FormatException& error) {
        EXPECT_FALSE(edit.named.empty()) << "a refused row says what its refusal names";
        EXPECT_NE(std::string(error.GetDetail()).find(edit.named), std::string::npos)
            << "does not name \"" << edit.named << "\": " << error.Describe();
    }
}

// Each edit of the save is refused as damaged, naming its value, or loads, plays 400 ticks (and,
// asked, its battles to their end) without a report of play, and saves a game that loads.
void ExpectEachEditRefusedOrPlayed(const Bytes& saved, const std::vector<ValueEdit>& edits, bool finishBattles) {
    for (const ValueEdit& edit : edits) {
        SCOPED_TRACE(edit.field);
        const Bytes patched = Patched(saved, edit.from, edit.to);
        ASSERT_NE(patched, saved);
        EndGame();
        if (!edit.loads) {
            ExpectRefusedNamingTheValue(patched, edit);
            continue;
        }
        ClearRecentReports();
        ASSERT_NO_THROW(LoadBytes(patched));
        GetGame()->RunTicks(400);
        for (int step = 0; finishBattles && step < 3000 && !GetCombats(*GetGame()).empty(); ++step) {
            GetGame()->StepCombat();
        }
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        EXPECT_NO_THROW(LoadBytes(SaveBytes()));
    }
}

// The countdowns of the task list, head first.
std::vector<int32_t> Countdowns() {
    std::vector<int32_t> countdowns;
    for (GameTask* task = GetGame()->GetTasks(); task; task = task->GetNext()) countdowns.push_back(task->GetCountdown());
    return countdowns;
}

// Everything of the running game a refused load must leave alone.
struct Snapshot {
    const Game* game;
    uint64_t digest;
    std::vector<int32_t> countdowns;
    int32_t objects;
    int32_t rolls;
    uint32_t seed;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    return {GetGame(), DigestOfRunningGame(), Countdowns(), GetObjectCounter(), GetRollCounter(), GetRandomSeed()};
}

// Reads like the stream it wraps and notes where every read that a byte-swapping reader turns
// round begins, so a file can be rewritten in the other byte order exactly as the reader sees it.
class SwapRecorder : public FilterStream {
public:
    explicit SwapRecorder(Stream* inner) : FilterStream(inner) {}
    Stream& ReadInt(int32_t& value) override { return Note(4, [&] { FilterStream::ReadInt(value); }); }
    Stream& ReadShort(int16_t& value) override { return Note(2, [&] { FilterStream::ReadShort(value); }); }
    Stream& ReadUShort(uint16_t& value) override { return Note(2, [&] { FilterStream::ReadUShort(value); }); }
    int32_t BytesLeft() override { return inner_->BytesLeft(); }

    std::vector<std::pair<int32_t, int32_t>> swapped;  // position, width

private:
    template <typename Read>
    Stream& Note(int32_t width, Read read) {
        const int32_t at = Tell();
        read();
        swapped.emplace_back(at, width);
        return *this;
    }
};

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        ResetClassRegistry();
        RegisterClassFactories();
        WireModel();
        files_ = std::make_unique<ResourceFiles>();
        InitPacketModule();
        SetWarningReportsEnabled(false);
        SavedGame::SetFolder((saves_.Path() / "Saved Games").string());
        ClearRecentReports();
    }
    void TearDown() override {
        EndGame();
        SavedGame::SetFolder("");
        SetWarningReportsEnabled(true);
        files_.reset();
        ResetClassRegistry();
        std::filesystem::current_path(previous_);
    }

    // Two humans and the rest computer players, each of a species of the data set.
    static Game& StartGame(int32_t seed, int32_t players = 6, int32_t sectors = 12) {
        GameSetup setup;
        setup.seed = seed;
        setup.sectorCount = sectors;
        setup.lastPlayerIndex = players - 1;
        setup.humanCount = 2;
        setup.reserved = 1;
        for (int32_t i = 0; i <= setup.lastPlayerIndex; ++i) {
            auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % CountRaces())));
            const Racetmpl& race = resource->GetRace();
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
        }
        return StartNewGame(setup);
    }

    template <typename Packet>
    static bool Run(Packet&& packet, int32_t sender) {
        packet.SetSender(sender);
        return packet.Execute();
    }

    // Colonies, fleets under way, research, a mission, a treaty proposal and a trade package.
    static void StirUp(Game& game) {
        player& first = *game.GetPlayer(0);
        player& second = *game.GetPlayer(1);
        ASSERT_TRUE(Run(P_GSpin(0, P_GSpin::kMoney), 0));
        ASSERT_TRUE(Run(P_GSpin(0, P_GSpin::kExploreAndColonizeAll), 0));
        ASSERT_TRUE(Run(P_GSpin(1, P_GSpin::kExploreAndColonizeAll), 1));
        ASSERT_GT(first.CountColonies(), 1);
        Fleet* fleet = P_GSpin::GiveFleetOfAllDesigns(first, *first.GetFirstColony()->GetPlanet());
        ASSERT_NE(fleet, nullptr);
        // Under way to the far planet of its system.
        Sector* sector = game.GetUniverse().FindSectorOf(fleet);
        Planet* far = sector->GetFirstPlanet();
        for (Planet* planet = far; planet; planet = planet->GetNext()) far = planet;
        ASSERT_TRUE(Run(P_SndFlt(fleet->GetId(), P_SndFlt::kGo, far->GetId(),
                               Point(P_SndFlt::kNoCoordinate, P_SndFlt::kNoCoordinate)),
                        0));
        bool researching = false;
        for (int32_t tech = 1; tech < 300 && !researching; ++tech) {
            researching = Run(P_Research(0, 0, tech, P_Research::kNone), 0);
        }
        EXPECT_TRUE(researching);
        // Met, at war, and the first proposes peace.
        ASSERT_TRUE(first.SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce));
        ASSERT_TRUE(second.SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce));
        EXPECT_TRUE(Run(P_TreatyProposal(0, 1, TreatyRecord::kPeace), 0));
        const int32_t planetId = second.GetFirstColony()->GetPlanetId();
        EXPECT_TRUE(Run(P_Espionage(0, 1, 2, planetId, -1, -1, 0, P_Espionage::kQueueMission, StringC("")), 0));
        TradePkg package;
        package.SetProposer(0);
        package.SetPartner(1);
        package.SetOfferedMoney(500);
        package.SetRequestedMoney(10);
        EXPECT_TRUE(Run(P_TradePkg(package, P_TradePkg::kPropose), 0));
        EXPECT_NE(second.GetFirstProposal(), nullptr);
    }

    // Save, load and save again: the same bytes, and the loaded game plays on.
    static void ExpectRoundTrip(const char* stage) {
        SCOPED_TRACE(stage);
        const Bytes saved = SaveBytes();
        ASSERT_NO_THROW(LoadBytes(saved));
        EXPECT_EQ(SaveBytes(), saved);
        EXPECT_TRUE(GetCombats(*GetGame()).empty());
        EXPECT_NE(GetGameTimer(), nullptr);
    }

    std::filesystem::path previous_;
    TempDir saves_;
    std::unique_ptr<ResourceFiles> files_;
};

TEST_F(SavedGameTest, SavingLoadingAndSavingAgainGivesTheSameBytesEarlyMidwayAndLate) {
    StartGame(11);
    ExpectRoundTrip("before the first tick");
    StirUp(*GetGame());
    GetGame()->RunTicks(120);
    ASSERT_GT(GetGame()->GetPlayer(0)->CountColonies(), 1);
    ExpectRoundTrip("midway");
    const player& loaded = *GetGame()->GetPlayer(0);
    EXPECT_TRUE(GetGame()->GetPlayer(0)->IsHuman());
    EXPECT_TRUE(GetGame()->GetPlayer(5)->IsComputer());
    EXPECT_NE(GetGame()->GetPlayer(1)->GetFirstProposal(), nullptr);
    EXPECT_NE(loaded.GetFirstFleet(), nullptr);
    GetGame()->RunTicks(2400);
    ExpectRoundTrip("late");
}

TEST_F(SavedGameTest, ALoadedGameHasFreshTasksAndPlaysOnAlikeEveryTimeItIsLoaded) {
    StartGame(12);
    StirUp(*GetGame());
    GetGame()->RunTicks(90);
    const Bytes saved = SaveBytes();
    const int32_t counter = GetObjectCounter();

    uint64_t digests[2] = {};
    for (uint64_t& digest : digests) {
        SeedRandom(12345);  // whatever the generator did before, the load decides
        LoadBytes(saved);
        EXPECT_EQ(GetObjectCounter(), counter);
        for (GameTask* task = GetGame()->GetTasks(); task; task = task->GetNext()) {
            EXPECT_EQ(task->GetCountdown(), task->GetPeriod());
        }
        GetGame()->RunTicks(600);
        digest = DigestOfRunningGame();
    }
    EXPECT_EQ(digests[0], digests[1]);
}

TEST_F(SavedGameTest, AFileOfTheOtherByteOrderLoadsAsTheSameGame) {
    StartGame(13);
    StirUp(*GetGame());
    GetGame()->RunTicks(60);
    const Bytes saved = SaveBytes();

    // Read it once noting every swapped field, then turn those round and mark the file "MM".
    EndGame();
    std::vector<std::pair<int32_t, int32_t>> fields;
    {
        MemoryStream stream(saved);
        SwapRecorder noting(&stream);
        ASSERT_NO_THROW(SavedGame::LoadGameFromStream(noting, 3));
        fields = noting.swapped;
    }
    Bytes swapped = saved;
    for (auto [at, width] : fields) std::reverse(swapped.begin() + at, swapped.begin() + at + width);
    swapped[0] = swapped[1] = 0x4D;
    ASSERT_NE(swapped, saved);
    EndGame();
    ASSERT_NO_THROW(LoadBytes(swapped));
    EXPECT_EQ(SaveBytes(), saved);
}

TEST_F(SavedGameTest, ASaveWithoutAVersionLoadsAsVersionZeroAndSavesAgainWithTheVersion) {
    const Bytes old = SaveWithoutVersion();
    ASSERT_GT(old.size(), kOldHead);
    ASSERT_EQ(Bytes(old.begin(), old.begin() + kOldHead), Head({SavedGame::kMagic}));
    EXPECT_EQ(SavedGame::CheckLoads(old), "");

    MemoryStream oldStream(old);
    ASSERT_NO_THROW(SavedGame::LoadGameFromStream(oldStream, 3));
    EXPECT_EQ(oldStream.GetRecordVersion(), 0) << "what the readers of the record were told";
    const uint64_t digest = DigestOfRunningGame();

    // Only the head differs: the record after it is the same bytes.
    const Bytes saved = SaveBytes();
    ASSERT_GT(saved.size(), kNewHead);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + kNewHead), Head({SavedGame::kVersionedMagic, Stream::kRecordVersion}));
    EXPECT_EQ(Bytes(saved.begin() + kNewHead, saved.end()), Bytes(old.begin() + kOldHead, old.end()));

    EndGame();
    MemoryStream newStream(saved);
    ASSERT_NO_THROW(SavedGame::LoadGameFromStream(newStream, 3));
    EXPECT_EQ(newStream.GetRecordVersion(), Stream::kRecordVersion);
    EXPECT_EQ(DigestOfRunningGame(), digest);
}

TEST_F(SavedGameTest, ASaveWithoutAVersionIsListedAndLoadsFromItsFile) {
    const Bytes old = SaveWithoutVersion();
    std::filesystem::create_directories(SavedGame::GetFolder());
    {
        std::ofstream out(SavedGame::PathOf("Before versions"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
    }
    EXPECT_TRUE(SavedGame::IsSavedGame("Before versions"));
    EXPECT_TRUE(SavedGame::Load("Before versions", 3).done);
    ASSERT_TRUE(SavedGame::Save("After versions").done);
    EXPECT_EQ(SavedGame::ListSavedGames(), (std::vector<std::string>{"After versions", "Before versions"}));
}

TEST_F(SavedGameTest, AVersionThisProgramDoesNotKnowIsRefusedAndTheRunningGameStays) {
    const Bytes old = SaveWithoutVersion();
    MemoryStream first(old);
    SavedGame::LoadGameFromStream(first, 3);
    const Game* running = GetGame();
    const uint64_t digest = DigestOfRunningGame();
    const Bytes saved = SaveBytes();
    for (const int32_t version : {Stream::kRecordVersion + 1, 0, -1, INT32_MAX, INT32_MIN}) {
        Bytes bytes = Head({SavedGame::kVersionedMagic, version});
        bytes.insert(bytes.end(), saved.begin() + kNewHead, saved.end());
        MemoryStream stream(bytes);
        EXPECT_THROW(SavedGame::LoadGameFromStream(stream, 3), FormatException) << version;
        EXPECT_NE(SavedGame::CheckLoads(bytes), "") << version;
        EXPECT_EQ(GetGame(), running) << version;
        EXPECT_EQ(DigestOfRunningGame(), digest) << version;
    }
}

// A good save of a newer game is told apart from a damaged one, naming its version, so that the
// player keeps it; a version no game writes is damage.
TEST_F(SavedGameTest, ASaveOfANewerVersionIsRefusedAsNewerAndNamesItsVersion) {
    StartGame(13, 2, 4);
    const Bytes saved = SaveBytes();
    const Game* running = GetGame();
    const std::filesystem::path path = saves_.Path() / "newer";
    const struct {
        int32_t version;
        bool newer;
    } cases[] = {{Stream::kRecordVersion + 1, true}, {99, true}, {INT32_MAX, true},
                 {0, false},                         {-1, false}, {INT32_MIN, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes = Head({SavedGame::kVersionedMagic, c.version});
        bytes.insert(bytes.end(), saved.begin() + kNewHead, saved.end());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const SavedGame::Outcome outcome = SavedGame::LoadFromFile(path.string(), 3);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(GetGame(), running);
        if (!c.newer) {
            EXPECT_EQ(outcome.message, SavedGame::kDamagedText);
            continue;
        }
        EXPECT_EQ(outcome.message, SavedGame::NewerVersionText(c.version));
        EXPECT_NE(outcome.message.find("made by a newer version of the game"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("version " + std::to_string(c.version) + ";"), std::string::npos)
            << outcome.message;
    }
    // The version this program writes loads.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(saved.data()),
                                                static_cast<std::streamsize>(saved.size()));
    EXPECT_TRUE(SavedGame::LoadFromFile(path.string(), 3).done);
}

TEST_F(SavedGameTest, CutsAndByteMutationsAreRefusedOrLoadAndTheRunningGameStaysAsItWas) {
    // A smaller galaxy: every load below reads the file up to its cut.
    StartGame(14, 3, 5);
    StirUp(*GetGame());
    GetGame()->RunTicks(50);
    const Bytes saved = SaveBytes();
    // The game under test: the saved one loaded and played on a little, so that its countdowns,
    // generator and draw count are none of a fresh load's.
    const auto loadUnderTest = [&saved] {
        LoadBytes(saved);
        GetGame()->RunTicks(7);
        return Take();
    };
    Snapshot before = loadUnderTest();
    const auto unchanged = [&before] {
        return GetGame() == before.game && Countdowns() == before.countdowns && GetObjectCounter() == before.objects &&
               GetRollCounter() == before.rolls && GetRandomSeed() == before.seed;
    };

    // Every cut in the envelope and the head of the game record, and at the end markers; a cut
    // every few bytes between (each load reads up to its cut, and a cut anywhere inside one
    // field fails that field's read alike).
    const size_t size = saved.size();
    for (size_t length = 0; length < size; length += length < 512 || length + 512 > size ? 1 : 41) {
        MemoryStream stream(saved.data(), static_cast<int32_t>(length));
        ASSERT_THROW(SavedGame::LoadGameFromStream(stream, 3), FormatException) << "cut at " << length;
        // The running game was set aside untouched; its record is compared below.
        ASSERT_TRUE(unchanged()) << "cut at " << length;
    }
    ASSERT_TRUE(Take() == before);

    // A sweep of mutations: a byte every few, with a low or high bit flipped or set to 0xFF in
    // turn. One that still reads is a game like any other: it plays and saves.
    int loaded = 0;
    int refused = 0;
    for (size_t at = 0; at < size; at += at < 64 ? 1 : 53) {
        Bytes mutated = saved;
        const uint8_t kinds[] = {0x01, 0x80, 0xFF};
        const uint8_t change = kinds[at % 3];
        mutated[at] = change == 0xFF ? 0xFF : static_cast<uint8_t>(mutated[at] ^ change);
        if (mutated == saved) continue;
        MemoryStream stream(mutated);
        try {
            SavedGame::LoadGameFromStream(stream, 3);
        } catch (const FormatException& error) {
            ++refused;
            // A refusal names what failed.
            EXPECT_STRNE(error.GetDetail(), "") << "byte " << at << ": " << error.Describe();
            ASSERT_TRUE(unchanged()) << "byte " << at;
            continue;
        }
        ++loaded;
        GetGame()->RunTicks(3);
        SaveBytes();
        const Snapshot again = loadUnderTest();
        ASSERT_EQ(again.digest, before.digest) << "byte " << at;
        before = again;
    }
    ASSERT_TRUE(Take() == before);
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);  // a changed amount of money, say, is still a saved game
    std::printf("%zu bytes, %d mutations loaded, %d refused\n", size, loaded, refused);
}

// What a game keeps beyond its record at one moment: the ids and keys it hands out next, its
// draws and whether it runs. Taking the ids moves the game on alike in every run.
struct NextOfGame {
    uint64_t digest;
    int32_t objectId;
    int32_t installationId;
    int32_t battleKey;
    int32_t combatUnitId;
    int32_t retreats;
    int32_t rolls;
    uint32_t seed;
    int32_t draw;
    bool running;
    size_t battles;
    bool operator==(const NextOfGame&) const = default;
};

NextOfGame TakeNextOfGame() {
    NextOfGame next{DigestOfRunningGame(), TakeObjectId(), TakeInstallationId(), TakeBattleKey(), TakeCombatUnitId(),
                    GetRetreatCounter(), GetRollCounter(), GetRandomSeed(), 0, IsGameRunning(),
                    GetCombats(*GetGame()).size()};
    next.draw = Roll(1000);
    return next;
}

TEST_F(SavedGameTest, CheckingASaveOrRefusingALoadLeavesThePlayAsItWouldHaveBeen) {
    // One game through moments that move every counter a game keeps; at each, a disturbance
    // reads a second game beside it. The game must play on exactly as without it.
    const struct {
        const char* name;
        void (*reach)(Game&);
    } moments[] = {
        {"before the first tick", [](Game&) {}},
        {"colonies, fleets and research under way", [](Game& game) {
             StirUp(game);
             game.RunTicks(60);
         }},
        {"a battle running, its units retreating", [](Game& game) {
             ASSERT_TRUE(Run(P_GSpin(0, P_GSpin::kFleetBattle), 0));
             for (int tick = 0; tick < 400 && GetCombats(game).empty(); ++tick) game.RunTicks(1);
             ASSERT_FALSE(GetCombats(game).empty());
             for (int step = 0; step < 60; ++step) game.StepCombat();
             // The first player's ships retreat: every retreating move counts.
             const Combat& battle = *GetCombats(game).front();
             for (CombatObject* unit = battle.GetShips(0).GetFirst(); unit; unit = unit->GetNext()) {
                 unit->Order(CombatShip::kRetreat, DPoint(), nullptr);
             }
             for (int step = 0; step < 20 && !GetCombats(game).empty(); ++step) game.StepCombat();
         }},
        {"the id counters full, ids found past them", [](Game& game) {
             SetObjectCounter(Stream::kMaxCounter);
             NoteInstallationId(Stream::kMaxCounter);
             for (int i = 0; i < 3; ++i) {
                 TakeObjectId();
                 TakeInstallationId();
             }
             SetRetreatCounter(GetRetreatCounter() + 17);
             game.RunTicks(20);
         }},
    };
    const auto play = [&moments](void (*disturb)()) {
        std::vector<NextOfGame> seen;
        StartGame(23, 3, 6);
        for (const auto& moment : moments) {
            SCOPED_TRACE(moment.name);
            moment.reach(*GetGame());
            if (disturb) disturb();
            seen.push_back(TakeNextOfGame());
            GetGame()->RunTicks(30);
            for (int step = 0; step < 50 && !GetCombats(*GetGame()).empty(); ++step) GetGame()->StepCombat();
            seen.push_back(TakeNextOfGame());
        }
        EndGame();
        return seen;
    };
    const std::vector<NextOfGame> undisturbed = play(nullptr);
    // The retreat counter moved in the battle; the counters went full.
    EXPECT_EQ(undisturbed[4].battles, 1u);
    EXPECT_NE(undisturbed[4].retreats, undisturbed[3].retreats);
    EXPECT_LT(undisturbed[6].objectId, Stream::kMaxCounter);

    const struct {
        const char* name;
        void (*disturb)();
    } disturbances[] = {
        // Reads the save into a scratch game, as every save does first.
        {"a save checked", [] { EXPECT_EQ(SavedGame::CheckLoads(SaveBytes()), ""); }},
        // Reads all but the end marker into a new game, then refuses it.
        {"a load cut short", [] {
             const Bytes saved = SaveBytes();
             MemoryStream stream(saved.data(), static_cast<int32_t>(saved.size() - 1));
             EXPECT_THROW(SavedGame::LoadGameFromStream(stream, 3), FormatException);
         }},
    };
    for (const auto& disturbance : disturbances) {
        SCOPED_TRACE(disturbance.name);
        const std::vector<NextOfGame> disturbed = play(disturbance.disturb);
        ASSERT_EQ(disturbed.size(), undisturbed.size());
        for (size_t at = 0; at < disturbed.size(); ++at) {
            EXPECT_TRUE(disturbed[at] == undisturbed[at]) << moments[at / 2].name << (at % 2 ? ", played on" : "");
        }
    }
}

TEST_F(SavedGameTest, AFieldOutsideWhatPlayKeepsItWithinIsRefusedAsDamaged) {
    Game& game = StartGame(21, 3, 5);
    player& first = *game.GetPlayer(0);
    // Values of their own, so that each field's bytes occur once in the save.
    first.GetFirstColony()->SetOutput(Pcontrol::kPopulation, 4321.5);
    first.SetTradeIncome(1, 1234.125);
    first.SetRate(0, 37.0);
    first.SetRate(1, 41.0);
    first.SetRate(2, 43.0);
    first.SetUpkeepBase(1, 3456.75);
    first.SetIncome(2345.5);
    first.SetUpkeep(4567.25);
    first.SetFleetFundingPercent(47.5);
    first.SetFunds(player::kTreasury, 98765.5);
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
        for (int32_t i = 0; i < 17 + hull; ++i) first.IncrementDesignVersion(hull);
    }
    int32_t versions[kHullKindCount] = {};
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) versions[hull] = first.GetDesignVersion(hull);
    const int32_t area = first.GetAdvisorArea();
    const int32_t armor = first.GetArmorTech();
    ASSERT_GT(armor, 0);
    int32_t notArmor = 1;
    while (ResearchMan::FindTech(notArmor)->GetClassType() == T_Armor::kClassId) ++notArmor;
    int32_t unknownArmor = 1;
    while (ResearchMan::FindTech(unknownArmor)->GetClassType() != T_Armor::kClassId ||
           first.GetResearchMan()->IsTechKnown(unknownArmor)) {
        ++unknownArmor;
    }
    const auto versionsThen = [&](int32_t firstVersion, int32_t armorTech) {
        return Ints({firstVersion, versions[1], versions[2], versions[3], versions[4], versions[5], area, armorTech});
    };
    const auto fundingThen = [&](int32_t fleetNames, double upkeep, double percent, double total) {
        return Written([&](Stream& stream) {
            stream.WriteLong(fleetNames);
            stream.WriteDouble(upkeep);
            stream.WriteDouble(percent);
            stream.WriteDouble(total);
        });
    };
    const int32_t names = first.GetFleetNameCounter();
    const double total = first.GetTotalFunding();
    const Bytes saved = SaveBytes();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The envelope: mark (2 bytes), magic (4), version (4), running flag (1), object counter at
    // 11, spare byte, then the game record, which begins with the year at 16.
    const Bytes envelope(saved.begin(), saved.begin() + 20);
    const auto envelopeThen = [&envelope](int32_t counter, int32_t year) {
        Bytes bytes = envelope;
        const Bytes counterBytes = Ints({counter});
        const Bytes yearBytes = Ints({year});
        std::copy(counterBytes.begin(), counterBytes.end(), bytes.begin() + 11);
        std::copy(yearBytes.begin(), yearBytes.end(), bytes.begin() + 16);
        return bytes;
    };
    const int32_t counter = GetObjectCounter();
    const int32_t year = game.GetDate().GetYear();

    const std::vector<ValueEdit> cases = {
        // A colony of no people is removed by the first change of any output.
        {"population 0", Doubles({4321.5}), Doubles({0.0}), false, "colony population 0"},
        {"population -0", Doubles({4321.5}), Doubles({-0.0}), false, "colony population -0"},
        {"population 1", Doubles({4321.5}), Doubles({1.0}), true},
        // The maximum population is an int32 at least as large.
        {"population 1e300", Doubles({4321.5}), Doubles({1e300}), false, "colony population 1e+300"},
        // Counters only grow, and need room to.
        {"year INT32_MAX", envelope, envelopeThen(counter, INT32_MAX), false, "date year 2147483647"},
        {"year before the first", envelope, envelopeThen(counter, GameDate::kFirstYear - 1), false, "date year " + std::to_string(GameDate::kFirstYear - 1)},
        {"year at the cap", envelope, envelopeThen(counter, Stream::kMaxCounter), true},
        {"object counter INT32_MAX", envelope, envelopeThen(INT32_MAX, year), false, "saved game object counter 2147483647"},
        {"object counter with room", envelope, envelopeThen(Stream::kMaxCounter / 2, year), true},
        {"fleet names INT32_MAX", fundingThen(names, 4567.25, 47.5, total), fundingThen(INT32_MAX, 4567.25, 47.5, total),
         false, "player fleet name counter 2147483647"},
        {"fleet names -1", fundingThen(names, 4567.25, 47.5, total), fundingThen(-1, 4567.25, 47.5, total), false, "player fleet name counter -1"},
        {"design version INT32_MAX", versionsThen(versions[0], armor), versionsThen(INT32_MAX, armor), false, "player design version 2147483647"},
        {"design version -1", versionsThen(versions[0], armor), versionsThen(-1, armor), false, "player design version -1"},
        // Numbers that are no numbers spread into every sum they enter.
        {"trade income nan", Doubles({1234.125}), Doubles({nan}), false, "empire trade income nan"},
        {"trade income inf", Doubles({1234.125}), Doubles({inf}), false, "empire trade income inf"},
        {"rate nan", Doubles({37.0, 41.0, 43.0}), Doubles({nan, 41.0, 43.0}), false, "empire rate nan"},
        {"rate above 100", Doubles({37.0, 41.0, 43.0}), Doubles({37.0, 141.0, 43.0}), false, "empire rate 141"},
        {"rate 100", Doubles({37.0, 41.0, 43.0}), Doubles({37.0, 41.0, 100.0}), true},
        {"upkeep base nan", Doubles({3456.75}), Doubles({nan}), false, "empire upkeep base nan"},
        {"income -inf", Doubles({2345.5}), Doubles({-inf}), false, "empire income -inf"},
        {"upkeep nan", fundingThen(names, 4567.25, 47.5, total), fundingThen(names, nan, 47.5, total), false, "player upkeep nan"},
        {"fleet funding nan", fundingThen(names, 4567.25, 47.5, total), fundingThen(names, 4567.25, nan, total), false, "player fleet funding percent nan"},
        {"total funding inf", fundingThen(names, 4567.25, 47.5, total), fundingThen(names, 4567.25, 47.5, inf), false, "player total funding inf"},
        {"treasury inf", Doubles({98765.5}), Doubles({inf}), false, "player funds inf"},
        {"total funding negative", fundingThen(names, 4567.25, 47.5, total), fundingThen(names, 4567.25, 47.5, -1.0),
         false, "player total funding -1"},
        // The armour every design is fitted with is an armour technology.
        {"armour no technology", versionsThen(versions[0], armor), versionsThen(versions[0], 9999), false, "player armour technology 9999, which the data does not hold"},
        {"armour another kind", versionsThen(versions[0], armor), versionsThen(versions[0], notArmor), false, "player armour technology " + std::to_string(notArmor)},
        // The armour is one the player knows; a computer player builds no hull without one.
        {"armour not yet known", versionsThen(versions[0], armor), versionsThen(versions[0], unknownArmor), false, "player armour technology " + std::to_string(unknownArmor)},
        {"no armour while one is known", versionsThen(versions[0], armor), versionsThen(versions[0], -1), false, "player armour technology -1"},
    };
    ExpectEachEditRefusedOrPlayed(saved, cases, false);
    EndGame();
    EXPECT_NO_THROW(LoadBytes(saved));
}

// Hand-made saves, one per kind of value that play once took past what a load accepts: each is
// refused at load, or plays and is saved again to a file that loads and saves to the same bytes.
TEST_F(SavedGameTest, WhatALoadAcceptsPlaysAndSavesAgain) {
    Game& game = StartGame(27, 3, 5);
    player& human = *game.GetPlayer(0);
    player& computer = *game.GetPlayer(2);
    ASSERT_TRUE(computer.IsComputer());
    // Values of their own, so that each field's bytes occur once in the save.
    human.SetTradeIncome(1, 1234.125);
    Pcontrol& home = *computer.GetFirstColony();
    home.SetFunding(777.125);
    home.SetStoredProduction(555.125);
    home.SetOutput(Pcontrol::kProduction, 666.125);
    computer.SetUpkeep(4321.25);
    computer.SetFleetFundingPercent(37.5);
    const auto fundingThen = [&](double total) {
        return Written([&](Stream& stream) {
            stream.WriteLong(computer.GetFleetNameCounter());
            stream.WriteDouble(4321.25);
            stream.WriteDouble(37.5);
            stream.WriteDouble(total);
        });
    };
    Installation* installation = nullptr;
    for (int32_t index = 0; index < game.GetPlayerCount() && !installation; ++index) {
        for (const Pcontrol* colony = game.GetPlayer(index)->GetFirstColony(); colony && !installation;
             colony = colony->GetNext()) {
            installation = colony->GetFirstInstallation();
        }
    }
    ASSERT_NE(installation, nullptr);
    // A shield's state of its own, so that the record's bytes occur once.
    installation->ResetCombatState();
    installation->AbsorbDamage(7);
    const auto installationThen = [strength = installation->GetShieldStrength(),
                                   capacity = installation->GetStepCapacity(), load = installation->GetStepLoad(),
                                   regeneration = installation->GetRegeneration(),
                                   reload = installation->GetReloadCountdown()](int32_t id, int32_t held) {
        return Ints({id, strength, held, capacity, load, regeneration, reload});
    };
    const int32_t installationId = installation->GetId();
    const int32_t held = installation->GetHeldDamage();
    const Bytes saved = SaveBytes();
    const Bytes envelope(saved.begin(), saved.begin() + 16);
    Bytes atLimit = envelope;
    const Bytes limit = Ints({Stream::kMaxCounter});
    std::copy(limit.begin(), limit.end(), atLimit.begin() + 11);

    const ValueEdit cases[] = {
        // The computer changes its colonies' funding; a total that is not their sum went below 0.
        {"funding that does not add up", fundingThen(777.125), fundingThen(0.0), false, "player total funding 0"},
        {"funding that adds up", fundingThen(777.125), fundingThen(777.125 + 1e-9), true},
        // Finite, but its sums in play are not.
        {"extreme trade income", Doubles({1234.125}), Doubles({1.7e308}), false, "empire trade income 1.7e+308"},
        {"trade income at the bound", Doubles({1234.125}), Doubles({Empire::kMaxMoney}), true},
        // Play stores production afresh from the outputs it computes before it spends any, so
        // the saved values, however extreme, are never used: they load, play and save again.
        {"extreme stored production", Doubles({555.125}), Doubles({1.7e308}), true},
        {"stored production below 0", Doubles({555.125}), Doubles({-1.0}), true},
        {"extreme production output", Doubles({666.125}), Doubles({1.7e308}), true},
        // The next installation took the id after it.
        {"installation id INT32_MAX - 1", installationThen(installationId, held), installationThen(INT32_MAX - 1, held),
         false, "installation id 2147483646"},
        {"installation id at the limit", installationThen(installationId, held),
         installationThen(Stream::kMaxCounter, held), true},
        {"held damage below 0", installationThen(installationId, held), installationThen(installationId, -1), false,
         "installation held damage -1"},
        {"held damage INT32_MAX", installationThen(installationId, held), installationThen(installationId, INT32_MAX),
         false, "installation held damage 2147483647"},
        // New ships, fleets and officers still get ids no object holds.
        {"object counter at the limit", envelope, atLimit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const Bytes patched = Patched(saved, c.from, c.to);
        ASSERT_NE(patched, saved);
        EndGame();
        if (!c.loads) {
            ExpectRefusedNamingTheValue(patched, c);
            continue;
        }
        ASSERT_EQ(SavedGame::CheckLoads(patched), "");
        ClearRecentReports();
        ASSERT_NO_THROW(LoadBytes(patched));
        const int32_t first = TakeInstallationId();
        const int32_t second = TakeInstallationId();
        EXPECT_NE(first, second);
        EXPECT_LE(std::max(first, second), Stream::kMaxCounter);
        // An autosave may come at any tick, the first among them.
        GetGame()->RunTicks(1);
        EXPECT_EQ(SavedGame::CheckLoads(SaveBytes()), "");
        GetGame()->RunTicks(399);
        for (int step = 0; step < 3000 && !GetCombats(*GetGame()).empty(); ++step) GetGame()->StepCombat();
        ASSERT_TRUE(GetCombats(*GetGame()).empty());
        // What a load accepts plays without tripping a check of play.
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        const Bytes played = SaveBytes();
        EXPECT_EQ(SavedGame::CheckLoads(played), "");
        ASSERT_NO_THROW(LoadBytes(played));
        EXPECT_EQ(SaveBytes(), played);
    }
}

// Values that play asserts on when it meets them: a save holding one is refused at load, and the
// same fields at the edge of what play keeps load and play without a report.
TEST_F(SavedGameTest, AValuePlayWouldReportIsRefusedAtLoad) {
    Game& game = StartGame(29, 3, 5);
    player& first = *game.GetPlayer(0);
    player& second = *game.GetPlayer(1);
    // A ship under construction, part built.
    Installation* shipyard = first.GetFirstColony()->FindShipyard();
    ASSERT_NE(shipyard, nullptr);
    const Ship* design = nullptr;
    for (int32_t slot = 0; slot < player::kDesignSlotCount && !design; ++slot) design = first.GetDesign(slot);
    ASSERT_NE(design, nullptr);
    shipyard->SetShipUnderConstruction(std::make_unique<Ship>(*design));
    const double cost = shipyard->GetShipCost();
    ASSERT_GT(cost, 1.0);
    shipyard->SetShipProgress(0.421875);
    const double points = shipyard->GetShipPoints();
    // Another shipyard half a point short of built, so that its structure's bytes occur once.
    Installation* other = second.GetFirstColony()->FindShipyard();
    ASSERT_NE(other, nullptr);
    const double maximum = other->GetMaxStructure();
    ASSERT_GT(maximum, 1.0);
    other->SetStructure(maximum - 0.5);
    const Bytes structure = Doubles({maximum - 0.5, maximum});
    // An improvement of the home colony a little short of built, likewise.
    Improvement* improvement = FinishedImprovement(*first.GetFirstColony());
    ASSERT_NE(improvement, nullptr);
    const double needed = improvement->GetNeededPoints();
    improvement->TakeDamage(0.375);
    const Bytes building = Doubles({needed - 0.375, needed});
    // Minerals of their own, so that the field's bytes occur once in the save.
    first.GetFirstColony()->GetPlanet()->SetMinerals(4.375);
    first.SetUpkeepBase(2, 3456.75);
    // At peace, and the first has proposed a supply pact.
    ASSERT_TRUE(first.SetTreaty(1, TreatyRecord::kPeace, TreatyRecord::kInForce));
    ASSERT_TRUE(second.SetTreaty(0, TreatyRecord::kPeace, TreatyRecord::kInForce));
    ASSERT_TRUE(first.SetTreaty(1, TreatyRecord::kSupply, TreatyRecord::kProposedByUs));
    ASSERT_TRUE(second.SetTreaty(0, TreatyRecord::kSupply, TreatyRecord::kProposedByThem));
    const Bytes ours = Ints({0, 1, 2, 0, 0, 0, 0});
    // A project with points of its own, and technologies to put in its place.
    ResearchMan& research = *first.GetResearchMan();
    Research& project = research.GetProject(0);
    ASSERT_TRUE(project.IsActive());
    project.SetPoints(7919);
    const Bytes running = Ints({project.GetTechId(), project.GetCost(), 7919});
    const auto findTech = [&research](int32_t field, auto&& fits) {
        for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
            const Tech* found = ResearchMan::FindTech(tech);
            if (found && found->GetField() == field && !research.IsResearching(tech) && fits(tech)) return tech;
        }
        return -1;
    };
    const auto known = [&research](int32_t tech) { return research.IsTechKnown(tech); };
    const auto available = [&research](int32_t tech) { return research.IsTechAvailable(tech); };
    const auto beyond = [&research](int32_t tech) {
        return !research.IsTechKnown(tech) && !research.IsTechAvailable(tech);
    };
    const int32_t knownTech = findTech(0, known);
    const int32_t laterTech = findTech(0, beyond);
    const int32_t otherField = findTech(1, available);
    const int32_t sameField = findTech(0, available);
    ASSERT_TRUE(knownTech > 0 && laterTech > 0 && otherField > 0 && sameField > 0);
    const int32_t projectCost = project.GetCost();
    ASSERT_GT(projectCost, 1);
    // What the project would cost a species of another aptitude in its field.
    Racetmpl otherAptitude = *first.GetRace();
    const int32_t field = ResearchMan::FindTech(project.GetTechId())->GetField();
    otherAptitude.SetResearchAptitude(field, first.GetRace()->GetResearchAptitude(field) == 1 ? 2 : 1);
    const auto otherSpeciesCost =
        static_cast<int32_t>(ResearchMan::FindTech(project.GetTechId())->ResearchCost(otherAptitude));
    ASSERT_NE(otherSpeciesCost, projectCost);
    const int32_t pricedOtherwise = findTech(0, [&](int32_t tech) {
        return research.IsTechAvailable(tech) && research.ProjectCostOf(tech) != projectCost;
    });
    ASSERT_GT(pricedOtherwise, 0);
    // A mission part paid, with funds of its own so that its bytes occur once.
    auto stealing = std::make_unique<EspionageMission>(0, 1, EspionageMission::kStealTech, -1, -1, -1, 1);
    stealing->AddFunds(123.671875);
    const double missionCost = stealing->GetCost();
    ASSERT_TRUE(first.GetEspionageMan()->AddMission(std::move(stealing)));
    const Bytes paying = Doubles({missionCost, 123.671875});
    // The first build list under a name of its own, so that its bytes occur once. A later
    // release's data may lack the technology of an entry (the last one, removed).
    BuildList& list = *first.GetItemBuildMan()->GetBuildList(0);
    list.SetName(StringC("Edited build list"));
    const auto listThen = [&list](int32_t firstEntry) {
        return Written([&](Stream& stream) {
            stream.WriteString(list.GetName()).WriteLong(firstEntry);
            for (int32_t at = 1; at < BuildList::kEntryCount; ++at) stream.WriteLong(list.GetEntry(at));
        });
    };
    const int32_t pastTheData = ResearchMan::CountTechnologies() + 1;
    const Bytes saved = SaveBytes();

    const std::vector<ValueEdit> cases = {
        // A shipyard's points are not negative; what passes the ship's cost is cut to it, and
        // the ship is launched at the next production turn.
        {"ship points below 0", Doubles({points, cost}), Doubles({-1.0, cost}), false, "shipyard ship points -1"},
        {"ship points past the cost", Doubles({points, cost}), Doubles({1e18, cost}), true},
        {"ship points at the cost", Doubles({points, cost}), Doubles({cost, cost}), true},
        {"ship points 0", Doubles({points, cost}), Doubles({0.0, cost}), true},
        {"structure below 0", structure, Doubles({-1.0, maximum}), false, "installation structure -1"},
        {"structure above the maximum", structure, Doubles({maximum + 1.0, maximum}), true},
        {"improvement built past its need", building, Doubles({needed + 1.0, needed}), false, "improvement built points " + FormatException::NumberText(needed + 1.0)},
        {"improvement built", building, Doubles({needed, needed}), true},
        // A colony's money is its yield times the minerals.
        {"minerals below 0", Doubles({4.375}), Doubles({-1.0}), false, "planet minerals -1"},
        {"minerals 0", Doubles({4.375}), Doubles({0.0}), true},
        // The upkeep of a category is its base times its rate, and a short treasury shares out
        // what is left by the bases.
        {"upkeep base below 0", Doubles({3456.75}), Doubles({-1.0}), false, "empire upkeep base -1"},
        {"upkeep base 0", Doubles({3456.75}), Doubles({0.0}), true},
        // A treaty changes on both sides at once, and only as the treaty rules allow.
        {"a proposal one side does not know", ours, Ints({0, 1, 0, 0, 0, 0, 0}), false, "treaty of type 2 of player 0 with 1 state 0"},
        {"a proposal both sides make", ours, Ints({0, 1, 3, 0, 0, 0, 0}), false, "treaty of type 2 of player 0 with 1 state 3"},
        {"war and peace at once", ours, Ints({1, 1, 2, 0, 0, 0, 0}), false, "treaty states 1 1 2 0 0 0 0"},
        {"a pact in force on one side", ours, Ints({0, 1, 1, 0, 0, 0, 0}), false, "treaty of type 2 of player 0 with 1 state 1"},
        // A project is a technology not yet known in its field's slot: a bonus discovery of one a
        // slot held would be granted again when the slot finished it. One whose prerequisites are
        // unknown (as a change of the data leaves it) is stopped, its points kept.
        {"a project already known", running, Ints({knownTech, project.GetCost(), 7919}), false, "research project of technology " + std::to_string(knownTech)},
        {"a project whose prerequisites are unknown", running, Ints({laterTech, project.GetCost(), 7919}), true},
        {"a project in another field's slot", running, Ints({otherField, project.GetCost(), 7919}), false, "research project of technology " + std::to_string(otherField)},
        {"a project of a technology the data no longer holds", running, Ints({pastTheData, project.GetCost(), 7919}),
         false, "research project of technology " + std::to_string(pastTheData) + ", which the technology file does not hold"},
        {"a build list entry of a technology the data no longer holds", listThen(list.GetEntry(0)),
         listThen(pastTheData), false,
         "build list entry of technology " + std::to_string(pastTheData) + ", which the data holds no improvement of"},
        {"another available project of the field", running,
         Ints({sameField, research.ProjectCostOf(sameField), 7919}), true},
        {"another project at this one's cost", running, Ints({pricedOtherwise, projectCost, 7919}), true},
        // A mission costs what its kind and level cost, and is executed once its funds reach it.
        {"a mission costing 1e18", paying, Doubles({1e18, 123.671875}), false, "espionage mission cost 1e+18"},
        {"a mission costing the largest double", paying, Doubles({std::numeric_limits<double>::max(), 123.671875}),
         false, "espionage mission cost 1.7976931348623157e+308"},
        {"a mission costing a point more", paying, Doubles({missionCost + 1.0, 123.671875}), false, "espionage mission cost " + FormatException::NumberText(missionCost + 1.0)},
        {"a mission at the cost of another level", paying, Doubles({missionCost / 2.0, 123.671875}), false, "espionage mission cost " + FormatException::NumberText(missionCost / 2.0)},
        {"a mission's funds past its cost", paying, Doubles({missionCost, missionCost + 1.0}), false, "espionage mission funds " + FormatException::NumberText(missionCost + 1.0)},
        {"a mission's funds 1e18", paying, Doubles({missionCost, 1e18}), false, "espionage mission funds 1e+18"},
        {"a mission's funds at its cost", paying, Doubles({missionCost, missionCost}), true},
        {"a mission's funds 0", paying, Doubles({missionCost, 0.0}), true},
    };
    // What today's data fixes is taken from it, whatever the record says: a maximum structure,
    // an improvement's need, a ship's or a project's cost. The edited save is the game saved.
    const std::vector<ValueEdit> fromData = {
        {"ship cost below the points", Doubles({points, cost}), Doubles({points, 1.0}), true},
        {"ship cost -0", Doubles({points, cost}), Doubles({points, -0.0}), true},
        {"ship cost 1e18", Doubles({points, cost}), Doubles({points, 1e18}), true},
        {"ship cost the largest double", Doubles({points, cost}), Doubles({points, std::numeric_limits<double>::max()}),
         true},
        {"ship cost a nan", Doubles({points, cost}), Doubles({points, std::numeric_limits<double>::quiet_NaN()}), true},
        {"ship cost a point above the ship's", Doubles({points, cost}), Doubles({points, cost + 1.0}), true},
        {"maximum structure 1e12", structure, Doubles({maximum - 0.5, 1e12}), true},
        {"maximum structure below 0", structure, Doubles({maximum - 0.5, -1.0}), true},
        {"maximum structure of two units", structure, Doubles({maximum - 0.5, 2.0 * maximum}), true},
        {"improvement needing 1e12", building, Doubles({needed - 0.375, 1e12}), true},
        {"improvement needing twice its structure", building, Doubles({needed - 0.375, 2.0 * needed}), true},
        {"a project costing INT32_MAX", running, Ints({project.GetTechId(), INT32_MAX, 7919}), true},
        {"a project costing a point more", running, Ints({project.GetTechId(), projectCost + 1, 7919}), true},
        {"a project costing a point less", running, Ints({project.GetTechId(), projectCost - 1, 7919}), true},
        {"a project costing nothing", running, Ints({project.GetTechId(), 0, 7919}), true},
        {"a project costing less than nothing", running, Ints({project.GetTechId(), -5, 7919}), true},
        {"a project at another species' cost", running, Ints({project.GetTechId(), otherSpeciesCost, 7919}), true},
    };
    for (const ValueEdit& edit : fromData) {
        SCOPED_TRACE(edit.field);
        EndGame();
        ASSERT_NO_THROW(LoadBytes(Patched(saved, edit.from, edit.to)));
        EXPECT_EQ(SaveBytes(), saved);
    }
    ExpectEachEditRefusedOrPlayed(saved, fromData, true);
    ExpectEachEditRefusedOrPlayed(saved, cases, true);
    EndGame();
    ClearRecentReports();
    ASSERT_NO_THROW(LoadBytes(saved));
    GetGame()->RunTicks(400);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// A refused load tells the player only that the save is damaged; the caller and the debug output
// learn which value of which record failed, and the bound it broke.
TEST_F(SavedGameTest, ARefusedLoadNamesTheValueThatFailed) {
    Game& game = StartGame(29, 3, 5);
    player& first = *game.GetPlayer(0);
    Installation* shipyard = first.GetFirstColony()->FindShipyard();
    ASSERT_NE(shipyard, nullptr);
    const Ship* design = nullptr;
    for (int32_t slot = 0; slot < player::kDesignSlotCount && !design; ++slot) design = first.GetDesign(slot);
    ASSERT_NE(design, nullptr);
    shipyard->SetShipUnderConstruction(std::make_unique<Ship>(*design));
    shipyard->SetShipProgress(0.421875);
    const double points = shipyard->GetShipPoints();
    const double cost = shipyard->GetShipCost();
    Improvement* improvement = FinishedImprovement(*first.GetFirstColony());
    ASSERT_NE(improvement, nullptr);
    const double needed = improvement->GetNeededPoints();
    improvement->TakeDamage(0.375);
    first.SetUpkeepBase(2, 3456.75);
    const Bytes saved = SaveBytes();
    const auto number = [](double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        return std::string(text);
    };
    const struct {
        const char* field;
        Bytes from;
        Bytes to;
        std::string named;
    } cases[] = {
        {"ship points", Doubles({points, cost}), Doubles({-2.5, cost}), "shipyard ship points -2.5 outside 0.."},
        {"improvement built points", Doubles({needed - 0.375, needed}), Doubles({needed + 1.0, needed}),
         "improvement built points " + number(needed + 1.0) + " outside 0.." + number(needed)},
        {"upkeep base", Doubles({3456.75}), Doubles({-1.0}), "empire upkeep base -1 outside 0.."},
        {"object counter", Written([](Stream& stream) { stream.WriteUChar(1).WriteInt(GetObjectCounter()); }),
         Written([](Stream& stream) { stream.WriteUChar(1).WriteInt(INT32_MAX); }),
         "saved game object counter 2147483647 outside 0..1000000000"},
    };
    const std::filesystem::path path = saves_.Path() / "edited";
    const Game* running = GetGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const Bytes patched = Patched(saved, c.from, c.to);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(patched.data()), static_cast<std::streamsize>(patched.size()));
        ClearRecentReports();
        const SavedGame::Outcome outcome = SavedGame::LoadFromFile(path.string(), 3);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(GetGame(), running);
        EXPECT_EQ(outcome.message, SavedGame::kDamagedText);
        EXPECT_NE(outcome.detail.find(c.named), std::string::npos) << outcome.detail;
        // The rule's place, from the source tree's top.
        EXPECT_NE(outcome.detail.find("(refused at src/"), std::string::npos) << outcome.detail;
        ASSERT_EQ(CountRecentReports(ReportType::Error), 1);
        const auto report = std::find_if(RecentReports().begin(), RecentReports().end(),
                                         [](const ReportRecord& record) { return record.type == ReportType::Error; });
        EXPECT_NE(report->text.find(path.string()), std::string::npos) << report->text;
        EXPECT_NE(report->text.find(outcome.detail), std::string::npos) << report->text;
    }
    // A good load has nothing to tell.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    const SavedGame::Outcome loaded = SavedGame::LoadFromFile(path.string(), 3);
    EXPECT_TRUE(loaded.done);
    EXPECT_EQ(loaded.detail, "");
}

// A record's bytes with one field replaced by `value`. The fields are read from `at` on as
// `layout` names them, one letter each (i an int of four bytes, c a byte, d a number as text, r a
// number's raw bytes, s a text), the last being the one replaced; the rest of the record stays as it is.
Bytes WithField(const Bytes& record, std::string_view layout, double value, size_t at = 0) {
    MemoryStream in(Bytes(record.begin() + static_cast<std::ptrdiff_t>(at), record.end()));
    MemoryStream out;
    for (size_t i = 0; i < layout.size(); ++i) {
        const bool replaced = i + 1 == layout.size();
        switch (layout[i]) {
            case 'i': {
                int32_t field = 0;
                in.ReadInt(field);
                out.WriteInt(replaced ? static_cast<int32_t>(value) : field);
                break;
            }
            case 'c': {
                uint8_t field = 0;
                in.ReadUChar(field);
                out.WriteUChar(replaced ? static_cast<uint8_t>(value) : field);
                break;
            }
            case 'd': {
                double field = 0.0;
                in.ReadDouble(field);
                out.WriteDouble(replaced ? value : field);
                break;
            }
            case 'r': {
                double field = 0.0;
                in.ReadRawDouble(field);
                out.WriteRawDouble(replaced ? value : field);
                break;
            }
            default: {
                StringC field;
                in.ReadString(field);
                out.WriteString(field);
            }
        }
    }
    Bytes edited(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(at));
    edited.insert(edited.end(), out.GetBytes().begin(), out.GetBytes().end());
    edited.insert(edited.end(), record.begin() + static_cast<std::ptrdiff_t>(at) + in.Tell(), record.end());
    return edited;
}

template <typename Record>
Bytes RecordOf(const Record& record) {
    return Written([&record](Stream& stream) { record.Write(stream); });
}

// Every refusal of a load that names a value, each met by a save holding that one value: the
// record's field, the value and the words the refusal must hold, over a game with colonies,
// fleets, officers, research, a mission and an improvement.
TEST_F(SavedGameTest, EachRefusalOfALoadNamesTheFieldAndTheValue) {
    Game& game = StartGame(31, 3, 5);
    StirUp(game);
    player& first = *game.GetPlayer(0);
    const Bytes saved = SaveBytes();

    const Star& star = game.GetUniverse().GetSector(1)->GetStar();
    const Planet* planet = game.GetUniverse().GetSector(1)->GetFirstPlanet();
    while (planet && planet->GetSizeKind() == Planet::kGiantSize) planet = planet->GetNext();
    ASSERT_NE(planet, nullptr);
    const Fleet* fleet = first.GetFirstFleet();
    ASSERT_NE(fleet, nullptr);
    const Personel* governor = first.GetFirstPersonel();
    while (governor && governor->IsAdvisor()) governor = governor->GetNext();
    ASSERT_NE(governor, nullptr);
    // The home colony, the oldest, is the last of the list.
    Pcontrol* home = first.GetFirstColony();
    while (home->GetNext()) home = home->GetNext();
    const Improvement* improvement = FinishedImprovement(*home);
    ASSERT_NE(improvement, nullptr);
    const Installation* shipyard = home->FindShipyard();
    ASSERT_NE(shipyard, nullptr);
    const EspionageMission* mission = first.GetEspionageMan()->GetFirstMission();
    ASSERT_NE(mission, nullptr);
    const int32_t sectors = game.GetUniverse().GetSectorCount();
    const std::string beyond = std::to_string(sectors + 10) + " outside 0.." + std::to_string(sectors - 1);

    // Each object of the universe begins so; a planet and a star go on after the end marker.
    const std::string object = "iiiiiisiddiiiidd";
    const std::string objectRecord = object + "i";
    const Bytes starBytes = RecordOf(star);
    const Bytes planetBytes = RecordOf(*planet);
    // A wormhole goes on with its twin's id, its sector's index and a flag; a sector ends with
    // its explored flags, its index and the end marker.
    const Sector& sector = *game.GetUniverse().GetSector(1);
    ASSERT_GT(sector.GetWormholeCount(), 0);
    const Wormhole& wormhole = *sector.GetWormhole(0);
    const Bytes wormholeBytes = RecordOf(wormhole);
    const Bytes sectorBytes = RecordOf(sector);
    const size_t sectorTail = sectorBytes.size() - 8 - 4 * Sector::kMaxPlayers;
    // A fleet ends in fixed fields: speed, home, range, range left, auto-engage, arrival, sector, end.
    const Bytes fleetBytes = RecordOf(*fleet);
    const size_t fleetTail = fleetBytes.size() - 33;
    const Bytes officerBytes = RecordOf(*governor);
    // Research: the slots, eight projects, the stopped points; it ends in fixed fields (the five
    // allocations, the known count, the automatic choice, nine refinements, the end).
    const Bytes researchBytes = RecordOf(*first.GetResearchMan());
    std::string slots = "i";
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) slots += "iiid";
    const size_t researchTail = researchBytes.size() - 101;
    const Bytes improvementBytes = RecordOf(*improvement);
    const Bytes shipyardBytes = RecordOf(*shipyard);
    const std::string installation = "iiiiiiicdd";
    const std::string components = installation + "ddd";
    const Bytes missionBytes = RecordOf(*mission);
    // The head: mark, magic, version, running flag, object counter, spare byte, then the date.
    const Bytes head(saved.begin(), saved.begin() + 21);

    const auto row = [](const char* field, const Bytes& from, Bytes to, std::string named) {
        return ValueEdit{field, from, std::move(to), false, std::move(named)};
    };
    const std::vector<ValueEdit> cases = {
        row("object x", starBytes, WithField(starBytes, "i", 2000000), "universe object x 2000000 outside -1000000..1000000"),
        row("object y", starBytes, WithField(starBytes, "ii", -2000000), "universe object y -2000000"),
        row("object id", starBytes, WithField(starBytes, "iiiiiisi", 0), "universe object id 0 outside 1.."),
        row("object remainder x", starBytes, WithField(starBytes, "iiiiiisid", 2.5), "universe object remainder x 2.5"),
        row("object remainder y", starBytes, WithField(starBytes, "iiiiiisidd", -1.5), "universe object remainder y -1.5"),
        row("object frame", starBytes, WithField(starBytes, "iiiiiisiddii", 1000), "universe object frame 1000 outside 0..999"),
        row("object orbit radius", starBytes, WithField(starBytes, "iiiiiisiddiiii", 20000),
            "universe object orbit radius 20000 outside 0..10000"),
        row("object angle", starBytes, WithField(starBytes, "iiiiiisiddiiiid", 5000), "universe object angle 5000"),
        row("object speed", starBytes, WithField(starBytes, object, 400), "universe object speed 400"),
        row("end marker", starBytes, WithField(starBytes, objectRecord, 1996), "record end marker 1996 outside 1997..1997"),
        row("star kind", starBytes, WithField(starBytes, objectRecord + "i", 99), "star kind 99"),
        row("planet temperature", planetBytes, WithField(planetBytes, objectRecord + "i", 300), "planet temperature 300"),
        row("planet atmosphere", planetBytes, WithField(planetBytes, objectRecord + "ii", 9), "planet atmosphere 9"),
        row("planet atmosphere of a giant", planetBytes,
            WithField(planetBytes, objectRecord + "ii", Planet::kGiantAtmosphere),
            "planet atmosphere " + std::to_string(Planet::kGiantAtmosphere) + " of a gas giant, size " +
                std::to_string(planet->GetSizeKind())),
        row("planet moons", planetBytes, WithField(planetBytes, objectRecord + "iii", 99), "planet moons 99"),
        row("planet diameter", planetBytes, WithField(planetBytes, objectRecord + "iiii", 5000), "planet diameter 5000"),
        row("planet size", planetBytes, WithField(planetBytes, objectRecord + "iiiii", 0), "planet size 0"),
        row("planet quality", planetBytes, WithField(planetBytes, objectRecord + "iiiiii", 101), "planet quality 101"),
        row("planet minerals", planetBytes, WithField(planetBytes, objectRecord + "iiiiiid", -1), "planet minerals -1"),
        row("planet orbit", planetBytes, WithField(planetBytes, objectRecord + "iiiiiidi", 11), "planet orbit 11"),
        row("planet satellite radius", planetBytes, WithField(planetBytes, objectRecord + "iiiiiidii", 2000),
            "planet satellite radius 2000"),
        row("planet satellite angle", planetBytes, WithField(planetBytes, objectRecord + "iiiiiidiir", 5000),
            "planet satellite angle 5000"),
        row("planet satellite speed", planetBytes, WithField(planetBytes, objectRecord + "iiiiiidiirr", 400),
            "planet satellite speed 400"),
        row("wormhole twin", wormholeBytes, WithField(wormholeBytes, objectRecord + "i", wormhole.GetId()),
            "wormhole " + std::to_string(wormhole.GetId()) + " twin " + std::to_string(wormhole.GetId()) +
                ", which is no other wormhole"),
        row("wormhole sector", wormholeBytes, WithField(wormholeBytes, objectRecord + "ii", sectors + 10),
            "wormhole sector " + beyond),
        row("wormhole of another sector", wormholeBytes, WithField(wormholeBytes, objectRecord + "ii", 2),
            "wormhole " + std::to_string(wormhole.GetId()) + " of sector 1 leads from another sector"),
        row("sector explored flag", sectorBytes, WithField(sectorBytes, "i", 2, sectorTail),
            "sector explored flag 2 outside 0..1"),
        row("sector index", sectorBytes, WithField(sectorBytes, "i", 3, sectorTail + 4 * Sector::kMaxPlayers),
            "sector index 3 outside 1..1"),
        row("fleet speed", fleetBytes, WithField(fleetBytes, "r", -1, fleetTail), "fleet speed -1"),
        row("fleet home sector", fleetBytes, WithField(fleetBytes, "ri", 100, fleetTail), "fleet home sector 100 outside 0..99"),
        row("fleet home beyond the galaxy", fleetBytes, WithField(fleetBytes, "ri", sectors + 10, fleetTail),
            "fleet home sector " + beyond),
        row("fleet range", fleetBytes, WithField(fleetBytes, "rii", -1, fleetTail), "fleet range -1"),
        row("fleet range left", fleetBytes, WithField(fleetBytes, "riii", 2000000, fleetTail), "fleet range left 2000000"),
        row("fleet arrival", fleetBytes, WithField(fleetBytes, "riiici", 99, fleetTail), "fleet arrival 99"),
        row("fleet sector", fleetBytes, WithField(fleetBytes, "riiicii", 100, fleetTail), "fleet sector 100 outside 0..99"),
        row("fleet sector beyond the galaxy", fleetBytes, WithField(fleetBytes, "riiicii", sectors + 10, fleetTail),
            "fleet sector " + beyond),
        row("officer skill above 1", officerBytes, WithField(officerBytes, "d", 2), "officer skill 2 outside 0..1"),
        row("officer skill below 0", officerBytes, WithField(officerBytes, "ddd", -0.5), "officer skill -0.5 outside 0..1"),
        row("officer skill nan", officerBytes, WithField(officerBytes, "dddd", std::numeric_limits<double>::quiet_NaN()),
            "officer skill nan"),
        row("governor without a sector", officerBytes, WithField(officerBytes, "ddddi", -1),
            "officer sector -1 of an officer of type 5"),
        row("governor beyond the galaxy", officerBytes, WithField(officerBytes, "ddddi", sectors + 10), "officer sector " + beyond),
        row("officer type", officerBytes, WithField(officerBytes, "ddddii", 9), "officer type 9, which is no type"),
        row("officer portrait", officerBytes, WithField(officerBytes, "ddddiii", 0), "officer portrait 0 outside 1.."),
        row("officer turned by", officerBytes, WithField(officerBytes, "ddddiiii", 16), "officer turned by 16"),
        row("officer id", officerBytes, WithField(officerBytes, "ddddiiiii", -1), "officer id -1"),
        row("research slots", researchBytes, WithField(researchBytes, "i", 5), "research slots 5 outside 8..8"),
        row("research project technology", researchBytes, WithField(researchBytes, "ii", 9999),
            "research project of technology 9999, which the technology file does not hold"),
        row("research project points", researchBytes, WithField(researchBytes, "iiii", -1), "research project points -1"),
        row("research project carry", researchBytes, WithField(researchBytes, "iiiid", 2), "research project carry 2 outside 0..1"),
        row("research stopped projects", researchBytes, WithField(researchBytes, slots + "i", 7), "research stopped projects 7"),
        row("research stopped points", researchBytes, WithField(researchBytes, slots + "ii", -1), "research stopped points -1"),
        row("research allocation", researchBytes, WithField(researchBytes, "i", 101, researchTail),
            "research allocation 101 outside 0..100"),
        row("research known count", researchBytes, WithField(researchBytes, "i", -1, researchTail + 20), "research known count -1"),
        row("research automatic choice", researchBytes, WithField(researchBytes, "c", 2, researchTail + 24),
            "research automatic choice 2"),
        row("research size reduction", researchBytes, WithField(researchBytes, "i", 101, researchTail + 25),
            "research size reduction 101"),
        row("research cost discount", researchBytes, WithField(researchBytes, "ii", 101, researchTail + 25),
            "research cost discount 101"),
        row("improvement needed points", improvementBytes, WithField(improvementBytes, "dd", -1), "improvement needed points -1"),
        row("improvement technology", improvementBytes, WithField(improvementBytes, "ddi", 9999),
            "improvement of technology 9999, which is no improvement"),
        row("installation structure", shipyardBytes, WithField(shipyardBytes, "iiiiiiicd", -1), "installation structure -1"),
        row("installation tally", shipyardBytes, WithField(shipyardBytes, installation + "d", std::numeric_limits<double>::infinity()),
            "installation tally inf"),
        row("installation shield", shipyardBytes, WithField(shipyardBytes, components + "i", 9999),
            "installation shield technology 9999, which the data does not hold"),
        row("installation weapon of another kind", shipyardBytes,
            WithField(shipyardBytes, components + "iiiii", shipyard->GetTechNumber()),
            "installation weapon technology " + std::to_string(shipyard->GetTechNumber()) + ", which is of another kind"),
        row("installation units", shipyardBytes, WithField(shipyardBytes, components + "iiiiii", 0), "installation units 0"),
        row("installation kind none", shipyardBytes, WithField(shipyardBytes, components + "iiiiiii", Installation::kNoTech),
            "installation kind technology -1, which is none"),
        row("installation kind unknown", shipyardBytes, WithField(shipyardBytes, components + "iiiiiii", 9999),
            "installation kind technology 9999, which the data does not hold"),
        row("mission target its owner", missionBytes, WithField(missionBytes, "c", mission->GetOwnerPlayer()),
            "espionage mission target " + std::to_string(mission->GetOwnerPlayer()) + " of owner"),
        row("mission owner", missionBytes, WithField(missionBytes, "cc", 20), "espionage mission owner 20 outside 0..15"),
        row("mission of another player", missionBytes, WithField(missionBytes, "cc", 2), "espionage mission owner 2 outside 0..0"),
        row("mission type", missionBytes, WithField(missionBytes, "ccc", 99), "espionage mission type 99, which is no type"),
        row("mission cost", missionBytes, WithField(missionBytes, "cccd", 1), "espionage mission cost 1"),
        row("mission funds", missionBytes, WithField(missionBytes, "cccdd", -1), "espionage mission funds -1"),
        row("mission level", missionBytes, WithField(missionBytes, "cccddc", 99), "espionage mission level 99, which is no level"),
        row("saved game version", head, WithField(head, "ii", 99, 2), "saved game version 99"),
        row("saved game running flag", head, WithField(head, "iic", 0, 2), "saved game running flag 0 outside 1..1"),
        row("date tenths", head, WithField(head, "iicicic", 100, 2), "date tenths 100 outside 0..99"),
    };
    ExpectEachEditRefusedOrPlayed(saved, cases, false);
    EndGame();
    EXPECT_NO_THROW(LoadBytes(saved));
}

// The fourteen int32 fields every technology record begins with, in the order Tech::Write lays
// them out, and the places of those a change below edits.
using TechFields = std::array<int32_t, 14>;
enum TechField : int32_t {
    kResearchCostField = 2,
    kCostField = 3,
    kBuildPointsField = 4,
    kPrerequisite4Field = 9,
    kStructureField = 10,
    kSizeReductionField = 12,
    kCostDiscountField = 13,
};

// Today's data changed under a save, as a later release of the data would change it: technology
// records altered in memory through their own writer and reader, and put back at the end.
class ChangedData {
public:
    ChangedData() = default;
    ChangedData(const ChangedData&) = delete;
    ChangedData& operator=(const ChangedData&) = delete;
    ~ChangedData() {
        for (const auto& [tech, bytes] : originals_) {
            MemoryStream in(bytes);
            const_cast<Tech*>(tech)->Read(in);
        }
    }

    // The technology's fields become what `edit` makes of them.
    void Change(const Tech& tech, const std::function<void(TechFields&)>& edit) {
        Bytes bytes = Written([&tech](Stream& stream) { tech.Write(stream); });
        if (std::none_of(originals_.begin(), originals_.end(), [&tech](const auto& entry) { return entry.first == &tech; })) {
            originals_.emplace_back(&tech, bytes);
        }
        MemoryStream old(bytes);
        TechFields fields{};
        for (int32_t& field : fields) old.ReadInt(field);
        edit(fields);
        const Bytes changed = Written([&fields](Stream& stream) {
            for (int32_t field : fields) stream.WriteInt(field);
        });
        std::copy(changed.begin(), changed.end(), bytes.begin());
        MemoryStream in(bytes);
        const_cast<Tech&>(tech).Read(in);
    }

private:
    std::vector<std::pair<const Tech*, Bytes>> originals_;
};

// Each colony of each player of the running game.
template <typename Visit>
void ForEachColony(Visit visit) {
    const Game& game = *GetGame();
    for (int32_t index = 0; index < game.GetPlayerCount(); ++index) {
        player* owner = game.GetPlayer(index);
        for (Pcontrol* colony = owner ? owner->GetFirstColony() : nullptr; colony; colony = colony->GetNext()) {
            visit(*owner, *colony);
        }
    }
}

// Each system of each ship of the running game's fleets, with the ship's id and the system's
// place in the ship.
template <typename Visit>
void ForEachShipSystem(Visit visit) {
    const Game& game = *GetGame();
    for (int32_t index = 0; index < game.GetPlayerCount(); ++index) {
        for (const Fleet* fleet = game.GetPlayer(index)->GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
            for (const Ship* ship = fleet->GetFirstShip(); ship; ship = ship->GetNext()) {
                int32_t place = 0;
                for (int kind = 0; kind <= Ship::kSpecials; ++kind) {
                    for (const Shipsys* system = ship->GetSystems(kind); system; system = system->GetNext()) {
                        visit(ship->GetId(), place++, *system);
                    }
                }
            }
        }
    }
}

// What the running game has done toward the values it derives from the data: whether each
// improvement is finished (by planet and technology), each ship system's damage (by ship id and
// place) and each running project's technology and points (by player and slot).
struct DoneTowardData {
    std::map<std::pair<int32_t, int32_t>, bool> finished;
    std::map<std::pair<int32_t, int32_t>, double> damage;
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> projects;
};

DoneTowardData TakeDoneTowardData() {
    DoneTowardData done;
    ForEachColony([&done](const player&, const Pcontrol& colony) {
        for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
            if (const Improvement* record = colony.FindImprovement(tech)) {
                done.finished[{colony.GetPlanetId(), tech}] = record->IsComplete();
            }
        }
    });
    ForEachShipSystem([&done](int32_t ship, int32_t place, const Shipsys& system) {
        done.damage[{ship, place}] = system.GetDamage();
    });
    for (int32_t index = 0; index < GetGame()->GetPlayerCount(); ++index) {
        for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) {
            const Research& project = GetGame()->GetPlayer(index)->GetResearchMan()->GetProject(slot);
            if (project.IsActive()) done.projects[{index, slot}] = {project.GetTechId(), project.GetPoints()};
        }
    }
    return done;
}

// The percents the player's known refinements of today's data give the kind.
std::pair<int32_t, int32_t> RefinementsOf(const ResearchMan& research, int kind) {
    std::pair<int32_t, int32_t> percents{0, 0};
    for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
        const Tech* found = ResearchMan::FindTech(tech);
        if (!found || found->GetCategory() != Tech::kCategoryRefinement || found->GetKind() != kind ||
            !research.IsTechKnown(tech)) {
            continue;
        }
        percents.first = std::max(percents.first, found->GetSizeReduction());
        percents.second = std::max(percents.second, found->GetCostDiscount());
    }
    return percents;
}

// What the running game derives from the data is today's data's, and what was done toward each
// stays within it: a project's cost (a project whose technology is no longer available stopped,
// its points kept), the refinements, the upkeep, an installation's maximum structure, a ship's
// cost, an improvement's need (finished as it was) and a ship system's damage (cut to its
// structure).
void ExpectDerivedFromTodaysData(const DoneTowardData& before) {
    const Game& game = *GetGame();
    for (int32_t index = 0; index < game.GetPlayerCount(); ++index) {
        SCOPED_TRACE("player " + std::to_string(index));
        EXPECT_NEAR(game.GetPlayer(index)->GetUpkeep(), TodaysPrices(*game.GetPlayer(index)), 1e-6);
        const ResearchMan& research = *game.GetPlayer(index)->GetResearchMan();
        for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) {
            const Research& project = research.GetProject(slot);
            EXPECT_EQ(project.GetCost(), research.ProjectCostOf(project.GetTechId()));
        }
        for (int kind = 0; kind < ResearchMan::kKindCount; ++kind) {
            const auto [size, cost] = RefinementsOf(research, kind);
            EXPECT_EQ(research.GetSizeReduction(kind), size) << "kind " << kind;
            EXPECT_EQ(research.GetCostDiscount(kind), cost) << "kind " << kind;
        }
    }
    for (const auto& [where, what] : before.projects) {
        const ResearchMan& research = *game.GetPlayer(where.first)->GetResearchMan();
        const auto [tech, points] = what;
        const Research& project = research.GetProject(where.second);
        if (research.IsTechAvailable(tech)) {
            EXPECT_EQ(project.GetTechId(), tech);
            EXPECT_EQ(project.GetPoints(), points);
            continue;
        }
        EXPECT_EQ(research.GetStoppedPoints(tech), points) << "technology " << tech;
        if (game.GetPlayer(where.first)->IsComputer()) {
            // Taken up by the field's next project, or the field's share dealt to the others.
            EXPECT_TRUE(project.IsActive() || research.GetAllocation(where.second) == 0) << "technology " << tech;
        } else {
            EXPECT_FALSE(project.IsActive()) << "technology " << tech;
        }
    }
    ForEachColony([&before](const player&, const Pcontrol& colony) {
        for (const Installation* site = colony.GetFirstInstallation(); site; site = site->GetNext()) {
            EXPECT_EQ(site->GetMaxStructure(), Installation::MaxStructureOf(*site->GetTech(), site->GetCount()));
            EXPECT_TRUE(site->GetStructure() >= 0.0 && site->GetStructure() <= site->GetMaxStructure());
            EXPECT_EQ(site->GetShipCost(), Installation::ShipCostOf(site->GetShipUnderConstruction()));
            EXPECT_TRUE(Installation::IsShipProgress(site->GetShipPoints(), site->GetShipCost()));
        }
        for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
            const Improvement* record = colony.FindImprovement(tech);
            if (!record) continue;
            EXPECT_EQ(record->GetNeededPoints(), Improvement::NeededPointsOf(*record->GetTech()));
            EXPECT_TRUE(record->GetBuiltPoints() >= 0.0 && record->GetBuiltPoints() <= record->GetNeededPoints());
            const auto finished = before.finished.find({colony.GetPlanetId(), tech});
            ASSERT_NE(finished, before.finished.end());
            EXPECT_EQ(record->IsComplete(), finished->second) << "improvement " << tech;
        }
    });
    ForEachShipSystem([&before](int32_t ship, int32_t place, const Shipsys& system) {
        const auto damage = before.damage.find({ship, place});
        ASSERT_NE(damage, before.damage.end());
        const double capacity = static_cast<double>(system.GetTech()->GetStructure()) * system.GetCount();
        EXPECT_EQ(system.GetDamage(), std::min(damage->second, capacity)) << "ship " << ship << ", system " << place;
    });
}

// A save outlives a change of the data: each change below loads the game saved before it, with
// what play derives from the data taken from today's, and the game plays, saves and loads to the
// same bytes. With the data unchanged the save loads to the game saved.
TEST_F(SavedGameTest, ASaveLoadsAndPlaysAgainstChangedData) {
    const auto firstShipyard = [](const Tech& tech) {
        for (int32_t other = 1; other < tech.GetId(); ++other) {
            const Tech* found = ResearchMan::FindTech(other);
            if (found && found->GetCategory() == Tech::kCategoryShipyard) return false;
        }
        return tech.GetCategory() == Tech::kCategoryShipyard;
    };
    // Found in the game saved below: the components of its damaged ship systems, and a
    // technology no player knows or researches.
    std::vector<int32_t> damagedTechs;
    int32_t unknownTech = 0;
    const struct {
        const char* change;
        std::function<void(TechFields&)> edit;
        // Which technologies change; null for the running projects'.
        std::function<bool(const Tech&)> which;
        // What a player sees of it, checked on the loaded game after play; may be null.
        std::function<void(const std::vector<int32_t>& running)> after;
    } cases[] = {
        {"the running projects' research cost 10 more", [](TechFields& fields) { fields[kResearchCostField] += 10; },
         nullptr, nullptr},
        // Points at or beyond the new cost finish the project at the next research turn.
        {"the running projects' research cost down to 0", [](TechFields& fields) { fields[kResearchCostField] = 0; },
         nullptr,
         [](const std::vector<int32_t>& running) {
             for (int32_t tech : running) {
                 bool known = false;
                 for (int32_t index = 0; index < GetGame()->GetPlayerCount() && !known; ++index) {
                     known = GetGame()->GetPlayer(index)->GetResearchMan()->IsTechKnown(tech);
                 }
                 EXPECT_TRUE(known) << "technology " << tech;
             }
         }},
        // Stopped at the load, its points kept.
        {"the running projects need a technology nobody knows",
         [&unknownTech](TechFields& fields) { fields[kPrerequisite4Field] = unknownTech; }, nullptr, nullptr},
        {"the first shipyard's structure 5 more", [](TechFields& fields) { fields[kStructureField] += 5; },
         firstShipyard, nullptr},
        {"every installation's structure halved", [](TechFields& fields) { fields[kStructureField] /= 2; },
         [](const Tech& tech) { return tech.GetClassType() == T_Installation::kClassId; }, nullptr},
        {"every improvement's structure 1 more", [](TechFields& fields) { fields[kStructureField] += 1; },
         [](const Tech& tech) { return tech.GetClassType() == T_Improvement::kClassId; }, nullptr},
        {"every improvement's structure halved", [](TechFields& fields) { fields[kStructureField] /= 2; },
         [](const Tech& tech) { return tech.GetClassType() == T_Improvement::kClassId; }, nullptr},
        // The damage a system took beyond its new structure is cut to it.
        {"the damaged components' structure halved", [](TechFields& fields) { fields[kStructureField] /= 2; },
         [&damagedTechs](const Tech& tech) {
             return std::count(damagedTechs.begin(), damagedTechs.end(), tech.GetId()) > 0;
         },
         nullptr},
        // The upkeep is what the ships and installations cost by the new prices.
        {"every money cost 3 more", [](TechFields& fields) { fields[kCostField] += 3; }, [](const Tech&) { return true; },
         nullptr},
        {"every refinement's size reduction and cost discount swapped",
         [](TechFields& fields) { std::swap(fields[kSizeReductionField], fields[kCostDiscountField]); },
         [](const Tech& tech) { return tech.GetCategory() == Tech::kCategoryRefinement; }, nullptr},
        {"every build-points figure 1 more", [](TechFields& fields) { fields[kBuildPointsField] += 1; },
         [](const Tech&) { return true; }, nullptr},
        {"every build-points figure a tenth",
         [](TechFields& fields) { fields[kBuildPointsField] = std::max(1, fields[kBuildPointsField] / 10); },
         [](const Tech&) { return true; }, nullptr},
    };

    // Research under way, a ship half built, improvements finished and one under construction,
    // every refinement known to the first player, and ships damaged.
    Game& game = StartGame(29, 3, 5);
    StirUp(game);
    game.RunTicks(400);
    player& first = *game.GetPlayer(0);
    Installation* shipyard = nullptr;
    Pcontrol* home = nullptr;
    for (Pcontrol* colony = first.GetFirstColony(); colony && !shipyard; colony = colony->GetNext()) {
        shipyard = colony->FindShipyard();
        home = colony;
    }
    ASSERT_NE(shipyard, nullptr);
    if (!shipyard->GetShipUnderConstruction()) {
        const Ship* design = nullptr;
        for (int32_t slot = 0; slot < player::kDesignSlotCount && !design; ++slot) design = first.GetDesign(slot);
        ASSERT_NE(design, nullptr);
        shipyard->SetShipUnderConstruction(std::make_unique<Ship>(*design));
    }
    shipyard->SetShipProgress(0.96875);
    Improvement* building = FinishedImprovement(*home, 4.0);
    ASSERT_NE(building, nullptr);
    building->TakeDamage(1.0);
    for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
        const Tech* found = ResearchMan::FindTech(tech);
        if (found && found->GetCategory() == Tech::kCategoryRefinement) first.GetResearchMan()->AcquireTech(tech);
    }
    // Every other system of the first fleet's ships wrecked, the rest a point short of whole.
    ASSERT_NE(first.GetFirstFleet(), nullptr);
    for (Ship* ship = first.GetFirstFleet()->GetFirstShip(); ship; ship = ship->GetNext()) {
        int32_t place = 0;
        for (int kind = 0; kind <= Ship::kSpecials; ++kind) {
            for (Shipsys* system = ship->GetSystems(kind); system; system = system->GetNext()) {
                system->TakeDamage(place++ % 2 == 0 ? INT32_MAX : 1);
                damagedTechs.push_back(system->GetTech()->GetId());
            }
        }
    }
    ASSERT_FALSE(damagedTechs.empty());
    const DoneTowardData done = TakeDoneTowardData();
    std::vector<int32_t> running;
    for (const auto& entry : done.projects) running.push_back(entry.second.first);
    ASSERT_FALSE(running.empty());
    for (int32_t tech = ResearchMan::CountTechnologies(); tech >= 1 && unknownTech == 0; --tech) {
        bool met = std::count(running.begin(), running.end(), tech) > 0;
        for (int32_t index = 0; index < game.GetPlayerCount(); ++index) {
            met = met || game.GetPlayer(index)->GetResearchMan()->IsTechKnown(tech);
        }
        if (!met) unknownTech = tech;
    }
    ASSERT_NE(unknownTech, 0);
    const auto finishedCount =
        std::count_if(done.finished.begin(), done.finished.end(), [](const auto& entry) { return entry.second; });
    ASSERT_GT(finishedCount, 0);
    ASSERT_LT(finishedCount, static_cast<std::ptrdiff_t>(done.finished.size()));
    const Bytes saved = SaveBytes();

    // Unchanged data: the game saved, to the byte.
    EndGame();
    ASSERT_NO_THROW(LoadBytes(saved));
    EXPECT_EQ(SaveBytes(), saved);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        EndGame();
        ChangedData data;
        for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
            const Tech* found = ResearchMan::FindTech(tech);
            if (!found) continue;
            const bool changes = c.which ? c.which(*found) : std::count(running.begin(), running.end(), tech) > 0;
            if (changes) data.Change(*found, c.edit);
        }
        ClearRecentReports();
        bool loaded = true;
        try {
            LoadBytes(saved);
        } catch (const FormatException& error) {
            loaded = false;
            ADD_FAILURE() << "refused: " << error.Describe();
        }
        if (!loaded) continue;
        // The change reached the save.
        EXPECT_NE(SaveBytes(), saved);
        ExpectDerivedFromTodaysData(done);
        for (int32_t tick = 0; tick < 400; tick += 40) {
            GetGame()->RunTicks(40);
            for (int step = 0; step < 3000 && !GetCombats(*GetGame()).empty(); ++step) GetGame()->StepCombat();
        }
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        if (c.after) c.after(running);
        const Bytes played = SaveBytes();
        EXPECT_EQ(SavedGame::CheckLoads(played), "");
        ASSERT_NO_THROW(LoadBytes(played));
        EXPECT_EQ(SaveBytes(), played);
    }
}

// A running project of the player whose technology gets a prerequisite the player lacks: the
// project's field, technology and points, and the technology it comes to need, the cheapest
// other one of the field the player could start now. A project of `besides` is passed over.
struct StoppedByRelease {
    int32_t field = -1;
    int32_t tech = 0;
    int32_t points = 0;
    int32_t needs = 0;
};

StoppedByRelease FindProjectToStop(const ResearchMan& research, int32_t besides = 0) {
    for (int32_t field = 0; field < ResearchMan::kFieldCount; ++field) {
        const Research& project = research.GetProject(field);
        if (!project.IsActive() || project.GetTechId() == besides ||
            ResearchMan::FindTech(project.GetTechId())->GetPrerequisite4() != 0) {
            continue;
        }
        StoppedByRelease stop{field, project.GetTechId(), project.GetPoints(), 0};
        for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
            const Tech* found = ResearchMan::FindTech(tech);
            if (!found || found->GetField() != field || !research.IsTechAvailable(tech) || research.IsResearching(tech)) {
                continue;
            }
            if (stop.needs == 0 || research.ProjectCostOf(tech) < research.ProjectCostOf(stop.needs)) stop.needs = tech;
        }
        if (stop.needs != 0) return stop;
    }
    return {};
}

// A release gives a running project a prerequisite its player lacks, and the load stops it. A
// computer player takes the field up at once, as when a project of the field completes, learns
// the new prerequisite and then the stopped technology, started again with its points; a
// human's field waits for the player, with the points, until the player starts the project
// again.
TEST_F(SavedGameTest, AProjectALoadStopsGoesOnForAComputerAndWaitsForAHuman) {
    Game& game = StartGame(29, 3, 5);
    game.RunTicks(400);
    player& human = *game.GetPlayer(0);
    player& computer = *game.GetPlayer(2);
    ASSERT_FALSE(human.IsComputer());
    ASSERT_TRUE(computer.IsComputer());
    const StoppedByRelease computers = FindProjectToStop(*computer.GetResearchMan());
    const StoppedByRelease humans = FindProjectToStop(*human.GetResearchMan(), computers.tech);
    ASSERT_NE(humans.tech, 0);
    ASSERT_NE(computers.tech, 0);
    ASSERT_GT(computers.points, 0);
    ASSERT_GT(humans.points, 0);
    const Bytes saved = SaveBytes();

    EndGame();
    ChangedData data;
    for (const StoppedByRelease& stop : {humans, computers}) {
        data.Change(*ResearchMan::FindTech(stop.tech),
                    [&stop](TechFields& fields) { fields[kPrerequisite4Field] = stop.needs; });
    }
    ASSERT_NO_THROW(LoadBytes(saved));
    ResearchMan& humanResearch = *GetGame()->GetPlayer(0)->GetResearchMan();
    const ResearchMan& computerResearch = *GetGame()->GetPlayer(2)->GetResearchMan();
    const Research& humanSlot = humanResearch.GetProject(humans.field);
    const Research& computerSlot = computerResearch.GetProject(computers.field);
    EXPECT_FALSE(humanSlot.IsActive());
    ASSERT_TRUE(computerSlot.IsActive());
    EXPECT_EQ(ResearchMan::FindTech(computerSlot.GetTechId())->GetField(), computers.field);

    bool resumed = false;
    for (int32_t tick = 0; tick < 40000 && !computerResearch.IsTechKnown(computers.tech); tick += 40) {
        GetGame()->RunTicks(40);
        for (int step = 0; step < 3000 && !GetCombats(*GetGame()).empty(); ++step) GetGame()->StepCombat();
        // Started again at the research turn that finished the one before it, so not yet on.
        if (!resumed && computerSlot.IsActive() && computerSlot.GetTechId() == computers.tech) {
            resumed = true;
            EXPECT_EQ(computerSlot.GetPoints(), computers.points);
        }
        EXPECT_FALSE(humanSlot.IsActive()) << "tick " << tick;
    }
    EXPECT_TRUE(computerResearch.IsTechKnown(computers.needs));
    EXPECT_TRUE(computerResearch.IsTechKnown(computers.tech));
    EXPECT_TRUE(resumed);

    EXPECT_EQ(humanResearch.GetStoppedPoints(humans.tech), humans.points);
    if (!humanResearch.IsTechKnown(humans.needs)) humanResearch.AcquireTech(humans.needs);
    ASSERT_TRUE(Run(P_Research(0, humans.field, humans.tech, P_Research::kNone), 0));
    EXPECT_EQ(humanSlot.GetTechId(), humans.tech);
    EXPECT_EQ(humanSlot.GetPoints(), humans.points);
}

// The first improvement record of the colony whose technology yields something of a category
// (per population or flat, as asked) that has an upkeep base; the category goes to `category`.
Improvement* FindYieldingImprovement(const Pcontrol& colony, bool perPopulation, int32_t& category) {
    for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
        Improvement* record = colony.FindImprovement(tech);
        const auto* improvement = dynamic_cast<const T_Improvement*>(ResearchMan::FindTech(tech));
        if (!record || !improvement) continue;
        for (category = Pcontrol::kResearch; category <= Pcontrol::kProduction; ++category) {
            const double yield = perPopulation ? improvement->GetYieldPerPopulation(category)
                                               : improvement->GetFlatYield(category);
            if (yield > 0.0) return record;
        }
    }
    return nullptr;
}

// Plays until the record is built, as the colony's production builds it.
void PlayUntilBuilt(const Improvement& record) {
    for (int tick = 0; tick < 4000 && !record.IsComplete(); tick += 40) GetGame()->RunTicks(40);
    ASSERT_TRUE(record.IsComplete());
}

// A field a save holds at the very bound the loader takes stays within it however long the game
// is played: the game it makes loads, plays past the moment that would take the field over, is
// saved, and that save loads and saves to the same bytes.
TEST_F(SavedGameTest, AFieldAtTheBoundALoadTakesStaysWithinItThroughPlay) {
    const struct {
        const char* field;
        // Puts the home colony's field at its bound, ready for what play does next.
        void (*ready)(Pcontrol& home);
        // Play that would take the field past the bound: the loaded game's home colony.
        void (*play)(Pcontrol& home);
    } cases[] = {
        // An improvement finished adds its yield to the colony's.
        {"yield per population at the top",
         [](Pcontrol& home) {
             int32_t category = 0;
             Improvement* record = FindYieldingImprovement(home, true, category);
             ASSERT_NE(record, nullptr);
             if (record->IsComplete()) record->TakeDamage(1.0);
             home.SetYieldPerPopulation(category, Pcontrol::kMaxYield);
         },
         [](Pcontrol& home) {
             int32_t category = 0;
             const Improvement* record = FindYieldingImprovement(home, true, category);
             ASSERT_NE(record, nullptr);
             PlayUntilBuilt(*record);
         }},
        {"flat yield at the top",
         [](Pcontrol& home) {
             int32_t category = 0;
             Improvement* record = FindYieldingImprovement(home, false, category);
             ASSERT_NE(record, nullptr);
             if (record->IsComplete()) record->TakeDamage(1.0);
             home.SetFlatYield(category, Pcontrol::kMaxYield);
         },
         [](Pcontrol& home) {
             int32_t category = 0;
             const Improvement* record = FindYieldingImprovement(home, false, category);
             ASSERT_NE(record, nullptr);
             PlayUntilBuilt(*record);
         }},
        // An improvement lost to bombardment takes its cost off the upkeep base it served.
        {"upkeep base at 0",
         [](Pcontrol& home) {
             int32_t category = 0;
             Improvement* record = FindYieldingImprovement(home, true, category);
             ASSERT_NE(record, nullptr);
             if (!record->IsComplete()) record->AddConstruction(Pcontrol::kFinishAllPoints);
             ASSERT_TRUE(record->IsComplete());
             home.GetOwner()->SetUpkeepBase(category, 0.0);
         },
         [](Pcontrol& home) {
             int32_t category = 0;
             Improvement* record = FindYieldingImprovement(home, true, category);
             ASSERT_NE(record, nullptr);
             // Saved before production builds it again, as an automatic save may be.
             record->TakeDamage(record->GetBuiltPoints());
             GetGame()->RunTicks(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EndGame();
        Game& game = StartGame(31, 3, 5);
        c.ready(*game.GetPlayer(0)->GetFirstColony());
        const Bytes saved = SaveBytes();
        ASSERT_EQ(SavedGame::CheckLoads(saved), "");
        ASSERT_NO_THROW(LoadBytes(saved));
        ClearRecentReports();
        c.play(*GetGame()->GetPlayer(0)->GetFirstColony());
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        const Bytes played = SaveBytes();
        const std::string refusal = SavedGame::CheckLoads(played);
        EXPECT_EQ(refusal, "");
        if (!refusal.empty()) continue;
        ASSERT_NO_THROW(LoadBytes(played));
        EXPECT_EQ(SaveBytes(), played);
    }
}

// A project keeps the cost it started at, its species' price, while refinements cut the cost of
// components and projects stop, resume and finish; a mission's funds grow toward its cost. The
// game played so saves, and the save loads and saves to the same bytes.
TEST_F(SavedGameTest, ProjectsAndMissionsStayAtTheirCostsThroughPlay) {
    Game& game = StartGame(33, 6, 12);
    player& spy = *game.GetPlayer(0);
    spy.GetEspionageMan()->SetCounterOpsShare(0.0);
    const auto queue = [&spy](int32_t type, int32_t level) {
        EXPECT_TRUE(spy.GetEspionageMan()->AddMission(std::make_unique<EspionageMission>(0, 1, type, -1, -1, -1, level)));
    };
    queue(EspionageMission::kStealTech, 0);
    queue(EspionageMission::kSabotagePlanet, 1);
    // Every player learns the refinements while its projects run.
    const auto learnRefinements = [&game] {
        for (int32_t index = 0; index < game.GetPlayerCount(); ++index) {
            ResearchMan& research = *game.GetPlayer(index)->GetResearchMan();
            for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
                const Tech* found = ResearchMan::FindTech(tech);
                if (found && found->GetCategory() == Tech::kCategoryRefinement && !research.IsResearching(tech)) {
                    research.AcquireTech(tech);
                }
            }
        }
    };
    const auto play = [&game](int32_t ticks) {
        for (int32_t tick = 0; tick < ticks; tick += 40) {
            game.RunTicks(40);
            for (int step = 0; step < 3000 && !GetCombats(*GetGame()).empty(); ++step) GetGame()->StepCombat();
        }
    };
    play(400);
    learnRefinements();
    // A project stopped and started again resumes at its points and its cost.
    const Research& project = spy.GetResearchMan()->GetProject(0);
    ASSERT_TRUE(project.IsActive());
    const int32_t tech = project.GetTechId();
    ASSERT_TRUE(Run(P_Research(0, 0, P_Research::kNone, P_Research::kNone), 0));
    play(200);
    ASSERT_TRUE(Run(P_Research(0, 0, tech, P_Research::kNone), 0));
    play(1200);
    // The last mission queued when the game is saved is part paid.
    queue(EspionageMission::kToppleEmpire, 2);
    play(40);

    bool pricedBySpecies = false;
    bool partPaid = false;
    for (int32_t index = 0; index < game.GetPlayerCount(); ++index) {
        const player& owner = *game.GetPlayer(index);
        Racetmpl average = *owner.GetRace();
        for (int32_t field = 0; field < Racetmpl::kResearchFieldCount; ++field) average.SetResearchAptitude(field, 1);
        for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) {
            const Research& running = owner.GetResearchMan()->GetProject(slot);
            if (!running.IsActive()) continue;
            const Tech& found = *ResearchMan::FindTech(running.GetTechId());
            pricedBySpecies = pricedBySpecies || running.GetCost() != static_cast<int32_t>(found.ResearchCost(average));
        }
        for (const EspionageMission* mission = owner.GetEspionageMan()->GetFirstMission(); mission;
             mission = mission->GetNext()) {
            partPaid = partPaid || (mission->GetFunds() > 0.0 && mission->GetFunds() < mission->GetCost());
        }
    }
    EXPECT_TRUE(pricedBySpecies);
    EXPECT_TRUE(partPaid);
    const Bytes played = SaveBytes();
    ASSERT_EQ(SavedGame::CheckLoads(played), "");
    ASSERT_NO_THROW(LoadBytes(played));
    EXPECT_EQ(SaveBytes(), played);
}

// Sums of samples stay what a sample holds, however large the colonies' outputs.
TEST_F(SavedGameTest, SumsOfColonyOutputsSaturate) {
    Game& game = StartGame(28, 3, 5);
    player& first = *game.GetPlayer(0);
    ASSERT_TRUE(Run(P_GSpin(0, P_GSpin::kExploreAndColonizeAll), 0));
    ASSERT_GT(first.CountColonies(), 1);
    for (Pcontrol* colony = first.GetFirstColony(); colony; colony = colony->GetNext()) {
        colony->SetOutput(Pcontrol::kProduction, 3e9);
        colony->SetOutput(Pcontrol::kPopulation, 3e9);
    }
    EXPECT_EQ(first.SumProduction(), INT32_MAX);
    EXPECT_EQ(first.SumPopulation(), INT32_MAX);
    EXPECT_EQ(player::ComputeScore(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX,
                                   INT32_MAX, INT32_MAX),
              INT32_MAX);
}

TEST_F(SavedGameTest, MissionsAndProposalsStopAtWhatASaveHolds) {
    Game& game = StartGame(22, 3, 5);
    player& first = *game.GetPlayer(0);
    player& second = *game.GetPlayer(1);
    EspionageMan& espionage = *first.GetEspionageMan();
    const int32_t planetId = second.GetFirstColony()->GetPlanetId();
    const auto mission = [planetId] { return std::make_unique<EspionageMission>(0, 1, 2, planetId, -1, -1, 0); };
    // Filled one short of the cap as a load fills it: queueing missions one by one takes long.
    MemoryStream record;
    record.WriteLong(EspionageMan::kMaxMissions - 1);
    for (int32_t i = 1; i < EspionageMan::kMaxMissions; ++i) mission()->Write(record);
    record.WriteDouble(EspionageMan::kStartCounterOpsShare);
    record.Seek(0);
    espionage.Read(record);
    EXPECT_TRUE(espionage.AddMission(mission()));
    EXPECT_FALSE(espionage.AddMission(mission()));
    EXPECT_EQ(espionage.CountMissions(), EspionageMan::kMaxMissions);

    TradePkg package;
    package.SetProposer(0);
    package.SetPartner(1);
    package.SetOfferedMoney(1);
    for (int32_t i = 0; i <= player::kMaxProposals; ++i) second.QueueProposal(std::make_unique<TradePkg>(package));
    EXPECT_EQ(second.CountProposals(), player::kMaxProposals);

    ASSERT_NO_THROW(LoadBytes(SaveBytes()));
    EXPECT_EQ(GetGame()->GetPlayer(0)->GetEspionageMan()->CountMissions(), EspionageMan::kMaxMissions);
    EXPECT_EQ(GetGame()->GetPlayer(1)->CountProposals(), player::kMaxProposals);
}

TEST_F(SavedGameTest, SavesGoIntoTheFolderUnderPlainNamesOnly) {
    StartGame(15);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    EXPECT_TRUE(SavedGame::ListSavedGames().empty());  // no folder yet
    EXPECT_FALSE(SavedGame::IsSavedGame("QuickSave"));
    EXPECT_FALSE(std::filesystem::exists(folder / "QuickSave"));  // the question created nothing

    const struct {
        const char* name;
        bool valid;
    } names[] = {
        {"QuickSave", true},       {"My empire (2)", true}, {"", false},         {".", false},
        {"..", false},             {".hidden", false},      {"../escape", false}, {"a/b", false},
        {"..\\escape", false},     {"C:escape", false},     {"tab\there", false}, {"/etc/passwd", false},
        {" ", false},              {"    ", false},         {" Spaced out ", true},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(SavedGame::IsValidName(n.name), n.valid);
        const SavedGame::Outcome outcome = SavedGame::Save(n.name);
        EXPECT_EQ(outcome.done, n.valid);
        if (!n.valid) {
            EXPECT_EQ(outcome.message, SavedGame::kBadNameText);
        }
    }
    EXPECT_FALSE(SavedGame::IsValidName(std::string(65, 'a')));
    EXPECT_FALSE(std::filesystem::exists(saves_.Path() / "escape"));

    // Only whole saved games are listed: not other files, folders or temporary files.
    TempDir::WriteFile(folder / "notes.txt", "not a game");
    TempDir::WriteFile(folder / ".QuickSave.new", TempDir::ReadFile(folder / "QuickSave"));
    std::filesystem::create_directory(folder / "Old games");
    // A name of spaces made outside the game would show as a blank row.
    TempDir::WriteFile(folder / "   ", TempDir::ReadFile(folder / "QuickSave"));
    EXPECT_EQ(SavedGame::ListSavedGames(), (std::vector<std::string>{" Spaced out ", "My empire (2)", "QuickSave"}));
    EXPECT_TRUE(SavedGame::IsSavedGame("QuickSave"));
    EXPECT_FALSE(SavedGame::IsSavedGame("notes.txt"));

    const SavedGame::Outcome notGame = SavedGame::Load("notes.txt", 3);
    EXPECT_EQ(notGame.message, SavedGame::kNotSavedGameText);
    EXPECT_EQ(SavedGame::Load("Missing", 3).message, SavedGame::kMissingText);
}

TEST_F(SavedGameTest, AFailedSaveKeepsTheEarlierFileWhole) {
    StartGame(16);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    // The temporary file cannot be made: a folder stands in its place. With no earlier save,
    // none is said to be kept.
    std::filesystem::create_directories(folder / ".QuickSave.new");
    const std::string refused = "The game could not be saved: something blocks the save's temporary file.";
    const SavedGame::Outcome first = SavedGame::Save("QuickSave");
    EXPECT_FALSE(first.done);
    EXPECT_EQ(first.message, refused);
    EXPECT_FALSE(std::filesystem::exists(folder / "QuickSave"));
    std::filesystem::remove(folder / ".QuickSave.new");
    ASSERT_TRUE(SavedGame::Save("QuickSave").done);
    const std::string earlier = TempDir::ReadFile(folder / "QuickSave");
    GetGame()->RunTicks(40);
    std::filesystem::create_directory(folder / ".QuickSave.new");
    const SavedGame::Outcome outcome = SavedGame::Save("QuickSave");
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, refused + " " + SavedGame::kEarlierKeptText);
    EXPECT_EQ(TempDir::ReadFile(folder / "QuickSave"), earlier);
    std::filesystem::remove(folder / ".QuickSave.new");
    ASSERT_TRUE(SavedGame::Save("QuickSave").done);
    EXPECT_NE(TempDir::ReadFile(folder / "QuickSave"), earlier);
    EXPECT_FALSE(std::filesystem::exists(folder / ".QuickSave.new"));
}

// A save refused for what stands at its name says which thing stands there, never that an earlier
// save is kept: a link to a saved game is no earlier save of that name. The thing stays as it was.
TEST_F(SavedGameTest, ARefusedSaveNamesWhatStandsInItsWayAndKeepsOnlyAnEarlierSaveThatIsThere) {
    StartGame(17);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    ASSERT_TRUE(SavedGame::Save("Earlier").done);
    const std::string earlier = TempDir::ReadFile(folder / "Earlier");
    std::filesystem::create_directory(folder / "Folder");
    ASSERT_EQ(::mkfifo((folder / "Pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink(folder / "Earlier", folder / "Linked");
    std::filesystem::create_symlink(folder / "Nowhere", folder / "Dangling");
    TempDir::WriteFile(saves_.Path() / "notes", "not a saved game");
    std::filesystem::create_symlink(saves_.Path() / "notes", folder / "Notes");
    const struct {
        const char* name;
        const char* said;
        std::filesystem::file_type type;
    } cases[] = {
        {"Folder", "The game could not be saved: a folder stands at the save's name.", std::filesystem::file_type::directory},
        {"Pipe", "The game could not be saved: a pipe stands at the save's name.", std::filesystem::file_type::fifo},
        {"Linked", "The game could not be saved: a link stands at the save's name.", std::filesystem::file_type::symlink},
        {"Dangling", "The game could not be saved: a link stands at the save's name.", std::filesystem::file_type::symlink},
        {"Notes", "The game could not be saved: a link stands at the save's name.", std::filesystem::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SavedGame::Outcome outcome = SavedGame::Save(c.name);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, c.said);
        EXPECT_EQ(std::filesystem::symlink_status(folder / c.name).type(), c.type) << "left as it was";
        EXPECT_NE(SavedGame::InTheWay(c.name), nullptr);
    }
    EXPECT_EQ(TempDir::ReadFile(folder / "Earlier"), earlier);
    EXPECT_EQ(TempDir::ReadFile(saves_.Path() / "notes"), "not a saved game");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Folder"));
    // A command line's path is refused in the same words.
    EXPECT_EQ(SavedGame::SaveToFile((folder / "Folder").string()).message,
              "The game could not be saved: a folder stands at the save's name.");
    EXPECT_EQ(SavedGame::InTheWay("Earlier"), nullptr);
    EXPECT_EQ(SavedGame::InTheWay("Missing"), nullptr);
}

// Every refused save names its cause, one wording a kind, however it came: what stands at the
// name, the folder gone or replaced, another game's save in progress, and what the disk says (no
// permission, read-only, full, failing), these met through the writer's calls, as root meets none
// of them on a test machine. An earlier save is said to be kept only where one stands at the name
// itself, and it stays whole; no temporary file of the refused save is left.
TEST_F(SavedGameTest, EveryRefusedSaveNamesItsCauseInOneWordingAKind) {
    StartGame(31);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    const std::filesystem::path target = folder / "Campaign";
    const std::filesystem::path temporary = folder / ".Campaign.new";
    platform::NullServices& services = *platform::InstalledNullServices();
    using platform::WriteStep;
    const auto failAt = [&services](WriteStep failing, int error) {
        services.SetWriteFault([failing, error](WriteStep step) { return step == failing ? error : 0; });
    };
    int other = -1;
    bool unmade = false;
    const struct {
        const char* what;
        std::function<void()> make;
        bool earlier;
        const char* words;
    } cases[] = {
        {"no permission", [&] { failAt(WriteStep::Create, EACCES); }, true, "there is no permission to write in the folder"},
        {"an immutable folder", [&] { failAt(WriteStep::Create, EPERM); }, false, "there is no permission to write in the folder"},
        {"a read-only disk", [&] { failAt(WriteStep::Create, EROFS); }, true, "the disk is read-only"},
        {"a full disk", [&] { failAt(WriteStep::Write, ENOSPC); }, true, "the disk is full"},
        {"a quota used up at the flush", [&] { failAt(WriteStep::Flush, EDQUOT); }, false, "the disk is full"},
        {"a file past the size allowed", [&] { failAt(WriteStep::Write, EFBIG); }, true, "the file would be larger than the system allows"},
        {"a failing disk", [&] { failAt(WriteStep::Rename, EIO); }, true, "the disk failed"},
        {"another fault", [&] { failAt(WriteStep::Create, ENAMETOOLONG); }, false, "the system refused it (File name too long)"},
        {"another game saving there", [&] {
             other = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
             ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
         }, true, "another game is saving there"},
        {"a folder at the temporary name", [&] { std::filesystem::create_directory(temporary); }, true,
         "something blocks the save's temporary file"},
        {"a folder at the name", [&] { std::filesystem::create_directory(target); }, false, "a folder stands at the save's name"},
        {"a link to a saved game", [&] {
             ASSERT_TRUE(SavedGame::Save("Elsewhere").done);
             std::filesystem::create_symlink("Elsewhere", target);
         }, false, "a link stands at the save's name"},
        {"a link to nothing", [&] { std::filesystem::create_symlink("nosuch", target); }, false, "a link stands at the save's name"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); }, false, "a pipe stands at the save's name"},
        {"the folder replaced by a link to nothing", [&] {
             std::filesystem::remove_all(folder);
             std::filesystem::create_symlink("nosuch", folder);
         }, false, "the folder is replaced by a link to nothing"},
        {"the folder replaced by a file", [&] {
             std::filesystem::remove_all(folder);
             TempDir::WriteFile(folder, "not a folder");
         }, false, "the folder is replaced by a file"},
        {"a socket", [&] {
             // A socket's address holds a short path only: the one from the working folder.
             const std::string path = std::filesystem::relative(target).string();
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(path.size(), sizeof address.sun_path) << path;
             std::copy(path.begin(), path.end(), address.sun_path);
             const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             ASSERT_GE(socket, 0);
             ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
             ::close(socket);
         }, false, "a socket stands at the save's name"},
        {"a device", [&] {
             unmade = ::mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0;
         }, false, "a device stands at the save's name"},
        // A regular file is replaced by a save, but one that is no saved game is no earlier save.
        {"a file that is no saved game", [&] {
             TempDir::WriteFile(target, "notes of the campaign");
             failAt(WriteStep::Write, ENOSPC);
         }, false, "the disk is full"},
        // The folder goes while the save is written, and another folder of that name is made.
        {"the folder removed under the save", [&] {
             services.SetWriteFault([&folder](WriteStep step) {
                 if (step == WriteStep::Rename) {
                     std::filesystem::remove_all(folder);
                     std::filesystem::create_directories(folder);
                 }
                 return 0;
             });
         }, false, "the folder is gone"},
        {"the folder put aside under the save", [&] {
             services.SetWriteFault([&folder](WriteStep step) {
                 if (step == WriteStep::Flush) {
                     std::filesystem::rename(folder, folder.string() + " aside");
                     std::filesystem::create_directories(folder);
                 }
                 return 0;
             });
         }, false, "the folder is gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string earlier;
        if (c.earlier) {
            ASSERT_TRUE(SavedGame::Save("Campaign").done);
            earlier = TempDir::ReadFile(target);
        }
        const auto before = std::filesystem::symlink_status(temporary).type();
        c.make();
        if (std::exchange(unmade, false)) {
            std::cout << "[ skipped  ] " << c.what << ": this machine lets the test make none (" << std::strerror(errno)
                      << ")\n";
            continue;
        }
        // What stands at the name as a file before the save, whatever it holds, stays as it was.
        const bool file = std::filesystem::is_regular_file(std::filesystem::symlink_status(target));
        const std::string there = file ? TempDir::ReadFile(target) : std::string();
        const SavedGame::Outcome outcome = SavedGame::Save("Campaign");
        services.SetWriteFault(nullptr);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, std::string("The game could not be saved: ") + c.words + "." +
                                       (c.earlier ? std::string(" ") + SavedGame::kEarlierKeptText : std::string()));
        EXPECT_EQ(outcome.earlierKept, c.earlier);
        if (file) {
            EXPECT_EQ(TempDir::ReadFile(target), there);
        }
        if (c.earlier) {
            EXPECT_EQ(TempDir::ReadFile(target), earlier);
        }
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder.string() + " aside/.Campaign.new")))
            << "the refused save's file is gone from the folder it was made in";
        std::filesystem::remove_all(folder.string() + " aside");
        if (before == std::filesystem::file_type::not_found && other < 0 && !std::filesystem::is_directory(temporary)) {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary))) << "the refused save's file is gone";
        }
        if (other >= 0) ::close(std::exchange(other, -1));
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder))) {
            std::filesystem::remove(folder);  // a link or a file in the folder's place
        }
    }
    // A command line's file whose folder is gone.
    EXPECT_EQ(SavedGame::SaveToFile((saves_.Path() / "gone" / "Campaign").string()).message,
              "The game could not be saved: the folder is gone.");
}

// The saves' folder changed under a save at each step of its write (removed, put aside, either one
// with a new folder made at its name, replaced by a file), or the file being written taken out of
// it: once the save's file is made, the refusal tells the folder's fate in the save's words, never
// as another game's save or in the system's words, and the save's file is gone from wherever the
// folder went.
TEST_F(SavedGameTest, AFolderChangedUnderASaveIsToldInTheSavesWordsAtEveryStep) {
    StartGame(35);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    const std::filesystem::path aside = saves_.Path() / "Saved Games aside";
    const std::filesystem::path temporary = folder / ".Campaign.new";
    platform::NullServices& services = *platform::InstalledNullServices();
    using platform::WriteStep;
    const struct {
        const char* what;
        std::function<void()> change;
        const char* words;
        bool madeAgain;  // a folder stands at the name again
    } changes[] = {
        {"removed", [&] { std::filesystem::remove_all(folder); }, "the folder is gone", false},
        {"removed and made again", [&] {
             std::filesystem::remove_all(folder);
             std::filesystem::create_directory(folder);
         }, "the folder is gone", true},
        {"put aside", [&] { std::filesystem::rename(folder, aside); }, "the folder is gone", false},
        {"put aside and made again", [&] {
             std::filesystem::rename(folder, aside);
             std::filesystem::create_directory(folder);
         }, "the folder is gone", true},
        {"replaced by a file", [&] {
             std::filesystem::rename(folder, aside);
             TempDir::WriteFile(folder, "not a folder");
         }, "the folder is replaced by a file", false},
        // What a removal of the whole folder does first; before the file is made it takes nothing.
        {"emptied", [&] { std::filesystem::remove(temporary); }, "the save's file was removed while written", false},
    };
    const struct {
        const char* name;
        WriteStep step;
    } steps[] = {{"as the file is made", WriteStep::Create},
                 {"as the file is claimed", WriteStep::Claim},
                 {"as it is written", WriteStep::Write},
                 {"as it is flushed", WriteStep::Flush},
                 {"as it is renamed", WriteStep::Rename}};
    for (const auto& step : steps) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.what) + " " + step.name);
            if (step.step == WriteStep::Create && std::string_view(change.what) == "emptied") continue;
            std::filesystem::remove_all(aside);
            if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder))) std::filesystem::remove(folder);
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            bool changed = false;
            services.SetWriteFault([&](WriteStep at) {
                if (at == step.step && !std::exchange(changed, true)) change.change();
                return 0;
            });
            const SavedGame::Outcome outcome = SavedGame::Save("Campaign");
            services.SetWriteFault(nullptr);
            EXPECT_TRUE(changed);
            for (const std::filesystem::path& place : {folder, aside}) {
                EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(place / ".Campaign.new")))
                    << "the refused save's file is left in " << place;
            }
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(aside / "Campaign")));
            // A folder made again before the save's file is made is the folder the save goes to.
            if (step.step == WriteStep::Create && change.madeAgain) {
                EXPECT_TRUE(outcome.done) << outcome.message;
                EXPECT_TRUE(SavedGame::IsSavedGame("Campaign"));
                continue;
            }
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.message, std::string("The game could not be saved: ") + change.words + ".");
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "Campaign")));
        }
    }
    std::filesystem::remove_all(aside);
    std::filesystem::remove(folder);
}

// A save needs no descriptor but its file's: with one descriptor left to the process the save is
// written, and with none it is refused naming the open-files limit, not a file or the system.
TEST_F(SavedGameTest, ASaveNeedsOneDescriptorAndNamesTheOpenFilesLimit) {
    StartGame(37);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    ASSERT_TRUE(SavedGame::Save("Campaign").done);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    // The lowest free descriptor: every one below it is taken, so a limit one above it leaves
    // the process exactly one.
    const int lowest = ::dup(0);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    const auto saveWithin = [&](rlim_t left, const char* name) {
        rlimit limited = before;
        limited.rlim_cur = static_cast<rlim_t>(lowest) + left;
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
        SavedGame::Outcome outcome = SavedGame::Save(name);
        ::setrlimit(RLIMIT_NOFILE, &before);
        return outcome;
    };
    const SavedGame::Outcome one = saveWithin(1, "Campaign");
    EXPECT_TRUE(one.done) << one.message;
    const SavedGame::Outcome none = saveWithin(0, "Fresh");
    EXPECT_FALSE(none.done);
    EXPECT_EQ(none.message, "The game could not be saved: too many files are open.");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / ".Fresh.new")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "Fresh")));
    EXPECT_TRUE(SavedGame::IsSavedGame("Campaign"));
}

// What the disk itself refuses, met for real (as root, on a machine that lets the test mount and
// mark folders): the check a headless program makes of its saves folder before play and a save
// during play tell each cause in the same words, the save's, not the system's.
TEST_F(SavedGameTest, TheStartsCheckAndASaveTellEachCauseOfTheDiskInOneWording) {
    StartGame(33);
    struct Undo {
        std::function<void()> undo;
        ~Undo() {
            if (undo) undo();
        }
    };
    const std::filesystem::path folder = saves_.Path() / "Disk";
    const auto mountTmpfs = [&folder](unsigned long flags, const char* options) {
        return ::mount("tmpfs", folder.c_str(), "tmpfs", flags, options) == 0;
    };
    const auto unmount = [&folder] { ::umount2(folder.c_str(), MNT_DETACH); };
    const struct {
        const char* what;
        // Puts the cause in place; false when this machine does not let the test.
        std::function<bool(Undo&)> make;
        const char* words;
    } cases[] = {
        {"an immutable folder", [&folder](Undo& undo) {
             const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             if (fd < 0) return false;
             int flags = 0;
             bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
             if (marked) {
                 const int plain = flags;
                 flags |= FS_IMMUTABLE_FL;
                 marked = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
                 if (marked) {
                     undo.undo = [fd, plain]() mutable {
                         ::ioctl(fd, FS_IOC_SETFLAGS, &plain);
                         ::close(fd);
                     };
                     return true;
                 }
             }
             ::close(fd);
             return false;
         }, "there is no permission to write in the folder"},
        {"a read-only disk", [&](Undo& undo) {
             if (!mountTmpfs(MS_RDONLY, "size=1m")) return false;
             undo.undo = unmount;
             return true;
         }, "the disk is read-only"},
        {"a disk out of files", [&](Undo& undo) {
             if (!mountTmpfs(0, "size=1m,nr_inodes=8")) return false;
             undo.undo = unmount;
             // Files until the disk takes no more: room is left, but no file can be made.
             for (int made = 0; made < 64; ++made) {
                 const std::string name = (folder / ("file" + std::to_string(made))).string();
                 const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                 if (fd < 0) return errno == ENOSPC;
                 ::close(fd);
             }
             return false;
         }, "the disk is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(folder);
        {
            Undo undo;
            if (!c.make(undo)) {
                std::cout << "[ skipped  ] " << c.what << ": this machine does not let the test make one ("
                          << std::strerror(errno) << "; it needs root and a disk that allows it)\n";
                continue;
            }
            const std::string expected = "no file can be made in " + folder.string() + ": " + c.words;
            EXPECT_EQ(NewFileFault(folder), expected);
            EXPECT_EQ(WriteFolderFault(folder.string()), expected) << "the check of --saves";
            EXPECT_EQ(WriteFolderFault((folder / "deeper").string()), "cannot make " + (folder / "deeper").string() + ": " + expected)
                << "a folder to be made in it";
            SavedGame::SetFolder(folder.string());
            const SavedGame::Outcome outcome = SavedGame::Save("Campaign");
            SavedGame::SetFolder((saves_.Path() / "Saved Games").string());
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.message, std::string("The game could not be saved: ") + c.words + ".");
        }
        std::filesystem::remove_all(folder);
    }
}

// A passing shortage loses no play: the automatic save the full disk refused is told, dated and
// with its cause, the game plays on, and the next save, once the disk has room, is written and
// loads as the game of that later tick.
TEST_F(SavedGameTest, AnAutomaticSaveRefusedByAPassingShortageIsToldAndTheNextIsWritten) {
    Game& game = StartGame(32);
    const std::filesystem::path saved = saves_.Path() / "Saved Games" / SavedGame::kAutoSave;
    platform::NullServices& services = *platform::InstalledNullServices();
    bool full = true;
    services.SetWriteFault([&full](platform::WriteStep step) {
        return full && step == platform::WriteStep::Write ? ENOSPC : 0;
    });
    struct Recorder : PlayerFeedback {
        Recorder() { SetPlayerFeedback(this); }
        ~Recorder() override { SetPlayerFeedback(nullptr); }
        void PostMessage(std::unique_ptr<Message> message) override { texts.emplace_back(message->GetText().Chars()); }
        void AutoSaveKept() override { ++kept; }
        std::vector<std::string> texts;
        int kept = 0;
    } bar;
    const auto refusals = [&bar] {
        std::vector<std::string> found;
        for (const std::string& text : bar.texts) {
            if (text.find("could not be saved") != std::string::npos) found.push_back(text);
        }
        return found;
    };
    game.RunTicks(400);
    ASSERT_EQ(refusals().size(), 1u) << "the refusal, said once";
    const std::string said = ": The game could not be saved: the disk is full.";
    const std::string refusal = refusals()[0];
    ASSERT_GT(refusal.size(), said.size());
    EXPECT_EQ(refusal.substr(refusal.size() - said.size()), said);
    // Dated like the game's news: the date of the tick that tried.
    const std::string refusedOn = refusal.substr(0, refusal.size() - said.size());
    EXPECT_TRUE(std::regex_match(refusedOn, std::regex("1[0-9]{3}\\.[0-9]"))) << refusal;
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(bar.kept, 0);

    full = false;
    game.RunTicks(400);
    services.SetWriteFault(nullptr);
    EXPECT_EQ(refusals().size(), 1u) << "nothing more refused";
    EXPECT_EQ(bar.kept, 1);
    ASSERT_TRUE(std::filesystem::exists(saved));
    const std::string written = TempDir::ReadFile(saved);
    ASSERT_TRUE(SavedGame::Load(SavedGame::kAutoSave, 3).done);
    StringC loadedOn;
    GetGame()->GetDate().Format(loadedOn);
    EXPECT_GT(std::stod(std::string(loadedOn.Chars())), std::stod(refusedOn)) << "the save holds the game of a later tick";
    const Bytes again = SaveBytes();
    EXPECT_EQ(std::string(again.begin(), again.end()), written) << "the file written whole";
}

// The message bar of a test: the texts posted to it.
class FeedbackRecorder : public PlayerFeedback {
public:
    FeedbackRecorder() { SetPlayerFeedback(this); }
    ~FeedbackRecorder() override { SetPlayerFeedback(nullptr); }
    FeedbackRecorder(const FeedbackRecorder&) = delete;
    FeedbackRecorder& operator=(const FeedbackRecorder&) = delete;
    void PostMessage(std::unique_ptr<Message> message) override { texts.emplace_back(message->GetText().Chars()); }
    std::vector<std::string> texts;
};

TEST_F(SavedGameTest, ASaveThatWouldNotLoadNeverReplacesTheEarlierFile) {
    Game& game = StartGame(26, 3, 5);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    ASSERT_TRUE(SavedGame::Save(SavedGame::kAutoSave).done);
    ASSERT_TRUE(SavedGame::Save(SavedGame::kQuickSave).done);
    const std::string good = TempDir::ReadFile(folder / SavedGame::kAutoSave);
    game.RunTicks(40);
    // A total funding that is not what the colonies' funding adds up to: the record the game
    // would write now cannot be loaded.
    game.GetPlayer(0)->AdjustTotalFunding(5.0);
    const uint64_t running = DigestOfRunningGame();
    EXPECT_FALSE(SavedGame::CheckLoads(SaveBytes()).empty());

    FeedbackRecorder bar;
    ClearRecentReports();
    GameTask* autosave = nullptr;
    for (GameTask* task = game.GetTasks(); task; task = task->GetNext()) {
        if (task->GetPeriod() == 400) autosave = task;
    }
    ASSERT_NE(autosave, nullptr);
    EXPECT_TRUE(autosave->Execute());
    EXPECT_TRUE(TempDir::ReadFile(folder / SavedGame::kAutoSave) == good);
    const std::string kept = std::string(SavedGame::kUnloadableText) + " " + SavedGame::kEarlierKeptText;
    StringC date;
    game.GetDate().Format(date);
    EXPECT_EQ(bar.texts, std::vector<std::string>{std::string(date.Chars()) + ": " + kept}) << "dated like the game's news";
    // The log names the file; a debug build also names the rule that refused the record.
    ASSERT_EQ(CountRecentReports(ReportType::Error), 1);
    const std::string& report = RecentReports().back().text;
    EXPECT_NE(report.find(SavedGame::kAutoSave), std::string::npos) << report;
#ifndef NDEBUG
    EXPECT_NE(report.find(".cpp:"), std::string::npos) << report;
#endif
    // The same for a save by name, and the check leaves the running game as it was.
    const SavedGame::Outcome quick = SavedGame::Save(SavedGame::kQuickSave);
    EXPECT_FALSE(quick.done);
    EXPECT_EQ(quick.message, kept);
    EXPECT_EQ(DigestOfRunningGame(), running);
    EXPECT_EQ(GetGame(), &game);
    ASSERT_TRUE(SavedGame::Load(SavedGame::kAutoSave, 3).done);
}

TEST_F(SavedGameTest, ALeftoverOrALinkUnderTheTemporaryNameIsReplacedNotFollowed) {
    StartGame(23);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    std::filesystem::create_directories(folder);
    const std::filesystem::path outside = saves_.Path() / "outside.txt";
    TempDir::WriteFile(outside, "not the game's");
    std::filesystem::create_symlink(outside, folder / ".OrvAutoSaveGame.new");
    // A write that was killed half-way left its file.
    TempDir::WriteFile(folder / ".QuickSave.new", "half a save");

    for (const char* name : {SavedGame::kAutoSave, SavedGame::kQuickSave}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SavedGame::Save(name).done);
        EXPECT_FALSE(std::filesystem::is_symlink(folder / name));
        const Bytes bytes = SaveBytes();
        EXPECT_EQ(TempDir::ReadFile(folder / name), std::string(bytes.begin(), bytes.end()));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / ("." + std::string(name) + ".new"))));
    }
    EXPECT_EQ(TempDir::ReadFile(outside), "not the game's");
}

TEST_F(SavedGameTest, NamesThatDifferInLetterCaseAreDifferentSaves) {
    StartGame(24);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    ASSERT_TRUE(SavedGame::Save("QuickSave").done);
    const Bytes earlier = SaveBytes();
    GetGame()->RunTicks(40);
    ASSERT_TRUE(SavedGame::Save("quicksave").done);
    const Bytes later = SaveBytes();
    ASSERT_NE(later, earlier);

    EXPECT_EQ(TempDir::ReadFile(folder / "QuickSave"), std::string(earlier.begin(), earlier.end()));
    EXPECT_EQ(SavedGame::ListSavedGames(), (std::vector<std::string>{"QuickSave", "quicksave"}));
    EXPECT_FALSE(SavedGame::IsSavedGame("QUICKSAVE"));
    EXPECT_EQ(SavedGame::Load("QUICKSAVE", 3).message, SavedGame::kMissingText);
    ASSERT_TRUE(SavedGame::Load("QuickSave", 3).done);
    EXPECT_EQ(SaveBytes(), earlier);
    ASSERT_TRUE(SavedGame::Load("quicksave", 3).done);
    EXPECT_EQ(SaveBytes(), later);
}

// A name in the game's characters whose bytes are the UTF-8 of another name ("\xC3\xA9" is "Ã©",
// and its bytes are "é" on the disk) is a save of its own: each name loads the game saved under
// it, whichever of the two was saved first.
TEST_F(SavedGameTest, ANameWhoseBytesSpellAnotherNameOnTheDiskLoadsItsOwnSave) {
    StartGame(26);
    const std::filesystem::path folder = saves_.Path() / "Saved Games";
    const struct {
        const char* plain;
        const char* twin;
    } twins[] = {{"\xE9", "\xC3\xA9"}, {"Caf\xE9", "Caf\xC3\xA9"}, {"\x80", "\xE2\x82\xAC"}};
    for (const auto& pair : twins) {
        for (const bool plainFirst : {true, false}) {
            const std::string first = plainFirst ? pair.plain : pair.twin;
            const std::string second = plainFirst ? pair.twin : pair.plain;
            SCOPED_TRACE(first + " then " + second);
            std::filesystem::remove_all(folder);
            ASSERT_TRUE(SavedGame::Save(first).done);
            const Bytes earlier = SaveBytes();
            GetGame()->RunTicks(50);
            ASSERT_TRUE(SavedGame::Save(second).done);
            const Bytes later = SaveBytes();
            ASSERT_NE(later, earlier);

            std::vector<std::string> both{first, second};
            std::sort(both.begin(), both.end());
            EXPECT_EQ(SavedGame::ListSavedGames(), both);
            ASSERT_TRUE(SavedGame::Load(first, 3).done);
            EXPECT_EQ(SaveBytes(), earlier);
            ASSERT_TRUE(SavedGame::Load(second, 3).done);
            EXPECT_EQ(SaveBytes(), later);
        }
    }
}

TEST_F(SavedGameTest, ASaveIsOnTheDiskBeforeItReplacesTheEarlierOneAndTheFolderIsFlushedAfter) {
    StartGame(25);
    ASSERT_TRUE(SavedGame::Save("QuickSave").done);
    const std::filesystem::path folder = std::filesystem::canonical(saves_.Path() / "Saved Games");
    gFlushed.clear();
    ASSERT_TRUE(SavedGame::Save("QuickSave").done);
    // The file is flushed while it still has its temporary name, then the folder that the rename
    // changed.
    EXPECT_EQ(gFlushed, (std::vector<std::string>{(folder / ".QuickSave.new").string(), folder.string()}));
}

TEST_F(SavedGameTest, LoadingReplacesTheRunningGameAndItsTimer) {
    StartGame(17);
    ASSERT_TRUE(SavedGame::Save("First").done);
    const uint64_t first = DigestOfRunningGame();
    EndGame();
    StartGame(18);
    const Game* second = GetGame();
    bool switched = false;
    ASSERT_TRUE(SavedGame::Load("First", 4, [&] {
                    // The old game is still the current one while its screens close.
                    switched = GetGame() == second;
                }).done);
    EXPECT_TRUE(switched);
    EXPECT_NE(GetGame(), nullptr);
    EXPECT_EQ(DigestOfRunningGame(), first);
    EXPECT_TRUE(IsGameRunning());
    ASSERT_NE(GetGameTimer(), nullptr);
    EXPECT_EQ(GetGameTimer()->GetTickPeriod(), GameTimer::PeriodOfSpeed(4));
    // With no game running, a load starts one.
    EndGame();
    ASSERT_TRUE(SavedGame::Load("First", 3).done);
    EXPECT_EQ(DigestOfRunningGame(), first);
}

TEST_F(SavedGameTest, SavesAreRefusedWithoutAGameInANetworkGameAndDuringABattle) {
    EXPECT_EQ(SavedGame::Save("QuickSave").message, SavedGame::kNoGameText);
    Game& game = StartGame(19);
    {
        FakeNetworkLink link;
        link.networkGame = true;
        EXPECT_EQ(SavedGame::Save("QuickSave").message, SavedGame::kNetworkSaveText);
        EXPECT_EQ(SavedGame::Load("QuickSave", 3).message, SavedGame::kNetworkLoadText);
    }
    ASSERT_TRUE(game.GetPlayer(0)->SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce));
    ASSERT_TRUE(game.GetPlayer(1)->SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce));
    ASSERT_TRUE(Run(P_GSpin(0, P_GSpin::kFleetBattle), 0));
    for (int tick = 0; tick < 400 && GetCombats(game).empty(); ++tick) game.RunTicks(1);
    ASSERT_FALSE(GetCombats(game).empty());
    EXPECT_EQ(SavedGame::Save("QuickSave").message, SavedGame::kBattleText);
    EXPECT_FALSE(std::filesystem::exists(saves_.Path() / "Saved Games" / "QuickSave"));
    // The automatic save waits for the next period instead.
    for (GameTask* task = game.GetTasks(); task; task = task->GetNext()) {
        if (task->GetPeriod() == 400) {
            EXPECT_TRUE(task->Execute());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(saves_.Path() / "Saved Games" / "OrvAutoSaveGame"));
}

TEST_F(SavedGameTest, TheAutomaticSaveKeepsTheLastGameTheLocalPlayerStoodIn) {
    const struct {
        const char* what;
        void (*verdict)(Game&);
        bool replaced;
    } cases[] = {
        {"the player still stands", [](Game&) {}, true},
        {"the player was defeated", [](Game& game) { game.CheckElimination(GetLocalPlayer(), true); }, false},
        {"the game is decided", [](Game& game) { game.SetOver(true); }, false},
    };
    const std::filesystem::path file = saves_.Path() / "Saved Games" / SavedGame::kAutoSave;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game& game = StartGame(31, 3, 5);
        GameTask* autosave = nullptr;
        for (GameTask* task = game.GetTasks(); task; task = task->GetNext()) {
            if (task->GetPeriod() == 400) autosave = task;
        }
        ASSERT_NE(autosave, nullptr);
        ASSERT_TRUE(autosave->Execute());
        const std::string standing = TempDir::ReadFile(file);
        ASSERT_FALSE(standing.empty());
        game.RunTicks(40);
        c.verdict(game);
        EXPECT_TRUE(autosave->Execute());
        EXPECT_EQ(TempDir::ReadFile(file) != standing, c.replaced);
        EndGame();
    }
}

}  // namespace
