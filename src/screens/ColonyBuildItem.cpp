// Construction rows.
#include "screens/ColonyBuildItem.h"

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "foundation/Report.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "universe/Planet.h"
#include "universe/Ship.h"

// Shows one piece of a colony's construction with its progress. Describe is the single source: it
// finds the planet and colony again on each call and picks the name and percentage by kind.
// IsPresent and Draw both rely on it, so a row whose work has ended counts as absent and is not
// drawn. SetPlanetId has to be called first, since the planet id starts at -1.
ColonyBuildItem::ColonyBuildItem(int32_t value, int32_t kind) : TextRow(kListWidth, kTextHeight, 1, kListText), value_(value), kind_(kind) {}

bool ColonyBuildItem::IsPresent() const {
    StringC name;
    double percent = 0;
    return Describe(name, percent);
}

// Both outputs are written only when the result is true. The value matters for improvements alone;
// ships and installations are read from the colony's current work.
bool ColonyBuildItem::Describe(StringC& name, double& percent) const {
    const Planet* planet = rows::FindPlanet(planetId_);
    const Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    if (colony == nullptr) return false;
    switch (kind_) {
    case kImprovement:
        name = rows::TechName(value_);
        percent = colony->GetImprovementProgress(value_);
        return true;
    case kShip: {
        const Installation* yard = colony->FindShipyard();
        // A colony without a shipyard and a yard without a ship both end as nothing to show.
        const Ship* ship = yard != nullptr ? yard->GetShipUnderConstruction() : nullptr;
        if (ship == nullptr) return false;
        name = ship->GetName();
        percent = yard->GetShipProgressPercent();
        return true;
    }
    case kInstallation: {
        const Installation* unfinished = colony->FindUnfinishedInstallation();
        if (unfinished == nullptr) return false;
        name = rows::TechName(unfinished->GetTechNumber());
        percent = unfinished->GetConditionPercent();
        return true;
    }
    default:
        ReportAssertion("ColonyBuildItem", __LINE__);
        return false;
    }
}

void ColonyBuildItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    StringC name;
    double percent = 0;
    if (!IsVisible() || !Describe(name, percent)) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const int32_t y = BottomBaseline(*font);
    Columns(port, y, {{GetRect().left + 10, name}, {GetRect().left + 180, rows::Percent(percent), 2}});
}
