// The shared record of every technology: number, costs, category, prerequisites, size and
// structure. Each of the ten kinds appends the numbers of its component or improvement.
#pragma once

#include <cstdint>

#include "foundation/Resource.h"

class Racetmpl;

class Tech : public Resource {
public:
    // The base id is never registered: every 'TECH' object is one of the kinds 6001 to 6010.
    static constexpr int32_t kClassId = 6000;
    static constexpr int32_t kFirstKindClassId = 6001;
    static constexpr int32_t kLastKindClassId = 6010;
    // Ship system kinds, which also index the refinement tables of research.
    static constexpr int kKindCount = 9;
    static constexpr int32_t kTextListBase = 100000;

    // Categories other parts of the game look for.
    static constexpr int32_t kCategoryImprovement = -2;
    static constexpr int32_t kCategoryRefinement = -1;
    static constexpr int32_t kCategoryRepairSystem = 1;
    static constexpr int32_t kCategoryColonyModule = 2;
    static constexpr int32_t kCategoryMineDetector = 3;
    static constexpr int32_t kCategoryShipyard = 5;
    // Categories 5 to 10 are built as installations.
    static constexpr int32_t kCategoryMinefield = 10;
    static constexpr int32_t kFirstWeaponCategory = 15;
    static constexpr int32_t kLastWeaponCategory = 19;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    int32_t GetId() const { return number_; }
    int32_t GetPicture() const { return picture_; }
    int32_t GetCategory() const { return category_; }
    int32_t GetPrerequisite1() const { return prerequisites_[0]; }
    int32_t GetPrerequisite2() const { return prerequisites_[1]; }
    int32_t GetPrerequisite3() const { return prerequisites_[2]; }
    int32_t GetPrerequisite4() const { return prerequisites_[3]; }
    int32_t GetStructure() const { return structure_; }
    int32_t GetSizeReduction() const { return sizeReduction_; }
    int32_t GetCostDiscount() const { return costDiscount_; }
    // The 'STR#' list with the technology's name (entry 0) and description.
    int32_t GetTextListId() const { return number_ + kTextListBase; }

    // Ship system kind 0 to 8 (the improvement kind has none: reported, -1).
    int GetKind() const;
    // Research field 0 to 4 whose aptitude prices the research (reported and 0 for a bad class).
    int GetField() const;

    // Money cost and hull space of one unit after the owner's refinement of this kind: the
    // cost discount and size reduction percents research keeps per kind (0 without an owner).
    // Improvements have no kind and take no refinement. A player's own refinements are applied
    // by the player (player::GetTechCost, GetTechSize), which knows its research.
    int32_t GetCost(int32_t costDiscount = 0) const;
    int32_t GetSize(int32_t sizeReduction = 0) const;
    // Research points for a species: x1.5, x1.0 or x0.5 by its aptitude in the field.
    double ResearchCost(const Racetmpl& species) const;
    // Production points for a species: trait 4 builds installations and improvements at 80%.
    double GetBuildPoints(const Racetmpl& species) const;

protected:
    // An int32 from 0 to most; outside, FormatException naming the field and the value.
    static Stream& ReadBounded(Stream& stream, int32_t& value, int32_t most, const char* field);
    // The same check for a value already read, of any width, from least to most.
    static void CheckBounds(int64_t value, int64_t least, int64_t most, const char* field);

private:
    int32_t number_ = 0;
    int32_t picture_ = 0;
    int32_t researchCost_ = 0;
    int32_t cost_ = 0;
    int32_t buildPoints_ = 0;
    int32_t category_ = 0;
    int32_t prerequisites_[4] = {};
    int32_t structure_ = 0;
    int32_t size_ = 0;
    int32_t sizeReduction_ = 0;
    int32_t costDiscount_ = 0;
};
