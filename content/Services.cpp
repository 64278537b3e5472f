#include "content/Services.h"

#include "ads/MyAdsFunctions.h"
#include "analytics/GeoLocation.h"
#include "analytics/OdeeManager.h"
#include "analytics/VloxAnalysisManager.h"
#include "analytics/VloxByteBrewAnalyticsManager.h"
#include "analytics/VloxFacebookAnalyticsManager.h"
#include "analytics/VloxPlayTimeTracker.h"
#include "analytics/VloxSessionAnalyticsManager.h"
#include "analytics/VloxSolarEngineAnalyticsManager.h"
#include "content/RemoteConfigDefaults.h"
#include "engine/World.h"

namespace content {

void BuildServices(engine::World& world) {
    using namespace analytics;
    if (VloxAnalysisManager::Instance) return;
    world.BeginBuild();
    auto& services = world.CreateObject("AnalyticsServices");
    world.DontDestroyOnLoad(services);
    auto& manager = services.AddComponent<VloxAnalysisManager>();
    manager.remote_Data = RemoteConfigDefaults();
    const engine::Ref<VloxAnalysisManager> ref = engine::RefOf(manager);
    manager.remote_Data[0].onFetched.AddListener([ref](FirebaseRemoteData& d) {
        if (ref) ref->OnFetchAdsSettings(d);
    });
    manager.remote_Data[1].onFetched.AddListener([ref](FirebaseRemoteData& d) {
        if (ref) ref->OnFetchLowEndDevicesSettings(d);
    });
    // A fetch after every start-up attempt; the facade reads the advertising settings after
    // every fetch, the defaults when it failed.
    manager.OnFirebaseInitialized.AddBinding(services, "FetchFireBase");
    manager.OnRemoteConfigInitialized.AddListener([] {
        if (ads::MyAdsFunctions::instance) ads::MyAdsFunctions::instance->Load_Remote_Data();
    });

    services.AddComponent<VloxSessionAnalyticsManager>().SetAllSwitches(true);
    services.AddComponent<VloxSolarEngineAnalyticsManager>();
    services.AddComponent<VloxFacebookAnalyticsManager>();
    services.AddComponent<VloxByteBrewAnalyticsManager>();
    services.AddComponent<OdeeManager>();
    services.AddComponent<GeoLocation>();

    world.CreateObject("PlayTimeTracker").AddComponent<VloxPlayTimeTracker>();
    world.EndBuild();
}

}  // namespace content
