// The battlefield of the combat screen: one running battle drawn in an oblique projection of the
// 3000 x 3000 field over a star background, scrolled by keys, edges and the map; the player's
// selection by click and drag; command modes that turn clicks into battle orders. It never
// changes the battle itself: every order is a packet sent by its selection.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Broadcaster.h"
#include "foundation/CommandListener.h"
#include "foundation/EventCodes.h"
#include "foundation/Periodical.h"
#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "foundation/Stopwatch.h"
#include "screens/CombatGroup.h"
#include "ui/Cmnder.h"
#include "ui/Pane.h"

class Combat;
class CombatObject;
class CombatPicturePort;
class Pattern;

class CombatView : public Pane, public Broadcaster, public Periodical, public CommandListener, public Cmnder {
public:
    static constexpr int32_t kClassId = 24001;
    // Notices sent.
    ORV_COMBAT_VIEW_EVENTS(ORV_EVENT_MEMBER)
    // The projected field and the view's frames.
    static constexpr double kSin35 = 0.573576436351;
    static constexpr int32_t kExtentX = 3000;
    static constexpr int32_t kExtentY = 1720;
    static constexpr int32_t kFullLeft = 20;
    static constexpr int32_t kSideLeft = 178;
    static constexpr int32_t kFullWidth = 600;
    static constexpr int32_t kSideWidth = 442;
    static constexpr int32_t kFullHeight = 423;
    static constexpr int32_t kPanelHeight = 334;
    // Command modes.
    enum Mode : int32_t {
        kNoMode = 0, kMoveMode = 1, kFaceMode = 2, kTargetMode = 3, kAttackMode = 4, kFightersMode = 5,
        kEscortMode = 6, kRecallMode = 7, kSwitchMode = 8, kHorizontalMode = 9, kVerticalMode = 10,
        kRisingMode = 11, kFallingMode = 12, kRetreatMode = 13, kComputerMode = 14,
    };

    CombatView();
    CombatView(int32_t id, const Rect& frame);
    ~CombatView() override;

    int32_t GetClassType() const override { return kClassId; }
    void FinishCreateSelf() override;

    // Projection: y shortened by sin 35 degrees, to the nearest integer.
    static Point Project(const Point& battle);
    // A projected point back to the battle field.
    static Point Unproject(const Point& projected);
    // The origin kept within 0..extent - frame size.
    static Point ClampOrigin(const Point& origin, int32_t width, int32_t height);

    // None forgets the battle; a battle is listened to and its backgrounds prepared.
    void SetCombat(Combat* battle);
    Combat* GetCombat() const { return battle_; }
    // The sky behind the field: a universe picture chosen by the battle's sector, 0 none.
    int32_t GetSkyPicture() const { return sky_; }
    void SetCommandMode(int32_t mode);
    int32_t GetCommandMode() const { return mode_; }
    void ExecuteCommand(const Point& point);
    void SetSidePaneShown(bool shown);
    void SetOrderPanelShown(bool shown);
    CombatGroup& GetGroup() { return group_; }
    CombatObject* GetFocus() const { return focus_; }
    const Point& GetOrigin() const { return origin_; }
    void SetOrigin(const Point& origin);
    // A window point of the view to the battle field, and back.
    Point WindowToBattle(const Point& window) const;
    Point BattleToWindow(const Point& battle) const;
    // Draws the battle's units through the port in the view's order (tests and benchmarks).
    void DrawUnits(class CombatDrawPort& port);

    bool MouseWithin(MouseEvent& event) override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;
    bool HandleKeyPress(const KeyEvent& key) override;
    void OnCommand(int32_t message, void* data) override;
    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    void Init();
    void SetFrameSize(int32_t left, int32_t width, int32_t height);
    void SendSelection();
    // The ship or orbital at the point becomes the focus (null clears it).
    CombatObject* FocusAt(const Point& point);
    void SetFocus(CombatObject* unit);
    // Drops the focus and selected units the battle removed.
    void ForgetRemoved();
    bool IsEnemy(const CombatObject& unit) const;
    bool IsOwn(const CombatObject& unit) const;
    void PlayOrderSound() const;
    void SelectHotKeyGroup(int32_t group);
    void CentreOn(const Point& battle);
    void ScrollBy(int32_t dx, int32_t dy);
    void DrawBackground();

    Stopwatch redraw_{25};
    Combat* battle_ = nullptr;
    int32_t battleKey_ = -1;
    CombatObject* focus_ = nullptr;
    CombatGroup group_;
    int32_t localIndex_ = -1;
    int32_t dragging_ = 0;
    int32_t mode_ = kNoMode;
    Point dragStart_;
    Point dragCorner_;
    Point origin_{2200, 1000};
    bool planetBattle_ = false;
    std::unique_ptr<Pattern> stars_;
    int32_t sky_ = 0;  // the universe picture stars_ holds, 0 none
    int32_t backdrop_ = 0;
    Rect backdropRect_;
    std::unique_ptr<CombatPicturePort> pictures_;
};
