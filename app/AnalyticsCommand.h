// `checkpoint analytics ...` and `checkpoint remote-config`: what the game has recorded for the
// analytics services, for producers and QA, and the remote values the game would play with.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct AnalyticsListOptions {
    std::optional<std::string> name, service;
    std::optional<long long> limit;
};

// One JSON line per stored event, oldest first.
int AnalyticsList(const std::filesystem::path& dataDir, const AnalyticsListOptions& options,
                  std::ostream& out, std::ostream& err);
// One JSON object: counts by name and service, revenue by network and currency, sessions and
// play time.
int AnalyticsSummary(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
// A self-contained HTML page with charts of the stored events.
int AnalyticsReport(const std::filesystem::path& dataDir, const std::string& file,
                    std::ostream& out, std::ostream& err);
// Fetches as the game would and prints one JSON line per effective value with its source.
int RemoteConfigPrint(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
