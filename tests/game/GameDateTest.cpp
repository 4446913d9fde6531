#include "game/GameDate.h"

#include <gtest/gtest.h>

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
