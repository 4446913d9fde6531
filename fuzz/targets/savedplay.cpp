// A saved game from bytes that quick load accepts must play and be saved again: whatever the
// reader lets in, play keeps within what the reader takes. The game is loaded, plays a few
// hundred ticks (battles stepped to their end, as a save waits for them), and is saved; that
// save must load. The sanitizers stop any undefined behaviour on the way, and any report of the
// model's checks on the way is a finding too: what play asserts, the reader checks, so a save is
// either refused as damaged or plays without a report.
//
// The save is checked as every save of the game is (SavedGame::CheckLoads): a refusal there is a
// finding too, and the reload must save to the same bytes. Beside libFuzzer's own changes the
// target changes one value of a save at a time (an int32 or a double at any place, set to a
// value at or past a limit), as a player who edits a save would.
//
// How long each game plays: a few hundred ticks by default, so the replayed corpus stays quick. A
// campaign sets ORV_SAVEDPLAY_TICKS to thousands, long enough for values to grow past what they
// were loaded at and for wars to come to battles: a value at a bound the reader takes must stay
// within it through any amount of play.
//
// Input: the file's bytes.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/Exception.h"
#include "combat/GameCombats.h"
#include "foundation/MemoryStream.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/SavedGame.h"
#include "support/FuzzWorld.h"

namespace {

constexpr int kDefaultTicks = 300;
// Battle steps after the ticks: a battle that still runs then is left unsaved.
constexpr int kBattleSteps = 3000;

void Fail(const char* what) {
    std::fprintf(stderr, "accepted saved game, then: %s\n", what);
    std::abort();
}

// What the inputs came to, printed when the program ends: the campaign's figures.
struct Counts {
    long accepted = 0;
    long played = 0;
    long resaved = 0;
    long refusedAtSave = 0;
    ~Counts() {
        std::fprintf(stderr, "savedplay: accepted %ld, played %ld, re-saved %ld, refused at save time %ld\n", accepted,
                     played, resaved, refusedAtSave);
    }
};
Counts gCounts;

// The ticks each accepted game plays, from ORV_SAVEDPLAY_TICKS when it is set; a setting that is
// not a whole number of ticks stops the run before any input.
int TicksToPlay() {
    static const int ticks = [] {
        const char* text = std::getenv("ORV_SAVEDPLAY_TICKS");
        if (!text) return kDefaultTicks;
        int value = 0;
        const char* end = text + std::strlen(text);
        const auto [last, error] = std::from_chars(text, end, value);
        if (error != std::errc() || last != end || value < 0) {
            std::fprintf(stderr, "savedplay: ORV_SAVEDPLAY_TICKS=%s is no number of ticks\n", text);
            std::exit(2);
        }
        return value;
    }();
    return ticks;
}

template <typename T>
void Put(uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

}  // namespace

// libFuzzer's own mutation; absent in the replay program, which never mutates.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) __attribute__((weak));

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    if (size < 16 || random() % 2 == 0) return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, maxSize) : size;
    constexpr int32_t kInts[] = {0, 1, -1, 5, 100000, Stream::kMaxCounter - 1, Stream::kMaxCounter,
                                 Stream::kMaxCounter + 1, INT32_MAX - 1, INT32_MAX, INT32_MIN};
    constexpr double kDoubles[] = {0.0, -0.0, 5.0, -5.0, 1e12, 1e15, 1e16, 1e300, -1e300,
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    // Past the envelope's head: the byte order mark and the magic stay.
    const size_t at = 6 + random() % (size - 6);
    if (random() % 2 == 0 && at + 4 <= size) {
        Put(data + at, kInts[random() % std::size(kInts)]);
    } else if (at + 8 <= size) {
        Put(data + at, kDoubles[random() % std::size(kDoubles)]);
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int ticks = TicksToPlay();
    FuzzWorld::Enter();
    if (size > static_cast<size_t>(SavedGame::kMaxFileSize)) return 0;
    MemoryStream stream(data, static_cast<int32_t>(size));
    try {
        SavedGame::LoadGameFromStream(stream, 3);
    } catch (const Exception&) {
        return 0;
    }
    ++gCounts.accepted;
    Game& game = *GetGame();
    FuzzWorld::Play(game, ticks);
    for (int step = 0; step < kBattleSteps && !GetCombats(game).empty(); ++step) game.StepCombat();
    FuzzWorld::RequireNoReports("while an accepted saved game loaded and played");
    if (!GetCombats(game).empty()) return 0;
    ++gCounts.played;

    MemoryStream saved;
    SavedGame::WriteGameToStream(saved);
    // The check every save of the game passes before it is written.
    if (const std::string refusal = SavedGame::CheckLoads(saved.GetBytes()); !refusal.empty()) {
        ++gCounts.refusedAtSave;
        std::fprintf(stderr, "refused: %s\n", refusal.c_str());
        Fail("its own save after play is refused");
    }
    MemoryStream again(saved.GetBytes());
    try {
        SavedGame::LoadGameFromStream(again, 3);
    } catch (const Exception&) {
        Fail("its own save after play is refused");
    }
    MemoryStream resaved;
    SavedGame::WriteGameToStream(resaved);
    if (resaved.GetBytes() != saved.GetBytes()) Fail("its reloaded save writes other bytes");
    ++gCounts.resaved;
    return 0;
}
