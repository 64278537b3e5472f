// What the ad controllers report to analytics when the sandbox networks show, load and pay: the
// long-lived services object as the first scene builds it, on the sandbox networks, with the
// analytics manager started and the events read back from the outbox.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AdmobAdController.h"
#include "ads/AppOpenAdManager.h"
#include "ads/GoogleAppTracking.h"
#include "ads/MyAdsFunctions.h"
#include "analytics/VloxAnalysisManager.h"
#include "content/ServiceSettingsDefaults.h"
#include "content/Services.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Button.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxCore.h"
#include "sdk/sandbox/SandboxNames.h"
#include "sdk/sandbox/SandboxServices.h"

namespace {

using analytics::VloxAnalysisManager;
using AdType = ads::AdController::AdType;
using BannerAdTypes = ads::AdController::BannerAdTypes;

// The analytics world plus the ad services on the sandbox networks. A table case calls Set for its
// prices, then Boot, takes a Mark, triggers an ad and reads what came after with Since. Set, Boot,
// CloseAd and RunUntil are public because the table's triggers are lambdas outside the class that
// get the fixture by reference.
class AdReportsTest : public AnalyticsFixture {
  public:
    // The base constructor has already made the world and the outbox. The settings have to be
    // installed before the first Set, which writes into the current ones.
    AdReportsTest() {
        sdk::ServiceSettings::Install(sdk::ServiceSettings(content::DefaultServiceSettings()));
        // No consent form to answer, and no app-open ad at the start until a case asks for one.
        Set("consent.formRequired", "false");
        Set("direct.appOpen.fill", "0");
    }
    // Runs before the base destructor, so the world goes while the outbox and the analytics
    // services are still there. The app-open manager is reached through a global Instance() and
    // does not go with the world, so it is cleared by hand; the settings and the reachability
    // override are reset for the next test in the process.
    ~AdReportsTest() override {
        driver.reset();
        world.reset();
        ads::AppOpenAdManager::Instance().Clear();
        sdk::ServiceSettings::Install(sdk::ServiceSettings());
        engine::DeviceServices::SetReachabilityOverride(std::nullopt);
    }

    // A failed ASSERT returns only from the function it stands in, which must return void. Having
    // it here lets the constructor use it too; after a rejected setting the caller still goes on,
    // with the test marked as failed.
    void Set(const std::string& key, const std::string& value) {
        ASSERT_EQ(sdk::SetSandboxSetting(sdk::ServiceSettings::Current(), key, value), "");
    }

    // The services object as `boot` creates it, once the networks and analytics have started.
    void Boot() {
        sdk::SandboxServices::Of(*world);
        content::BuildServices(*world);
        content::StartConsent(*world, false);
        // The instances may not exist in the first frames, so each is tested before it is used.
        // Waiting until both networks hold an interstitial, and mediation a rewarded ad as well,
        // lets a trigger show one at once. Banners and app-open ads are not waited for here.
        ASSERT_TRUE(RunUntil([] {
            auto* m = VloxAnalysisManager::Instance.get();
            auto* c = ads::AdController::instance.get();
            auto* a = ads::AdmobAdController::Instance.get();
            return m && m->sendAnalytics && c && c->IsInterstitialReady() &&
                   c->IsRewardedAdAvailable() && a && a->isIntersitialAvaiable();
        }));
    }

    // Closes the full-screen ad on screen as a player would, once it may close.
    bool CloseAd() {
        // The button is looked up afresh on every try, since it may not be there yet, and a Press
        // that returns false is tried again. Callers assert on the result, which is true once a
        // press was accepted.
        return RunUntil([this] {
            auto* g = world->Find(sdk::sandbox_names::kAdCloseButton);
            auto* b = g ? g->GetComponent<engine::Button>() : nullptr;
            return b && b->Press();
        });
    }

    using AnalyticsFixture::RunUntil;

  protected:
    // The sequence number of the newest event of any service. Taking it from the back relies on
    // List returning events in ascending order. An empty outbox gives 0, so Since(0, ...) reads
    // from the start.
    int64_t Mark() const {
        const auto all = outbox->List({});
        return all.empty() ? 0 : all.back().seq;
    }
    std::vector<sdk::OutboxEvent> Since(int64_t mark, const std::string& service) const {
        std::vector<sdk::OutboxEvent> out;
        // List filters by service but not by position, so the mark is applied here. The comparison
        // is strict: with a mark of 12, event 12 is left out and 13 is the first one kept.
        for (auto& e : outbox->List({{}, service, {}}))
            if (e.seq > mark) out.push_back(e);
        return out;
    }
};

struct ReportCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    std::function<void(AdReportsTest&)> trigger;
    // Whether the ad has to be closed before the events are read; banners and the rectangle have
    // nothing to close.
    bool fullScreen;
    // The analytics events the trigger leaves, in order.
    std::vector<std::string> events;
    // The revenue record the network's payment leaves with the attribution service.
    const char* monetizationNetwork;
    // For one impression, in dollars, so a thousandth of the eCPM set for the case: [50, 50] gives
    // 50 / 1000 = 0.05.
    double revenue;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class AdReportTable : public AdReportsTest, public ::testing::WithParamInterface<ReportCase> {};

// Dereferenced without a check, so both helpers are for use after Boot, which waits until the two
// instances exist.
ads::AdController& Mediation() { return *ads::AdController::instance; }
ads::AdmobAdController& Direct() { return *ads::AdmobAdController::Instance; }

TEST_P(AdReportTable, EachAdEventAndPaymentReachesAnalytics) {
    const auto& c = GetParam();
    for (const auto& [key, value] : c.settings) Set(key, value);
    Boot();
    // Taken after Boot, so that the events start-up left behind are not counted as the trigger's.
    const int64_t mark = Mark();
    c.trigger(*this);
    if (c.fullScreen) {
        ASSERT_TRUE(CloseAd());
    }
    Run(3);  // a banner loads in up to 2 s; the payment follows the ad's own events

    std::vector<std::string> names;
    for (const auto& e : Since(mark, "analytics")) names.push_back(e.name);
    // Compares the whole list, so an extra event or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(names, c.events);

    const auto records = Since(mark, "attribution");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].parameters["monetizationNetwork"], c.monetizationNetwork);
    EXPECT_EQ(records[0].parameters["currency"], "USD");
    EXPECT_NEAR(records[0].parameters["revenue"].get<double>(), c.revenue, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    , AdReportTable,
    ::testing::Values(ReportCase{"mediationInterstitialShown",
                                 {{"mediation.interstitial.ecpm", "[50, 50]"}},
                                 [](AdReportsTest&) { Mediation().ShowInterstitial(false); },
                                 true,
                                 {"ad_interstitial", "ad_impression"},
                                 "sandbox",
                                 0.05},
                      ReportCase{"mediationRewardedShown",
                                 {{"mediation.rewarded.ecpm", "[30, 30]"}},
                                 [](AdReportsTest&) { Mediation().ShowRewardedAd(); },
                                 true,
                                 {"ad_rewarded", "ad_impression"},
                                 "sandbox",
                                 0.03},
                      ReportCase{"mediationBannerLoaded",
                                 {{"mediation.banner.ecpm", "[20, 20]"}},
                                 [](AdReportsTest& t) {
                                     // The first call loads the banner, the second puts it on
                                     // screen.
                                     Mediation().ShowBanner();
                                     ASSERT_TRUE(
                                         t.RunUntil([] { return Mediation().isBannerAdShowing; }));
                                     Mediation().ShowBanner();
                                 },
                                 false,
                                 {"ad_banner", "ad_impression"},
                                 "sandbox",
                                 0.02},
                      ReportCase{"directInterstitialShown",
                                 {{"direct.interstitial.ecpm", "[20, 20]"}},
                                 [](AdReportsTest&) { Direct().showAdmobInterstitialAd(false); },
                                 true,
                                 {"ad_admob_interstitial", "ad_impression"},
                                 "SandboxDirectAdapter",
                                 0.02},
                      // Below a cent the payment is carried, not reported as an impression yet.
                      ReportCase{"directBannerLoadedWithASmallPayment",
                                 {{"direct.banner.ecpm", "[3, 3]"}},
                                 [](AdReportsTest&) {
                                     // The start-up loaded one already; a new one is asked for.
                                     Direct().DestroyBannerAd(BannerAdTypes::BANNER_ADMOB);
                                     // 3 / 1000 = 0.003 dollars is under a cent, so ad_impression
                                     // is missing from the expected events, while the attribution
                                     // record still carries the full amount.
                                     Direct().ShowBannerAd(BannerAdTypes::BANNER_ADMOB);
                                 },
                                 false,
                                 {"ad_admob_banner"},
                                 "SandboxDirectAdapter",
                                 0.003},
                      ReportCase{
                          "directMediumRectangleLoaded",
                          {{"direct.mrec.ecpm", "[40, 40]"}},
                          [](AdReportsTest&) { Direct().ShowBannerAd(BannerAdTypes::MREC_ADMOB); },
                          false,
                          {"ad_admob_mrec", "ad_impression"},
                          "SandboxDirectAdapter",
                          0.04},
                      ReportCase{"appOpenShown",
                                 {{"direct.appOpen.ecpm", "[60, 60]"}},
                                 [](AdReportsTest& t) {
                                     // Switched on only after Boot, because the constructor's fill
                                     // of 0 keeps start-up free of app-open ads, and before the
                                     // load that needs it.
                                     t.Set("direct.appOpen.fill", "1");
                                     auto& m = ads::AppOpenAdManager::Instance();
                                     m.LoadAOA_1st();
                                     ASSERT_TRUE(t.RunUntil([&m] { return m.IsAdAvailable(); }));
                                     m.ShowAdIfAvailable(1);
                                 },
                                 true,
                                 {"ad_app_open", "ad_impression"},
                                 "SandboxDirectAdapter",
                                 0.06}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdReportsTest, PaymentsAreReadInTheNetworksOwnUnits) {
    // The mediation network pays in dollars, the direct network in millionths of its currency.
    Set("mediation.interstitial.ecpm", "[50, 50]");
    Boot();
    Mediation().ShowInterstitial(false);
    ASSERT_TRUE(CloseAd());
    Run(1);
    // Read from 0, so start-up is covered too: a single impression in all means that loading alone
    // reported none.
    auto impressions = Since(0, "analytics");
    std::erase_if(impressions, [](const auto& e) { return e.name != "ad_impression"; });
    ASSERT_EQ(impressions.size(), 1u);
    const auto& p = impressions[0].parameters;
    EXPECT_EQ(p["ad_platform"], "sandbox_mediation");
    EXPECT_EQ(p["ad_source"], "sandbox");
    EXPECT_EQ(p["ad_unit_name"], "interstitial");
    EXPECT_EQ(p["ad_format"], "sandbox-interstitial");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_NEAR(p["value"].get<double>(), 0.05, 1e-9);

    // 4500 millionths are carried under the ad type; 6000 more make a cent and are reported
    // together.
    for (const char* ecpm : {"[4.5, 4.5]", "[6, 6]"}) {
        Set("direct.interstitial.ecpm", ecpm);
        ASSERT_TRUE(RunUntil([] { return Direct().isIntersitialAvaiable(); }));
        Direct().showAdmobInterstitialAd(false);
        ASSERT_TRUE(CloseAd());
        Run(1);
        // The character after the bracket tells the passes apart: '4' is the first, where 4.5 /
        // 1000 = 0.0045 dollars stays below 0.01 and is kept in the store.
        if (ecpm[1] == '4') {
            EXPECT_EQ(store->GetString("tROASINTERSTITIAL_ADMOB"), "0.0045");
        }
    }
    // The second pass adds 6 / 1000 = 0.006, and 0.0045 + 0.006 = 0.0105 passes the cent, so the
    // sum is reported and the tally starts again at zero.
    EXPECT_EQ(store->GetString("tROASINTERSTITIAL_ADMOB"), "0");
    impressions = Since(0, "analytics");
    std::erase_if(impressions, [](const auto& e) { return e.name != "ad_impression"; });
    // Three ads were shown but two impressions exist: the mediation one and, after it, the
    // combined direct one.
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_NEAR(impressions[1].parameters["value"].get<double>(), 0.0105, 1e-6);
    EXPECT_EQ(impressions[1].parameters["currency"], "USD");
    EXPECT_EQ(impressions[1].parameters["network"], "SandboxDirectAdapter");
}

}  // namespace
