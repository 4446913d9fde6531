// The animated surface of a colony.
#include "screens/SurfaceView.h"

#include <algorithm>

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/T_Improvement.h"
#include "foundation/Report.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "universe/Planet.h"

namespace {

// Animates a colony's surface as a stack of pictures. Tick advances the counters by one Step and
// asks for a repaint; Draw then has Describe read the colony, Observe start a building site for a
// new improvement, and Layers turn colony and counters into picture ids and places from back to
// front. The animation state lives in the view and Reset starts it over. Layers changes that state
// too: it starts the crane once the site has come far enough.
constexpr int32_t kHiddenWakeMs = 1000;
constexpr int32_t kFloorHeight = 27;
// A tower has room for this many floors; more would reach above the view.
constexpr int32_t kMaxFloors = 10;
// Every start lies beyond the decoration's own frame count, so none shows at first. Decoration 0
// waits from 90 to 250, while decoration 2, already at its threshold, begins on the first step.
constexpr int32_t kCounterStart[SurfaceView::kDecorations] = {90, 110, 135, 150, 170, 135, 120, 250};
constexpr int32_t kThresholdStart[SurfaceView::kDecorations] = {250, 120, 135, 170, 150, 135, 110, 90};
constexpr int32_t kThresholdStep[SurfaceView::kDecorations] = {30, 23, 16, 20, 28, 21, 10, 18};
constexpr int32_t kDecorationFrames[SurfaceView::kDecorations] = {60, 60, 60, 60, 60, 30, 15, 60};
// Apart from the repeats these are the steps of 18 at which the traffic level rises in Layers: 1,
// 19, 37, 55, 73.
constexpr int32_t kDecorationPopulation[SurfaceView::kDecorations] = {1, 19, 37, 37, 55, 55, 73, 73};
constexpr int32_t kThresholdCeiling = 300;
// Must stay above the longest decoration of 60 frames, or a run would restart before it ends.
constexpr int32_t kThresholdFloor = 100;

// Indexed by the Group values from money to production. Population has no entry, so it and
// kNoGroup must be ruled out before a lookup.
struct GroupPlace {
    int32_t craneX;
    int32_t craneBase;  // crane y with no floor built
    int32_t pictureOffset;  // added to B + count; 99 less with a building site
    int32_t x;
    int32_t y;
    int32_t siteOffset;
};
// By group: money, research, espionage, production.
constexpr GroupPlace kGroups[4] = {
    {354, 311, 249, 354, 61, 200},
    {0, 310, 549, 0, 37, 0},
    {158, 310, 99, 158, 39, 600},
    {484, 311, 399, 484, 26, 400},
};

// Units of a base that stand finished: a base under construction shows only what is built.
int32_t FinishedUnits(const Installation* base) {
    // Written as a negation so that a zero maximum is caught before the division below.
    if (base == nullptr || !(base->GetMaxStructure() > 0.0)) return 0;
    if (base->IsComplete()) return base->GetCount();
    // The share of structure built, cut to whole units: 4 units at 250 of 1000 structure count as
    // 1.
    return static_cast<int32_t>(base->GetCount() * base->GetStructure() / base->GetMaxStructure());
}

}  // namespace

// One unit gives level 1, two to four give 2, five or more give 3.
int32_t SurfaceView::DefenceLevel(int32_t units) {
    if (units <= 0) return 0;
    return units == 1 ? 1 : units <= 4 ? 2 : 3;
}

SurfaceView::SurfaceView() {
    Periodical::Register();
    Reset();
}

void SurfaceView::SetPlanet(Planet* planet) {
    // The planet is reported but still stored. Draw and Tick both stop at a null one.
    if (planet == nullptr || planet->GetAtmosphere() == Planet::kGiantAtmosphere) ReportAssertion("SurfaceView", __LINE__);
    planet_ = planet;
    Reset();
}

void SurfaceView::Reset() {
    frame_ = 0;
    siteOn_ = false;
    siteFrame_ = 0;
    craneOn_ = false;
    craneFrame_ = 0;
    craneUp_ = true;
    // Forgetting the last improvement makes Observe treat the one under way as new, so its
    // building site plays again.
    current_ = -1;
    for (size_t i = 0; i < kDecorations; ++i) {
        counters_[i] = kCounterStart[i];
        thresholds_[i] = kThresholdStart[i];
    }
}

void SurfaceView::Step() {
    frame_ = (frame_ + 1) % kPopulationFrames;
    if (siteOn_ && ++siteFrame_ >= kSiteFrames) {
        siteOn_ = false;
        siteFrame_ = 0;
    }
    for (size_t i = 0; i < kDecorations; ++i) {
        // A restart moves the threshold, so the pauses vary. Decoration 0 waits for 250, then 280;
        // the next sum, 310, passes the ceiling and becomes 100.
        if (++counters_[i] >= thresholds_[i]) {
            counters_[i] = 0;
            thresholds_[i] += kThresholdStep[i];
            if (thresholds_[i] > kThresholdCeiling) thresholds_[i] = kThresholdFloor;
        }
    }
    if (!craneOn_) return;
    if (craneUp_) {
        // The crane turns at frame 179 and again at 0, so it swings back and forth until Observe
        // stops it.
        if (++craneFrame_ >= kCraneFrames - 1) craneUp_ = false;
    } else {
        if (--craneFrame_ < 1) craneUp_ = true;
        // Holds the frame at 0 when SetCrane has put it there with the crane going down.
        craneFrame_ = std::max(craneFrame_, 0);
    }
}

SurfaceView::Colony SurfaceView::Describe(const Pcontrol& colony) {
    Colony result;
    const int32_t count = ResearchMan::CountTechnologies();
    // Relies on improvements having consecutive ids: the loop ends at the first technology that is
    // not one.
    for (int32_t tech = ResearchMan::GetFirstTechOfCategory(-2); tech >= 1 && tech <= count; ++tech) {
        const auto* improvement = dynamic_cast<const T_Improvement*>(ResearchMan::FindTech(tech));
        if (improvement == nullptr) break;
        // Only finished improvements become floors; partly built ones are left out.
        if (colony.HasImprovement(tech) && colony.GetImprovementProgress(tech) == 100.0) {
            const int group = improvement->GetMainCategory();
            if (group >= 0 && group < 5) ++result.built[static_cast<size_t>(group)];
        }
    }
    // The order must follow the Defence values, which index both this array and kDefenceX.
    const Installation* bases[kDefenceKinds] = {colony.FindKind7Installation(), colony.FindKind8Installation(),
                                                colony.FindFighterBase()};
    for (int32_t kind = 0; kind < kDefenceKinds; ++kind) result.defence[static_cast<size_t>(kind)] = FinishedUnits(bases[kind]);
    result.population = static_cast<int32_t>(colony.GetOutput(Pcontrol::kPopulation));
    result.current = colony.GetCurrentImprovement();
    if (result.current != -1) {
        const auto* improvement = dynamic_cast<const T_Improvement*>(ResearchMan::FindTech(result.current));
        result.currentGroup = improvement != nullptr ? improvement->GetMainCategory() : kNoGroup;
    }
    return result;
}

void SurfaceView::Observe(const Colony& colony) {
    // A pause in building leaves current_ alone, so resuming the same improvement does not start
    // the site again.
    if (colony.current == -1 || colony.current == current_) return;
    current_ = colony.current;
    craneOn_ = false;
    if (colony.currentGroup != kPopulation) {
        siteOn_ = true;
        siteFrame_ = 0;
    }
}

std::vector<SurfaceView::Layer> SurfaceView::Layers(const Colony* colony, int32_t atmosphere) {
    // Each atmosphere has its own thousand of picture ids: atmosphere 2 gives 3000, and its bare
    // ground is 2950.
    const int32_t base = (atmosphere + 1) * 1000;
    if (colony == nullptr) return {{base - 50, 0, 20}};
    std::vector<Layer> layers;
    // Only the four tower groups can carry a crane. A population improvement counts as no marked
    // group.
    const int32_t marked = colony->current != -1 && colony->currentGroup >= kMoney && colony->currentGroup < kPopulation
                               ? colony->currentGroup
                               : kNoGroup;
    auto floors = [&](int32_t group) { return std::min(colony->built[static_cast<size_t>(group)], kMaxFloors); };
    const bool hasCrane = marked != kNoGroup;
    const int32_t craneX = hasCrane ? kGroups[marked].craneX : 0;
    // Each floor lifts the crane by 27 pixels: money with 3 floors gives 311 - 81 = 230.
    const int32_t craneY = hasCrane ? kGroups[marked].craneBase - kFloorHeight * floors(marked) : 0;
    const int32_t people = floors(kPopulation);
    layers.push_back({people > 0 ? base + 599 + people : base - 40, 0, 20});
    const int32_t p = colony->population;
    if (p >= 1) {
        // Population 1 to 18 gives level 0, 19 to 36 gives 1, and 73 or more stays at 4.
        const int32_t level = std::min((p - 1) / 18, 4);
        layers.push_back({20000 + 1000 * level + frame_, 0, 20});
    }
    // The crane appears halfway through the 90 site frames and stays on after the site has
    // finished.
    if (!craneOn_ && siteFrame_ >= 45) {
        craneOn_ = true;
        craneFrame_ = 0;
    }
    const int32_t site = hasCrane ? kGroups[marked].siteOffset : 0;
    const int32_t siteY = hasCrane ? craneY : -1;
    // Crane and site are each drawn in two parts, one here behind the towers and one after them,
    // so the order of these calls matters.
    if (craneOn_ && hasCrane) layers.push_back({30200 + craneFrame_, craneX - 9, craneY - 70});
    if (siteOn_) layers.push_back({7900 + site + siteFrame_, 0, hasCrane ? siteY - 185 : -1});
    for (int32_t group = kMoney; group < kPopulation; ++group) {
        const int32_t count = floors(group);
        // A group with no finished floor is still drawn while it is being built.
        if (count <= 0 && group != marked) continue;
        const GroupPlace& place = kGroups[group];
        // With base 1000, research with 3 floors is 1000 + 549 + 3 = 1552, or 1453 while a further
        // improvement is under way.
        layers.push_back({base + place.pictureOffset + count - (group == marked ? 99 : 0), place.x, place.y});
    }
    for (int32_t kind = 0; kind < kDefenceKinds; ++kind) {
        const int32_t level = DefenceLevel(colony->defence[static_cast<size_t>(kind)]);
        if (level > 0) layers.push_back({base + kDefencePictures + 10 * kind + level, kDefenceX[kind], kDefenceTop});
    }
    if (craneOn_ && hasCrane) layers.push_back({30000 + craneFrame_, craneX - 40, craneY - 50});
    if (siteOn_) layers.push_back({7800 + site + siteFrame_, 0, hasCrane ? siteY - 165 : -1});
    for (size_t i = 0; i < kDecorations; ++i) {
        const int32_t c = counters_[i];
        // The counter doubles as the frame number. Past the last frame the decoration stays hidden
        // until its counter restarts.
        if (c >= 0 && c < kDecorationFrames[i] && p >= kDecorationPopulation[i]) {
            layers.push_back({7000 + 100 * static_cast<int32_t>(i) + c, 0, 20});
        }
    }
    return layers;
}

void SurfaceView::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr || planet_ == nullptr) {
        if (port == nullptr) ReportAssertion("SurfaceView", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    port->SetClipRect(frame);
    std::vector<Layer> layers;
    auto* colony = dynamic_cast<Pcontrol*>(planet_->GetColony());
    if (colony == nullptr) {
        layers = Layers(nullptr, planet_->GetAtmosphere());
    } else {
        const Colony seen = Describe(*colony);
        // Must come before Layers, so that a new improvement stops the old crane before the
        // pictures are chosen.
        Observe(seen);
        layers = Layers(&seen, planet_->GetAtmosphere());
    }
    for (const Layer& layer : layers) DrawPictureById(*port, kSurfaceFile, layer.id, layer.x, layer.y);
}

void SurfaceView::Tick() {
    // The clock is asked last, so it is left alone while the view is hidden, paused or without a
    // planet.
    if (!IsVisible() || planet_ == nullptr || paused_ || !clock_.IsDue()) return;
    // The step first, then its picture: a repaint between steps draws what is on the screen.
    Step();
    Refresh();
}

int32_t SurfaceView::MsUntilDue() const {
    // Uses the same conditions as Tick. An idle view asks to be woken once a second instead of at
    // the animation's rate.
    return IsVisible() && planet_ != nullptr && !paused_ ? clock_.MsUntilDue() : kHiddenWakeMs;
}
