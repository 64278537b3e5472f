// The ads test panel: one button per banner and ad kind, asked of the mediation controller
// directly, and the latest log line mirrored on screen. No game flow uses it.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace ads {

class TestingAds : public engine::Component {
    CHECKPOINT_COMPONENT(TestingAds)
  public:
    engine::Ref<engine::Text> debugText;

    void OnEnable() override;
    void OnDisable() override;

    void showBannerad();
    void hideBannerad();
    void showMrecBannerad();
    void hideMrecBannerad();
    void showAdmobBannerad();
    void hideAdmobBannerad();
    void showMrecAdmobBannerad();
    void hideMrecAdmobBannerad();
    void showIntersititial();
    void showRewarded();
    void showIntersititialAdmob();
    void showRewardedAdmob();
    void showStaticAdmob();
    void showRewardedIntersititialAdmob();
    void CheckAndShowRewardedAd();

    static void RegisterBindings(engine::BindingBuilder<TestingAds>& b);

  private:
    engine::Log::SubscriberId logId_ = 0;
};

}  // namespace ads
