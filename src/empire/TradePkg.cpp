// Trade packages: their lists, their record and their comparison.
#include "empire/TradePkg.h"

#include <algorithm>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

namespace {

// Edits, compares, copies and stores a two-sided trade proposal held as six id lists, two flags,
// two amounts and two player indexes. Add and Remove serve the six lists alike and keep them free
// of duplicates and within kMaxListCount; ReadList enforces the same two rules on stored data.
// Equals relies on SameList, for which order counts: 3, 5 differs from 5, 3. Read and Write must
// keep the same field order.
bool SameList(const StreamArray<int32_t>& a, const StreamArray<int32_t>& b) {
    return a.GetCount() == b.GetCount() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

// next_ is left out on purpose and so starts null: a copied link would tie the copy to a list that
// does not own it.
TradePkg::TradePkg(const TradePkg& other)
    : Persistent(other),
      proposer_(other.proposer_),
      offeredPlanets_(other.offeredPlanets_),
      offeredTechs_(other.offeredTechs_),
      offeredShips_(other.offeredShips_),
      offeringCharts_(other.offeringCharts_),
      offeredMoney_(other.offeredMoney_),
      partner_(other.partner_),
      requestedPlanets_(other.requestedPlanets_),
      requestedTechs_(other.requestedTechs_),
      requestedShips_(other.requestedShips_),
      requestingCharts_(other.requestingCharts_),
      requestedMoney_(other.requestedMoney_) {}

// The duplicate test comes before the size test, so adding an id that a full list already holds is
// a quiet no-op and not a report.
void TradePkg::Add(StreamArray<int32_t>& list, int32_t id) {
    if (std::find(list.begin(), list.end(), id) != list.end()) return;
    ORV_ASSERT(list.GetCount() < kMaxListCount);
    if (list.GetCount() >= kMaxListCount) return;
    list.Append(&id, 1);
}

void TradePkg::Remove(StreamArray<int32_t>& list, int32_t id) {
    const int32_t* found = std::find(list.begin(), list.end(), id);
    ORV_ASSERT(found != list.end());
    if (found == list.end()) return;
    // Turns the found pointer into an index; one entry is enough, since no list holds an id twice.
    list.Remove(static_cast<int32_t>(found - list.begin()), 1);
}

bool TradePkg::Equals(const TradePkg& other) const {
    if (proposer_ != other.proposer_ || offeringCharts_ != other.offeringCharts_ ||
        offeredMoney_ != other.offeredMoney_ || partner_ != other.partner_ ||
        requestingCharts_ != other.requestingCharts_ || requestedMoney_ != other.requestedMoney_) {
        return false;
    }
    return SameList(offeredPlanets_, other.offeredPlanets_) && SameList(offeredTechs_, other.offeredTechs_) &&
           SameList(offeredShips_, other.offeredShips_) && SameList(requestedPlanets_, other.requestedPlanets_) &&
           SameList(requestedTechs_, other.requestedTechs_) && SameList(requestedShips_, other.requestedShips_);
}

void TradePkg::ReadList(Stream& stream, StreamArray<int32_t>& list) {
    // Filled and checked on the side, so a refused list leaves the target as it was.
    StreamArray<int32_t> read;
    read.Read(stream);
    if (read.GetCount() > kMaxListCount) {
        throw FormatException::OutOfBounds("trade package", "list count", read.GetCount(), 0, kMaxListCount);
    }
    // Each id at most once: a package that gives one ship twice would hand it over twice.
    const StreamArray<int32_t>& ids = read;
    for (const int32_t* id = ids.begin(); id != ids.end(); ++id) {
        // Looks for the same id among the entries before this one. With 4, 7, 4 the third step
        // finds the first 4 and throws.
        if (std::find(ids.begin(), id, *id) != id) {
            throw FormatException::Refused("trade package id " + std::to_string(*id) + ", which the list holds twice");
        }
    }
    list = std::move(read);
}

// Fields are stored as they arrive, so a throw partway leaves the earlier ones changed;
// player::Read therefore reads into a fresh package and drops it on failure.
Stream& TradePkg::Read(Stream& stream) {
    stream.ReadLong(proposer_);
    ReadList(stream, offeredPlanets_);
    ReadList(stream, offeredTechs_);
    ReadList(stream, offeredShips_);
    stream.ReadUChar(offeringCharts_);
    stream.ReadLong(offeredMoney_);
    stream.ReadLong(partner_);
    ReadList(stream, requestedPlanets_);
    ReadList(stream, requestedTechs_);
    ReadList(stream, requestedShips_);
    stream.ReadUChar(requestingCharts_);
    stream.ReadLong(requestedMoney_);
    return stream;
}

Stream& TradePkg::Write(Stream& stream) const {
    stream.WriteLong(proposer_);
    offeredPlanets_.Write(stream);
    offeredTechs_.Write(stream);
    offeredShips_.Write(stream);
    stream.WriteUChar(offeringCharts_);
    stream.WriteLong(offeredMoney_);
    stream.WriteLong(partner_);
    requestedPlanets_.Write(stream);
    requestedTechs_.Write(stream);
    requestedShips_.Write(stream);
    stream.WriteUChar(requestingCharts_);
    stream.WriteLong(requestedMoney_);
    return stream;
}
