// Where game code finds the outside analytics and attribution services of this run. Empty until
// the runner installs them, so components skip their reports in tests and tools that run
// without them; game code never sees what implements them.
#pragma once

namespace sdk {

class AnalyticsService;
class AttributionService;

class AnalyticsServices {
  public:
    AnalyticsService* analytics() const { return analytics_; }
    AttributionService* attribution() const { return attribution_; }

    static AnalyticsServices& Current();
    // The services stay owned by the caller, who clears them (Install(nullptr, nullptr))
    // before they go away.
    static void Install(AnalyticsService* analytics, AttributionService* attribution);

  private:
    AnalyticsService* analytics_ = nullptr;
    AttributionService* attribution_ = nullptr;
};

}  // namespace sdk
