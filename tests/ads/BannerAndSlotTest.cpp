// Banners by kind (which network, ads off), the menu ad slots and the remote settings.
#include "ads/AdsConfig.h"
#include "ads/LoadingAd.h"
#include "content/AdScreens.h"
#include "content/UiBuilder.h"
#include "tests/ads/AdsFixture.h"

namespace {

using Banner = ads::AdController::BannerAdTypes;

// One kind of banner and how many banners showing it creates on each network.
struct BannerCase {
    const char* name;
    Banner type;
    bool callOnlyAdmob;
    int mediationBanners;  // mediation banners created by the show
    int directViews;       // second-network views created by the show
};

}  // namespace

class BannerDispatch : public AdsFixture, public ::testing::WithParamInterface<BannerCase> {};

// The counts are totals since the world began, so they also show that Build() by itself creates no
// banner.
TEST_P(BannerDispatch, EachKindGoesToItsNetwork) {
    const BannerCase& c = GetParam();
    Build();
    controller().callOnlyAdmob = c.callOnlyAdmob;
    controller().ShowBannerAd(c.type);
    EXPECT_EQ(static_cast<int>(services.mediation.banners.size()), c.mediationBanners);
    EXPECT_EQ(services.direct.bannerViewsCreated, c.directViews);
}

// Setting `callOnlyAdmob` turns a plain banner from one mediation banner into two second-network
// views, and a rectangle from nothing into one view. The rows with two zeros are kinds for which
// this call creates nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BannerDispatch,
    ::testing::Values(BannerCase{"Banner", Banner::BANNER, false, 1, 0},
                      BannerCase{"BannerOnlySecond", Banner::BANNER, true, 0, 2},
                      BannerCase{"Adaptive", Banner::ADAPTIVE, false, 1, 0},
                      BannerCase{"MrecOnMediation", Banner::Mrec, false, 0, 0},
                      BannerCase{"MrecOnlySecond", Banner::Mrec, true, 0, 1},
                      BannerCase{"Idle", Banner::IDLE_NATIVE, false, 0, 0},
                      BannerCase{"Admob", Banner::BANNER_ADMOB, false, 0, 1},
                      BannerCase{"Admob2nd", Banner::BANNER_ADMOB_2nd, false, 0, 1},
                      BannerCase{"AdaptiveAdmob2nd", Banner::ADAPTIVE_ADMOB_2nd, false, 0, 0},
                      BannerCase{"MrecAdmob", Banner::MREC_ADMOB, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One banner is put up while ads are on, so that hiding can be tried after they are switched off.
TEST_F(AdsFixture, WithAdsOffBannersNeitherShowNorStayUp) {
    Build();
    facade().ShowBannerAd();
    ASSERT_EQ(services.direct.bannerViews.size(), 1u);
    ads::AdConstants::disableAds();
    facade().ShowBannerAdmobAd_2nd();
    controller().ShowBannerAd(Banner::BANNER);
    // Still the one view from before the switch: neither later call added to it.
    EXPECT_EQ(services.direct.bannerViewsCreated, 1);
    EXPECT_TRUE(services.mediation.banners.empty());
    facade().HideBannerAd();
    EXPECT_TRUE(services.direct.bannerViews.empty()) << "hiding still works";
}

// The first view has loaded by the time it is hidden, and still it is not kept for the next show.
TEST_F(AdsFixture, AHiddenSecondNetworkBannerIsRequestedAnewOnTheNextShow) {
    Build();
    facade().ShowBannerAd();
    services.direct.bannerViews.front()->loaded.Raise();
    facade().HideBannerAd();
    facade().ShowBannerAd();
    EXPECT_EQ(services.direct.bannerViewsCreated, 2);
    // Hiding removed the old view, so the front one is new and has made its own single request.
    EXPECT_EQ(services.direct.bannerViews.front()->loads, 1);
}

// A failure before the first load brings a new banner after 2 s; a failure after a load brings
// none.
TEST_F(AdsFixture, AMediationBannerThatLoadedOnceIsNotRetried) {
    Build();
    controller().ShowBanner();
    services.mediation.banners.back()->loadFailed.Raise({1, "No fill"});
    Run(2.1);
    ASSERT_EQ(services.mediation.banners.size(), 2u) << "the first failure retries after 2 s";
    services.mediation.banners.back()->loaded.Raise({});
    services.mediation.banners.back()->loadFailed.Raise({1, "No fill"});
    // Long past the 2 s delay, so a retry would have shown up as a third banner.
    Run(70);
    EXPECT_EQ(services.mediation.banners.size(), 2u);
}

TEST_F(AdsFixture, AMenuSlotShowsTheRectangleAndAsksForTheInterstitialsOfItsSlots) {
    Build();
    facade().showInterstitialAdBreakPanel = false;
    // Entry 0 is slot 1 and entry 1 is slot 2. Both are switched on, and the second list sends
    // slot 2 alone to the second network.
    facade().adsConfig.MainMenu_Ad_Show = {true, true, true, false, false, false};
    facade().adsConfig.MainMenu_Ad_Admob = {false, true, false, false, false, false};
    controller().LoadInterstitial();
    // Each network has an interstitial ready beforehand, so the shows below depend on the slot
    // settings and not on loading.
    services.mediation.interstitial()->ready = true;
    admob().LoadAdmobInterstitialAd();
    scripted::FullScreen* unit1 = services.direct.FillInterstitial(true);
    Run(11);
    auto& root = content::ScreenRoot(*world, "Menu");
    auto& slot = content::MenuAdSlot(root, 0);
    slot.GetComponent<ads::LoadingAd>()->SecondAd = true;  // one panel for slots 1 and 2
    slot.SetActive(true);
    Run(0.1);
    EXPECT_EQ(services.direct.bannerViewsCreated, 1) << "the medium rectangle";
    // Counted from opening the panel, the rectangle is up by 0.1 s, both interstitials have shown
    // by 3.2 s and the panel is gone by 5.3 s.
    Run(3.1);
    EXPECT_EQ(services.mediation.interstitial()->shows, 1) << "slot 1 from the mediation network";
    EXPECT_EQ(unit1->shows, 1) << "slot 2 from the second network";
    Run(2.1);
    EXPECT_FALSE(slot.activeSelf()) << "the panel closes itself";
    EXPECT_TRUE(services.direct.bannerViews.empty()) << "and the rectangle";
}

// A value that cannot be taken leaves its default and is reported through `problem`, while a
// missing key leaves the default with no report.
TEST(AdsConfig, ReadsTheRemoteTextAndNamesWhatItCannotTake) {
    struct Case {
        const char* json;
        int resume;
        bool slot2Admob;
        bool problem;
    };
    // A string, a fraction and 1e12, which is beyond a 32-bit int, are all refused as counts. An
    // array is valid JSON but has no keys to read, so it is reported just like text that does not
    // parse.
    for (const Case& c :
         {Case{R"({"AOA_Count_Resume_AppOpen": 2, "MainMenu_2nd_Ad_Admob": true})", 2, true, false},
          Case{R"({})", 0, false, false},
          Case{R"({"AOA_Count_Resume_AppOpen": "2"})", 0, false, true},
          Case{R"({"AOA_Count_Resume_AppOpen": 1.5})", 0, false, true},
          Case{R"({"AOA_Count_Resume_AppOpen": 1e12})", 0, false, true},
          Case{"[1, 2]", 0, false, true}, Case{"not json", 0, false, true}}) {
        // Declared inside the loop, so a message from one case cannot pass for a problem in the
        // next.
        std::string problem;
        const auto config = ads::AdsConfig::FromJson(c.json, &problem);
        EXPECT_EQ(config.AOA_Count_Resume_AppOpen, c.resume) << c.json;
        EXPECT_EQ(config.MainMenu_Ad_Admob[1], c.slot2Admob) << c.json;
        EXPECT_EQ(!problem.empty(), c.problem) << c.json;
    }
}
