// A player proposes a treaty of one type to another player.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class P_TreatyProposal : public Packet {
public:
    P_TreatyProposal() = default;
    P_TreatyProposal(int32_t proposer, int32_t addressee, int32_t type)
        : proposer_(proposer), addressee_(addressee), type_(type) {}

    int32_t GetClassType() const override { return kTreatyProposalPacket; }
    // Proposer, addressee, treaty type.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The proposer must be the sender and the addressee another player of the game; the type is
    // one of the seven and neither side holds it yet, in force or pending; the proposal must
    // keep the usual order of the relation (war is declared, not proposed). Then the proposer
    // holds the proposal as its own and the addressee as the other's. Computer players set
    // their own index as the sender and call this directly.
    bool Execute() override;

    int32_t GetProposer() const { return proposer_; }
    int32_t GetAddressee() const { return addressee_; }
    int32_t GetType() const { return type_; }

private:
    int32_t proposer_ = -1;
    int32_t addressee_ = -1;
    int32_t type_ = -1;
};
