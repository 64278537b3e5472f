/*
 * Counts real seconds from the start of the component and, at each threshold whose switch is on,
 * sends an event and raises the matching static listener event. Start launches CountSession, which
 * does the timing and calls SendAnalytics. The threshold's enum value is the shared index into the
 * minutes table, the switches and the listener events, so their orders must agree.
 */
#include "analytics/VloxSessionAnalyticsManager.h"

#include "analytics/VloxAnalysisManager.h"
#include "engine/core/Log.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AnalyticsServices.h"
#include "sdk/AttributionService.h"

namespace analytics {

// Session_10_Minutes has the value 5 and kMinutes[5] is 10, which gives "Session_10_Minutes".
std::string VloxSessionAnalyticsManager::ThresholdName(SessionThreshold t) {
    return "Session_" + std::to_string(kMinutes[static_cast<size_t>(t)]) + "_Minutes";
}

bool VloxSessionAnalyticsManager::SwitchOn(SessionThreshold t) const {
    // Same order as the enum and kMinutes; an entry out of place would let one threshold's switch
    // control another. A new threshold needs an entry here, in SetAllSwitches and in both of
    // those.
    const bool* switches[kThresholds] = {
        &for1minutes,  &for2minutes,  &for3minutes,  &for4minutes,  &for5minutes,  &for10minutes,
        &for15minutes, &for20minutes, &for25minutes, &for30minutes, &for35minutes, &for40minutes};
    return *switches[static_cast<size_t>(t)];
}

void VloxSessionAnalyticsManager::SetAllSwitches(bool on) {
    for1minutes = for2minutes = for3minutes = for4minutes = for5minutes = for10minutes =
        for15minutes = for20minutes = for25minutes = for30minutes = for35minutes = for40minutes =
            on;
}

void VloxSessionAnalyticsManager::Awake() { Instance = engine::RefOf(*this); }

void VloxSessionAnalyticsManager::Start() { StartSequence(CountSession()); }

engine::Sequence VloxSessionAnalyticsManager::CountSession() {
    // Real time: a session lasts while the player is in the app, paused game or not.
    co_await engine::WaitRealtime(0.5f);
    currentMinutes = 0;
    // Without the analysis manager the count ends here, so the listener events are not raised
    // either.
    if (!VloxAnalysisManager::instance()) co_return;
    const int last = kMinutes.back() * 60;
    // The bound is included: last is 40 * 60 = 2400, and i must reach it for the final threshold
    // to match.
    for (int i = 0; i <= last; ++i) {
        co_await engine::WaitRealtime(1.0f);
        // Second 0 and minutes such as 6 (i = 360) pass this test too, but match no entry in the
        // table below.
        if (i % 60 != 0) continue;
        for (int t = 0; t < kThresholds; ++t) {
            const auto threshold = static_cast<SessionThreshold>(t);
            // The switch is read when its minute arrives, so turning it on mid-session still
            // counts if the threshold lies ahead. A threshold that is off leaves currentMinutes at
            // the previous one sent.
            if (kMinutes[static_cast<size_t>(t)] * 60 != i || !SwitchOn(threshold)) continue;
            SendAnalytics(ThresholdName(threshold));
            currentMinutes = kMinutes[static_cast<size_t>(t)];
            // Raised after currentMinutes is updated, so listeners read the new value, and raised
            // even when sendAnalytics is off.
            onMinuteMethods[static_cast<size_t>(t)].Invoke();
        }
    }
}

void VloxSessionAnalyticsManager::SendAnalytics(const std::string& eventName) {
    // Reads Instance directly, so a missing manager is passed over without the error that
    // instance() logs.
    const auto* manager = VloxAnalysisManager::Instance.get();
    if (!manager || !manager->sendAnalytics) return;
    try {
        const auto& services = sdk::AnalyticsServices::Current();
        if (auto* attribution = services.attribution())
            attribution->TrackEvent("SESSION", {{"SESSION", eventName}});
        if (auto* service = services.analytics()) service->LogEvent(eventName);
    } catch (const std::exception& e) {
        engine::LogError("session event '" + eventName + "' failed: " + e.what());
    }
}

void VloxSessionAnalyticsManager::RegisterBindings(
    engine::BindingBuilder<VloxSessionAnalyticsManager>& b) {
    // The switches default to off, so a threshold stays silent until its bound value or
    // SetAllSwitches turns it on.
    b.Field("for1minutes", &VloxSessionAnalyticsManager::for1minutes);
    b.Field("for2minutes", &VloxSessionAnalyticsManager::for2minutes);
    b.Field("for3minutes", &VloxSessionAnalyticsManager::for3minutes);
    b.Field("for4minutes", &VloxSessionAnalyticsManager::for4minutes);
    b.Field("for5minutes", &VloxSessionAnalyticsManager::for5minutes);
    b.Field("for10minutes", &VloxSessionAnalyticsManager::for10minutes);
    b.Field("for15minutes", &VloxSessionAnalyticsManager::for15minutes);
    b.Field("for20minutes", &VloxSessionAnalyticsManager::for20minutes);
    b.Field("for25minutes", &VloxSessionAnalyticsManager::for25minutes);
    b.Field("for30minutes", &VloxSessionAnalyticsManager::for30minutes);
    b.Field("for35minutes", &VloxSessionAnalyticsManager::for35minutes);
    b.Field("for40minutes", &VloxSessionAnalyticsManager::for40minutes);
    b.Field("currentMinutes", &VloxSessionAnalyticsManager::currentMinutes);
}

}  // namespace analytics
