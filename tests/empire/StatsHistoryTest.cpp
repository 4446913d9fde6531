// The statistics series of a player and their sample-by-sample record.
#include <gtest/gtest.h>

#include "empire/StatsHistory.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"

TEST(StatsHistoryTest, RecordIsWrittenSampleBySampleAndRoundTrips) {
    // A new history reads as kEmpty in every cell checked here, up to series 9, sample 79, before
    // anything is set.
    StatsHistory history;
    EXPECT_EQ(history.GetValue(9, 79), StatsHistory::kEmpty);
    history.SetValue(0, 0, 5000);
    history.SetValue(1, 0, 1);
    history.SetValue(0, 1, 4800);
    history.SetValue(9, 79, 77);

    MemoryStream stream;
    history.Write(stream);
    const auto& bytes = stream.GetBytes();
    // Ten series of 80 samples make 800 values of 4 bytes each, 3200 bytes with no header.
    ASSERT_EQ(bytes.size(), 800u * 4u);
    // Values are little-endian, so the loop starts from the highest byte, offset 3.
    auto at = [&bytes](size_t index) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[index * 4 + i];
        return static_cast<int32_t>(value);
    };
    // Sample 0 of every series comes before sample 1 of any.
    EXPECT_EQ(at(0), 5000);
    // The index is sample * 10 + series: (1, 0) lands at 1, (0, 1) at 10 and (9, 79) at 799.
    EXPECT_EQ(at(1), 1);
    EXPECT_EQ(at(2), StatsHistory::kEmpty);
    EXPECT_EQ(at(10), 4800);
    EXPECT_EQ(at(799), 77);

    stream.Seek(0);
    StatsHistory copy;
    copy.Read(stream);
    EXPECT_EQ(copy.GetValue(0, 1), 4800);
    EXPECT_EQ(copy.GetValue(9, 79), 77);
    EXPECT_EQ(copy.GetValue(5, 40), StatsHistory::kEmpty);
}

TEST(StatsHistoryTest, ShortRecordLeavesTheHistoryAsItWas) {
    StatsHistory history;
    history.SetValue(3, 3, 12);
    // 100 bytes hold only 25 of the 800 values. Cell (0, 0) is the first a partial load would
    // touch, while (3, 3), at index 33, would show a history cleared before reading.
    MemoryStream shortRecord(std::vector<uint8_t>(100, 0));
    EXPECT_THROW(history.Read(shortRecord), FormatException);
    EXPECT_EQ(history.GetValue(3, 3), 12);
    EXPECT_EQ(history.GetValue(0, 0), StatsHistory::kEmpty);
}

TEST(StatsHistoryTest, OutOfRangeEntriesAreReportedAndIgnored) {
    StatsHistory history;
    ClearRecentReports();
    // Series 10 and sample 80 are the first indexes past the ends. Two writes and one read give
    // three reports.
    history.SetValue(10, 0, 3);
    history.SetValue(0, 80, 3);
    EXPECT_EQ(history.GetValue(-1, 0), StatsHistory::kEmpty);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 3);
}

TEST(StatsHistoryTest, SeriesFillFromTheStartThenSlide) {
    StatsHistory history;
    for (int32_t value = 0; value < StatsHistory::kSampleCount; ++value) history.Append(3, value * 10);
    EXPECT_EQ(history.GetValue(3, 0), 0);
    EXPECT_EQ(history.GetValue(3, 79), 790) << "after 80 samples the last entry is the newest";
    EXPECT_EQ(history.GetValue(2, 0), StatsHistory::kEmpty) << "other series stay empty";
    // The 81st drops the oldest and everything moves down one place.
    history.Append(3, 800);
    // Each value moves from place n to n - 1, so 790 goes from 79 to 78.
    EXPECT_EQ(history.GetValue(3, 0), 10);
    EXPECT_EQ(history.GetValue(3, 78), 790);
    EXPECT_EQ(history.GetValue(3, 79), 800);
}
