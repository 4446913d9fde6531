// A ready-made species as the 'RACE' resource of the game data file.
#pragma once

#include "foundation/Resource.h"
#include "rules/Racetmpl.h"

class RaceResource : public Resource {
public:
    static constexpr int32_t kClassId = 7105;

    int32_t GetClassType() const override { return kClassId; }
    // A ready-made species is offered as it stands: its texts and portrait must be ones a player's
    // own species may have.
    Stream& Read(Stream& stream) override { return race_.Read(stream, Racetmpl::Use::kOffered); }
    Stream& Write(Stream& stream) const override { return race_.Write(stream); }

    const Racetmpl& GetRace() const { return race_; }
    Racetmpl& GetRace() { return race_; }

private:
    Racetmpl race_;
};
