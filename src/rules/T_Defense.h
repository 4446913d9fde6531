// A defence system: the ship's defence value in battle.
#pragma once

#include "rules/Tech.h"

class T_Defense : public Tech {
public:
    static constexpr int32_t kClassId = 6004;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    int32_t GetDefense() const { return defense_; }

private:
    int32_t defense_ = 0;
};
