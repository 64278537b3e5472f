// The sandbox direct network as the second-network controller and the app-open ads meet it:
// each unit behaves as its own kind's settings say, unknown units and the network being
// unreachable fail with the network's messages, app-open ads go stale, paid events come in
// millionths of dollars, banner views show once asked to and go for good when destroyed.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "sdk/DirectAdsSdk.h"
#include "sdk/sandbox/SandboxDirect.h"
#include "tests/sdk/SandboxFixture.h"

namespace {

// Checks the direct ad network through the objects it hands out. A load answers through a callback
// that Into turns into an Answer, holding either an ad the test then owns or an error message. The
// test binds the ad's events, shows it, runs the world and closes or destroys it, then compares
// the events with the trace, the overlay and the world's time scale. Settings are grouped by kind
// of unit, so the unit id passed to a load decides which of them apply.
constexpr const char* kInterstitial1 = "ca-app-pub-7311860422957341/1598230467";
// Governed by the direct.interstitial2 settings, while the first unit goes by direct.interstitial.
constexpr const char* kInterstitial2 = "ca-app-pub-7311860422957341/1598230468";
constexpr const char* kAppOpen1 = "ca-app-pub-7311860422957341/3071946285";
// Serves also as an id the network knows but of the wrong kind for an interstitial load.
constexpr const char* kBanner1 = "ca-app-pub-7311860422957341/4820193756";
constexpr const char* kMrec = "ca-app-pub-7311860422957341/7264018395";

class SandboxDirectTest : public SandboxFixture {
  protected:
    sdk::DirectAdsSdk& sdk() { return sandbox->direct(); }

    // A load's answer: the ad, or the error message.
    template <class Ad>
    struct Answer {
        // Kept apart from `ad`, since a failed load answers too and leaves `ad` null.
        bool answered = false;
        std::unique_ptr<Ad> ad;
        std::string error;
    };
    // The callback holds `a` by reference, so the Answer must live at least as long as the
    // listener of the load it is passed to.
    template <class Ad>
    sdk::DirectAdsSdk::LoadCallback<Ad> Into(Answer<Ad>& a) {
        return [&a](std::unique_ptr<Ad> ad, std::optional<sdk::AdError> e) {
            a.answered = true;
            a.ad = std::move(ad);
            a.error = e ? e->message : "";
        };
    }
    // The listener ends with this function, so a load that takes longer than 3 s can no longer
    // write into the local Answer. The caller then gets one with `answered` still false.
    Answer<sdk::InterstitialAd> LoadInterstitial(const std::string& unit) {
        Answer<sdk::InterstitialAd> a;
        auto l = sdk().LoadInterstitial(unit, {}, Into(a));
        RunUntil([&] { return a.answered; }, 3);
        return a;
    }
};

// One load: the settings to change from the defaults, possibly none, and the exact message
// expected.
struct LoadCase {
    const char* name;
    const char* unit;
    std::vector<std::pair<const char*, const char*>> settings;
    const char* error;  // empty: filled
};

class DirectLoads : public SandboxDirectTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DirectLoads, EachUnitFillsAsItsKindIsSet) {
    const auto& c = GetParam();
    for (auto [key, value] : c.settings) Set(key, value);
    auto a = LoadInterstitial(c.unit);
    // Checked first, because an Answer that was never filled in has an empty error as well and
    // would look like a fill in the next line.
    ASSERT_TRUE(a.answered);
    EXPECT_EQ(a.error, c.error);
    // An ad and an error exclude each other: a row with no message must bring an ad, and a row
    // with one must not.
    EXPECT_EQ(a.ad != nullptr, std::string(c.error).empty());
    if (a.ad) {
        EXPECT_TRUE(a.ad->CanShowAd());
        EXPECT_EQ(a.ad->adUnitId(), c.unit);
        ASSERT_TRUE(a.ad->GetResponseInfo().has_value());
        EXPECT_FALSE(a.ad->GetResponseInfo()->mediationAdapterClassName.empty());
    }
}

// The second and third rows show that the two interstitial units fill independently: fill "0" on
// the first leaves the second alone, and the second has a key of its own. The last row shows that
// an id must match the kind of ad asked for, not merely exist.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, DirectLoads,
    ::testing::Values(
        LoadCase{"unit1Fills", kInterstitial1, {}, ""},
        LoadCase{"unit2FillsWhenOnlyUnit1IsEmpty",
                 kInterstitial2,
                 {{"direct.interstitial.fill", "0"}},
                 ""},
        LoadCase{
            "unit2HasItsOwnFill", kInterstitial2, {{"direct.interstitial2.fill", "0"}}, "No fill."},
        LoadCase{"offline", kInterstitial1, {{"reachable", "false"}}, "Network error."},
        LoadCase{"unknownUnit",
                 "ca-app-pub-0000000000000000/0000000000",
                 {},
                 "Invalid request: no interstitial unit "
                 "'ca-app-pub-0000000000000000/0000000000'."},
        LoadCase{"bannerUnitForAnInterstitial",
                 kBanner1,
                 {},
                 "Invalid request: no interstitial unit "
                 "'ca-app-pub-7311860422957341/4820193756'."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxDirectTest, AShownInterstitialPausesTheGameReportsItsWorthAndIsUsedUp) {
    // Equal ends leave no room for chance: 5 dollars per thousand impressions is 0.005 dollars for
    // one, which is 5000 millionths.
    Set("direct.interstitial.ecpm", "[5, 5]");
    auto a = LoadInterstitial(kInterstitial1);
    ASSERT_TRUE(a.ad);
    std::vector<std::string> events;
    sdk::AdValue value;
    a.ad->fullScreenContentOpened.Bind([&] { events.push_back("opened"); });
    a.ad->impressionRecorded.Bind([&] { events.push_back("impression"); });
    a.ad->paid.Bind([&](const sdk::AdValue& v) {
        events.push_back("paid");
        value = v;
    });
    a.ad->fullScreenContentClosed.Bind([&] { events.push_back("closed"); });
    // Puts a failure's message among the events, so an unexpected failure breaks the comparison of
    // the order below.
    a.ad->fullScreenContentFailed.Bind([&](const sdk::AdError& e) { events.push_back(e.message); });
    a.ad->Show();
    // Read straight after Show with no frame in between, so the pause must be in force when Show
    // returns. The resume after PressClose is held to the same.
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(engine::DeviceServices::Current().applicationPaused());
    Run(5.1);
    EXPECT_TRUE(PressClose());
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(engine::DeviceServices::Current().applicationPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    EXPECT_EQ(value.valueMicros, 5000);  // $5 per thousand: 0.005 dollars
    EXPECT_EQ(value.currencyCode, "USD");
    const auto* paid = LastTraced("ad_paid");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->value("micros", 0), 5000);
    EXPECT_EQ(paid->value("kind", ""), "interstitial");

    EXPECT_FALSE(a.ad->CanShowAd());
    // Showing a used ad reports a failure through the event and must not bring up a second
    // overlay.
    a.ad->Show();
    Run(0.1);
    EXPECT_EQ(events.back(), "The ad has already been shown.");
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(SandboxDirectTest, AnAppOpenAdOlderThanItsLimitIsStaleAndWillNotShow) {
    Set("direct.appOpen.expireSeconds", "60");
    Answer<sdk::AppOpenAd> a;
    auto l = sdk().LoadAppOpen(kAppOpen1, {}, Into(a));
    ASSERT_TRUE(RunUntil([&] { return a.answered; }, 3));
    ASSERT_TRUE(a.ad);
    // 59 s after the answer the ad is still within its 60 s limit; the 2 s below take it to 61 and
    // past it.
    Run(59);
    EXPECT_TRUE(a.ad->CanShowAd());
    Run(2);
    EXPECT_FALSE(a.ad->CanShowAd());
    std::string failed;
    a.ad->fullScreenContentFailed.Bind([&](const sdk::AdError& e) { failed = e.message; });
    a.ad->Show();
    Run(0.1);
    EXPECT_EQ(failed, "The ad has expired.");
    EXPECT_EQ(overlay(), nullptr);
    // A refused show must not leave the game paused.
    EXPECT_EQ(world->time().timeScale, 1);
}

TEST_F(SandboxDirectTest, AnAnswerIsDroppedWhenItsListenerGoes) {
    Answer<sdk::InterstitialAd> a;
    { auto l = sdk().LoadInterstitial(kInterstitial1, {}, Into(a)); }
    // As long as the other tests allow a load, so an answer still on its way would have arrived.
    Run(3);
    EXPECT_FALSE(a.answered);
}

TEST_F(SandboxDirectTest, DestroyingAShownAdTakesItDownAndGivesTheGameBack) {
    auto a = LoadInterstitial(kInterstitial1);
    ASSERT_TRUE(a.ad);
    bool closed = false;
    a.ad->fullScreenContentClosed.Bind([&] { closed = true; });
    a.ad->Show();
    ASSERT_NE(overlay(), nullptr);
    a.ad->Destroy();
    Run(0.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(world->time().timeScale, 1);
    // Destroying the ad gives the game back without reporting a close, so code that waits for the
    // close event will not hear of it.
    EXPECT_FALSE(closed);
}

TEST_F(SandboxDirectTest, StartUpReportsEachAdapterOrNothingWhenItFails) {
    std::optional<sdk::InitializationStatus> status;
    bool answered = false;
    auto l = sdk().Initialize([&](const std::optional<sdk::InitializationStatus>& s) {
        answered = true;
        status = s;
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 3));
    ASSERT_TRUE(status.has_value());
    EXPECT_FALSE(status->adapters.empty());
    for (const auto& [name, adapter] : status->adapters)
        EXPECT_EQ(adapter.initializationState, sdk::AdapterState::Ready) << name;

    Set("direct.initFail", "1");
    // Without this reset the wait below would end at once on the first answer. `status` still
    // holds the first result, so finding it empty proves that the second callback ran with
    // nothing.
    answered = false;
    auto l2 = sdk().Initialize([&](const std::optional<sdk::InitializationStatus>& s) {
        answered = true;
        status = s;
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 3));
    EXPECT_FALSE(status.has_value());
}

TEST_F(SandboxDirectTest, ABannerViewShowsOnceAskedPaysOncePerLoadAndGoesForGoodWhenDestroyed) {
    auto view = sdk().CreateBannerView(kBanner1, sdk::AdSize::Banner(), sdk::AdPosition::Top);
    int loaded = 0, paid = 0;
    view->loaded.Bind([&] { ++loaded; });
    view->paid.Bind([&](const sdk::AdValue&) { ++paid; });
    view->LoadAd({});
    ASSERT_TRUE(RunUntil([&] { return loaded == 1; }, 3));
    Run(0.1);
    EXPECT_FALSE(view->visible()) << "nobody asked it to show";
    EXPECT_EQ(paid, 0);
    view->Show();
    EXPECT_TRUE(view->visible());
    Run(0.1);
    view->Hide();
    view->Show();
    Run(0.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 1);
    auto* g = world->Find("AdBanner_direct_banner");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetComponent<engine::RectTransform>()->anchorMin(), glm::vec2(0.5f, 1));
    view->Destroy();
    Run(0.1);
    EXPECT_EQ(world->Find("AdBanner_direct_banner"), nullptr);
    view->LoadAd({});
    Run(3);
    EXPECT_EQ(loaded, 1);  // a destroyed view hears nothing more
}

TEST_F(SandboxDirectTest, AViewAskedToShowBeforeItLoadedShowsWhenItLoads) {
    auto view = sdk().CreateBannerView(kBanner1, sdk::AdSize::Banner(), sdk::AdPosition::Top);
    view->Show();
    view->LoadAd({});
    EXPECT_TRUE(RunUntil([&] { return view->visible(); }, 3));
}

TEST_F(SandboxDirectTest, AMediumRectangleFollowsItsOwnSettings) {
    // Only the medium rectangle's own key is changed, so a failure here shows that this unit does
    // not go by the banner's settings.
    Set("direct.mrec.fill", "0");
    auto view =
        sdk().CreateBannerView(kMrec, sdk::AdSize::MediumRectangle(), sdk::AdPosition::BottomLeft);
    std::string error;
    view->loadFailed.Bind([&](const sdk::AdError& e) { error = e.message; });
    view->LoadAd({});
    Run(2.5);
    EXPECT_EQ(error, "No fill.");
    EXPECT_FALSE(view->visible());
}

}  // namespace
