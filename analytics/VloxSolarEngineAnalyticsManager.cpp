/*
 * Handles the result code of the attribution start-up: success is logged, and four known failures
 * each log their cause and schedule InitSolarEngine by name.
 */
#include "analytics/VloxSolarEngineAnalyticsManager.h"

#include "engine/core/Log.h"

namespace analytics {

void VloxSolarEngineAnalyticsManager::onInitCallback(int code) {
    const char* cause = nullptr;
    switch (code) {
        case 0:
            engine::LogInfo("attribution start-up complete");
            return;
        case 101:
            cause = "pre-initialisation was not called";
            break;
        case 102:
            cause = "illegal app key";
            break;
        case 103:
            cause = "null context";
            break;
        case 104:
            cause = "missing distinct id";
            break;
        default:
            // Other codes end here, with neither a log line nor a new attempt.
            return;
    }
    // Reached only from the four failure cases, so cause is never null when it is joined to the
    // message below.
    Invoke("InitSolarEngine", 10);
    engine::LogError(std::string("attribution start-up failed: ") + cause);
}

void VloxSolarEngineAnalyticsManager::RegisterBindings(
    engine::BindingBuilder<VloxSolarEngineAnalyticsManager>& b) {
    b.Op("InitSolarEngine", &VloxSolarEngineAnalyticsManager::InitSolarEngine);
    b.Op("onInitCallback", &VloxSolarEngineAnalyticsManager::onInitCallback);
}

}  // namespace analytics
