// The galaxy preview of the set-up screen: where the first stars of the galaxy that a seed makes
// will lie, and their kinds, drawn from the game's own generator the way galaxy creation draws
// them, twinkling.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Periodical.h"
#include "foundation/Point.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class StarMap : public Pane, public Periodical {
public:
    static constexpr int32_t kClassId = 10001;
    static constexpr int32_t kMaxStars = 100;
    static constexpr int32_t kStartStars = 20;
    static constexpr int32_t kSeedRange = 10000;
    static constexpr int32_t kFrames = 15;
    // Universe pictures: the backdrop, and the map stars 6000 + 50 x kind + frame.
    static constexpr int kPictureFile = 1;
    static constexpr int32_t kBackdrop = 1;
    static constexpr int32_t kFirstStarPicture = 6000;
    static constexpr int32_t kPicturesPerKind = 50;

    using Positions = std::array<Point, kMaxStars>;
    using Kinds = std::array<int32_t, kMaxStars>;

    StarMap();
    int32_t GetClassType() const override { return kClassId; }

    // The positions and kinds of the first hundred stars of the galaxy of a seed: the same draws
    // as galaxy creation, so it reseeds the game's generator.
    static void Generate(int32_t seed, Positions& positions, Kinds& kinds);

    // A new seed, a logged roll of 10000, and its stars. Neither runs while a game exists, whose
    // generator it would disturb; the preview then keeps what it shows.
    void NewSeed();
    void SetSeed(int32_t seed);
    int32_t GetSeed() const { return seed_; }
    // How many of the stars show: the galaxy's size, at most 100.
    void SetStarCount(int32_t count);
    int32_t GetStarCount() const { return starCount_; }
    const Positions& GetPositions() const { return positions_; }
    const Kinds& GetKinds() const { return kinds_; }
    int32_t GetFrame() const { return frame_; }
    // Where star i shows on the screen.
    Point ScreenPoint(int32_t i) const;

    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void FinishCreateSelf() override;
    void Draw() override;

private:
    Positions positions_{};
    Kinds kinds_{};
    int32_t seed_ = 0;
    int32_t starCount_ = kStartStars;
    int32_t frame_ = 0;
    bool made_ = false;
    Stopwatch clock_{10};
};
