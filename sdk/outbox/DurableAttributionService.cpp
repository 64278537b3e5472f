/*
 * Turns attribution calls into recorder events under the service "attribution", keeping nothing
 * itself; the recorder is held by reference and must outlive this object.
 */
#include "sdk/outbox/DurableAttributionService.h"

#include <nlohmann/json.hpp>

#include "sdk/outbox/EventRecorder.h"

namespace sdk {

void DurableAttributionService::TrackEvent(std::string_view name,
                                           const std::map<std::string, std::string>& values) {
    recorder_.Record("attribution", name, nlohmann::json(values), false);
}

// Uses the fixed event name "ad_revenue", with the record's fields gathered into one JSON object.
void DurableAttributionService::TrackAdRevenue(const AdRevenueRecord& r) {
    recorder_.Record("attribution", "ad_revenue",
                     {{"monetizationNetwork", r.monetizationNetwork},
                      {"mediationNetwork", r.mediationNetwork},
                      {"currency", r.currency},
                      {"revenue", r.revenue},
                      {"extra", r.extra}},
                     false);
}

}  // namespace sdk
