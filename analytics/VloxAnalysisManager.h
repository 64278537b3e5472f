// The analytics manager: starts the analytics, remote-configuration and crash-reporting service
// with the player's consent, fetches the remote configuration and writes it into the game's
// remote values, logs the advertising events the ad controllers report, and turns the revenue
// the ad networks report into revenue events. It lives on the long-lived services object; every
// other component reaches it through `Instance` and skips its reports when it is not there.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/FirebaseRemoteData.h"
#include "analytics/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/UiEvent.h"
#include "sdk/AdKinds.h"
#include "sdk/AnalyticsTypes.h"
#include "sdk/DirectAdsSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/Pending.h"

namespace sdk {
class AnalyticsService;
class AttributionService;
}  // namespace sdk

namespace analytics {

class VloxAnalysisManager : public engine::Component {
    CHECKPOINT_COMPONENT(VloxAnalysisManager)
  public:
    enum class PaidAdEvent { ad_impression = 0, new_ad_impression = 1, both = 2 };

    static inline engine::Ref<VloxAnalysisManager> Instance;
    // Raised once fetched remote values are in force, with those values as text by key: the ad
    // controller takes its settings from them.
    static inline engine::StaticEvent<const nlohmann::json&> remoteValuesFetched;
    // `Instance`, logging an error first when there is none.
    static VloxAnalysisManager* instance();

    int adImpressionMultiplyer = 1;
    PaidAdEvent impressionType = PaidAdEvent::ad_impression;
    std::vector<FirebaseRemoteData> remote_Data;
    engine::UiEvent<> OnFirebaseInitialized;
    engine::UiEvent<> OnRemoteConfigInitialized;
    bool sendAnalytics = false;
    double roasThreshold = 0.1;
    bool enableRoasExperiment = true;

    // Starts the service (again, after a failed start-up).
    void firebaseAnalysis();
    // Starts one remote-configuration fetch, unless one is already under way.
    void FetchFireBase();
    void OnFetchAdsSettings(const FirebaseRemoteData& data);
    void OnFetchLowEndDevicesSettings(const FirebaseRemoteData& data);

    void AdAnalysis(sdk::BannerAdTypes adType);
    void AdAnalysis(sdk::AdType adType);
    void AdAnalysis(const std::string& adType);

    // The mediation network's impression record (none: nothing is sent).
    void PaidAdAnalytics(const sdk::ImpressionData* impressionData);
    // The second network's paid event for the ad type named `adString`.
    void PaidAdAnalytics(const std::string& adString, const sdk::ResponseInfo* responseInfo,
                         const sdk::AdValue* adValue);
    void CheckTheRevenue(double _rev);
    std::string getAdValue(const std::string& str);
    void setAdValue(const std::string& str, const std::string& val);

    // The event names of the advertisement kinds; empty for the kinds that send nothing.
    static std::string AdEventName(sdk::AdType adType);
    static std::string AdEventName(sdk::BannerAdTypes adType);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void RegisterBindings(engine::BindingBuilder<VloxAnalysisManager>& b);

  private:
    engine::Sequence StartUp();
    engine::Sequence FetchDataAsync();
    engine::Sequence AwaitActivation(std::shared_ptr<sdk::Pending<bool>> activation);
    void FetchComplete(const sdk::Pending<bool>& task);
    void OnRemoteDataFetched();
    void SendImpression(const sdk::EventParameters& parameters);
    static sdk::AnalyticsService* Service();
    static sdk::AttributionService* Attribution();

    bool startingUp_ = false;
    bool fetching_ = false;
    std::shared_ptr<sdk::Pending<bool>> fetch_;
};

}  // namespace analytics
