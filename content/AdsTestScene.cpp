/*
 * Builds the test scene in one call: the services first, then, between BeginBuild and EndBuild, a
 * screen of buttons that call operations by name, a log label and a separate listener object.
 */
#include "content/AdsTestScene.h"

#include "ads/PluginCallbacksTest.h"
#include "ads/TestingAds.h"
#include "content/AdScreens.h"
#include "content/Services.h"
#include "content/UiBuilder.h"
#include "engine/core/World.h"

namespace content {

void BuildAdsTestScene(engine::World& world) {
    BuildServices(world);
    world.BeginBuild();
    auto& screen = ScreenRoot(world, "TestingAds");
    auto& panel = screen.AddComponent<ads::TestingAds>();
    // Each string serves as the button's object name, its caption and the operation it calls, so
    // renaming an operation means changing it here too.
    static const char* const kOperations[] = {
        "showBannerad",           "hideBannerad",
        "showMrecBannerad",       "hideMrecBannerad",
        "showAdmobBannerad",      "hideAdmobBannerad",
        "showMrecAdmobBannerad",  "hideMrecAdmobBannerad",
        "showIntersititial",      "showRewarded",
        "showIntersititialAdmob", "showRewardedAdmob",
        "showStaticAdmob",        "showRewardedIntersititialAdmob",
        "CheckAndShowRewardedAd"};
    int i = 0;
    for (const char* op : kOperations) {
        // Fills rows of three from the top left: i = 4 is column 1, row 1, so x is 480 and y is
        // -190. The integer division gives the row.
        const float x = 60.0f + static_cast<float>(i % 3) * 420.0f;
        const float y = -60.0f - static_cast<float>(i / 3) * 130.0f;
        Button(op, screen, anchor::kTopLeft, {x, y}, {400, 110}, op, screen, op);
        ++i;
    }
    panel.debugText = engine::RefOf(
        Label("DebugText", screen, anchor::kBottomLeft, {60, 60}, {1800, 200}, "", 28));

    auto& listener =
        world.CreateObject("PluginCallbacksTest").AddComponent<ads::PluginCallbacksTest>();
    listener.dummyRemoteKey = "Ads_Config";
    listener.rateDialog = RateDialogTemplate(false);
    listener.portraitRateDialog = RateDialogTemplate(true);
    world.EndBuild();
}

}  // namespace content
