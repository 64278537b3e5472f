#include "content/ServiceSettingsDefaults.h"

namespace content {

nlohmann::json DefaultServiceSettings() {
    return {
        // The sandbox ad networks, as the device sees them.
        {"sandbox", {{"reachable", true}}},
        // Where recorded events are sent; empty keeps them in the outbox, at most
        // outboxMaxEvents of them (the oldest go first). Failed uploads are retried after 1, 2,
        // 4... seconds, never more than backoffCapSeconds apart. mediationPlatform and
        // secondNetwork name the ad networks in revenue reports; dependenciesAvailable false
        // plays a device where the service cannot start.
        {"analytics",
         {{"collectorUrl", ""},
          {"outboxMaxEvents", 10000},
          {"uploadBatchSize", 100},
          {"backoffCapSeconds", 60},
          {"uploadTimeoutSeconds", 2},
          {"dependenciesAvailable", true},
          {"mediationPlatform", "sandbox_mediation"},
          {"secondNetwork", "sandbox_network"}}},
        // Where the remote values come from: an http:// address, else a JSON file in the data
        // directory. For playing the start-up paths: a fetch latency (seconds of game time),
        // fetches that fail, and a first span of the run in which fetches are throttled.
        {"remoteConfig",
         {{"url", ""},
          {"file", "remote-config.json"},
          {"fetchLatencySeconds", 0},
          {"fetchFails", false},
          {"throttledForSeconds", 0},
          {"fetchTimeoutSeconds", 5}}},
    };
}

}  // namespace content
