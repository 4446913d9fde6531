// Galaxy creation: positions, kinds, names, planets, wormholes and home planets.
#include "universe/UniverseCreator.h"

#include <algorithm>
#include <cmath>

#include "rules/Racetmpl.h"
#include "universe/UniverseOwner.h"
#include "foundation/Geometry.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Random.h"
#include "foundation/Rect.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/Strutil.h"
#include "universe/GameContext.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"
#include "foundation/StringListId.h"

// Builds a galaxy from a seed: star positions, kinds and names are drawn first, then each sector
// is filled with planets, the sectors are joined by a tree of wormholes, and the wormholes are
// placed around their stars. All chance comes from one seeded sequence, so adding, dropping or
// reordering a roll changes what later rolls produce. AssignHomePlanets is a separate step that
// needs the sectors and planets to exist; it picks a planet for each player and makes it fit the
// player's race.
const StringListId UniverseCreator::kStarNameList{1000, UniverseCreator::kStarNameCount, "star names of universe creation"};

namespace {

// Must not exceed Star::kKindCount, or SetKind would refuse some of the kinds drawn.
constexpr int32_t kStarKindCount = 7;
// The galaxy map's star pictures live in "Image\Universe.img", 1000 above the system view's.
constexpr int kUniversePictures = 1;
// A star of kind 3 has picture 5150 in the system view, hence 6150 on the map.
constexpr int32_t kMapPictureOffset = 1000;

// Two draws in a fixed order: x, then y.
Point DrawPosition() {
    int32_t x = LOGGED_ROLL(UniverseCreator::kMapSize);
    int32_t y = LOGGED_ROLL(UniverseCreator::kMapSize);
    return Point{x, y};
}

// The star's galaxy-map picture centred on its map position (halves truncated). Without picture
// files (a headless run) the box is empty at the position; with them the picture must exist.
Rect MapBoxOf(const Star& star, const Point& position) {
    Rect box(position.x, position.y, position.x, position.y);
    ResFile* pictures = GetResFile(kUniversePictures);
    if (!pictures) return box;
    auto* picture = dynamic_cast<Gxpict*>(pictures->GetPicture(star.GetPicture() + kMapPictureOffset));
    ORV_ASSERT(picture != nullptr);
    if (!picture) return box;
    // A picture 25 wide at x = 100 gives a box from 88 to 112.
    const int32_t halfWidth = picture->GetWidth() / 2;
    const int32_t halfHeight = picture->GetHeight() / 2;
    return Rect(position.x - halfWidth, position.y - halfHeight, position.x + halfWidth, position.y + halfHeight);
}

}  // namespace

// Only the positions before i are compared, so the caller has to settle them in ascending order.
bool UniverseCreator::IsFreeStarPosition(const Positions& positions, int32_t i) {
    if (i < 0 || i >= kMaxSectors) return false;
    const Point& p = positions[i];
    if (p.x < kMinPosition || p.x > kMaxPosition || p.y < kMinPosition || p.y > kMaxPosition) return false;
    for (int32_t j = 0; j < i; ++j) {
        const Point& q = positions[j];
        // Boxes that only touch do not overlap.
        if (std::abs(p.x - q.x) < 2 * kStarBoxHalf && std::abs(p.y - q.y) < 2 * kStarBoxHalf) return false;
    }
    return true;
}

// No two different pairs compare equal, so std::sort, which does not keep the order of equal
// elements, still has just one possible result. The same positions therefore give the same
// network.
int UniverseCreator::CompareSectorPairs(const SectorPair& a, const SectorPair& b) {
    if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
    if (a.first != b.first) return a.first < b.first ? -1 : 1;
    if (a.second != b.second) return a.second < b.second ? -1 : 1;
    return 0;
}

void UniverseCreator::Create(Universe& universe, int32_t seed, int32_t sectorCount) {
    ORV_ASSERT(sectorCount >= 0 && sectorCount <= kMaxSectors);
    const int32_t count = std::clamp(sectorCount, 0, kMaxSectors);

    SeedRandom(static_cast<uint32_t>(seed));
    Positions positions{};
    for (int32_t i = 0; i < count; ++i) {
        // Refused positions use up rolls as well, but the sequence is restarted afterwards, so
        // their number has no effect on kinds, names or planets.
        do {
            positions[i] = DrawPosition();
        } while (!IsFreeStarPosition(positions, i));
    }

    // The kinds come from the start of the same sequence as the positions.
    SeedRandom(static_cast<uint32_t>(seed));
    std::array<int32_t, kMaxSectors> kinds{};
    for (int32_t i = 0; i < count; ++i) kinds[i] = LOGGED_ROLL(kStarKindCount);

    std::array<int32_t, kMaxSectors> names{};
    // Each name is used once, so there must be at least as many names as sectors; otherwise the
    // loop below would not end.
    std::array<bool, kStarNameCount> used{};
    for (int32_t i = 0; i < count; ++i) {
        int32_t name = 0;
        do {
            name = LOGGED_ROLL(kStarNameCount);
        } while (used[name]);
        used[name] = true;
        names[i] = name;
    }

    universe.SetSectorCount(count);
    for (int32_t i = 0; i < count; ++i) {
        StringC starName;
        GetString(starName, kStarNameList, names[i]);
        CreateSector(*universe.GetSector(i), positions[i], starName, kinds[i], i);
    }

    // The order matters: PlaceWormholes aims each wormhole at its twin sector, which is known only
    // once the network is linked.
    BuildWormholeNetwork(universe);
    PlaceWormholes(universe);

    const int32_t local = GetLocalPlayerIndex();
    // With no local player in range, the current sector stays null, as SetSectorCount left it.
    if (local >= 0 && local < count) universe.SetCurrentSector(universe.GetSector(local));
    // Distances cached for an earlier galaxy would not match the new wormholes.
    universe.ClearJumpDistances();
}

void UniverseCreator::CreateSector(Sector& sector, const Point& mapPosition, const StringC& starName, int32_t kind,
                                   int32_t index) {
    sector.SetMapPosition(mapPosition);
    sector.SetIndex(index);
    Star& star = sector.GetStar();
    star.SetName(starName);
    star.SetKind(kind);
    // This has to follow SetKind, which chooses the picture that MapBoxOf measures.
    sector.SetMapBox(MapBoxOf(star, mapPosition));
    star.SetPosition(Sector::kStarPosition);

    // Two rolls of 0 to 2 plus 2 give 2 to 6 planets, with 4 the likeliest: three of the nine
    // combinations.
    int32_t planetCount = LOGGED_ROLL(3);
    planetCount += LOGGED_ROLL(3);
    planetCount += 2;
    ORV_ASSERT(planetCount <= kMaxPlanets);

    // Each new planet goes to the head, so the list runs from the last made to the first.
    for (int32_t i = 0; i < planetCount; ++i) sector.AddPlanet(std::make_unique<Planet>());

    // The draws decide which orbits are occupied, not which planet gets which. Slots drawn as 4,
    // 1, 3 are handed out below as 1, 3, 4 along the planet list.
    std::array<bool, kMaxPlanets> taken{};
    for (int32_t i = 0; i < planetCount; ++i) {
        int32_t slot = 0;
        do {
            slot = LOGGED_ROLL(kMaxPlanets);
        } while (taken[slot]);
        taken[slot] = true;
    }

    Planet* planet = sector.GetFirstPlanet();
    int32_t made = 0;
    bool allGiants = true;
    for (int32_t slot = 0; slot < kMaxPlanets && planet; ++slot) {
        if (!taken[slot]) continue;
        ++made;
        // A sector keeps at least one planet that is not a giant.
        const bool notGiant = made == planetCount && allGiants;
        CreatePlanet(*planet, kOrbitRadius[slot], star, slot, notGiant);
        allGiants = allGiants && planet->GetAtmosphere() == Planet::kGiantAtmosphere;
        planet = planet->GetNext();
    }
    ORV_ASSERT(made == planetCount);
    ORV_ASSERT(!allGiants);
}

void UniverseCreator::CreatePlanet(Planet& planet, int32_t radius, Star& star, int32_t slot, bool notGiant) {
    planet.SetOrbitNumber(slot + 1);
    StringC name(star.GetName());
    name.AppendChar(' ');
    StringC number;
    GetNumberWord(number, slot + 1);
    name.AppendString(number);
    planet.SetName(name);

    // A star of kind 2 gives 125 in slot 0 and 25 less in each further slot, reaching 0 in slot 5,
    // where giants become possible.
    const int32_t temperature = 75 + 25 * star.GetKind() - 25 * slot;
    planet.SetTemperature(temperature);

    bool giant = false;
    if (temperature <= 0) giant = LOGGED_ROLL(2) != 0;
    int32_t sizeKind = giant ? Planet::kGiantSize : LOGGED_ROLL(3) + 1;
    // If all the planets before the last are giants, a giant rolled for the last one becomes size
    // 3. The giant roll has been spent by then, and no size roll replaces it.
    if (giant && notGiant) sizeKind = 3;
    planet.SetSizeKind(sizeKind);

    planet.SetQuality(LOGGED_ROLL(5) + 1);
    // The size caps the moons: a size-3 planet gets 0 to 2.
    planet.SetMoonCount(LOGGED_ROLL(sizeKind));
    planet.SetAtmosphere(sizeKind == Planet::kGiantSize ? Planet::kGiantAtmosphere : LOGGED_ROLL(5));

    planet.UpdatePicture();
    planet.SetOrbit(radius, &star);
    planet.UpdateOrbit();

    int32_t moonMinerals = 0;
    // Moon rolls come before the base roll. Two moons rolling 1 and 2 with a base of 4 give 7
    // minerals.
    for (int32_t moon = 0; moon < planet.GetMoonCount(); ++moon) moonMinerals += LOGGED_ROLL(3);
    const int32_t base = LOGGED_ROLL(5) + 1;
    planet.SetMinerals(static_cast<double>(base + moonMinerals));
}

std::vector<UniverseCreator::SectorPair> UniverseCreator::BuildWormholeNetwork(Universe& universe) {
    const int32_t count = universe.GetSectorCount();
    std::vector<SectorPair> pairs;
    pairs.reserve(static_cast<size_t>(count) * (count > 0 ? count - 1 : 0) / 2);
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            const double distance =
                GetDistance(universe.GetSector(i)->GetMapPosition(), universe.GetSector(j)->GetMapPosition());
            // The distance is cut to a whole number, so near-equal links count as ties and are
            // settled by sector index.
            pairs.push_back(SectorPair{i, j, static_cast<int32_t>(distance)});
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const SectorPair& a, const SectorPair& b) { return CompareSectorPairs(a, b) < 0; });

    std::vector<SectorPair> selected;
    // With fewer than two sectors there is nothing to link, and select(0) below would reach into
    // empty lists.
    if (pairs.empty()) return selected;
    std::vector<bool> inTree(count, false);
    std::vector<bool> chosen(pairs.size(), false);
    std::vector<int32_t> degree(count, 0);
    // Besides marking the link, this counts the links of both ends; the counts later decide how
    // many wormholes each sector gets.
    auto select = [&](size_t k) {
        chosen[k] = true;
        inTree[pairs[k].first] = true;
        inTree[pairs[k].second] = true;
        ++degree[pairs[k].first];
        ++degree[pairs[k].second];
    };
    select(0);
    // Each pass joins the shortest link from the tree to a sector outside it.
    for (;;) {
        size_t found = pairs.size();
        for (size_t k = 1; k < pairs.size(); ++k) {
            // The pairs are sorted, so the first with exactly one end in the tree is the shortest
            // such link. Each one adds a sector, which makes count - 1 links in all, with no
            // loops.
            if (inTree[pairs[k].first] != inTree[pairs[k].second]) {
                found = k;
                break;
            }
        }
        if (found == pairs.size()) break;
        select(found);
    }

    // All wormholes must exist before any linking, because a link also takes a free one in the
    // second sector.
    for (int32_t i = 0; i < count; ++i) universe.GetSector(i)->CreateWormholes(degree[i]);
    // The first sector of a pair fills its wormholes from the top, the second takes its first
    // free one from the bottom.
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (!chosen[k]) continue;
        const SectorPair& pair = pairs[k];
        ORV_ASSERT(degree[pair.first] > 0 && degree[pair.second] > 0);
        if (degree[pair.first] <= 0) continue;
        // A sector with 3 links that comes first in two pairs fills wormholes 2 and 1, leaving 0
        // for the pair where it is second. That is why only the first sector's count goes down.
        universe.GetSector(pair.first)->LinkWormhole(degree[pair.first] - 1, *universe.GetSector(pair.second));
        --degree[pair.first];
        selected.push_back(pair);
    }
    return selected;
}

void UniverseCreator::PlaceWormholes(Universe& universe) {
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        Sector& sector = *universe.GetSector(i);
        const Point& star = sector.GetStar().GetPosition();
        for (int32_t w = 0; w < sector.GetWormholeCount(); ++w) {
            Wormhole* wormhole = sector.GetWormhole(w);
            Sector* twin = wormhole ? wormhole->GetTwinSector() : nullptr;
            ORV_ASSERT(twin != nullptr);
            if (!twin) continue;
            const double angle = DegreesToRadians(GetAngle(sector.GetMapPosition(), twin->GetMapPosition()));
            // The cast cuts towards zero, so the offset is never longer than kWormholeDistance
            // along either axis.
            const int32_t dx = static_cast<int32_t>(std::cos(angle) * kWormholeDistance);
            const int32_t dy = static_cast<int32_t>(std::sin(angle) * kWormholeDistance);
            wormhole->SetPosition(Point{star.x + dx, star.y + dy});
        }
    }
}

void UniverseCreator::AssignHomePlanets(Universe& universe, const std::vector<UniverseOwner*>& players) {
    const int32_t local = GetLocalPlayerIndex();
    for (int32_t i = 0; i < static_cast<int32_t>(players.size()); ++i) {
        UniverseOwner* owner = players[i];
        // Player i lives in sector i: the set-up never asks for more players than sectors.
        ORV_ASSERT(owner != nullptr && i < universe.GetSectorCount());
        if (!owner || i >= universe.GetSectorCount()) continue;
        const Racetmpl& race = *owner->GetRace();
        const int32_t preferred = race.CheckPreferredTemperature();
        // The search aims at the cold end of what the race tolerates. With a preference of 100 and
        // a tolerance of 25, a planet at 75 beats one at 100. On a tie the earlier planet in the
        // list stays.
        const int32_t wanted = preferred - race.CheckTemperatureTolerance();
        Planet* home = nullptr;
        uint16_t best = 0;
        for (Planet* planet = universe.GetSector(i)->GetFirstPlanet(); planet; planet = planet->GetNext()) {
            const auto gap = static_cast<uint16_t>(std::abs(planet->GetTemperature() - wanted));
            if (!home || gap < best) {
                home = planet;
                best = gap;
            }
        }
        ORV_ASSERT(home != nullptr);
        if (!home) continue;
        // The planet gets its final values before the owner founds a colony on it.
        SetUpHomePlanet(*owner, *home, preferred);
        owner->SetUpHomeColony(home);
        if (i == local) universe.SetSelectedObject(home);
    }
}

void UniverseCreator::SetUpHomePlanet(const UniverseOwner& owner, Planet& planet, int32_t temperature) {
    // Size 3 with quality 5 and 2 moons matches the best rolls CreatePlanet can make for that
    // size.
    planet.SetSizeKind(3);
    planet.SetQuality(5);
    planet.SetMoonCount(2);
    planet.UpdateOrbit();
    const Racetmpl& race = *owner.GetRace();
    if (race.CheckAbility0()) {
        // Any atmosphere will do, but a size-3 planet cannot keep a giant's.
        if (planet.GetAtmosphere() == Planet::kGiantAtmosphere) planet.SetAtmosphere(3);
    } else {
        int32_t atmosphere = -1;
        // The lowest atmosphere flagged for the race wins; the loop stops as soon as one is found.
        for (int32_t flag = 0; flag < Racetmpl::kAtmosphereCount && atmosphere < 0; ++flag) {
            if (race.GetAtmosphereFlag(flag)) atmosphere = flag;
        }
        ORV_ASSERT(atmosphere >= 0);
        if (atmosphere >= 0) planet.SetAtmosphere(atmosphere);
    }
    // The race's preferred temperature replaces the one that came from star and orbit, so the gap
    // in AssignHomePlanets affects which planet is chosen, not how warm it ends up.
    planet.SetTemperature(temperature);
    planet.UpdatePicture();
    planet.SetMinerals(5.0);
}
