/*
 * Checks the conversion of Unix seconds to calendar dates, then a clock that is pinned, moved or
 * left to follow the system. The pinned tests call set() with seconds and a local offset in
 * minutes, and compare nowUtc() and nowLocal() with dates written out by hand. The system tests
 * change the process-wide TZ variable through a fixture that restores it, and take std::time
 * before and after reading the clock, since the second can change in between.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/time/Clock.hpp"

using engine::Clock;
using engine::DateTime;
using engine::dateTimeFromUnix;
using engine::formatBackendDate;

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in DateTime's own
// namespace; elsewhere a failed comparison would fall back to generic printing.
void PrintTo(const DateTime& d, std::ostream* os) {
    *os << d.year << '-' << d.month << '-' << d.day << ' ' << d.hour << ':' << d.minute << ':'
        << d.second << " weekday " << d.dayOfWeek;
}
}  // namespace engine

namespace {
constexpr int kSunday = 0, kMonday = 1, kTuesday = 2, kWednesday = 3, kThursday = 4, kFriday = 5;

struct CivilCase {
    std::int64_t unixSeconds;
    DateTime expected;
};
}  // namespace

TEST(ClockTest, CivilDatesFromUnixSeconds) {
    // The second before the epoch needs rounding down, not towards zero: -1 is day -1 plus 86399
    // seconds, hence 23:59:59 on the day before. The last case does not fit in 32 bits.
    const CivilCase cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, kThursday}},
        {-1, {1969, 12, 31, 23, 59, 59, kWednesday}},
        {951782400, {2000, 2, 29, 0, 0, 0, kTuesday}},   // 2000 is a leap year
        {4107499200, {2100, 2, 28, 12, 0, 0, kSunday}},  // 2100 is not
        {4107499200 + 86400, {2100, 3, 1, 12, 0, 0, kMonday}},
        {253402300799, {9999, 12, 31, 23, 59, 59, kFriday}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateTimeFromUnix(c.unixSeconds), c.expected) << c.unixSeconds;
}

TEST(ClockTest, FixedLocalTimeCrossesTheDayBoundary) {
    Clock clock;
    clock.set(1710113400, 210);  // 2024-03-10 23:30 UTC, a Sunday; local is 3h30 ahead
    EXPECT_TRUE(clock.isFixed());
    EXPECT_EQ(clock.unixSeconds(), 1710113400);
    EXPECT_EQ(clock.nowUtc(), (DateTime{2024, 3, 10, 23, 30, 0, kSunday}));
    EXPECT_EQ(clock.nowLocal(), (DateTime{2024, 3, 11, 3, 0, 0, kMonday}));

    clock.set(1709258400, -300);  // 2024-03-01 02:00 UTC; local is 5h behind, still February
    EXPECT_EQ(clock.nowLocal(), (DateTime{2024, 2, 29, 21, 0, 0, kThursday}));

    clock.set(1704065400, 60);  // 2023-12-31 23:30 UTC; local is already the new year
    EXPECT_EQ(clock.nowLocal(), (DateTime{2024, 1, 1, 0, 30, 0, kMonday}));
    EXPECT_EQ(clock.nowUtc().year, 2023);
}

TEST(ClockTest, AdvanceRollsOverMonthsAndLeapDays) {
    Clock clock;
    clock.set(1835395199, 0);  // 2028-02-28 23:59:59
    clock.advance(1);
    EXPECT_EQ(clock.nowUtc(), (DateTime{2028, 2, 29, 0, 0, 0, kTuesday}));
    clock.advance(86400);
    EXPECT_EQ(clock.nowUtc(), (DateTime{2028, 3, 1, 0, 0, 0, kWednesday}));
    // One day back from 1 March 00:00:00 is 29 February 00:00:00, and the extra second lands on 28
    // February, so this crosses two day boundaries backwards.
    clock.advance(-86400 - 1);
    EXPECT_EQ(clock.nowUtc(), (DateTime{2028, 2, 28, 23, 59, 59, kMonday}));

    clock.set(1803859199, 0);  // 2027-02-28 23:59:59; 2027 has no leap day
    clock.advance(1);
    EXPECT_EQ(clock.nowUtc(), (DateTime{2027, 3, 1, 0, 0, 0, kMonday}));
}

TEST(ClockTest, BackendDateIsZeroPadded) {
    EXPECT_EQ(formatBackendDate({2024, 3, 7, 23, 59, 59, kThursday}), "2024/03/07");
    EXPECT_EQ(formatBackendDate({2028, 12, 31, 0, 0, 0, kSunday}), "2028/12/31");
    EXPECT_EQ(formatBackendDate({5, 1, 9, 0, 0, 0, kSunday}), "0005/01/09");
}

namespace {
// Puts the process in a time zone for one test and restores the previous one after.
class ClockSystemTimeTest : public ::testing::Test {
protected:
    // tzset() makes the C library take up the new TZ at once; localtime_r, for one, need not
    // reread it by itself.
    void useTimeZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Read when the fixture is constructed, before a test body can call useTimeZone(). The text is
    // copied because the pointer from getenv may stop being valid once setenv runs.
    std::optional<std::string> saved_ =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

// The system clock may tick between two reads; either second is right.
bool readAtOneOf(const DateTime& read, std::int64_t before, std::int64_t after,
                 std::int64_t shift = 0) {
    return read == dateTimeFromUnix(before + shift) || read == dateTimeFromUnix(after + shift);
}
}  // namespace

TEST_F(ClockSystemTimeTest, SystemTimeUsesTheSystemZone) {
    useTimeZone("XYZ-03:30");  // POSIX sign: 3h30 east of UTC
    Clock clock;
    EXPECT_FALSE(clock.isFixed());
    const std::int64_t before = std::time(nullptr);
    const DateTime utc = clock.nowUtc();
    const DateTime local = clock.nowLocal();
    const std::int64_t after = std::time(nullptr);
    EXPECT_TRUE(readAtOneOf(utc, before, after));
    EXPECT_TRUE(readAtOneOf(local, before, after, 210 * 60));
}

TEST_F(ClockSystemTimeTest, AdvanceShiftsSystemTimeUntilReset) {
    useTimeZone("UTC0");
    Clock clock;
    clock.advance(86400);
    const std::int64_t before = std::time(nullptr);
    const std::int64_t shifted = clock.unixSeconds();
    const DateTime local = clock.nowLocal();
    const std::int64_t after = std::time(nullptr);
    EXPECT_GE(shifted, before + 86400);
    EXPECT_LE(shifted, after + 86400);
    EXPECT_TRUE(readAtOneOf(local, before, after, 86400));

    // The fixed time and the day added earlier must both be gone after useSystemTime(): with the
    // day still applied, `now` would be about 86400 past the upper bound below.
    clock.set(1000, 0);
    clock.useSystemTime();
    EXPECT_FALSE(clock.isFixed());
    const std::int64_t now = clock.unixSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}
