// A short animation on the battle field (an explosion, a shield flash, a hit): it stays where it
// was made, drifts along a heading, or sticks to a unit. It fights nothing and cannot be hit; it
// plays its sound with its first frame and leaves after its last. Effects advance with the
// displayed steps of their battle.
#pragma once

#include <cstdint>

#include "combat/CombatObject.h"

class CombatEffect : public CombatObject {
public:
    static constexpr int32_t kKindCount = 143;
    // Kinds the units use.
    static constexpr int32_t kShotDown = 9;
    static constexpr int32_t kHullHit = 10;
    static constexpr int32_t kFirstShieldFlash = 11;

    struct Row {
        int32_t picture;  // the picture of frame f is picture + f
        int32_t frames;
        int32_t sound;  // 0 for none
    };
    static Row GetRow(int32_t kind);

    // With a followed unit the position is the offset from that unit's position.
    CombatEffect(Combat& battle, int32_t kind, double heading, double speed, const DPoint& position,
                 CombatObject* followed);

    void Move() override;
    int32_t GetOwnerIndex() const override { return -1; }
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    // Plays the sound at the first call; frames at 20 a second of steps; leaves after the last.
    void Animate() override;

    int32_t GetKind() const { return kind_; }
    int32_t GetFrame() const { return frame_; }
    const CombatObject* GetFollowed() const { return followed_; }
    const Point& GetOffset() const { return offset_; }

    // A cosmetic choice 0..n-1 from the millisecond clock: it picks pictures only, never anything
    // that changes a battle, so machines that disagree on it still play the same game.
    static int32_t ClockRandom(int32_t n);

private:
    void Leave();

    int32_t kind_ = 0;
    int32_t frame_ = 0;
    // Frame rate parts gathered from the steps so far: a frame every 5/4 steps.
    int32_t pace_ = 0;
    bool sounded_ = false;
    CombatObject* followed_ = nullptr;
    Point offset_;
};
