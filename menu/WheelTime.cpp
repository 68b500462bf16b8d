#include "menu/WheelTime.hpp"

#include <chrono>
#include <cstdio>

#include "profile/playerinfo.hpp"

namespace game::wheeltime {

namespace {
// A civil date and time counted in seconds as if it were UTC: two local times compare and
// subtract correctly this way, whatever the time zone.
std::int64_t civilSeconds(const engine::DateTime& t) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} /
                       std::chrono::day{static_cast<unsigned>(t.day)}};
    return static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + t.hour * 3600 +
           t.minute * 60 + t.second;
}
}  // namespace

std::string localTimeIn(const engine::Clock& clock, std::int64_t seconds) {
    const std::int64_t at = civilSeconds(clock.nowLocal()) + seconds;
    return playerinfo::formatDailyCircleTime(engine::dateTimeFromUnix(at));
}

std::int64_t secondsUntil(const engine::Clock& clock, const std::string& stored) {
    const auto due = playerinfo::parseDailyCircleTime(stored);
    if (!due) return 0;
    return civilSeconds(*due) - civilSeconds(clock.nowLocal());
}

std::string countdownText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const auto hours = static_cast<int>(seconds / 3600 % 24);
    const auto minutes = static_cast<int>(seconds / 60 % 60);
    const auto secs = static_cast<int>(seconds % 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
    return text;
}

}  // namespace game::wheeltime
