// A ready-made species as the 'RACE' resource of the game data file.
#pragma once

#include "foundation/FormatException.h"
#include "foundation/Resource.h"
#include "rules/Racetmpl.h"

class RaceResource : public Resource {
public:
    static constexpr int32_t kClassId = 7105;

    int32_t GetClassType() const override { return kClassId; }
    // A ready-made species is offered as it stands: its texts and portrait must be ones a player's
    // own species may have.
    Stream& Read(Stream& stream) override {
        race_.Read(stream);
        if (race_.GetPicture() < 1 || race_.GetPicture() > Racetmpl::kMaxPicture) {
            throw FormatException::OutOfBounds("species", "picture", race_.GetPicture(), 1, Racetmpl::kMaxPicture);
        }
        if (race_.GetName().Chars().size() > static_cast<size_t>(Racetmpl::kMaxNameLength)) {
            throw FormatException::OutOfBounds("species", "name length", static_cast<double>(race_.GetName().Chars().size()),
                                               0, Racetmpl::kMaxNameLength);
        }
        if (race_.GetDescription().Chars().size() > static_cast<size_t>(Racetmpl::kMaxDescriptionLength)) {
            throw FormatException::OutOfBounds("species", "description length",
                                               static_cast<double>(race_.GetDescription().Chars().size()), 0,
                                               Racetmpl::kMaxDescriptionLength);
        }
        return stream;
    }
    Stream& Write(Stream& stream) const override { return race_.Write(stream); }

    const Racetmpl& GetRace() const { return race_; }
    Racetmpl& GetRace() { return race_; }

private:
    Racetmpl race_;
};
