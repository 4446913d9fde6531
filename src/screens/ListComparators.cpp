// Sort mode to comparator.
#include "screens/ListComparators.h"

#include "screens/ColonyBuildDesignComparator.h"
#include "screens/DesignComparator.h"
#include "screens/FleetComparator.h"
#include "screens/PlanetComparator.h"
#include "screens/ResearchComparator.h"
#include "screens/ShipComparator.h"
#include "screens/ShipyardComparator.h"
#include "screens/TechNameComparator.h"

namespace ListComparators {

// Picks the comparator class for a sort mode by testing the mode against each class's range or
// single value, and hands the mode on, since one class can serve several orders. The caller owns
// the result and has to allow for null. The tests run from the top and the first match wins, so
// the ranges must not overlap: 501 passes by planets, names, construction and research and makes a
// ShipComparator.
std::unique_ptr<Comparator> Make(int32_t mode) {
    if (mode >= PlanetComparator::kFirstMode && mode <= PlanetComparator::kLastMode) {
        return std::make_unique<PlanetComparator>(mode);
    }
    if (mode == TechNameComparator::kMode) return std::make_unique<TechNameComparator>(mode);
    if (mode == ColonyBuildDesignComparator::kMode) return std::make_unique<ColonyBuildDesignComparator>(mode);
    if (mode >= ResearchComparator::kFirstMode && mode <= ResearchComparator::kLastMode) {
        return std::make_unique<ResearchComparator>(mode);
    }
    if (mode == 500 || mode == 501) return std::make_unique<ShipComparator>(mode);
    if (mode == 502 || mode == 503) return std::make_unique<DesignComparator>(mode);
    if (mode >= FleetComparator::kFirstMode && mode <= FleetComparator::kLastMode) {
        return std::make_unique<FleetComparator>(mode);
    }
    if (mode >= ShipyardComparator::kFirstMode && mode <= ShipyardComparator::kLastMode) {
        return std::make_unique<ShipyardComparator>(mode);
    }
    return nullptr;
}

}  // namespace ListComparators
