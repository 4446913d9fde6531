// A weapon: damage by range band, accuracy, reload time, shot speed, guidance and point defence.
#pragma once

#include "rules/Tech.h"

class T_Weapon : public Tech {
public:
    static constexpr int32_t kClassId = 6005;
    static constexpr int8_t kUnguided = -1;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Row of the weapon picture table.
    int32_t GetGraphic() const { return graphic_; }
    // Structure of one shot, which point defence must destroy.
    int32_t GetMissileStructure() const { return missileStructure_; }
    int16_t GetDamageUnder200() const { return damage_[0]; }
    int16_t GetDamageUnder400() const { return damage_[1]; }
    int16_t GetDamageUnder600() const { return damage_[2]; }
    int16_t GetDamageUnder900() const { return damage_[3]; }
    uint8_t GetAccuracy() const { return accuracy_; }
    // Combat steps between salvoes.
    int32_t GetReloadTime() const { return reloadTime_; }
    // Battle units per step.
    int32_t GetShotSpeed() const { return shotSpeed_; }
    int8_t GetHoming() const { return homing_; }
    int8_t GetPointDefense() const { return pointDefense_; }

    bool IsGuided() const { return homing_ != kUnguided; }
    bool IsPointDefense() const { return pointDefense_ != 0; }
    // Point defence 1 fires at shots only; other non-zero values fire at ordinary targets too.
    bool IsNotPointDefenseOnly() const { return pointDefense_ != 1; }
    // The outer edge of the farthest band that does damage: 900, 600, 400, 200 or 0.
    int32_t GetMaxRange() const;

private:
    int32_t graphic_ = 0;
    int32_t missileStructure_ = 0;
    int16_t damage_[4] = {};
    uint8_t accuracy_ = 0;
    int32_t reloadTime_ = 0;
    int32_t reserved1_ = 0;
    int32_t shotSpeed_ = 0;
    uint8_t reserved2_ = 0;
    uint8_t reserved3_ = 0;
    int8_t homing_ = kUnguided;
    int8_t pointDefense_ = 0;
};
