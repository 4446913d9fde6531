// Trade packages: their lists, their record and their comparison.
#include <gtest/gtest.h>

#include <vector>

#include "empire/TradePkg.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"

namespace {

// Writes the package to a stream of its own and returns a copy of the bytes, so the result
// outlives the stream and whole records can be compared.
std::vector<uint8_t> Bytes(const TradePkg& package) {
    MemoryStream stream;
    package.Write(stream);
    return stream.GetBytes();
}

TEST(TradePkgTest, ANewPackageIsFortyTwoBytes) {
    // Two halves of 21 bytes, each opening with a four-byte -1: an unset party is stored as -1,
    // not as 0.
    const std::vector<uint8_t> expected = {
        0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(Bytes(TradePkg()), expected);
}

TEST(TradePkgTest, ListsHoldEachIdOnce) {
    TradePkg package;
    package.AddOfferedPlanet(7);
    package.AddOfferedPlanet(7);
    ASSERT_EQ(package.GetOfferedPlanets().GetCount(), 1);
    package.RemoveOfferedPlanet(8);
    // One report in total also shows that the second AddOfferedPlanet(7) above was dropped without
    // a report.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1) << "removing an id that is not there";
    ClearRecentReports();
    EXPECT_EQ(package.GetOfferedPlanets().GetCount(), 1);
    package.AddRequestedShip(3);
    package.AddRequestedShip(4);
    package.AddRequestedShip(5);
    package.RemoveRequestedShip(4);
    ASSERT_EQ(package.GetRequestedShips().GetCount(), 2);
    EXPECT_EQ(package.GetRequestedShips()[1], 5) << "later ids move forward";
}

TEST(TradePkgTest, EqualityTakesEveryFieldAndTheOrderOfIds) {
    TradePkg base;
    base.SetProposer(1);
    base.SetPartner(2);
    base.AddOfferedTech(10);
    base.AddOfferedTech(11);
    base.SetOfferedMoney(100);
    TradePkg copy(base);
    EXPECT_TRUE(copy.Equals(base));
    EXPECT_EQ(copy.GetNext(), nullptr);
    copy.SetOfferedMoney(101);
    EXPECT_FALSE(copy.Equals(base)) << "only the money differs";
    TradePkg reordered;
    reordered.SetProposer(1);
    reordered.SetPartner(2);
    reordered.AddOfferedTech(11);
    reordered.AddOfferedTech(10);
    reordered.SetOfferedMoney(100);
    EXPECT_FALSE(reordered.Equals(base)) << "the same ids in another order";
    TradePkg linked(base);
    // copy is a local variable, so this link must not own its target: a package that deleted its
    // next one would break here.
    linked.SetNext(&copy);
    EXPECT_TRUE(linked.Equals(base)) << "the link takes no part";
}

TEST(TradePkgTest, RecordRoundTripsAndRefusesRepeatedIdsAndTruncation) {
    TradePkg package;
    package.SetProposer(3);
    package.SetPartner(0);
    package.AddOfferedPlanet(40);
    package.AddOfferedShip(41);
    package.AddOfferedShip(42);
    package.SetOfferingCharts(true);
    package.AddRequestedTech(12);
    package.SetRequestedMoney(250);
    const std::vector<uint8_t> bytes = Bytes(package);
    MemoryStream stream(bytes);
    TradePkg read;
    read.Read(stream);
    EXPECT_TRUE(read.Equals(package));
    // Comparing bytes as well would catch a stored field that Equals passes over.
    EXPECT_EQ(Bytes(read), bytes);

    // The offered ships' list: count 2 at byte 16, ids 41 and 42 after it. Ship 41 twice would
    // be handed over twice.
    std::vector<uint8_t> twice = bytes;
    // The offsets hold for this package only: its one offered planet puts a four-byte count and a
    // four-byte id ahead of this list, so a second planet would move the count to byte 20.
    ASSERT_EQ(twice[16], 2);
    ASSERT_EQ(twice[24], 42);
    // Count and length stay valid, so the repeated id is the one thing left to refuse.
    twice[24] = 41;
    MemoryStream repeated(twice);
    EXPECT_THROW(TradePkg().Read(repeated), FormatException);
    // Each proper prefix is tried, from no bytes to all but the last, so no cut may pass for a
    // shorter record.
    for (size_t length = 0; length < bytes.size(); ++length) {
        MemoryStream shortened(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_THROW(TradePkg().Read(shortened), FormatException) << length;
    }
}

}  // namespace
