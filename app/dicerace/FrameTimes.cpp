/*
 * Turns collected frame times into a one-line summary of median, 99th percentile and maximum, and
 * asks the system for this process's resident memory and this thread's processor time. With no
 * frames the figures are 0, and so is a system reading that fails.
 */
#include "app/dicerace/FrameTimes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <unistd.h>

namespace app {

double FrameTimes::quantile(double q) const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least the share q at or below it.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    // With 5 frames and q 0.5 the rank is ceil(2.5) = 3, so index 2; q 0 gives rank 0, raised to 1
    // to keep the index from wrapping below zero.
    const auto i = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return sorted[i];
}

double FrameTimes::max() const {
    return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end());
}

std::string FrameTimes::summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu, median %.2f ms, p99 %.2f ms, max %.2f ms",
                  count(), quantile(0.5), quantile(0.99), max());
    return line;
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double threadCpuMilliseconds() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace app
