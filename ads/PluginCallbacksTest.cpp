/*
 * Handlers for the controller's static events hang on this component between OnEnable and
 * OnDisable, while Awake lets a single copy claim the shared handle. Three of them only log; the
 * other two lead to promptReviewDialog, which picks the dialog by screen orientation, and to
 * OnRemoteDataFetched, which reads one whole number out of the fetched JSON.
 */
#include "ads/PluginCallbacksTest.h"

#include <algorithm>
#include <exception>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace ads {

PluginCallbacksTest* PluginCallbacksTest::Instance() {
    if (!instance)
        engine::LogError(
            "AdController instance is null. Make sure the instance is initialized before accessing "
            "it.");
    return instance.get();
}

void PluginCallbacksTest::Awake() {
    // A second copy destroys its own object and returns before it can take over the handle.
    if (instance && instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = engine::RefOf(*this);
    world().DontDestroyOnLoad(gameObject());
}

void PluginCallbacksTest::OnEnable() {
    earned_ = AdController::gaveRewardMethod.Add(
        [] { engine::LogInfo("========== Earned Reward ================="); });
    noVideo_ = AdController::noRewardedVideoMethod.Add(
        [] { engine::LogInfo("================ No Rewards ================"); });
    cancelled_ = AdController::cancelRewardedAdMethod.Add(
        [] { engine::LogInfo("========== Cancel Reward ================="); });
    // The two handlers that call into the component hold a Ref and test it first, so an event
    // raised after the component has gone does nothing.
    auto self = engine::RefOf(*this);
    review_ = AdController::reviewDialogMethod.Add([self] {
        if (self) self->promptReviewDialog();
    });
    remote_ = AdController::onFirebaseRemoteConfigSuccess.Add([self](const nlohmann::json& v) {
        if (self) self->OnRemoteDataFetched(v);
    });
}

void PluginCallbacksTest::OnDisable() {
    // Each id goes back to the event that issued it. Without this, enabling the component again
    // would add a second set of handlers and log each result twice.
    AdController::gaveRewardMethod.Remove(earned_);
    AdController::noRewardedVideoMethod.Remove(noVideo_);
    AdController::cancelRewardedAdMethod.Remove(cancelled_);
    AdController::reviewDialogMethod.Remove(review_);
    AdController::onFirebaseRemoteConfigSuccess.Remove(remote_);
}

void PluginCallbacksTest::promptReviewDialog() {
    if (!AdConstants::shouldDisplayRateMenu()) return;
    engine::LogInfo("Rate event called");
    if (AdController* c = AdController::instance.get())
        c->DestroyBannerAd(AdController::BannerAdTypes::Mrec);
    const engine::ObjectTemplate& dialog =
        engine::Screen::Of(world()).portrait() ? portraitRateDialog : rateDialog;
    if (!engine::IsUnset(dialog)) world().Instantiate(dialog);
}

void PluginCallbacksTest::OnRemoteDataFetched(const nlohmann::json& values) {
    engine::LogInfo("Remote data fetched");
    try {
        if (!values.is_object()) return;
        for (const auto& [key, value] : values.items()) {
            // It is enough that the fetched key occurs somewhere inside dummyRemoteKey. If several
            // keys fit, the last one visited decides the value.
            if (dummyRemoteKey.find(key) == std::string::npos) continue;
            const double d =
                value.is_number() ? value.get<double>() : std::stod(value.get<std::string>());
            // Clamping comes before the cast because converting an out-of-range double to int is
            // undefined: 3000000000 becomes 2147483647, while 3.9 is cut to 3.
            dummyDefaultRemoteValue = static_cast<int>(std::clamp(d, -2147483648.0, 2147483647.0));
        }
    } catch (const std::exception& e) {
        // Text without a leading number, or a value that is neither number nor text, throws and
        // ends the loop; a value taken before that stays.
        engine::LogError(std::string("Error Occur: ") + e.what());
    }
}

void PluginCallbacksTest::RegisterBindings(engine::BindingBuilder<PluginCallbacksTest>& b) {
    b.Op("promptReviewDialog", &PluginCallbacksTest::promptReviewDialog);
    b.Field("dummyRemoteKey", &PluginCallbacksTest::dummyRemoteKey)
        .Field("dummyDefaultRemoteValue", &PluginCallbacksTest::dummyDefaultRemoteValue);
}

}  // namespace ads
