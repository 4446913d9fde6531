// Officers: the draws of a new officer, skills, promotion, training and the record.
#include "empire/Personel.h"

#include <cstdint>
#include <string>

#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/GameContext.h"
#include "empire/EmpireContext.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

// Skills are drawn in hundredths: the first value of the range and how many values it spans.
struct SkillRange {
    // A roll of n values gives 0..n-1, so a range runs from first to first + values - 1
    // hundredths.
    int32_t first;
    int32_t values;
};
constexpr SkillRange kGovernorSkill{1, 10};
constexpr SkillRange kGovernorSkillTrait2{6, 10};
constexpr SkillRange kAdvisorSkill{11, 5};
constexpr SkillRange kAdvisorSkillTrait2{16, 5};

constexpr double kTrainingGain = 0.01;
constexpr double kTrainingGainTrait2 = 0.02;

// The roll is shifted by first, then scaled: kGovernorSkill gives 0.01..0.10, kGovernorSkillTrait2
// 0.06..0.15, kAdvisorSkill 0.11..0.15 and kAdvisorSkillTrait2 0.16..0.20.
double DrawSkill(const SkillRange& range) { return (LOGGED_ROLL(range.values) + range.first) * 0.01; }

}  // namespace

// The rolls run in a fixed order, portrait first and then the skills, four for a governor and one
// for an advisor. Moving or adding a roll would give later draws different values.
Personel::Personel(int32_t type, Sector* sector, player& owner) : owner_(&owner) {
    id_ = TakeObjectId();
    portrait_ = LOGGED_ROLL(kPortraitCount) + 1;
    ORV_ASSERT(IsType(type));
    type_ = IsType(type) ? type : kGovernor;
    const bool trait2 = owner.GetRace()->CheckTrait2() != 0;
    if (type_ == kGovernor) {
        ORV_ASSERT(sector != nullptr);
        for (double& skill : skills_) skill = DrawSkill(trait2 ? kGovernorSkillTrait2 : kGovernorSkill);
    } else {
        ORV_ASSERT(sector == nullptr);
        // Only the advisor's own area is drawn; the other three keep the 0 they were initialized
        // with.
        skills_[type_] = DrawSkill(trait2 ? kAdvisorSkillTrait2 : kAdvisorSkill);
    }
    sector_ = type_ == kGovernor ? sector : nullptr;
    sectorIndex_ = sector_ ? sector_->GetIndex() : kNoIndex;
}

// Read leaves both links null and holds only their indices, so GetSector and GetTurnedBy answer
// null until ResolveIds has run.
Personel::Personel(Stream& stream, player& owner) : owner_(&owner) { Personel::Read(stream); }

// The stored skill stays positive and only the answer changes sign: a governor's 0.08 reads as
// -0.08 while turned. That keeps the saved value within the 0..1 which Read accepts.
double Personel::GetSkill(int32_t area) const {
    ORV_ASSERT(IsArea(area));
    if (!IsArea(area)) return 0.0;
    if (IsAdvisor() && area != type_) return 0.0;
    return turnedBy_ ? -skills_[area] : skills_[area];
}

// The value is stored without a range check, yet Read refuses a skill outside 0..1, so callers
// must stay within it.
void Personel::SetSkill(int32_t area, double skill) {
    ORV_ASSERT(IsArea(area));
    if (IsArea(area)) skills_[area] = skill;
}

// Link and index change together because Write falls back on the index when the link is null; a
// stale index would be saved as a turned officer.
void Personel::SetTurnedBy(player* turnedBy) {
    turnedBy_ = turnedBy;
    turnedByIndex_ = turnedBy ? turnedBy->GetIndex() : kNoIndex;
}

void Personel::MakeAdvisor(int32_t type) {
    ORV_ASSERT(IsArea(type));
    ORV_ASSERT(sector_ != nullptr || sectorIndex_ != kNoIndex);
    if (!IsArea(type)) return;
    type_ = type;
    for (int32_t area = 0; area < kAreaCount; ++area) {
        if (area != type) skills_[area] = 0.0;
    }
    sector_ = nullptr;
    sectorIndex_ = kNoIndex;
}

void Personel::Train() {
    // An advisor leaves before the roll, so it uses up no random number.
    if (IsAdvisor()) return;
    const int32_t area = LOGGED_ROLL(kAreaCount);
    // The limit is tested before the gain, so a skill may end slightly above it: 0.96 with a gain
    // of 0.02 becomes 0.98.
    if (skills_[area] < kTrainingLimit) {
        skills_[area] += owner_->GetRace()->CheckTrait2() ? kTrainingGainTrait2 : kTrainingGain;
    }
    owner_->OnPersonelChanged();
}

void Personel::ResolveIds(Universe& universe) {
    if (sectorIndex_ != kNoIndex) {
        sector_ = universe.GetSector(sectorIndex_);
        if (!sector_) throw FormatException::OutOfBounds("officer", "sector", sectorIndex_, 0, universe.GetSectorCount() - 1);
    }
    turnedBy_ = turnedByIndex_ != kNoIndex ? GetPlayer(turnedByIndex_) : nullptr;
}

Stream& Personel::Write(Stream& stream) const {
    for (double skill : skills_) stream.WriteDouble(skill);
    // Before ResolveIds the links are null, so the saved indices are written back instead and no
    // reference is lost.
    stream.WriteInt(sector_ ? sector_->GetIndex() : sectorIndex_);
    stream.WriteInt(type_);
    stream.WriteInt(portrait_);
    stream.WriteInt(turnedBy_ ? turnedBy_->GetIndex() : turnedByIndex_);
    stream.WriteInt(id_);
    WriteEndMarker(stream);
    return stream;
}

// Values go into locals and reach the members only after every check, so a refused record leaves
// the officer unchanged.
Stream& Personel::Read(Stream& stream) {
    std::array<double, kAreaCount> skills{};
    for (double& skill : skills) {
        stream.ReadDouble(skill);
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!(skill >= 0.0 && skill <= 1.0)) throw FormatException::OutOfBounds("officer", "skill", skill, 0.0, 1.0);
    }
    int32_t sectorIndex = kNoIndex;
    int32_t type = 0;
    int32_t portrait = 0;
    int32_t turnedByIndex = kNoIndex;
    int32_t id = 0;
    stream.ReadInt(sectorIndex);
    stream.ReadInt(type);
    stream.ReadInt(portrait);
    stream.ReadInt(turnedByIndex);
    stream.ReadInt(id);
    ReadEndMarker(stream);
    const bool governor = type == kGovernor;
    // This tests only the general sector limit; ResolveIds later tests the index against the
    // universe actually loaded.
    const bool sectorValid = governor ? sectorIndex >= 0 && sectorIndex < Universe::kMaxSectors : sectorIndex == kNoIndex;
    const bool turnedValid = turnedByIndex == kNoIndex || (turnedByIndex >= 0 && turnedByIndex < Empire::kMaxPlayers);
    if (!IsType(type)) throw FormatException::Refused("officer type " + std::to_string(type) + ", which is no type");
    if (!sectorValid) {
        throw FormatException::Refused("officer sector " + std::to_string(sectorIndex) + " of an officer of type " +
                                       std::to_string(type));
    }
    if (portrait < 1 || portrait > kPortraitCount) {
        throw FormatException::OutOfBounds("officer", "portrait", portrait, 1, kPortraitCount);
    }
    if (!turnedValid) {
        throw FormatException::OutOfBounds("officer", "turned by", turnedByIndex, kNoIndex, Empire::kMaxPlayers - 1);
    }
    if (id < 0) throw FormatException::OutOfBounds("officer", "id", id, 0, INT32_MAX);
    skills_ = skills;
    sectorIndex_ = sectorIndex;
    // Old links are dropped because Write prefers a link over the index just read.
    sector_ = nullptr;
    type_ = type;
    portrait_ = portrait;
    turnedByIndex_ = turnedByIndex;
    turnedBy_ = nullptr;
    id_ = id;
    return stream;
}
