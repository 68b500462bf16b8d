#pragma once

// Frame times of a benchmark run and the figures printed from them.

#include <cstddef>
#include <string>
#include <vector>

namespace app {

class FrameTimes {
public:
    void add(double milliseconds) { ms_.push_back(milliseconds); }
    std::size_t count() const { return ms_.size(); }
    // The value below which the share `q` (0..1) of the frames lie; 0 without frames.
    double quantile(double q) const;
    double max() const;
    std::string summary() const;  // "frames N, median …, p99 …, max … ms"

private:
    std::vector<double> ms_;
};

// Resident memory of this process in megabytes (0 when it cannot be read).
double residentMegabytes();
// Processor time this thread has used, in milliseconds: what a frame costs, leaving out the
// wait for the display's refresh.
double threadCpuMilliseconds();

}  // namespace app
