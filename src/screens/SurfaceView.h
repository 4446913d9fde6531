// A colony's surface: the ground of its atmosphere, a tower of buildings for each output, its
// defence bases on the paving, the population's traffic, the building site with its crane, and
// decorations that come and go. Animated at 15 frames a second.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class Pcontrol;
class Planet;

class SurfaceView : public Pane, public Periodical {
public:
    static constexpr int32_t kClassId = 14001;
    static constexpr int32_t kSurfaceFile = 9;
    static constexpr int32_t kPopulationFrames = 120;
    static constexpr int32_t kSiteFrames = 90;
    static constexpr int32_t kCraneFrames = 180;
    static constexpr int32_t kDecorations = 8;
    // Building groups, by the improvement's main output.
    enum Group : int32_t { kMoney = 0, kResearch = 1, kEspionage = 2, kProduction = 3, kPopulation = 4, kNoGroup = -1 };
    // Defence bases shown on the paving, by kind.
    enum Defence : int32_t { kMissileBase = 0, kGunBase = 1, kFighterBase = 2, kDefenceKinds = 3 };
    // Picture B + kDefencePictures + 10 x kind + level stands at (x, kDefenceTop).
    static constexpr int32_t kDefencePictures = 700;
    static constexpr int32_t kDefenceTop = 262;
    static constexpr int32_t kDefenceX[kDefenceKinds] = {118, 315, 446};

    // One picture of the stack, in drawing order.
    struct Layer {
        int32_t id;
        int32_t x;
        int32_t y;
        bool operator==(const Layer&) const = default;
    };
    // What the colony shows: finished buildings per output and the improvement under way.
    struct Colony {
        std::array<int32_t, 5> built{};  // money, research, espionage, production, population
        int32_t population = 0;          // population output, truncated
        int32_t current = -1;            // technology under construction, -1 none
        int32_t currentGroup = kNoGroup;
        std::array<int32_t, kDefenceKinds> defence{};  // finished units of each defence base
    };
    // The size of a base's picture by its finished units: 0 none, else 1 to 3.
    static int32_t DefenceLevel(int32_t units);

    SurfaceView();
    int32_t GetClassType() const override { return kClassId; }

    // The planet to show (never a gas giant); the animation starts again. The caller redraws.
    void SetPlanet(Planet* planet);
    Planet* GetPlanet() const { return planet_; }
    void Reset();
    // One animation step (the tick's work after its redraw).
    void Step();
    // Notes a new improvement under construction: the crane stops and, unless it is a population
    // improvement, the building site starts.
    void Observe(const Colony& colony);
    // The pictures the view draws for the colony (or the bare planet when colony is null), the
    // animation state left as it is apart from the crane starting once the site is far enough.
    std::vector<Layer> Layers(const Colony* colony, int32_t atmosphere);
    static Colony Describe(const Pcontrol& colony);

    int32_t GetFrame() const { return frame_; }
    bool IsSiteOn() const { return siteOn_; }
    int32_t GetSiteFrame() const { return siteFrame_; }
    bool IsCraneOn() const { return craneOn_; }
    int32_t GetCraneFrame() const { return craneFrame_; }
    bool IsCraneGoingUp() const { return craneUp_; }
    int32_t GetCounter(int32_t i) const { return counters_[static_cast<std::size_t>(i)]; }
    int32_t GetThreshold(int32_t i) const { return thresholds_[static_cast<std::size_t>(i)]; }
    void SetCrane(bool on, int32_t frame, bool up) {
        craneOn_ = on;
        craneFrame_ = frame;
        craneUp_ = up;
    }
    void SetSite(bool on, int32_t frame) {
        siteOn_ = on;
        siteFrame_ = frame;
    }

    // The unfolded message bar lies over the surface: the animation holds still under it.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    Planet* planet_ = nullptr;
    Stopwatch clock_{15};
    int32_t frame_ = 0;
    bool paused_ = false;
    bool siteOn_ = false;
    int32_t siteFrame_ = 0;
    bool craneOn_ = false;
    int32_t craneFrame_ = 0;
    bool craneUp_ = true;
    int32_t current_ = -1;
    std::array<int32_t, kDecorations> counters_{};
    std::array<int32_t, kDecorations> thresholds_{};
};
