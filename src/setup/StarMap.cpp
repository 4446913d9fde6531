// The galaxy preview.
#include "setup/StarMap.h"

#include <algorithm>

#include "foundation/Random.h"
#include "game/AppState.h"
#include "draw/DrawingUtilities.h"
#include "universe/UniverseCreator.h"

namespace {
// Turns a seed into star positions and kinds, and paints the first starCount_ of them over a
// backdrop with a cycling animation frame. SetSeed fills the arrays through Generate and sets
// made_, without which Draw stops after the backdrop. Tick only advances the shared frame number
// and asks for a repaint.
constexpr int kCentred = 5;
constexpr int32_t kStarKinds = 7;
constexpr int32_t kHiddenWakeMs = 1000;
}  // namespace

StarMap::StarMap() = default;

void StarMap::Generate(int32_t seed, Positions& positions, Kinds& kinds) {
    // Galaxy creation's own draws and free test, so the preview shows the galaxy's first stars.
    UniverseCreator::Positions drawn{};
    // Seeded twice: all positions are drawn first, then the kinds start again from the same seed.
    // Merging the two loops would change both results.
    SeedRandom(static_cast<uint32_t>(seed));
    for (int32_t i = 0; i < kMaxStars; ++i) {
        do {
            const int32_t x = LOGGED_ROLL(UniverseCreator::kMapSize);
            const int32_t y = LOGGED_ROLL(UniverseCreator::kMapSize);
            // Stored before the test, because IsFreeStarPosition reads the candidate from the
            // array.
            drawn[static_cast<size_t>(i)] = Point{x, y};
        } while (!UniverseCreator::IsFreeStarPosition(drawn, i));
    }
    SeedRandom(static_cast<uint32_t>(seed));
    for (int32_t i = 0; i < kMaxStars; ++i) {
        positions[static_cast<size_t>(i)] = drawn[static_cast<size_t>(i)];
        kinds[static_cast<size_t>(i)] = LOGGED_ROLL(kStarKinds);
    }
}

void StarMap::FinishCreateSelf() {
    Periodical::Register();
    NewSeed();
}

void StarMap::NewSeed() {
    if (IsGameRunning()) return;
    SetSeed(LOGGED_ROLL(kSeedRange));
}

void StarMap::SetSeed(int32_t seed) {
    if (IsGameRunning()) return;
    seed_ = seed;
    Generate(seed_, positions_, kinds_);
    made_ = true;
}

void StarMap::SetStarCount(int32_t count) { starCount_ = std::clamp(count, 0, kMaxStars); }

Point StarMap::ScreenPoint(int32_t i) const {
    const Rect frame = GetFrameRect();
    const Point& at = positions_[static_cast<size_t>(std::clamp(i, 0, kMaxStars - 1))];
    return Point{frame.left + at.x * frame.GetWidth() / UniverseCreator::kMapSize,
                 frame.top + at.y * frame.GetHeight() / UniverseCreator::kMapSize};
}

void StarMap::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) return;
    const Rect frame = GetFrameRect();
    DrawPictureById(*port, kPictureFile, kBackdrop, frame.left, frame.top);
    if (!made_) return;
    for (int32_t i = 0; i < starCount_; ++i) {
        const Point at = ScreenPoint(i);
        // Kind 3 at frame 7 gives 6000 + 50 * 3 + 7 = 6157.
        const int32_t picture = kFirstStarPicture + kPicturesPerKind * kinds_[static_cast<size_t>(i)] + frame_;
        DrawPictureAligned(*port, kPictureFile, picture, at.x, at.y, kCentred);
    }
}

void StarMap::Tick() {
    if (!IsVisible() || !clock_.IsDue()) return;
    frame_ = (frame_ + 1) % kFrames;
    Refresh();
}

// Tick does nothing while hidden, so a slow wake-up is enough then.
int32_t StarMap::MsUntilDue() const { return IsVisible() ? clock_.MsUntilDue() : kHiddenWakeMs; }
