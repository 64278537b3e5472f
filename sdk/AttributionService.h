// The attribution service as the game sees it: named events with text values, and advertising
// revenue records.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "sdk/AnalyticsTypes.h"

namespace sdk {

class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(std::string_view name,
                            const std::map<std::string, std::string>& values) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace sdk
