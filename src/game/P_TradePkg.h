// A trade package between two players: proposed by its proposer, accepted or rejected by its
// partner.
#pragma once

#include <cstdint>

#include "empire/TradePkg.h"
#include "game/Packet.h"

class P_TradePkg : public Packet {
public:
    enum Action : int32_t { kPropose = 0, kAccept = 1, kReject = 2 };

    P_TradePkg() = default;
    P_TradePkg(const TradePkg& package, int32_t action) : package_(package), action_(action) {}

    int32_t GetClassType() const override { return kTradePackagePacket; }
    // Action, then the package's own record.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // Both players must be in the game and differ. A proposal is the proposer's, to a partner whose
    // list has room; an answer is the partner's, of a package pending in its list. An accepted
    // package that a side can no longer deliver moves nothing but is still taken off the list.
    // Computer players set their own index as the sender and call this directly.
    bool Execute() override;

    // The proposer gives something and the partner nothing, both in the game.
    bool IsGift() const;

    const TradePkg& GetPackage() const { return package_; }
    int32_t GetAction() const { return action_; }

private:
    TradePkg package_;
    int32_t action_ = kPropose;
};
