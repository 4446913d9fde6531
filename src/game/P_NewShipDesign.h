// An edit of one of a player's ship designs: rename, new or copied design, finish, delete, add
// or remove a component, set the option or the hull, or an automatic design of a hull kind.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "game/Packet.h"

class Ship;
class player;

class P_NewShipDesign : public Packet {
public:
    enum Action : int32_t {
        kRename = 0,
        kNewDesign = 1,
        kFinish = 2,
        kDelete = 3,
        kAddComponent = 4,
        kSetOption = 5,
        kSetHull = 6,
        kRemoveComponent = 7,
        kAutomaticDesign = 8,
    };
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kOptionCount = 5;
    static constexpr const char* kCopyPrefix = "Copy of ";

    P_NewShipDesign() = default;
    // slot: the design slot 0..99 (kNone for a new blank design; the hull kind for action 8);
    // tech and arc: the component (4, 7); option: 0..4 (5); hull: a hull kind (6), or
    // the slot of the design to replace (8). Unused fields are kNone and the name empty.
    P_NewShipDesign(int32_t player, int32_t action, int32_t slot, const StringC& name, int32_t tech, int32_t arc,
                    int32_t option, int32_t hull)
        : player_(player), action_(action), slot_(slot), name_(name), tech_(tech), arc_(arc), option_(option),
          hull_(hull) {}

    int32_t GetClassType() const override { return kNewShipDesignPacket; }
    // Player, action, slot, name, tech, arc, option, hull.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender and the slot hold one of its designs. Only an unfinished
    // design is changed (renaming and deleting aside); a component is a ship component the
    // player knows, in an arc it allows, and one that is removed must be fitted. Fields the
    // action does not use are -1 and the name empty.
    bool Execute() override;

    int32_t GetPlayer() const { return player_; }
    int32_t GetAction() const { return action_; }
    int32_t GetSlot() const { return slot_; }
    const StringC& GetName() const { return name_; }
    int32_t GetTech() const { return tech_; }
    int32_t GetArc() const { return arc_; }
    int32_t GetOption() const { return option_; }
    int32_t GetHull() const { return hull_; }

private:
    bool NewDesign(player& owner);
    bool AutomaticDesign(player& owner);
    bool Edit(player& owner, Ship& design);
    bool CheckComponent(const player& owner, const Ship& design) const;

    int32_t player_ = kNone;
    int32_t action_ = kRename;
    int32_t slot_ = kNone;
    StringC name_;
    int32_t tech_ = kNone;
    int32_t arc_ = kNone;
    int32_t option_ = kNone;
    int32_t hull_ = kNone;
};
