#pragma once

// Wall-clock date and time, local and UTC. Game code asks this clock rather than the system
// so that tests (and replays) can fix the date: daily rewards and backend dates then come out
// the same on every run.

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 = Sunday; 1970-01-01 was a Thursday
    bool operator==(const DateTime&) const = default;
};

// The civil (proleptic Gregorian) date and time of a count of seconds since 1970-01-01
// 00:00:00, with no time zone applied. Negative counts are before 1970.
DateTime dateTimeFromUnix(std::int64_t unixSeconds);

// "YYYY/MM/DD", zero-padded: the date form the backend expects.
std::string formatBackendDate(const DateTime& date);

class Clock {
public:
    DateTime nowUtc() const;
    DateTime nowLocal() const;
    std::int64_t unixSeconds() const;

    // Fixes the clock at `unixSeconds`, with local time `utcOffsetMinutes` ahead of UTC
    // (negative west of Greenwich). The clock then only moves by advance().
    void set(std::int64_t unixSeconds, int utcOffsetMinutes);
    // Moves the clock forward (or back, for a negative count). On system time the shift
    // stays until useSystemTime().
    void advance(std::int64_t seconds);
    // Back to the system's clock and time zone, with no shift.
    void useSystemTime();
    bool isFixed() const { return fixed_; }

private:
    bool fixed_ = false;
    std::int64_t fixedSeconds_ = 0;
    int offsetMinutes_ = 0;
    std::int64_t systemShift_ = 0;
};

}  // namespace engine
