/*
 * Runs the consent step and then moves the game on once. Start configures the second network and
 * begins the consent update, which may lead to a form and ends in ConsentFinished. From there the
 * path goes through InitializeGoogleMobileAds or straight to switchToPluginScene, where the
 * optional time-out also arrives. Two pieces of state guard against repeats: the static
 * _isInitialized for the network and hasCalledSceneShift for the move.
 */
#include "ads/GoogleAppTracking.h"

#include "ads/AdConstants.h"
#include "ads/AdsIds.h"
#include "ads/AppOpenAdManager.h"
#include "engine/core/Log.h"
#include "sdk/AdServices.h"
#include "sdk/DirectAdsSdk.h"
#include "sdk/MediationSdk.h"

namespace ads {

namespace {

const sdk::AdServices& Services() { return sdk::AdServices::Current(); }

}  // namespace

bool GoogleAppTracking::CanRequestAds() const {
    return Services().consent && Services().consent->CanRequestAds();
}

bool GoogleAppTracking::ConsentStepUnderWay() {
    const GoogleAppTracking* step = underWay_.get();
    return step && !step->hasCalledSceneShift;
}

// Set in Awake, so the step already counts as under way before its Start runs.
void GoogleAppTracking::Awake() { underWay_ = engine::RefOf(*this); }

void GoogleAppTracking::Start() {
    // Filled first because both the request configuration below and the consent debug settings use
    // it.
    if (TEST_DEVICE_IDS.empty()) TEST_DEVICE_IDS = AdsIds::TestDeviceIds();
    if (sdk::DirectAdsSdk* d = Services().direct) {
        d->SetIOSAppPauseOnBackground(true);
        d->SetRaiseAdEventsOnMainThread(true);
        d->SetRequestConfiguration({TEST_DEVICE_IDS});
    }
    // When ads may already be requested, the network starts at once and the consent update still
    // runs. If initialization has begun by the time that update ends, the second request from
    // ConsentFinished just moves the game on.
    if (CanRequestAds()) InitializeGoogleMobileAds();
    InitializeGoogleMobileAdsConsent();
    if (shouldAutoShift) StartSequence(AutoShift());
}

engine::Sequence GoogleAppTracking::AutoShift() {
    co_await engine::Wait(waitForSeconds);
    switchToPluginScene();
}

void GoogleAppTracking::InitializeGoogleMobileAdsConsent() {
    engine::LogInfo("Gathering consent before requesting ads");
    GatherConsent([this](std::optional<std::string> error) { ConsentFinished(error); });
}

void GoogleAppTracking::GatherConsent(std::function<void(std::optional<std::string>)> onComplete) {
    engine::LogInfo("Gathering consent.");
    sdk::ConsentSdk* c = Services().consent;
    if (!c) {
        // No consent service on this device: nothing to ask, and no ads may be requested.
        engine::LogInfo("No consent service: ads are not requested");
        // Reported without an error; ConsentFinished then finds that ads cannot be requested,
        // invokes OnConsentFail and moves on.
        onComplete(std::nullopt);
        return;
    }
    sdk::ConsentRequestParameters params;
    params.tagForUnderAgeOfConsent = false;
    params.debugSettings.geography = debugGeography;
    params.debugSettings.testDeviceHashedIds = TEST_DEVICE_IDS;
    pendingUpdate_ =
        c->Update(params, [this, c, onComplete](const std::optional<sdk::FormError>& error) {
            // The form is asked for only when the update succeeded and ads still cannot be
            // requested.
            if (error || c->CanRequestAds()) {
                onComplete(error ? std::optional<std::string>(error->message) : std::nullopt);
                return;
            }
            // Kept apart from pendingUpdate_, whose callback is still running when this is
            // assigned.
            pendingForm_ = c->LoadAndShowConsentFormIfRequired(
                [onComplete](const std::optional<sdk::FormError>& e) {
                    onComplete(e ? std::optional<std::string>(e->message) : std::nullopt);
                });
        });
}

void GoogleAppTracking::ConsentFinished(const std::optional<std::string>& error) {
    if (error) {
        engine::LogError("Failed to gather consent with error: " + *error);
    } else if (sdk::ConsentSdk* c = Services().consent) {
        engine::LogInfo(std::string("Consent status: ") +
                        sdk::ConsentStatusName(c->consentStatus()));
    }
    // The decision rests on CanRequestAds and not on the error, so after a failed update ads still
    // start if the service already allows them.
    const bool can = CanRequestAds();
    if (can) {
        OnConsentSucess.Invoke();
        InitializeGoogleMobileAds();
    } else {
        OnConsentFail.Invoke();
        switchToPluginScene();
    }
}

void GoogleAppTracking::InitializeGoogleMobileAds() {
    // has_value is true for a stored false as well: a start still in progress moves the game on
    // without waiting for it.
    if (_isInitialized.has_value()) {
        switchToPluginScene();
        return;
    }
    sdk::DirectAdsSdk* d = Services().direct;
    if (!d) {
        switchToPluginScene();
        return;
    }
    // Set before the call, so a second request made meanwhile does not start the network twice.
    _isInitialized = false;
    engine::LogInfo("Initializing the second ad network.");
    pendingInit_ = d->Initialize([this](const std::optional<sdk::InitializationStatus>& status) {
        if (!status) {
            engine::LogError("The second ad network failed to initialize.");
            // Emptied, not set to false, so a later request can try again.
            _isInitialized.reset();
            switchToPluginScene();
            return;
        }
        for (const auto& [name, adapter] : status->adapters)
            engine::LogInfo("Adapter " + name + " is " +
                            sdk::AdapterStateName(adapter.initializationState));
        engine::LogInfo("The second ad network is initialized.");
        _isInitialized = true;
        switchToPluginScene();
    });
}

void GoogleAppTracking::switchToPluginScene() {
    // Several paths end here, so the first arrival wins and later ones change nothing.
    if (hasCalledSceneShift) return;
    hasCalledSceneShift = true;
    if (shouldShowAOAOnCMP) {
        if (shouldSkipOnFirstSession && AdConstants::getGameSession() == 1) {
            engine::LogInfo("------- App open canceled due to first session");
        } else {
            AppOpenAdManager& m = AppOpenAdManager::Instance();
            m.LoadAOA_1st();
            m.LoadAOA_2nd();
            m.LoadAOA_3rd();
        }
    }
    if (sdk::MediationSdk* m = Services().mediation) {
        m->SetConsent(true);
        m->SetMetaData("do_not_sell", "false");
    }
    if (flowType == CmpShiftType::PREFAB) {
        if (!engine::IsUnset(flowPrefab)) world().Instantiate(flowPrefab);
    } else {
        // Relies on the build order: from scene index 0 this loads 1.
        world().LoadScene(world().activeSceneBuildIndex() + 1);
    }
}

void GoogleAppTracking::RegisterBindings(engine::BindingBuilder<GoogleAppTracking>& b) {
    b.Op("switchToPluginScene", &GoogleAppTracking::switchToPluginScene);
    b.Field("shouldShowAOAOnCMP", &GoogleAppTracking::shouldShowAOAOnCMP)
        .Field("shouldSkipOnFirstSession", &GoogleAppTracking::shouldSkipOnFirstSession)
        .Field("shouldAutoShift", &GoogleAppTracking::shouldAutoShift)
        .Field("waitForSeconds", &GoogleAppTracking::waitForSeconds)
        .Field("hasCalledSceneShift", &GoogleAppTracking::hasCalledSceneShift);
}

}  // namespace ads
