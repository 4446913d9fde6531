// The choices a player last made on the domestic, fleet, ship design, universe and research
// screens, so that each screen opens as it was left. Not saved: a loaded game starts from the
// defaults.
#pragma once

#include <cstdint>

class ScreenSettings {
public:
    ScreenSettings() = default;
    virtual ~ScreenSettings() = default;
    ScreenSettings(const ScreenSettings&) = default;
    ScreenSettings& operator=(const ScreenSettings&) = default;

    // The domestic planet list's filters: suitability 2, 1 and 0 for the race, own colonies,
    // planets not colonised.
    uint8_t GetDomesticFilter1() const { return domesticFilter1_; }
    void SetDomesticFilter1(uint8_t value) { domesticFilter1_ = value; }
    uint8_t GetDomesticFilter2() const { return domesticFilter2_; }
    void SetDomesticFilter2(uint8_t value) { domesticFilter2_ = value; }
    uint8_t GetDomesticFilter3() const { return domesticFilter3_; }
    void SetDomesticFilter3(uint8_t value) { domesticFilter3_ = value; }
    uint8_t GetDomesticFilter4() const { return domesticFilter4_; }
    void SetDomesticFilter4(uint8_t value) { domesticFilter4_ = value; }
    uint8_t GetDomesticFilter5() const { return domesticFilter5_; }
    void SetDomesticFilter5(uint8_t value) { domesticFilter5_ = value; }
    int32_t GetDomesticSortColumn() const { return domesticSortColumn_; }
    void SetDomesticSortColumn(int32_t value) { domesticSortColumn_ = value; }

    // The design slot on show; -1 for none.
    int32_t GetDesignSlot() const { return designSlot_; }
    void SetDesignSlot(int32_t value) { designSlot_ = value; }

    int32_t GetFleetSortColumn1() const { return fleetSortColumn1_; }
    void SetFleetSortColumn1(int32_t value) { fleetSortColumn1_ = value; }
    int32_t GetFleetSortColumn2() const { return fleetSortColumn2_; }
    void SetFleetSortColumn2(int32_t value) { fleetSortColumn2_ = value; }
    int32_t GetFleetSortColumn3() const { return fleetSortColumn3_; }
    void SetFleetSortColumn3(int32_t value) { fleetSortColumn3_ = value; }
    int32_t GetFleetSortColumn4() const { return fleetSortColumn4_; }
    void SetFleetSortColumn4(int32_t value) { fleetSortColumn4_ = value; }
    // Which of the fleet screen's two panels is shown.
    int32_t GetFleetPanelMode() const { return fleetPanelMode_; }
    void SetFleetPanelMode(int32_t value) { fleetPanelMode_ = value; }

    // Which of the universe screen's two map modes is shown.
    int32_t GetUniverseViewMode() const { return universeViewMode_; }
    void SetUniverseViewMode(int32_t value) { universeViewMode_ = value; }

    int32_t GetResearchListMode() const { return researchListMode_; }
    void SetResearchListMode(int32_t value) { researchListMode_ = value; }
    // The research field 0..4 on show.
    int32_t GetResearchField() const { return researchField_; }
    void SetResearchField(int32_t value) { researchField_ = value; }
    int32_t GetResearchSortColumn() const { return researchSortColumn_; }
    void SetResearchSortColumn(int32_t value) { researchSortColumn_ = value; }

private:
    uint8_t domesticFilter1_ = 1;
    uint8_t domesticFilter2_ = 1;
    uint8_t domesticFilter3_ = 1;
    uint8_t domesticFilter4_ = 1;
    uint8_t domesticFilter5_ = 1;
    int32_t domesticSortColumn_ = 0;
    int32_t designSlot_ = 0;
    int32_t fleetSortColumn1_ = 0;
    int32_t fleetSortColumn2_ = 0;
    int32_t fleetSortColumn3_ = 0;
    int32_t fleetSortColumn4_ = 0;
    int32_t fleetPanelMode_ = 0;
    int32_t universeViewMode_ = 1;
    int32_t researchListMode_ = 0;
    int32_t researchField_ = 0;
    int32_t researchSortColumn_ = 0;
};
