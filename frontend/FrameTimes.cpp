/*
 * Each percentile sorts its own copy of the recorded times, leaving them in arrival order.
 */
#include "frontend/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace frontend {

double FrameTimes::PercentileMs(double p) const {
    if (seconds_.empty()) return 0;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const double rank =
        std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // Ranks count from 1: with 10 frames, p 50 gives rank 5 and index 4, while p 0 gives rank 0
    // and takes index 0.
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
}

nlohmann::json FrameTimes::Report() const {
    return {{"frames", count()},
            {"p50Ms", PercentileMs(50)},
            {"p90Ms", PercentileMs(90)},
            {"p99Ms", PercentileMs(99)},
            {"maxMs", PercentileMs(100)}};
}

}  // namespace frontend
