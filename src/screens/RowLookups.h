// What the list rows read of the model, by id, on every draw: null or an empty text when the
// object has gone.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/StringC.h"

class Fleet;
class Pcontrol;
class Personel;
class Planet;
class Ship;
class StringListId;
class Tech;
class player;

namespace rows {

const Tech* FindTech(int32_t tech);
// Entry 0 of the technology's own text list; empty when either is missing.
StringC TechName(int32_t tech);
Planet* FindPlanet(int32_t id);
Fleet* FindFleet(int32_t id);
Ship* FindShip(int32_t id);
// The local player's design in a slot, or null.
Ship* FindDesign(int32_t slot);
player* FindPlayer(int32_t index);
// A member of a player's personnel by id.
Personel* FindPersonel(int32_t playerIndex, int32_t id);
// Entry of a string list (empty and reported when it is missing).
StringC ListText(const StringListId& list, int32_t index);
// Entry of a string list with each "%s" replaced by the next of the texts.
StringC Format(const StringListId& list, int32_t index, std::initializer_list<StringC> texts);
// A whole number followed by the per cent entry of the money texts.
StringC Percent(double value);
// The value with that many decimals, its whole part grouped by thousands ("2,145.50").
StringC Number(double value, int decimals);
// The star name of the sector an object lies in; empty when it is gone.
StringC StarNameOf(int32_t objectId);
// How the local player stands with a player: 4 itself, else the treaty level 0..6, 200 for no
// treaty, an eliminated player or nobody.
int32_t RelationTo(const player* owner);
// The class of a relation for the rows' colours: 0 none (200), 1 war (below 1), 2 peace (1..3),
// 3 alliance or the local player (4..6).
int32_t RelationClass(int32_t relation);
// The colony of a planet, or null.
Pcontrol* ColonyOf(const Planet& planet);

}  // namespace rows
