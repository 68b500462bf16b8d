/*
 * Turns a count of seconds into calendar fields, taking the count from a fixed value or from the
 * system's clock plus a shift. unixSeconds makes that choice for nowUtc. nowLocal makes it again,
 * because fixed time uses the stored offset and system time uses the system's time zone.
 */
#include "engine/time/Clock.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
DateTime fromBrokenDown(const std::tm& tm) {
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                    tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

}  // namespace

DateTime dateTimeFromUnix(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds instant{seconds{unixSeconds}};
    // floor goes to the earlier day even below zero, which keeps the time of day non-negative: -1
    // gives 1969-12-31 and 23:59:59.
    const auto dayStart = floor<days>(instant);
    const year_month_day date{dayStart};
    const hh_mm_ss clock{instant - dayStart};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(clock.hours().count()),
                    static_cast<int>(clock.minutes().count()),
                    static_cast<int>(clock.seconds().count()),
                    static_cast<int>(weekday{dayStart}.c_encoding())};
}

std::string formatBackendDate(const DateTime& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
    return text;
}

std::int64_t Clock::unixSeconds() const {
    if (fixed_) return fixedSeconds_;
    return static_cast<std::int64_t>(std::time(nullptr)) + systemShift_;
}

DateTime Clock::nowUtc() const {
    return dateTimeFromUnix(unixSeconds());
}

DateTime Clock::nowLocal() const {
    // The offset goes in before the split into fields so that the date can roll over: 0 seconds
    // with an offset of -60 is 23:00 on 1969-12-31.
    if (fixed_) return dateTimeFromUnix(fixedSeconds_ + std::int64_t{offsetMinutes_} * 60);
    const auto now = static_cast<std::time_t>(unixSeconds());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return nowUtc();
    return fromBrokenDown(local);
}

void Clock::set(std::int64_t unixSeconds, int utcOffsetMinutes) {
    // systemShift_ is left alone here and has no effect while the clock is fixed.
    fixed_ = true;
    fixedSeconds_ = unixSeconds;
    offsetMinutes_ = utcOffsetMinutes;
}

void Clock::advance(std::int64_t seconds) {
    if (fixed_)
        fixedSeconds_ += seconds;
    else
        systemShift_ += seconds;
}

void Clock::useSystemTime() {
    fixed_ = false;
    systemShift_ = 0;
}

}  // namespace engine
