// The weapon's record and its range.
#include "rules/T_Weapon.h"

#include "foundation/Stream.h"

Stream& T_Weapon::Read(Stream& stream) {
    Tech::Read(stream);
    // Far above the game's own (graphic up to 12, missile structure up to 15, reload up to 40,
    // shot speed up to 35); a shot that does not move would never end its battle.
    ReadBounded(stream, graphic_, 1'000, "weapon graphic");
    ReadBounded(stream, missileStructure_, 100'000, "weapon missile structure");
    for (int16_t& damage : damage_) stream.ReadShort(damage);
    stream.ReadUChar(accuracy_);
    stream.ReadInt(reloadTime_);
    CheckBounds(reloadTime_, 0, 10'000, "weapon reload time");
    stream.ReadInt(reserved1_);
    stream.ReadInt(shotSpeed_);
    CheckBounds(shotSpeed_, 1, 1'000, "weapon shot speed");
    stream.ReadUChar(reserved2_);
    stream.ReadUChar(reserved3_);
    char homing = 0;
    char pointDefense = 0;
    stream.ReadChar(homing);
    stream.ReadChar(pointDefense);
    homing_ = static_cast<int8_t>(homing);
    pointDefense_ = static_cast<int8_t>(pointDefense);
    return stream;
}

Stream& T_Weapon::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(graphic_);
    stream.WriteInt(missileStructure_);
    for (int16_t damage : damage_) stream.WriteShort(damage);
    stream.WriteUChar(accuracy_);
    stream.WriteInt(reloadTime_);
    stream.WriteInt(reserved1_);
    stream.WriteInt(shotSpeed_);
    stream.WriteUChar(reserved2_);
    stream.WriteUChar(reserved3_);
    stream.WriteChar(static_cast<char>(homing_));
    return stream.WriteChar(static_cast<char>(pointDefense_));
}

int32_t T_Weapon::GetMaxRange() const {
    constexpr int32_t kBandEdges[] = {200, 400, 600, 900};
    for (int band = 3; band >= 0; --band) {
        if (damage_[band] > 0) return kBandEdges[band];
    }
    return 0;
}
