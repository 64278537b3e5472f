#include "analytics/RunState.h"

#include "analytics/OdeeManager.h"
#include "analytics/VloxAnalysisManager.h"
#include "analytics/VloxPlayTimeTracker.h"
#include "analytics/VloxSessionAnalyticsManager.h"
#include "analytics/VloxSolarEngineAnalyticsManager.h"

namespace analytics {

void ResetRunState() {
    OdeeManager::Instance.reset();
    VloxAnalysisManager::Instance.reset();
    VloxAnalysisManager::remoteValuesFetched.Clear();
    VloxSolarEngineAnalyticsManager::instance.reset();
    VloxSessionAnalyticsManager::Instance.reset();
    // Listeners belong to components of the world before; none may be called in this one.
    for (auto& event : VloxSessionAnalyticsManager::onMinuteMethods) event.RemoveAllListeners();
    // The saved total is read again when the tracker of the new run wakes up.
    VloxPlayTimeTracker::_instance.reset();
    VloxPlayTimeTracker::OnMinutePassed.RemoveAllListeners();
    VloxPlayTimeTracker::TotalSecondsPlayed = 0;
    VloxPlayTimeTracker::_lastReportedMinutes = 0;
}

}  // namespace analytics
