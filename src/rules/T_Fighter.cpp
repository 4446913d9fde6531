// The fighter's record.
#include "rules/T_Fighter.h"

#include <cstdint>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/Stream.h"
#include "foundation/TextInStream.h"
#include "rules/T_Weapon.h"

namespace {

// A fighter fires its weapons as the weapons' records say: a number that is no weapon leaves the
// fighter unarmed in battle and reports it. The designers' inputs are checked where the number is
// written (the classes are known as far as read, all of them once the numbers are counted).
void CheckWeapon(Stream& stream, int16_t weapon) {
    auto* text = dynamic_cast<TextInStream*>(&stream);
    if (text == nullptr || weapon == 0) return;
    if (!text->KnowsTechnology(weapon)) {
        throw FormatException::Refused("fighter weapon " + std::to_string(weapon) + ", which none of the technologies is");
    }
    const int32_t classId = text->ClassOfTechnology(weapon);
    if (classId != 0 && classId != T_Weapon::kClassId) {
        throw FormatException::Refused("fighter weapon " + std::to_string(weapon) + ", which is no weapon (class id " +
                                       std::to_string(classId) + ", not " + std::to_string(T_Weapon::kClassId) + ")");
    }
}

}  // namespace

Stream& T_Fighter::Read(Stream& stream) {
    Tech::Read(stream);
    // The weapons are technology numbers, or 0 for none.
    stream.ReadShort(speed_);
    stream.ReadShort(weapon1_);
    CheckBounds(weapon1_, 0, INT16_MAX, "fighter weapon");
    CheckWeapon(stream, weapon1_);
    stream.ReadShort(weapon2_);
    CheckBounds(weapon2_, 0, INT16_MAX, "fighter weapon");
    CheckWeapon(stream, weapon2_);
    stream.ReadUChar(displayValue_);
    stream.ReadUChar(structure_);
    stream.ReadShort(reserved1_);
    return stream.ReadShort(reserved2_);
}

Stream& T_Fighter::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteShort(speed_);
    stream.WriteShort(weapon1_);
    stream.WriteShort(weapon2_);
    stream.WriteUChar(displayValue_);
    stream.WriteUChar(structure_);
    stream.WriteShort(reserved1_);
    return stream.WriteShort(reserved2_);
}
