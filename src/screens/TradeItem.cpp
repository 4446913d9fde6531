// Trade rows.
#include "screens/TradeItem.h"

#include "empire/TradePkg.h"
#include "foundation/Report.h"
#include "screens/PlanetNameFit.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "ui/ItemList.h"
#include "universe/Planet.h"
#include "universe/Ship.h"

// Turns one side of a trade package into list rows and draws each row from a kind and a value. For
// planets, ships and technologies the value is an id that is looked up again whenever the row is
// tested, named or drawn, so no row keeps a pointer to the thing. For money the value is the
// amount itself.
TradeItem::TradeItem(int32_t kind, int32_t value) : TextRow(kListWidth, kTextHeight, 1, kListText), kind_(kind), value_(value) {}

// Appends to the list without clearing it, so the caller empties it first. An amount of 0 gives no
// money row, and the charts row carries -1 because it has no id.
void TradeItem::AddSide(ItemList& list, const TradePkg& package, bool offered) {
    for (int32_t id : offered ? package.GetOfferedPlanets() : package.GetRequestedPlanets()) {
        list.AddItem(new TradeItem(kPlanet, id), false);
    }
    for (int32_t tech : offered ? package.GetOfferedTechs() : package.GetRequestedTechs()) {
        list.AddItem(new TradeItem(kTechnology, tech), false);
    }
    for (int32_t id : offered ? package.GetOfferedShips() : package.GetRequestedShips()) {
        list.AddItem(new TradeItem(kShip, id), false);
    }
    const int32_t money = offered ? package.GetOfferedMoney() : package.GetRequestedMoney();
    if (money > 0) list.AddItem(new TradeItem(kMoney, money), false);
    if (offered ? package.IsOfferingCharts() : package.IsRequestingCharts()) {
        list.AddItem(new TradeItem(kCharts, -1), false);
    }
}

// Money and charts need no lookup and count as present; a kind outside the enum does not.
bool TradeItem::IsPresent() const {
    switch (kind_) {
    case kPlanet:
        return rows::FindPlanet(value_) != nullptr;
    case kShip:
        return rows::FindShip(value_) != nullptr;
    case kTechnology:
        return rows::FindTech(value_) != nullptr;
    default:
        return kind_ == kMoney || kind_ == kCharts;
    }
}

StringC TradeItem::GetText() const {
    switch (kind_) {
    case kPlanet: {
        const Planet* planet = rows::FindPlanet(value_);
        return planet != nullptr ? planet->GetName() : StringC();
    }
    case kShip: {
        const Ship* ship = rows::FindShip(value_);
        return ship != nullptr ? ship->GetName() : StringC();
    }
    case kMoney: {
        StringC text("$");
        text.AppendString(rows::Number(value_, 0));
        return text;
    }
    case kCharts:
        return StringC("Sector Information");
    case kTechnology:
        return rows::TechName(value_);
    default:
        ReportAssertion("TradeItem", __LINE__);
        return StringC();
    }
}

// The presence test comes first, so a thing that is gone leaves no text behind.
void TradeItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || !IsPresent()) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const int32_t x = GetRect().left + 10;
    const Planet* planet = kind_ == kPlanet ? rows::FindPlanet(value_) : nullptr;
    if (planet == nullptr) {
        Text(port, x, BottomBaseline(*font), GetText());
        return;
    }
    // Planets of one system offered together differ only in the end of their names: that end stays.
    const StringC name = ColumnText::Fitted(port, GetText(), PlanetNameFit::Keep(*planet),
                                            ColumnText::RoomAt(x, 0, GetRect().left, GetTextRight()));
    // The name is already fitted to the room that Text works out from the same x and row edges.
    Text(port, x, BottomBaseline(*font), name);
}
