// The consent step of the first scene: sets up the second ad network, gathers the player's
// consent (showing the consent form where one is required), starts the second network, loads
// the app-open ad, tells the mediation network that consent is given and moves the game on to
// the next scene, once, whichever of those finishes first (or after a time-out).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/UiEvent.h"
#include "sdk/ConsentSdk.h"
#include "sdk/Event.h"

namespace ads {

class GoogleAppTracking : public engine::Component {
    CHECKPOINT_COMPONENT(GoogleAppTracking)
  public:
    enum class CmpShiftType { SCENE = 0, PREFAB = 1 };

    // --- designer-set
    bool shouldShowAOAOnCMP = false;
    bool shouldSkipOnFirstSession = false;
    sdk::DebugGeography debugGeography = sdk::DebugGeography::Disabled;
    engine::UiEvent<> OnConsentSucess;
    engine::UiEvent<> OnConsentFail;
    bool shouldAutoShift = false;
    float waitForSeconds = 20;
    CmpShiftType flowType = CmpShiftType::SCENE;
    engine::ObjectTemplate flowPrefab;
    // Devices that get test ads and test consent (the settings' list when the scene sets none).
    std::vector<std::string> TEST_DEVICE_IDS;

    // --- run time
    bool hasCalledSceneShift = false;
    // Empty: the second network has not been asked to start here; false: starting; true: up.
    static inline std::optional<bool> _isInitialized;

    bool CanRequestAds() const;
    // A consent step has begun in this run and has not yet moved the game on: until it has
    // (answered, not required, or timed out), no ad may be loaded or shown.
    static bool ConsentStepUnderWay();

    void Awake() override;
    void Start() override;
    void InitializeGoogleMobileAds();
    void InitializeGoogleMobileAdsConsent();
    void GatherConsent(std::function<void(std::optional<std::string>)> onComplete);
    void switchToPluginScene();

    static void RegisterBindings(engine::BindingBuilder<GoogleAppTracking>& b);

  private:
    void ConsentFinished(const std::optional<std::string>& error);
    engine::Sequence AutoShift();

    sdk::Listener pendingUpdate_, pendingForm_, pendingInit_;
    static inline engine::Ref<GoogleAppTracking> underWay_;
};

}  // namespace ads
