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
    // An explosion's kinds come in threes alike but for their pictures: a ship's or fighter's
    // explosion is made as the first of its three, and the screen picks the look it shows.
    static constexpr int32_t kExplosionLooks = 3;

    struct Row {
        int32_t picture;  // the picture of frame f is picture + f
        int32_t frames;
        int32_t sound;  // 0 for none
    };
    static Row GetRow(int32_t kind);

    // With a followed unit the position is the offset from that unit's position. `looks` kinds
    // from `kind` on differ in their pictures alone; the screen picks one when it first draws the
    // effect.
    CombatEffect(Combat& battle, int32_t kind, double heading, double speed, const DPoint& position,
                 CombatObject* followed, int32_t looks = 1);

    void Move() override;
    int32_t GetOwnerIndex() const override { return -1; }
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    // Plays the sound at the first call; frames at 20 a second of steps; leaves after the last.
    void Animate() override;

    int32_t GetKind() const { return kind_; }
    int32_t GetFrame() const { return frame_; }
    const CombatObject* GetFollowed() const { return followed_; }
    const Point& GetOffset() const { return offset_; }

private:
    void Leave();

    int32_t kind_ = 0;
    int32_t looks_ = 1;
    // Picked by the screen at the first drawing; -1 before.
    int32_t look_ = -1;
    int32_t frame_ = 0;
    // Frame rate parts gathered from the steps so far: a frame every 5/4 steps.
    int32_t pace_ = 0;
    bool sounded_ = false;
    CombatObject* followed_ = nullptr;
    Point offset_;
};
