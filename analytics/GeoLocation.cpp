/*
 * Reads a location answer into a plain record, and runs a placeholder sequence whenever the
 * component is enabled.
 */
#include "analytics/GeoLocation.h"

#include <nlohmann/json.hpp>

#include "engine/core/OutsideInput.h"

namespace analytics {

GeoLocation::IpApiData GeoLocation::IpApiData::CreateFromJSON(const std::string& jsonString) {
    IpApiData d;
    nlohmann::json j;
    std::string why;
    if (!engine::ParseOutsideJson(jsonString, j, why) || !j.is_object()) return d;
    auto text = [&](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    d.city = text("city");
    d.country_name = text("country_name");
    d.continent_code = text("continent_code");
    return d;
}

void GeoLocation::OnEnable() { StartSequence(Locate()); }

// The await makes this a coroutine, so OnEnable has a sequence to start; it ends after a frame
// with no result.
engine::Sequence GeoLocation::Locate() { co_await engine::NextFrame(); }

}  // namespace analytics
