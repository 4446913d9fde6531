/*
 * Checks a game date made of a year and a count from 0 to 99 within it: how it steps, compares,
 * prints and travels through a stream. The cases pin its limits. It starts at 1000.0, carries
 * after 99 and stops stepping at the highest year a record may hold. Write and Read must
 * round-trip, and a failed Read must leave the date unchanged.
 */
#include "game/GameDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"

TEST(GameDateTest, NewDateIsTheYearThousand) {
    GameDate date;
    EXPECT_EQ(date.GetYear(), 1000);
    EXPECT_EQ(date.GetTenths(), 0);
}

TEST(GameDateTest, StepsCarryIntoTheYearAfterNinetyNine) {
    struct Case {
        GameDate from;
        GameDate to;
    };
    const Case cases[] = {
        {{1000, 0}, {1000, 1}},
        {{1000, 37}, {1000, 38}},
        {{1000, 98}, {1000, 99}},
        {{1000, 99}, {1001, 0}},
        {{1999, 99}, {2000, 0}},
    };
    for (const Case& c : cases) {
        GameDate date = c.from;
        date.Step();
        EXPECT_TRUE(date.Equals(c.to)) << c.from.GetYear() << "." << int(c.from.GetTenths());
    }
}

TEST(GameDateTest, AHundredStepsMakeAYear) {
    GameDate date;
    // 250 steps from 1000.0 carry twice, at steps 100 and 200, which leaves year 1002 and 50.
    for (int step = 0; step < 250; ++step) {
        date.Step();
    }
    EXPECT_EQ(date, GameDate(1002, 50));
}

TEST(GameDateTest, EqualityNeedsYearAndTenths) {
    EXPECT_TRUE(GameDate(1003, 7).Equals(GameDate(1003, 7)));
    EXPECT_FALSE(GameDate(1003, 7).Equals(GameDate(1004, 7)));
    EXPECT_FALSE(GameDate(1003, 7).Equals(GameDate(1003, 8)));
}

TEST(GameDateTest, FormatShowsTheYearAndTheTenthDigit) {
    struct Case {
        GameDate date;
        const char* text;
    };
    // The printed digit is the count divided by ten and cut off, not rounded: 37 gives 3, 9 gives
    // 0 and 99 gives 9.
    const Case cases[] = {
        {{1000, 0}, "1000.0"}, {{1000, 9}, "1000.0"},   {{1000, 37}, "1000.3"},
        {{1000, 99}, "1000.9"}, {{1001, 0}, "1001.0"}, {{123456, 50}, "123456.5"},
    };
    StringC text("old text that is replaced");
    for (const Case& c : cases) {
        c.date.Format(text);
        EXPECT_TRUE(text.EqualsText(c.text)) << text.GetCString();
    }
}

TEST(GameDateTest, StreamFormIsTheYearThenTheTenthsByte) {
    MemoryStream stream;
    GameDate(1234, 56).Write(stream);
    // The year takes four bytes, lowest first: 1234 is 0x04D2, so D2 04 00 00, and then 56 in a
    // byte of its own.
    EXPECT_EQ(stream.GetBytes(), (std::vector<uint8_t>{0xD2, 0x04, 0x00, 0x00, 56}));

    stream.Seek(0);
    GameDate date;
    date.Read(stream);
    EXPECT_EQ(date, GameDate(1234, 56));
}

TEST(GameDateTest, TheCalendarEndsWithTheLastDayARecordCanHold) {
    // One step below the end, so the first Step still moves and the second has nowhere to go.
    GameDate date(Stream::kMaxCounter, 98);
    date.Step();
    EXPECT_EQ(date, GameDate(Stream::kMaxCounter, 99));
    date.Step();
    EXPECT_EQ(date, GameDate(Stream::kMaxCounter, 99));
    MemoryStream stream;
    date.Write(stream);
    stream.Seek(0);
    GameDate read;
    read.Read(stream);
    EXPECT_EQ(read, date);
}

TEST(GameDateTest, ReadingABadDateThrowsAndKeepsTheOldOne) {
    const std::vector<std::vector<uint8_t>> cases = {
        {0xE8, 0x03, 0x00, 0x00, 100},  // tenths past the end of the year
        {0xE7, 0x03, 0x00, 0x00, 0},    // 999: before any game starts
        {0xFF, 0xFF, 0xFF, 0x7F, 99},   // INT32_MAX: the next step overflows
        {0x01, 0xCA, 0x9A, 0x3B, 0},    // one past the cap: no room left to count on
        {0x00, 0x00, 0x00, 0x80, 0},    // INT32_MIN
        {0xE8, 0x03, 0x00, 0x00},       // the tenths byte missing
        {0xE8, 0x03},                   // the year cut short
    };
    for (const std::vector<uint8_t>& bytes : cases) {
        MemoryStream stream(bytes);
        // A valid date that matches neither the default nor an input, so a half-finished Read that
        // had already stored a year would show up below.
        GameDate date(1500, 20);
        EXPECT_THROW(date.Read(stream), FormatException) << bytes.size();
        EXPECT_EQ(date, GameDate(1500, 20));
    }
}
