// The combat screen's overview map: the whole battle field in miniature with the ships as
// markers and the view's area as a rectangle; pressing or dragging on it scrolls the view.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/CommandListener.h"
#include "foundation/Periodical.h"
#include "foundation/Point.h"
#include "foundation/Stopwatch.h"
#include "ui/Cmnder.h"
#include "ui/Pane.h"

class Combat;

class CombatMap : public Pane, public Broadcaster, public Periodical, public CommandListener, public Cmnder {
public:
    static constexpr int32_t kClassId = 24002;

    CombatMap();
    CombatMap(int32_t id, const Rect& frame);
    ~CombatMap() override;

    int32_t GetClassType() const override { return kClassId; }
    void FinishCreateSelf() override;

    void SetCombat(Combat* battle) { battle_ = battle; }
    // The view's area shrinks with the order panel and the side pane.
    void SetOrderPanelShown(bool shown);
    void SetSidePaneShown(bool shown);
    // Where the view's top left and its size lie on the map (window coordinates).
    Rect GetViewRect() const;
    // A battle point on the map (window coordinates), and a map point (pane-local) to the
    // projected field.
    Point BattleToMap(const Point& battle) const;
    Point MapToProjected(const Point& local) const;
    // The view's origin as the map knows it.
    const Point& GetViewOrigin() const { return viewOrigin_; }

    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& /*event*/, int32_t /*clicks*/) override {}
    void OnCommand(int32_t message, void* data) override;
    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    void Init();
    void MeasureInner();

    Stopwatch redraw_{5};
    Point viewOrigin_;
    int32_t viewWidth_ = 0;
    int32_t viewHeight_ = 0;
    Combat* battle_ = nullptr;
    Point innerOrigin_;
    int32_t innerWidth_ = 1;
    int32_t innerHeight_ = 1;
    bool dirty_ = true;
};
