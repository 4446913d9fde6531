// A build order of a player: start a build at a colony, abandon a colony, cancel the ship its
// shipyard builds, choose the build list a colony follows, or edit the player's build lists.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "game/Packet.h"

class Pcontrol;
class Planet;
class player;

class P_ItemBuild : public Packet {
public:
    enum Action : int32_t {
        kStartBuild = 0,
        kAbandonWorld = 1,
        kCancelShip = 2,
        kChooseBuildList = 3,
        kMoveEntry = 4,
        kDeleteList = 5,
        kCopyList = 6,
        kRenameList = 7,
    };
    static constexpr const char* kAbandonFleetName = "Abandon World Fleet";

    P_ItemBuild() = default;
    // object: the planet id (actions 0..3) or the build list (4..7); item: the technology or
    // design slot to build (0), the list to follow (3), the position to move from (4) or the
    // list to copy to (6); type: what action 0 builds; value: the position to move to (4);
    // name: the new name (7).
    P_ItemBuild(int32_t player, int32_t object, int32_t item, int32_t type, int32_t action, int32_t value,
                const StringC& name)
        : player_(player), object_(object), item_(item), type_(type), action_(action), value_(value), name_(name) {}

    int32_t GetClassType() const override { return kItemBuildPacket; }
    // Player, object, item, build type (one byte), action, value, name.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender and own the colony it orders. A build names a technology
    // the player knows of the kind built (an improvement, an installation) or a design slot
    // that holds a design. A colony held by a battle is not abandoned. A species with trait 5
    // leaves a fleet of population / 10 + 1 ships of its first colony design. Losing its last
    // colony can eliminate the player, checked once the order is done.
    bool Execute() override;

    int32_t GetPlayer() const { return player_; }
    int32_t GetObject() const { return object_; }
    int32_t GetItem() const { return item_; }
    int32_t GetBuildType() const { return type_; }
    int32_t GetAction() const { return action_; }
    int32_t GetValue() const { return value_; }
    const StringC& GetName() const { return name_; }

private:
    bool StartBuild(player& owner, Planet& planet);
    bool AbandonWorld(player& owner, Pcontrol& colony);
    bool EditBuildList(player& owner);

    int32_t player_ = -1;
    int32_t object_ = -1;
    int32_t item_ = 0;
    int32_t type_ = 0;
    int32_t action_ = kStartBuild;
    int32_t value_ = 0;
    StringC name_;
};
