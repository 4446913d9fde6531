// A player's build manager: the ten build lists its colonies follow, the start of every build
// (an improvement, a ship at a shipyard, an installation), and once per economy period the
// spending of every colony's production and the upkeep of every fleet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "empire/BuildList.h"
#include "foundation/Persistent.h"

class Planet;
class player;

class ItemBuildMan : public Persistent {
public:
    static constexpr int32_t kListCount = 10;
    enum BuildType : int32_t { kBuildImprovement = 0, kBuildShip = 1, kBuildInstallation = 2 };

    // The six standard lists in slots 0..5; 6..9 empty.
    explicit ItemBuildMan(player& owner);
    ItemBuildMan(player& owner, Stream& stream);
    ItemBuildMan(const ItemBuildMan&) = delete;
    ItemBuildMan& operator=(const ItemBuildMan&) = delete;

    // The lists are written in slot order without the empty slots, so a gap a deleted list
    // left loses no later list; the colonies write their list's place in that order
    // (GetSavedIndex). Reading puts the n lists into slots 0..n-1. More than ten lists throw
    // FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The place the list of a slot takes in the record (0 for an empty slot).
    int32_t GetSavedIndex(int32_t slot) const;

    player& GetOwner() const { return *owner_; }
    // Slot 0..9; null when empty or out of range (reported).
    BuildList* GetBuildList(int32_t slot) const;
    // A user list of type `to` named "User Slot <to>" with the entries of list `from`.
    // Refused (false) unless `from` holds a list and `to` is empty.
    bool CopyBuildList(int32_t from, int32_t to);
    // Slot 0 is the list colonies fall back on: it is never deleted (false).
    bool DeleteBuildList(int32_t slot);

    // Starts a build at one of the owner's colonies: improvement (item: technology), ship
    // (item: design slot; a ship under construction there is destroyed) or installation (item:
    // technology). False, with nothing started, when the planet holds no colony of the
    // owner, the shipyard or design is missing, the design is not finished, or the type is
    // unknown.
    bool StartBuild(Planet& planet, int32_t item, int32_t type);
    // Every colony spends its production, then every fleet is maintained.
    void AdvanceAll();
    // The same, with every build finished and every fleet repaired.
    void CompleteAllBuilds();
    // Every installation of every colony takes up the technology where it is better.
    void UpgradeAllInstallations(int32_t tech);

private:
    void Advance(bool finishAll);

    player* owner_;
    std::array<std::unique_ptr<BuildList>, kListCount> lists_;
};
