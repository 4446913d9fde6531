// The model lookups of the list rows.
#include "screens/RowLookups.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"
#include "foundation/Strutil.h"
#include "foundation/Techres.h"
#include "game/Game.h"
#include "ui/ControlSupport.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"

namespace rows {

namespace {

// Turns ids and numbers into model objects and display text for list rows. The lookups start
// afresh from the current universe, players or technology records and keep nothing between calls.
// An object that has gone comes back as null or empty text, which the functions built on others
// pass along: TechName tests what FindTech found, and FindPersonel what FindPlayer found.
const StringListId& kPercentSign = screen_texts::kMoneyTexts;

}  // namespace

const Tech* FindTech(int32_t tech) {
    if (tech < 1) return nullptr;
    try {
        // A missing record surfaces as an exception and a record of another class as a null cast;
        // both reach the caller as null.
        return dynamic_cast<const Tech*>(GetTech(tech));
    } catch (const ResourceNotFoundException&) {
        return nullptr;
    }
}

StringC TechName(int32_t tech) {
    const Tech* record = FindTech(tech);
    StringC name;
    if (record == nullptr) return name;
    try {
        GetStringNamedByData(name, record->GetTextListId(), 0);
    } catch (const ResourceNotFoundException&) {
        return StringC();
    }
    return name;
}

Planet* FindPlanet(int32_t id) {
    Universe* universe = GetUniverse();
    return universe != nullptr ? universe->FindPlanet(id) : nullptr;
}

Fleet* FindFleet(int32_t id) {
    Universe* universe = GetUniverse();
    return universe != nullptr ? universe->FindFleet(id) : nullptr;
}

Ship* FindShip(int32_t id) {
    Universe* universe = GetUniverse();
    return universe != nullptr ? universe->FindShip(id) : nullptr;
}

Ship* FindDesign(int32_t slot) {
    player* local = GetLocalPlayer();
    // The slot is checked before GetDesign sees it: 0 up to, but not including, kDesignSlotCount.
    if (local == nullptr || slot < 0 || slot >= player::kDesignSlotCount) return nullptr;
    return local->GetDesign(slot);
}

player* FindPlayer(int32_t index) { return index >= 0 ? GetPlayer(index) : nullptr; }

Personel* FindPersonel(int32_t playerIndex, int32_t id) {
    player* owner = FindPlayer(playerIndex);
    return owner != nullptr ? owner->FindPersonelById(id) : nullptr;
}

StringC ListText(const StringListId& list, int32_t index) { return controls::ListString(list, index); }

StringC Format(const StringListId& list, int32_t index, std::initializer_list<StringC> texts) {
    std::string text(ListText(list, index).GetCString());
    size_t at = 0;
    for (const StringC& part : texts) {
        at = text.find("%s", at);
        // Texts beyond the last place are dropped; places beyond the last text keep their "%s".
        if (at == std::string::npos) break;
        const std::string inserted(part.GetCString());
        text.replace(at, 2, inserted);
        // The search resumes behind the inserted text, so a "%s" inside a name is never filled by
        // the next text.
        at += inserted.size();
    }
    return StringC(text.c_str());
}

StringC Percent(double value) {
    StringC text = Number(value, 0);
    text.AppendString(ListText(kPercentSign, 4));
    return text;
}

StringC Number(double value, int decimals) {
    char buffer[48];
    // NaN and the infinities show as 0; casting them to an integer below would be undefined.
    if (!std::isfinite(value)) value = 0.0;
    if (decimals == 0) {
        // The cast cuts the fraction toward zero instead of rounding, which Percent inherits: 12.9
        // gives "12".
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    }
    // Whole-number digits in groups of three, as CommaNumber writes them: "$2,145".
    const std::string plain(buffer);
    const size_t digitsFrom = plain[0] == '-' ? 1 : 0;
    size_t digitsTo = plain.find('.');
    if (digitsTo == std::string::npos) digitsTo = plain.size();
    std::string grouped = plain.substr(0, digitsFrom);
    for (size_t i = digitsFrom; i < digitsTo; ++i) {
        // A comma goes in where the whole digits left are a multiple of three. For "-2145.50" the
        // digits run from 1 to 5, so at i = 2 three are left and the result is "-2,145.50". The
        // first test keeps "145" from becoming ",145".
        if (i > digitsFrom && (digitsTo - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(plain[i]);
    }
    grouped.append(plain, digitsTo, std::string::npos);
    return StringC(grouped.c_str());
}

StringC StarNameOf(int32_t objectId) {
    Universe* universe = GetUniverse();
    UniverseObject* object = universe != nullptr ? universe->FindObject(objectId) : nullptr;
    Sector* sector = object != nullptr ? universe->FindSectorOf(object) : nullptr;
    return sector != nullptr ? sector->GetStar().GetName() : StringC();
}

int32_t RelationTo(const player* owner) {
    const player* local = GetLocalPlayer();
    // Tested before the identity below, so an eliminated local player gets 200 for itself, not 4.
    if (owner == nullptr || local == nullptr || owner->IsEliminated()) return 200;
    if (owner == local) return 4;
    return local->TreatyLevelWith(owner->GetIndex());
}

int32_t RelationClass(int32_t relation) {
    // 200 has to be caught first, or it would fall through to 3, the class of allies.
    if (relation == 200) return 0;
    if (relation < 1) return 1;
    if (relation <= 3) return 2;
    return 3;
}

// Null covers both a planet without a colony and a colony that is no Pcontrol.
Pcontrol* ColonyOf(const Planet& planet) { return dynamic_cast<Pcontrol*>(planet.GetColony()); }

}  // namespace rows
