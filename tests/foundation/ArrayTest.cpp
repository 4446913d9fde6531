/*
 * Pins down how Array and StreamArray behave at their edges: bad indexes, the element limit,
 * sources inside the array itself, and damaged saved data. Misuse by the caller is expected to
 * raise an assert report and leave a defined result, while bad stream data is expected to throw
 * FormatException. The fixture clears the shared report log before each test, so the report counts
 * add up within one test unless a loop clears them again per case.
 */
#include "foundation/Array.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/StreamArray.h"
#include "foundation/StringC.h"

namespace {

class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override { ClearRecentReports(); }
    static int Asserts() { return CountRecentReports(ReportType::Assert); }

    // Append takes a pointer and a count, so an empty vector gives an array to which nothing was
    // appended.
    static Array<int32_t> Make(std::vector<int32_t> values) {
        Array<int32_t> array;
        array.Append(values.data(), static_cast<int32_t>(values.size()));
        return array;
    }
    static std::vector<int32_t> Values(const Array<int32_t>& array) { return {array.begin(), array.end()}; }
};

TEST_F(ArrayTest, IndexOutsideTheArrayAssertsAndAnswersTheNearestElement) {
    Array<int32_t> array = Make({10, 20, 30});
    EXPECT_EQ(array.At(2), 30);
    EXPECT_EQ(array.AtConst(0), 10);
    EXPECT_EQ(Asserts(), 0);

    struct Case {
        int32_t index;
        int32_t value;
    };
    // Indexes are clamped: -1 gives the first element and 3 the last. Two reports per case are one
    // from At and one from AtConst.
    for (Case c : {Case{-1, 10}, Case{3, 30}, Case{-40000, 10}, Case{40000, 30}}) {
        ClearRecentReports();
        EXPECT_EQ(array.At(c.index), c.value) << c.index;
        EXPECT_EQ(array.AtConst(c.index), c.value) << c.index;
        EXPECT_EQ(Asserts(), 2) << c.index;
    }
}

TEST_F(ArrayTest, EmptyArrayAnswersAFreshSpareValue) {
    Array<int32_t> array;
    // At has to return a reference even with no element to refer to. The 77 goes into a spare that
    // is reset for the next call, so it can't leak into a later answer.
    array.At(0) = 77;
    EXPECT_EQ(array.At(0), 0);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(Asserts(), 2);
}

TEST_F(ArrayTest, SetSizeKeepsTheFirstElementsAndValueInitialisesTheRest) {
    Array<int32_t> array;
    EXPECT_FALSE(array.HasBlock());
    // Size 0 still allocates, so HasBlock tells an array that was never sized from one that was
    // sized to nothing.
    array.SetSize(0);
    EXPECT_TRUE(array.HasBlock());
    EXPECT_EQ(array.GetCount(), 0);

    array.SetSize(3);
    for (int32_t i = 0; i < 3; ++i) {
        array.At(i) = i + 1;
    }
    array.SetSize(5);
    EXPECT_EQ(Values(array), (std::vector<int32_t>{1, 2, 3, 0, 0}));
    array.SetSize(2);
    EXPECT_EQ(Values(array), (std::vector<int32_t>{1, 2}));

    // Pointers must start as null and not as leftover memory, since callers may test them before
    // setting them.
    Array<StringC*> links;
    links.SetSize(4);
    for (StringC* link : links) {
        EXPECT_EQ(link, nullptr);
    }
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(ArrayTest, AppendStopsAtTheElementLimit) {
    Array<int32_t> array;
    array.SetSize(Array<int32_t>::kMaxCount);
    int32_t items[] = {1, 2};
    // Appending nothing to a full array is no misuse, so only the next call reports.
    array.Append(items, 0);
    EXPECT_EQ(Asserts(), 0);
    array.Append(items, 1);
    EXPECT_EQ(Asserts(), 1);
    EXPECT_EQ(array.GetCount(), Array<int32_t>::kMaxCount);

    Array<int32_t> nearlyFull;
    nearlyFull.SetSize(Array<int32_t>::kMaxCount - 1);
    // One place is free for two items: the first goes in, the second is dropped with a report, and
    // the zero that stood at index 0 moves to index 1.
    nearlyFull.Insert(0, items, 2);
    EXPECT_EQ(nearlyFull.GetCount(), Array<int32_t>::kMaxCount);
    EXPECT_EQ(nearlyFull.At(0), 1);
    EXPECT_EQ(nearlyFull.At(1), 0);
    EXPECT_EQ(Asserts(), 2);
}

TEST_F(ArrayTest, InsertMakesRoomAtThePosition) {
    struct Case {
        int32_t pos;
        std::vector<int32_t> expected;
        int asserts;
    };
    const Case cases[] = {
        {0, {7, 8, 1, 2}, 0},
        {1, {1, 7, 8, 2}, 0},
        {2, {1, 2, 7, 8}, 0},
        {5, {1, 2, 7, 8}, 1},   // beyond the end: appended
        {-2, {7, 8, 1, 2}, 1},
    };
    int32_t items[] = {7, 8};
    // Positions 0 to 2 are valid for two elements, 2 being the end. Others are clamped to the
    // nearer end with one report, and the items still go in.
    for (const Case& c : cases) {
        ClearRecentReports();
        Array<int32_t> array = Make({1, 2});
        array.Insert(c.pos, items, 2);
        EXPECT_EQ(Values(array), c.expected) << c.pos;
        EXPECT_EQ(Asserts(), c.asserts) << c.pos;
    }
}

TEST_F(ArrayTest, ItemsMayComeFromTheArrayItself) {
    Array<int32_t> array = Make({1, 2, 3});
    // Growing may move the block, so the source pointer has to stay usable, or be translated,
    // across the reallocation.
    array.Append(array.begin(), 3);
    EXPECT_EQ(Values(array), (std::vector<int32_t>{1, 2, 3, 1, 2, 3}));
    // Opening the gap at 1 shifts the source from indexes 4 and 5 to 6 and 7. Copying from the old
    // places after the shift would give 3, 1 in place of 2, 3.
    array.Insert(1, &array.At(4), 2);
    EXPECT_EQ(Values(array), (std::vector<int32_t>{1, 2, 3, 2, 3, 1, 2, 3}));
    EXPECT_EQ(Asserts(), 0);

    // A range running past the end is cut at the end.
    array.Append(&array.At(7), 5);
    // Five were asked for but only index 7 lies inside the eight elements, so a single 3 is added,
    // with one report.
    EXPECT_EQ(Values(array), (std::vector<int32_t>{1, 2, 3, 2, 3, 1, 2, 3, 3}));
    EXPECT_EQ(Asserts(), 1);
}

TEST_F(ArrayTest, RemoveClipsTheCountToTheEnd) {
    struct Case {
        int32_t pos;
        int32_t n;
        std::vector<int32_t> expected;
        int asserts;
    };
    const Case cases[] = {
        {2, 10, {0, 1}, 0},
        {0, 1, {1, 2, 3, 4}, 0},
        {1, 2, {0, 3, 4}, 0},
        {4, 1, {0, 1, 2, 3}, 0},
        {5, 1, {0, 1, 2, 3, 4}, 1},
        {-1, 1, {0, 1, 2, 3, 4}, 1},
        {1, -1, {0, 1, 2, 3, 4}, 1},
    };
    // Too large a count is clipped silently: from position 2, a count of 10 removes three. A
    // position outside 0 to 4 or a negative count reports and removes nothing.
    for (const Case& c : cases) {
        ClearRecentReports();
        Array<int32_t> array = Make({0, 1, 2, 3, 4});
        array.Remove(c.pos, c.n);
        EXPECT_EQ(Values(array), c.expected) << c.pos << "," << c.n;
        EXPECT_EQ(Asserts(), c.asserts) << c.pos << "," << c.n;
    }
}

TEST_F(ArrayTest, ElementsWithBlocksOfTheirOwnSurviveEveryChange) {
    StreamArray<StringC> names;
    StringC items[] = {StringC("Sol"), StringC("Vega"), StringC("Rigel")};
    // The steps give Sol, Vega, Rigel; then Sol, Rigel, Vega, Rigel; then Rigel, Vega, Rigel; then
    // a fourth string without text.
    names.Append(items, 3);
    names.Insert(1, items + 2, 1);
    names.Remove(0, 1);
    names.SetSize(4);
    ASSERT_EQ(names.GetCount(), 4);
    EXPECT_EQ(names.At(0), "Rigel");
    EXPECT_EQ(names.At(1), "Vega");
    EXPECT_EQ(names.At(2), "Rigel");
    EXPECT_EQ(names.At(3).GetText(), nullptr);

    StreamArray<StringC> copy = names;
    // Changing the copy must leave the original alone, so the strings may not share one text
    // block.
    copy.At(0).AppendCString(" Prime");
    EXPECT_EQ(names.At(0), "Rigel");
    EXPECT_EQ(copy.At(0), "Rigel Prime");

    // unique_ptr can't be copied, so this compiles only if resizing and removal move their
    // elements.
    Array<std::unique_ptr<int>> owned;
    owned.SetSize(3);
    owned.At(2) = std::make_unique<int>(5);
    owned.Remove(0, 2);
    ASSERT_EQ(owned.GetCount(), 1);
    EXPECT_EQ(*owned.At(0), 5);
}

// A record that reads and writes itself, as the entries of saved arrays do.
struct Slot {
    int16_t tech = 0;
    uint8_t level = 0;
    // Read and Write must keep the same field order. A record takes three bytes, with no padding.
    void Read(Stream& stream) { stream.ReadShort(tech).ReadUChar(level); }
    void Write(Stream& stream) const { stream.WriteShort(tech).WriteUChar(level); }
};

using Bytes = std::vector<uint8_t>;

TEST_F(ArrayTest, StreamFormIsCountThenEachElement) {
    StreamArray<Slot> slots;
    Slot items[] = {{300, 2}, {-2, 255}};
    slots.Append(items, 2);
    MemoryStream stream;
    slots.Write(stream);
    // The count takes four bytes, low byte first. 300 is 0x012C, stored as 2C 01, and -2 is stored
    // as FE FF.
    EXPECT_EQ(stream.GetBytes(), (Bytes{2, 0, 0, 0, 0x2C, 0x01, 2, 0xFE, 0xFF, 0xFF}));

    StreamArray<StringC> names;
    StringC texts[] = {StringC("ab"), StringC()};
    names.Append(texts, 2);
    MemoryStream nameStream;
    names.Write(nameStream);
    // A string is a two-byte length and its characters. One without text is written as length 0,
    // so it comes back equal to "".
    EXPECT_EQ(nameStream.GetBytes(), (Bytes{2, 0, 0, 0, 2, 0, 'a', 'b', 0, 0}));

    stream.Seek(0);
    StreamArray<Slot> readSlots;
    // Five old elements show that Read replaces the contents and doesn't add to them.
    readSlots.SetSize(5);
    readSlots.Read(stream);
    ASSERT_EQ(readSlots.GetCount(), 2);
    EXPECT_EQ(readSlots.At(0).tech, 300);
    EXPECT_EQ(readSlots.At(1).tech, -2);
    EXPECT_EQ(readSlots.At(1).level, 255);

    nameStream.Seek(0);
    StreamArray<StringC> readNames;
    readNames.Read(nameStream);
    ASSERT_EQ(readNames.GetCount(), 2);
    EXPECT_EQ(readNames.At(0), "ab");
    EXPECT_EQ(readNames.At(1), "");
}

TEST_F(ArrayTest, ReadingAnEmptyArrayLeavesAnEmptyBlock) {
    MemoryStream stream(Bytes{0, 0, 0, 0});
    StreamArray<int32_t> ids;
    ids.Read(stream);
    EXPECT_TRUE(ids.HasBlock());
    EXPECT_EQ(ids.GetCount(), 0);
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(ArrayTest, CountsOutsideTheLimitAreBadData) {
    const Bytes forged[] = {
        {0xFF, 0xFF, 0xFF, 0xFF},  // -1
        {0xFF, 0x7F, 0, 0},        // 32767, beyond the element limit
        {3, 0, 0, 0, 1, 0, 0, 0},  // three slots where two bytes follow
    };
    // The third count is within the limit, but three slots need 9 bytes and only 4 follow it. The
    // size of 1 set beforehand must survive each refusal.
    for (const Bytes& bytes : forged) {
        MemoryStream stream(bytes);
        StreamArray<Slot> slots;
        slots.SetSize(1);
        EXPECT_THROW(slots.Read(stream), FormatException);
        EXPECT_EQ(slots.GetCount(), 1);
    }
}

}  // namespace
