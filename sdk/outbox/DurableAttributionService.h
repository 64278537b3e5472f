// Our attribution service: its events and advertising-revenue records go to the outbox under
// the service "attribution", beside the analytics events, and on to the collector.
#pragma once

#include "sdk/AttributionService.h"

namespace sdk {

class EventRecorder;

class DurableAttributionService : public AttributionService {
  public:
    explicit DurableAttributionService(EventRecorder& recorder) : recorder_(recorder) {}
    void TrackEvent(std::string_view name,
                    const std::map<std::string, std::string>& values) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

  private:
    EventRecorder& recorder_;
};

}  // namespace sdk
