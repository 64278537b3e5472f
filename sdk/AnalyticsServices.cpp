#include "sdk/AnalyticsServices.h"

namespace sdk {

AnalyticsServices& AnalyticsServices::Current() {
    // Created on first use, so it is ready even for a call during static initialisation.
    static AnalyticsServices current;
    return current;
}

void AnalyticsServices::Install(AnalyticsService* analytics, AttributionService* attribution) {
    Current().analytics_ = analytics;
    Current().attribution_ = attribution;
}

}  // namespace sdk
