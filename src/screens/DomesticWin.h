// The domestic screen: the empire's income and spending, the three spending rates, a strip of
// planet cards the player filters and sorts, the selected colony's funding and build list, a small
// galaxy map and the economy advisor. Every decision goes out as a packet.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screens/ScreenController.h"

class Darklist;
class Overview;
class Pcontrol;
class Planet;
class Universe;
class player;

class DomesticWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{17000, 5, "Error making Domestic Window"};
    static ViewCmnder* Make(int32_t) { return Open<DomesticWin>(kSpec); }

    static constexpr int32_t kList = 17001;
    static constexpr int32_t kFirstFilter = 17003;  // 17003..17007: filters 1..5
    static constexpr int32_t kFilters = 5;
    static constexpr int32_t kTitle = 17013;
    static constexpr int32_t kAdvisor = 17014;
    static constexpr int32_t kFirstRate = 17015;  // 17015..17017: rates 0..2
    static constexpr int32_t kRates = 3;
    static constexpr int32_t kFirstRateCost = 17023;  // 17023..17025
    static constexpr int32_t kColonyFunding = 17026;
    static constexpr int32_t kIncome = 17027;
    static constexpr int32_t kNetIncome = 17028;
    static constexpr int32_t kTreasury = 17029;
    static constexpr int32_t kUpkeep = 17030;
    static constexpr int32_t kMap = 17033;
    static constexpr int32_t kAdvisorButton = 17038;
    static constexpr int32_t kPreviousList = 17039;
    static constexpr int32_t kNextList = 17040;
    static constexpr int32_t kFunding = 17041;
    static constexpr int32_t kListDoubleClick = 17101;
    static constexpr int32_t kRateMaximum = 100;
    static constexpr int32_t kFundingMaximum = 100;

    // What the strip needs to know of a planet, so the filters can be tried over a made-up galaxy.
    struct PlanetFacts {
        int32_t id;
        int32_t atmosphere;
        int32_t habitability;  // 0..2 for the viewer's species
        bool ownColony;        // a colony of the viewer's
    };
    struct SectorFacts {
        bool explored;  // by the viewer
        std::vector<PlanetFacts> planets;
    };
    using Filters = std::array<bool, kFilters>;

    // The planets the strip lists, in sector and planet order: explored sectors only, never a gas
    // giant; a planet passes one of the habitability filters 1..3 and one of the ownership
    // filters 4 (own colony) and 5 (any other planet).
    static std::vector<int32_t> ListedPlanets(const Filters& filters, const std::vector<SectorFacts>& galaxy);
    // The galaxy as the viewer sees it, for ListedPlanets.
    static std::vector<SectorFacts> Survey(const Universe& universe, const player& viewer);

    explicit DomesticWin(Window* window);
    void OnCommand(int32_t message, void* data) override;

    // The colony of the player's the strip has selected; null for none.
    Pcontrol* SelectedOwnColony() const;

protected:
    void Start() override;

private:
    Filters ReadFilters() const;
    void StoreFilter(int32_t filter, bool on);
    void BuildStrip();
    void UpdateButtons();
    void UpdateRates();
    void UpdateFunding();
    void UpdateLabels();
    void SelectPlanet(Planet* planet);
    void StepList(int32_t step);

    player* player_ = nullptr;
    Darklist* list_ = nullptr;
    Overview* map_ = nullptr;
};
