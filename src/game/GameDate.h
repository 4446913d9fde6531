// The calendar of a game: a year from 1000 and its tenths, stamped on messages.
#pragma once

#include <cstdint>

class Stream;
class StringC;

class GameDate {
public:
    static constexpr int32_t kFirstYear = 1000;

    GameDate() = default;
    GameDate(int32_t year, uint8_t tenths) : year_(year), tenths_(tenths) {}

    int32_t GetYear() const { return year_; }
    uint8_t GetTenths() const { return tenths_; }

    // One step is a tenth of a tenth: a year has 100 steps. The calendar ends with the last
    // day of year Stream::kMaxCounter: steps then leave the date as it is.
    void Step();
    // Replaces out by the year and the tenth digit: year 1000 with tenths 37 reads "1000.3".
    void Format(StringC& out) const;
    bool Equals(const GameDate& other) const { return *this == other; }

    // The year as int32, then the tenths as one byte. A read of a year before kFirstYear or
    // past Stream::kMaxCounter, or of tenths above 99, throws FormatException and leaves the
    // date as it was.
    void Write(Stream& stream) const;
    void Read(Stream& stream);
    bool operator==(const GameDate&) const = default;

private:
    int32_t year_ = kFirstYear;
    uint8_t tenths_ = 0;  // 0..99 within the year
};
