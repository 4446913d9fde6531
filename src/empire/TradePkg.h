// One trade proposal between two players: what the proposer gives (planets, technologies,
// ships, its star charts, money) and what it asks of the partner in return.
#pragma once

#include <cstdint>

#include "foundation/Persistent.h"
#include "foundation/StreamArray.h"

class TradePkg : public Persistent {
public:
    // Ids in one list; a trade of more is no trade anyone makes.
    static constexpr int32_t kMaxListCount = 4096;

    TradePkg() = default;
    // Both sides, flags, amounts and lists; the copy is not linked into any list.
    TradePkg(const TradePkg& other);
    TradePkg& operator=(const TradePkg&) = delete;
    ~TradePkg() override = default;

    // Proposer, its three lists, charts flag and money, then the partner's; no class id, no end
    // marker. A list longer than kMaxListCount or holding an id twice throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The same parties, flags, amounts and lists in the same order; the link takes no part.
    bool Equals(const TradePkg& other) const;

    int32_t GetProposer() const { return proposer_; }
    void SetProposer(int32_t index) { proposer_ = index; }
    int32_t GetPartner() const { return partner_; }
    void SetPartner(int32_t index) { partner_ = index; }

    const StreamArray<int32_t>& GetOfferedPlanets() const { return offeredPlanets_; }
    const StreamArray<int32_t>& GetOfferedTechs() const { return offeredTechs_; }
    const StreamArray<int32_t>& GetOfferedShips() const { return offeredShips_; }
    bool IsOfferingCharts() const { return offeringCharts_ != 0; }
    void SetOfferingCharts(bool offering) { offeringCharts_ = offering ? 1 : 0; }
    int32_t GetOfferedMoney() const { return offeredMoney_; }
    void SetOfferedMoney(int32_t money) { offeredMoney_ = money; }

    const StreamArray<int32_t>& GetRequestedPlanets() const { return requestedPlanets_; }
    const StreamArray<int32_t>& GetRequestedTechs() const { return requestedTechs_; }
    const StreamArray<int32_t>& GetRequestedShips() const { return requestedShips_; }
    bool IsRequestingCharts() const { return requestingCharts_ != 0; }
    void SetRequestingCharts(bool requesting) { requestingCharts_ = requesting ? 1 : 0; }
    int32_t GetRequestedMoney() const { return requestedMoney_; }
    void SetRequestedMoney(int32_t money) { requestedMoney_ = money; }

    // Each adds the id unless the list holds it already; each removal of an id the list does not
    // hold is reported and changes nothing.
    void AddOfferedPlanet(int32_t id) { Add(offeredPlanets_, id); }
    void AddOfferedTech(int32_t id) { Add(offeredTechs_, id); }
    void AddOfferedShip(int32_t id) { Add(offeredShips_, id); }
    void AddRequestedPlanet(int32_t id) { Add(requestedPlanets_, id); }
    void AddRequestedTech(int32_t id) { Add(requestedTechs_, id); }
    void AddRequestedShip(int32_t id) { Add(requestedShips_, id); }
    void RemoveOfferedPlanet(int32_t id) { Remove(offeredPlanets_, id); }
    void RemoveOfferedTech(int32_t id) { Remove(offeredTechs_, id); }
    void RemoveOfferedShip(int32_t id) { Remove(offeredShips_, id); }
    void RemoveRequestedPlanet(int32_t id) { Remove(requestedPlanets_, id); }
    void RemoveRequestedTech(int32_t id) { Remove(requestedTechs_, id); }
    void RemoveRequestedShip(int32_t id) { Remove(requestedShips_, id); }

    // The next proposal of the partner's list of pending proposals.
    TradePkg* GetNext() const { return next_; }
    void SetNext(TradePkg* next) { next_ = next; }

private:
    static void Add(StreamArray<int32_t>& list, int32_t id);
    static void Remove(StreamArray<int32_t>& list, int32_t id);
    static void ReadList(Stream& stream, StreamArray<int32_t>& list);

    TradePkg* next_ = nullptr;
    int32_t proposer_ = -1;
    StreamArray<int32_t> offeredPlanets_;
    StreamArray<int32_t> offeredTechs_;
    StreamArray<int32_t> offeredShips_;
    uint8_t offeringCharts_ = 0;
    int32_t offeredMoney_ = 0;
    int32_t partner_ = -1;
    StreamArray<int32_t> requestedPlanets_;
    StreamArray<int32_t> requestedTechs_;
    StreamArray<int32_t> requestedShips_;
    uint8_t requestingCharts_ = 0;
    int32_t requestedMoney_ = 0;
};
