// One species template: defaults, allowed values, stream form and habitability.
#include "rules/Racetmpl.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

namespace {

// Keeps the values of one species template within their rules, moves them to and from a stream and
// judges which planets suit the species. Values arrive by two paths: the setters report one that
// is not allowed but store it, while Read throws and leaves the template as it was. Write puts the
// fields out in the order in which Read takes them, so the two must change together. The
// habitability tests work on whatever is stored, checked or not.
constexpr int32_t kPreferredTemperatures[] = {10, 40, 70, 100, 130, 160};
constexpr int32_t kTemperatureTolerances[] = {20, 40, 60};

bool IsFlag(int32_t value) { return value == 0 || value == 1; }

// Reads a group of bytes and checks each against the group's largest allowed value; the refusal
// names the group and the value.
void ReadGroup(Stream& stream, uint8_t* values, int count, uint8_t largest, const char* field) {
    for (int i = 0; i < count; ++i) {
        stream.ReadUChar(values[i]);
        // The byte is unsigned, so only the upper limit needs a test: with a largest value of 1, a
        // 2 is refused. The value is already in the array when this throws, which is why Read
        // passes the arrays of its scratch template.
        if (values[i] > largest) throw FormatException::OutOfBounds("species", field, values[i], 0, largest);
    }
}

void WriteGroup(Stream& stream, const uint8_t* values, int count) {
    for (int i = 0; i < count; ++i) stream.WriteUChar(values[i]);
}

// A bad index reads 0 and writes nothing; a value outside the allowed set is reported and
// stored all the same, as the species screens expect.
uint8_t GetInGroup(const uint8_t* values, int count, int index) {
    ORV_ASSERT(index >= 0 && index < count);
    // Tested again after the assertion, so that a bad index stays away from the array even where
    // the assertion lets the program go on.
    if (index < 0 || index >= count) return 0;
    return values[index];
}

void SetInGroup(uint8_t* values, int count, int index, int32_t value, bool allowed) {
    ORV_ASSERT(index >= 0 && index < count);
    if (index < 0 || index >= count) return;
    ORV_ASSERT(allowed);
    // Only the low eight bits are kept: 300 is reported and then stored as 44.
    values[index] = static_cast<uint8_t>(value);
}

}  // namespace

Racetmpl::Racetmpl() { SetDefaults(); }

// Leaves the copying to the assignment operator, so there is one list of fields to maintain.
Racetmpl::Racetmpl(const Racetmpl& other) { *this = other; }

Racetmpl& Racetmpl::operator=(const Racetmpl& other) {
    // std::copy does not permit an output that starts inside its own input, as it would when a
    // template is assigned to itself.
    if (this == &other) return *this;
    // Every field is copied by name. One that is added to the class but not here would be lost in
    // copies and also in Read, which hands over its result by assignment.
    std::copy(std::begin(other.atmosphere_), std::end(other.atmosphere_), atmosphere_);
    std::copy(std::begin(other.abilities_), std::end(other.abilities_), abilities_);
    std::copy(std::begin(other.traits_), std::end(other.traits_), traits_);
    std::copy(std::begin(other.economyLevels_), std::end(other.economyLevels_), economyLevels_);
    std::copy(std::begin(other.researchAptitudes_), std::end(other.researchAptitudes_),
              researchAptitudes_);
    preferredTemperature_ = other.preferredTemperature_;
    temperatureTolerance_ = other.temperatureTolerance_;
    picture_ = other.picture_;
    raceId_ = other.raceId_;
    name_ = other.name_;
    description_ = other.description_;
    return *this;
}

void Racetmpl::SetDefaults() {
    // Race id 0 and picture 0 both lie below the 1 that Read demands of an offered species, so an
    // untouched default template is refused there.
    picture_ = 0;
    raceId_ = 0;
    name_ = "No Name";
    description_ = "No Description";
    // These two defaults must be in the lists at the top, or the setters would report them each
    // time a template is constructed. Together they cover temperatures from 140 to 180.
    SetPreferredTemperature(160);
    SetTemperatureTolerance(20);
    for (int i = 0; i < kAtmosphereCount; ++i) SetAtmosphereFlag(i, 0);
    for (int i = 0; i < kAbilityCount; ++i) SetAbility(i, 0);
    for (int i = 0; i < kTraitCount; ++i) SetTrait(i, 0);
    for (int i = 0; i < kEconomyLevelCount; ++i) SetEconomyLevel(i, 0);
    for (int i = 0; i < kResearchFieldCount; ++i) SetResearchAptitude(i, 0);
}

// Only an exact entry of the list passes: 70 is allowed, 71 is not.
bool Racetmpl::IsAllowedPreferredTemperature(int32_t temperature) {
    return std::find(std::begin(kPreferredTemperatures), std::end(kPreferredTemperatures),
                     temperature) != std::end(kPreferredTemperatures);
}

bool Racetmpl::IsAllowedTemperatureTolerance(int32_t tolerance) {
    return std::find(std::begin(kTemperatureTolerances), std::end(kTemperatureTolerances),
                     tolerance) != std::end(kTemperatureTolerances);
}

// Each field is checked before the next is read, so the exception names the first bad one. The
// offered use adds limits on race id, text lengths and picture; temperatures and groups are
// checked for every use. After a refusal the template is unchanged, but the stream has already
// moved past the bytes that were read.
Stream& Racetmpl::Read(Stream& stream, Use use) {
    // Everything is read into a scratch template first, so a bad record changes nothing.
    Racetmpl read;
    const bool offered = use == Use::kOffered;
    stream.ReadUChar(read.raceId_);
    // A species of a player's own keeps race id 0; 255 is what -1 reads as in a byte.
    if (offered && (read.raceId_ < 1 || read.raceId_ > kMaxOfferedRaceId)) {
        throw FormatException::OutOfBounds("species", "race id", read.raceId_, 1, kMaxOfferedRaceId);
    }
    stream.ReadString(read.name_);
    if (offered && read.name_.Chars().size() > static_cast<size_t>(kMaxNameLength)) {
        throw FormatException::OutOfBounds("species", "name length", static_cast<double>(read.name_.Chars().size()), 0,
                                           kMaxNameLength);
    }
    stream.ReadString(read.description_);
    if (offered && read.description_.Chars().size() > static_cast<size_t>(kMaxDescriptionLength)) {
        throw FormatException::OutOfBounds("species", "description length",
                                           static_cast<double>(read.description_.Chars().size()), 0,
                                           kMaxDescriptionLength);
    }
    stream.ReadUChar(read.picture_);
    if (offered && (read.picture_ < 1 || read.picture_ > kMaxPicture)) {
        throw FormatException::OutOfBounds("species", "picture", read.picture_, 1, kMaxPicture);
    }
    stream.ReadInt(read.preferredTemperature_);
    // A range test would not do here: 55 lies between the allowed 40 and 70 and is still refused.
    if (!IsAllowedPreferredTemperature(read.preferredTemperature_)) {
        throw FormatException::Refused("species preferred temperature " +
                                       std::to_string(read.preferredTemperature_) + ", which is none of the allowed");
    }
    stream.ReadInt(read.temperatureTolerance_);
    if (!IsAllowedTemperatureTolerance(read.temperatureTolerance_)) {
        throw FormatException::Refused("species temperature tolerance " + std::to_string(read.temperatureTolerance_) +
                                       ", which is none of the allowed");
    }
    // The stream holds no counts for the groups. Changing one of these constants, or the order of
    // the calls, would make every later byte land in the wrong field.
    ReadGroup(stream, read.atmosphere_, kAtmosphereCount, 1, "atmosphere flag");
    ReadGroup(stream, read.abilities_, kAbilityCount, 1, "ability");
    ReadGroup(stream, read.traits_, kTraitCount, 1, "trait");
    ReadGroup(stream, read.economyLevels_, kEconomyLevelCount, kMaxEconomyLevel, "economy level");
    ReadGroup(stream, read.researchAptitudes_, kResearchFieldCount, kMaxResearchAptitude, "research aptitude");
    *this = read;
    return stream;
}

// Nothing is checked on the way out. A trait set to 2 is written as 2, and Read then refuses the
// record.
Stream& Racetmpl::Write(Stream& stream) const {
    stream.WriteUChar(raceId_);
    stream.WriteString(name_);
    stream.WriteString(description_);
    stream.WriteUChar(picture_);
    stream.WriteInt(preferredTemperature_);
    stream.WriteInt(temperatureTolerance_);
    WriteGroup(stream, atmosphere_, kAtmosphereCount);
    WriteGroup(stream, abilities_, kAbilityCount);
    WriteGroup(stream, traits_, kTraitCount);
    WriteGroup(stream, economyLevels_, kEconomyLevelCount);
    WriteGroup(stream, researchAptitudes_, kResearchFieldCount);
    return stream;
}

void Racetmpl::SetPreferredTemperature(int32_t temperature) {
    ORV_ASSERT(IsAllowedPreferredTemperature(temperature));
    // Stored even when the assertion has reported it, so the other methods cannot rely on a value
    // from the list.
    preferredTemperature_ = temperature;
}

void Racetmpl::SetTemperatureTolerance(int32_t tolerance) {
    ORV_ASSERT(IsAllowedTemperatureTolerance(tolerance));
    temperatureTolerance_ = tolerance;
}

uint8_t Racetmpl::GetAtmosphereFlag(int index) const {
    return GetInGroup(atmosphere_, kAtmosphereCount, index);
}
void Racetmpl::SetAtmosphereFlag(int index, int32_t value) {
    // The flag is tested at its full width, before it is cut to a byte: 256 is reported although
    // it would be stored as 0.
    SetInGroup(atmosphere_, kAtmosphereCount, index, value, IsFlag(value));
}
uint8_t Racetmpl::GetAbility(int index) const { return GetInGroup(abilities_, kAbilityCount, index); }
void Racetmpl::SetAbility(int index, int32_t value) {
    SetInGroup(abilities_, kAbilityCount, index, value, IsFlag(value));
}
uint8_t Racetmpl::GetTrait(int index) const { return GetInGroup(traits_, kTraitCount, index); }
void Racetmpl::SetTrait(int index, int32_t value) {
    SetInGroup(traits_, kTraitCount, index, value, IsFlag(value));
}
uint8_t Racetmpl::GetEconomyLevel(int index) const {
    return GetInGroup(economyLevels_, kEconomyLevelCount, index);
}
void Racetmpl::SetEconomyLevel(int index, int32_t value) {
    // The upper limit is the one Read applies to this group, so a level accepted here without a
    // report can also be read back.
    SetInGroup(economyLevels_, kEconomyLevelCount, index, value,
               value >= 0 && value <= kMaxEconomyLevel);
}
uint8_t Racetmpl::GetResearchAptitude(int field) const {
    return GetInGroup(researchAptitudes_, kResearchFieldCount, field);
}
void Racetmpl::SetResearchAptitude(int field, int32_t value) {
    SetInGroup(researchAptitudes_, kResearchFieldCount, field, value,
               value >= 0 && value <= kMaxResearchAptitude);
}

// The ability is asked first, so with it even an atmosphere number outside the group is accepted.
// Without it such a number gives false and no assertion, unlike in GetAtmosphereFlag.
bool Racetmpl::CanLiveInAtmosphere(int32_t atmosphere) const {
    if (HasAbility0()) return true;
    if (atmosphere < 0 || atmosphere >= kAtmosphereCount) return false;
    return atmosphere_[atmosphere] != 0;
}

bool Racetmpl::CanLiveAtTemperature(int32_t temperature) const {
    if (HasAbility1()) return true;
    // In 64 bits: the setters store any value they are given.
    const int64_t preferred = preferredTemperature_;
    // Both ends count as habitable: 70 with a tolerance of 20 accepts 50 and 90 but not 91. The
    // 64-bit operand widens the sum and the difference, so a stored 2147483647 plus 20 does not
    // overflow.
    return preferred - temperatureTolerance_ <= temperature &&
           temperature <= preferred + temperatureTolerance_;
}

// Counts the conditions that are met, from 0 to 2. A 1 does not tell whether atmosphere or
// temperature was the one that suited.
int Racetmpl::GetHabitability(int32_t atmosphere, int32_t temperature) const {
    return (CanLiveInAtmosphere(atmosphere) ? 1 : 0) + (CanLiveAtTemperature(temperature) ? 1 : 0);
}

// Passes no use, so the default in Read's declaration decides which checks apply.
Stream& ReadRacetmpl(Stream& stream, Racetmpl& race) { return race.Read(stream); }

Stream& WriteRacetmpl(Stream& stream, const Racetmpl& race) { return race.Write(stream); }
