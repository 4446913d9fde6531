// Launching an espionage mission against another player: the missions of one espionage area,
// the level, the mission's target among the other player's fleets, planets or personnel, and
// what it costs.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class Darklist;
class player;

class EspMissionDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{40000, ScreenSpec::kScreenPalette, "Error making EspMissionDlg"};
    static ViewCmnder* Make(int32_t) { return Open<EspMissionDlg>(kSpec); }

    static constexpr int32_t kLaunchButton = 40001;
    static constexpr int32_t kCancelButton = 40002;
    static constexpr int32_t kFirstMission = 40003;
    static constexpr int32_t kFirstLevel = 40006;
    static constexpr int32_t kList = 40009;
    static constexpr int32_t kCostLabel = 40011;
    static constexpr int32_t kTitleLabel = 40012;
    static constexpr int32_t kTargetLabel = 40013;
    static constexpr int32_t kMissionButtons = 3;
    static constexpr int32_t kLevels = 3;
    static constexpr int32_t kAreas = 4;
    static constexpr int32_t kNoMission = -1;

    // One area's missions: the type and caption of each button, type kNoMission for a disabled
    // button.
    struct AreaRow {
        int32_t title;  // entry of the treaty texts' list
        int32_t types[kMissionButtons];
        int32_t captions[kMissionButtons];
    };
    // The row of an area 0..3; null for any other.
    static const AreaRow* RowOfArea(int32_t area);
    // The mission type of a button of the area; kNoMission for a pair outside the table.
    static int32_t MissionType(int32_t area, int32_t button);
    // The base cost of the type times the level's factor, truncated.
    static int32_t Cost(int32_t type, int32_t level);
    // Both players exist and are in the game, and some treaty is in force between them.
    static bool InContact(const player* local, const player* target);

    explicit EspMissionDlg(Window* window) : ScreenController(window) {}

    void SetTarget(player* target);
    void SetArea(int32_t area);
    void OnCommand(int32_t message, void* data) override;

    int32_t GetArea() const { return area_; }
    int32_t GetMissionType() const { return MissionType(area_, missionButton_); }
    int32_t GetLevel() const { return levelButton_ - kFirstLevel; }
    const player* GetTarget() const;

protected:
    void Start() override;

private:
    void ChooseMission(int32_t id);
    void ChooseLevel(int32_t id);
    void FillTargets();
    void ShowCost();
    void UpdateLaunchButton();
    void Launch();
    // Draws the button of the id pressed and the others of its group not.
    void PressInGroup(int32_t first, int32_t count, int32_t id);

    player* player_ = nullptr;
    // By index: a player may be eliminated while the dialog is open.
    int32_t target_ = -1;
    Darklist* list_ = nullptr;
    int32_t area_ = -1;
    int32_t levelButton_ = kFirstLevel;
    int32_t missionButton_ = kFirstMission;
};
