// How long the window's frames took, for `--fps-report`: the frame count and the median, 90th
// and 99th percentile and longest frame in milliseconds.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace frontend {

class FrameTimes {
  public:
    void Add(double seconds) { seconds_.push_back(seconds); }
    size_t count() const { return seconds_.size(); }
    // The p-th percentile (0 to 100) in milliseconds, nearest rank; 0 when nothing was measured.
    double PercentileMs(double p) const;
    // {"frames": N, "p50Ms": ..., "p90Ms": ..., "p99Ms": ..., "maxMs": ...}
    nlohmann::json Report() const;

  private:
    std::vector<double> seconds_;
};

}  // namespace frontend
