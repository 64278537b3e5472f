// The ads test scene: a button per operation, named by it, that reaches the controller.
#include "content/AdsTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ads/AdsFixture.h"

// The scene is loaded without Build(), so the ad objects that its buttons reach have to come from
// loading the scene itself. Each object is found by its operation name, so a renamed button fails
// here with that name in the message.
TEST_F(AdsFixture, TheAdsTestSceneHasAButtonPerOperation) {
    world->RegisterScene(content::kAdsTestSceneName, content::BuildAdsTestScene);
    world->LoadScene(0);
    Run(0.1);
    for (const char* op : {"showBannerad", "hideBannerad", "showMrecBannerad", "hideMrecBannerad",
                           "showAdmobBannerad", "hideAdmobBannerad", "showMrecAdmobBannerad",
                           "hideMrecAdmobBannerad", "showIntersititial", "showRewarded",
                           "showIntersititialAdmob", "showRewardedAdmob", "showStaticAdmob",
                           "showRewardedIntersititialAdmob", "CheckAndShowRewardedAd"}) {
        engine::GameObject* g = world->Find(op);
        ASSERT_TRUE(g) << op;
        auto* b = g->GetComponent<engine::Button>();
        // This has to be an ASSERT: the next line indexes the first binding, which must exist, and
        // a second binding would run two operations on one tap.
        ASSERT_TRUE(b && b->onClick.bindings().size() == 1u) << op;
        EXPECT_EQ(b->onClick.bindings()[0].operation, op);
    }
    ASSERT_TRUE(world->Find("showRewarded")->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(services.mediation.rewardedShows, 1);
    // The video of the first press has had no closing event yet, so this press comes while it is
    // still out and ends in a log line.
    ASSERT_TRUE(world->Find("CheckAndShowRewardedAd")->GetComponent<engine::Button>()->Press());
    EXPECT_NE(world->Find("DebugText")
                  ->GetComponent<engine::Text>()
                  ->text.find("No Rewarded Ad Available"),
              std::string::npos)
        << "the latest log line is on screen";
}
