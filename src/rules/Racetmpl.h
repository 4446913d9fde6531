// One species: its name and picture, where it can live, and the abilities, traits, economy
// levels and research aptitudes that the rest of the game reads.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"

class Stream;

class Racetmpl {
public:
    static constexpr int kAtmosphereCount = 4;  // 0 Oxygen, 1 Nitrogen, 2 Carbon, 3 Hydrogen
    static constexpr int kAbilityCount = 5;
    static constexpr int kTraitCount = 7;
    static constexpr int kEconomyLevelCount = 5;  // research, growth, production, espionage, money
    static constexpr int kResearchFieldCount = 5;
    static constexpr int kMaxEconomyLevel = 10;
    static constexpr int kMaxResearchAptitude = 2;
    // Texts short enough that any species fits the packet that carries it, and the species
    // portraits there are.
    static constexpr int32_t kMaxNameLength = 40;
    static constexpr int32_t kMaxDescriptionLength = 1200;
    static constexpr uint8_t kMaxPicture = 17;
    // The race ids of ready-made species (their 'RACE' resource ids).
    static constexpr uint8_t kMaxOfferedRaceId = 254;

    Racetmpl();
    Racetmpl(const Racetmpl& other);
    Racetmpl& operator=(const Racetmpl& other);
    ~Racetmpl() = default;

    void Assign(const Racetmpl& other) { *this = other; }
    void SetDefaults();

    // The stream form of the 'RACE' resource, the species file and the set-up packets. A value
    // outside its allowed set throws FormatException and leaves the template as it was: a bad
    // species file or packet never reaches the game. Each value is checked as soon as it is read,
    // so a refusal from a designer's text names the line that holds it. A species offered as it
    // stands (kOffered: a ready-made one) must also have texts and a portrait (1 to kMaxPicture)
    // that a player's own species may have.
    enum class Use : uint8_t { kStored, kOffered };
    Stream& Read(Stream& stream, Use use = Use::kStored);
    Stream& Write(Stream& stream) const;

    // The allowed sets that Read enforces and the setters assert.
    static bool IsAllowedPreferredTemperature(int32_t temperature);
    static bool IsAllowedTemperatureTolerance(int32_t tolerance);

    uint8_t GetRaceId() const { return raceId_; }
    void SetRaceId(uint8_t id) { raceId_ = id; }
    uint8_t GetPicture() const { return picture_; }
    void SetPicture(uint8_t picture) { picture_ = picture; }
    const StringC& GetName() const { return name_; }
    void SetName(const StringC& name) { name_ = name; }
    const StringC& GetDescription() const { return description_; }
    void SetDescription(const StringC& description) { description_ = description; }

    // The setters below report a value outside the allowed set and store it all the same, as the
    // species screens expect; an index outside its group is reported and ignored.
    int32_t GetPreferredTemperature() const { return preferredTemperature_; }
    void SetPreferredTemperature(int32_t temperature);
    int32_t GetTemperatureTolerance() const { return temperatureTolerance_; }
    void SetTemperatureTolerance(int32_t tolerance);
    uint8_t GetAtmosphereFlag(int index) const;
    void SetAtmosphereFlag(int index, int32_t value);
    uint8_t GetAbility(int index) const;
    void SetAbility(int index, int32_t value);
    uint8_t GetTrait(int index) const;
    void SetTrait(int index, int32_t value);
    uint8_t GetEconomyLevel(int index) const;
    void SetEconomyLevel(int index, int32_t value);
    uint8_t GetResearchAptitude(int field) const;
    void SetResearchAptitude(int field, int32_t value);

    // Shorthands the rest of the game calls by name.
    uint8_t HasAtmosphereFlag0() const { return GetAtmosphereFlag(0); }
    uint8_t HasAtmosphereFlag1() const { return GetAtmosphereFlag(1); }
    uint8_t HasAtmosphereFlag2() const { return GetAtmosphereFlag(2); }
    uint8_t HasAtmosphereFlag3() const { return GetAtmosphereFlag(3); }
    uint8_t CheckAtmosphereFlag0() const { return GetAtmosphereFlag(0); }
    uint8_t CheckAtmosphereFlag1() const { return GetAtmosphereFlag(1); }
    uint8_t CheckAtmosphereFlag2() const { return GetAtmosphereFlag(2); }
    uint8_t CheckAtmosphereFlag3() const { return GetAtmosphereFlag(3); }
    uint8_t HasAbility0() const { return GetAbility(0); }
    uint8_t CheckAbility0() const { return GetAbility(0); }
    uint8_t HasAbility1() const { return GetAbility(1); }
    uint8_t HasAbility2() const { return GetAbility(2); }
    uint8_t CheckAbility2() const { return GetAbility(2); }
    uint8_t HasAbility3() const { return GetAbility(3); }
    uint8_t HasAbility4() const { return GetAbility(4); }
    uint8_t HasTrait0() const { return GetTrait(0); }
    uint8_t HasTrait1() const { return GetTrait(1); }
    uint8_t CheckTrait1() const { return GetTrait(1); }
    uint8_t HasTrait2() const { return GetTrait(2); }
    uint8_t CheckTrait2() const { return GetTrait(2); }
    uint8_t HasTrait3() const { return GetTrait(3); }
    uint8_t CheckTrait3() const { return GetTrait(3); }
    uint8_t HasTrait4() const { return GetTrait(4); }
    uint8_t HasTrait5() const { return GetTrait(5); }
    uint8_t GetTrait5() const { return GetTrait(5); }
    uint8_t HasTrait6() const { return GetTrait(6); }
    uint8_t CheckTrait6() const { return GetTrait(6); }
    uint8_t GetEconomyLevel0() const { return GetEconomyLevel(0); }
    uint8_t GetEconomyLevel1() const { return GetEconomyLevel(1); }
    uint8_t GetEconomyLevel2() const { return GetEconomyLevel(2); }
    uint8_t GetEconomyLevel3() const { return GetEconomyLevel(3); }
    uint8_t GetEconomyLevel4() const { return GetEconomyLevel(4); }
    uint8_t CheckEconomyLevel0() const { return GetEconomyLevel(0); }
    uint8_t CheckEconomyLevel1() const { return GetEconomyLevel(1); }
    uint8_t CheckEconomyLevel2() const { return GetEconomyLevel(2); }
    uint8_t CheckEconomyLevel3() const { return GetEconomyLevel(3); }
    uint8_t CheckEconomyLevel4() const { return GetEconomyLevel(4); }
    uint8_t GetResearchAptitude0() const { return GetResearchAptitude(0); }
    uint8_t GetResearchAptitude1() const { return GetResearchAptitude(1); }
    uint8_t GetResearchAptitude2() const { return GetResearchAptitude(2); }
    uint8_t GetResearchAptitude3() const { return GetResearchAptitude(3); }
    uint8_t GetResearchAptitude4() const { return GetResearchAptitude(4); }
    int32_t CheckPreferredTemperature() const { return GetPreferredTemperature(); }
    int32_t CheckTemperatureTolerance() const { return GetTemperatureTolerance(); }

    // Habitability: ability 0 lives in any atmosphere, ability 1 at any temperature. Only the
    // four breathable types have flags; vacuum, gas giants and beyond need ability 0.
    bool CanLiveInAtmosphere(int32_t atmosphere) const;
    bool CanLiveAtTemperature(int32_t temperature) const;
    // 0, 1 or 2: how many of the two conditions a planet of that atmosphere and temperature meets.
    int GetHabitability(int32_t atmosphere, int32_t temperature) const;

private:
    uint8_t atmosphere_[kAtmosphereCount] = {};
    uint8_t abilities_[kAbilityCount] = {};
    uint8_t traits_[kTraitCount] = {};
    uint8_t economyLevels_[kEconomyLevelCount] = {};
    uint8_t researchAptitudes_[kResearchFieldCount] = {};
    int32_t preferredTemperature_ = 160;
    int32_t temperatureTolerance_ = 20;
    uint8_t picture_ = 0;
    uint8_t raceId_ = 0;
    StringC name_;
    StringC description_;
};

Stream& ReadRacetmpl(Stream& stream, Racetmpl& race);
Stream& WriteRacetmpl(Stream& stream, const Racetmpl& race);
