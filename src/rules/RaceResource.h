// A ready-made species as the 'RACE' resource of the game data file.
#pragma once

#include "rules/Racetmpl.h"
#include "foundation/Resource.h"

class RaceResource : public Resource {
public:
    static constexpr int32_t kClassId = 7105;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override { return race_.Read(stream); }
    Stream& Write(Stream& stream) const override { return race_.Write(stream); }

    const Racetmpl& GetRace() const { return race_; }
    Racetmpl& GetRace() { return race_; }

private:
    Racetmpl race_;
};
