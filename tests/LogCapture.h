// Collects the log lines of a test, from `least` to `most` severe (warnings only by default).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

// Subscribes to the main log for its own lifetime and keeps the lines whose level lies within an
// inclusive range. The callback captures this object's address, so copying is disabled and the
// destructor unsubscribes. Has looks for a substring in the lines kept so far. Raising least above
// Warning needs most raised too, or nothing matches.
class LogCapture {
  public:
    explicit LogCapture(engine::LogLevel least = engine::LogLevel::Warning,
                        engine::LogLevel most = engine::LogLevel::Warning) {
        id_ = engine::Log::Main().Subscribe(
            [this, least, most](engine::LogLevel level, const std::string& line) {
                if (level >= least && level <= most) lines.push_back(line);
            });
    }
    ~LogCapture() { engine::Log::Main().Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

  private:
    engine::Log::SubscriberId id_;
};
