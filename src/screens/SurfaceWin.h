// The planet screen: a planet's surface and figures, the colony's funding, build list and
// installations, and the buttons that step through the local player's colonies. Orders go out
// as packets.
#pragma once

#include <cstdint>

#include "foundation/Point.h"
#include "screens/ScreenController.h"

class Darklist;
class MastPane;
class Pcontrol;
class Planet;
class SurfaceView;
class player;

class SurfaceWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{14000, 6, "Error making Surface Window"};
    // No planet to show (nothing selected, no colony) opens no screen.
    static ViewCmnder* Make(int32_t);

    static constexpr int32_t kView = 14001;
    static constexpr int32_t kPreviousColony = 14002;
    static constexpr int32_t kNextColony = 14003;
    static constexpr int32_t kName = 14004;
    static constexpr int32_t kIncome = 14013;
    static constexpr int32_t kFigures = 14014;
    static constexpr int32_t kFunding = 14029;
    static constexpr int32_t kExpand = 14031;
    static constexpr int32_t kPreviousList = 14032;
    static constexpr int32_t kNextList = 14033;
    static constexpr int32_t kListName = 14034;
    static constexpr int32_t kFirstIcon = 14036;
    static constexpr int32_t kMast = 14100;
    static constexpr int32_t kList = 14101;
    static constexpr int32_t kRowHeight = 14;
    static constexpr int32_t kMostRowsShown = 22;  // 308 pixels
    static constexpr int32_t kFundingMaximum = 100;
    static constexpr int32_t kBuildLists = 10;

    explicit SurfaceWin(Window* window);
    void OnCommand(int32_t message, void* data) override;

    // The planet the screen opens on: the selected planet, else the current sector's first
    // planet that is not a gas giant, else the player's first colony's; null for none.
    static Planet* ChoosePlanet(const player* viewer);
    // The colony after (before) the shown one in the player's list, wrapping round.
    static Pcontrol* NextColony(const player& owner, const Pcontrol* current);
    static Pcontrol* PreviousColony(const player& owner, const Pcontrol* current);
    // The next existing build list after (before) index, wrapping 9 to 0; -1 for none.
    static int32_t StepBuildList(const player& owner, int32_t index, int32_t step);
    // The orders of the funding and build-list controls for a colony of owner's, here and on the
    // domestic screen: a funding level (only a change is an order), and the next (previous)
    // existing build list.
    static void OrderFunding(const player& owner, const Pcontrol& colony, int32_t value);
    static void OrderBuildListStep(const player& owner, const Pcontrol& colony, int32_t step);

    Planet* GetPlanet() const { return planet_; }

protected:
    void Start() override;

private:
    void SetPlanet(Planet* planet);
    void FillBuildList();
    void LayoutBuildList();
    void ShowFunding();
    void ShowBuildListName();
    void ShowIncome();
    void ShowInstallations();
    void UpdateControls();
    void StepColony(bool forward);
    void StepList(int32_t step);
    Pcontrol* Colony() const;
    Pcontrol* OwnColony() const;
    int32_t CollapsedRows() const;

    player* player_ = nullptr;
    Planet* planet_ = nullptr;
    Darklist* list_ = nullptr;
    SurfaceView* view_ = nullptr;
    MastPane* mast_ = nullptr;
    bool expanded_ = false;
    Point mastOrigin_;
    Point mastSize_;
    int32_t collapsedListHeight_ = 0;
};
