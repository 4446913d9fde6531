// The ship design screen: browse the local player's designs, delete them, start new ones (blank or
// a copy), fit an unfinished design with a hull, an option and components, let the design builder
// make one, and finish it. Every change goes out as a design packet; the screen redraws on the
// player's design notices, which arrive at once on one machine and at a later tick in a network game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "screens/ScreenController.h"
#include "universe/Ship.h"
#include "universe/Wormhole.h"
#include "ui/ConfirmDlg.h"

class StringListId;

class Darklist;
class ListItem;
class Ship;
class player;

class ShipDesWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{26000, 11, "Error making ShipDesign Window"};
    static ViewCmnder* Make(int32_t) { return Open<ShipDesWin>(kSpec); }

    static constexpr int32_t kPrevious = 26001;
    static constexpr int32_t kNext = 26002;
    static constexpr int32_t kDelete = 26003;
    static constexpr int32_t kNew = 26004;
    static constexpr int32_t kComponentsCaption = 26005;
    static constexpr int32_t kCancel = 26006;
    static constexpr int32_t kFinish = 26007;
    static constexpr int32_t kBuilder = 26008;
    static constexpr int32_t kAdd = 26009;
    static constexpr int32_t kRemove = 26010;
    static constexpr int32_t kHullTab = 26011;
    static constexpr int32_t kRangeTab = 26012;
    static constexpr int32_t kEngineTab = 26013;
    static constexpr int32_t kForwardTab = 26014;
    static constexpr int32_t kRearTab = 26017;
    static constexpr int32_t kDefenceTab = 26018;
    static constexpr int32_t kFireControlTab = 26019;
    static constexpr int32_t kOptionTab = 26020;
    static constexpr int32_t kShieldTab = 26021;
    static constexpr int32_t kSpecialTab = 26022;
    static constexpr int32_t kSpecialsList = 26023;
    static constexpr int32_t kPicture = 26025;
    static constexpr int32_t kComponentList = 26026;
    static constexpr int32_t kComponentDoubleClick = 26126;
    static constexpr int32_t kCapabilities = 26028;
    static constexpr int32_t kName = 26029;
    static constexpr int32_t kShipPicture = 26030;
    static constexpr int32_t kSpace = 26031;
    static constexpr int32_t kDiagram = 26032;
    static constexpr int32_t kFirstFigure = 26035;
    static constexpr int32_t kLastFigure = 26051;

    static const StringListId& kTexts;        // hull kinds, then options
    static constexpr int32_t kHullText = Ship::kHullNameEntry;
    static constexpr int32_t kOptionText = Ship::kOptionNameEntry;
    static const StringListId kCaptions;
    static constexpr int32_t kSpaceText = 23;
    static const StringListId& kCountTexts;
    static constexpr int32_t kCountText = Wormhole::kComponentCountEntry;  // between a count and a component
    static constexpr int32_t kShipsFile = 3;        // the picture pane's ship picture file
    static constexpr int32_t kSizeColumn = 130;

    explicit ShipDesWin(Window* window);
    // Leaving while editing deletes the unfinished design on show; a finished one stays.
    ~ShipDesWin() override;

    void OnCommand(int32_t message, void* data) override;

    // The slot after (direction +1) or before (-1) slot that holds a design, going round the 100
    // slots and ending on slot itself when it is the only one; -1 when none holds one.
    static int32_t StepSlot(int32_t slot, int32_t direction, const std::function<bool(int32_t)>& used);
    // The question before the owner's design in the slot is deleted, put by the Delete button at
    // `pressed`; it warns when that is the owner's last finished design of its kind (colony ship
    // or warship). Every Delete of a design asks it. Null when the slot holds no design.
    static std::optional<ConfirmDlg::Question> DeleteQuestion(const player& owner, int32_t slot, const Rect& pressed);
    // The arc a tab mounts weapons in: 0..3 on the four weapon tabs, -1 elsewhere.
    static int32_t ArcOfTab(int32_t tab);
    // Whether a technology of that category belongs on the tab.
    static bool TabTakesCategory(int32_t tab, int32_t category);

    bool IsBrowsing() const { return browsing_; }
    // The slot of the design on show, -1 for none.
    int32_t GetDesignSlot() const { return designSlot_; }
    Ship* GetDesign() const;

protected:
    void Start() override;

private:
    void SelectDesign(int32_t direction);
    void SetBrowseMode(bool browsing);
    void UpdateButtons();
    void FillComponentList();
    void AddInstalledRows(Darklist& list);
    bool IsRowInstalled(const ListItem* row) const;
    int32_t RowValue(const ListItem* row) const;
    void ShowRowDetails(const ListItem* row);
    void AddSelected();
    void RemoveSelected();
    void ShowDesign();
    void ShowStatistics();
    void FillSpecials();
    void ShowHullPicture();
    void ShowCapabilities(int32_t tech);
    void SetFigure(int32_t id, const StringC& text);
    void Send(int32_t action, int32_t slot, const StringC& name, int32_t tech, int32_t arc, int32_t option,
              int32_t hull);
    // A new design (action 1) or the builder's (8), counted until its notice comes.
    void SendNewDesign(int32_t action, int32_t slot, int32_t hull);
    void DeleteUnfinished();
    // Puts the question before the design on show is deleted, warning when it is the player's
    // last finished design of its kind (colony ship or warship).
    void AskToDelete();
    // The design on show is an unfinished one this edit made.
    bool IsOwnUnfinished() const;
    // The design on show is unfinished, its components fit its hull and it costs something.
    bool CanFinish() const;
    bool HasFreeSlot() const;
    void SetControl(int32_t id, bool on);

    player* player_ = nullptr;
    // Who the screen was opened for: a later game's player may live at the same address.
    int32_t playerIndex_ = -1;
    Darklist* list_ = nullptr;
    int32_t designSlot_ = -1;
    int32_t tab_ = -1;
    bool browsing_ = true;
    // New designs asked for whose notice has not come yet, and how many of them were given up
    // (the player cancelled first): those are deleted when they arrive.
    int32_t pendingNew_ = 0;
    int32_t abandonedNew_ = 0;
    // Whether the design on show is the one this edit made (a copy, a blank or the builder's):
    // only such a design is deleted on cancelling or leaving.
    bool madeHere_ = false;
    bool closing_ = false;
    // The design whose name the name entry was last given (its serial).
    int32_t namedSerial_ = -2;
};
