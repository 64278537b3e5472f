/*
 * Checks how ad revenue turns into analytics events, attribution records and amounts carried in
 * the preference store. Each test builds a VloxAnalysisManager through Manager(), feeds it
 * impressions, then reads back what the two services recorded and what the store still holds.
 * Direct impressions arrive in micros and are carried under a key per ad type; mediation
 * impressions arrive as plain amounts and share the key revenue_add. The manager has to be running
 * before an impression counts, so Manager() lets the world run for a moment first.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "PaidAds.h"
#include "analytics/VloxAnalysisManager.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using analytics::VloxAnalysisManager;
using PaidAdEvent = VloxAnalysisManager::PaidAdEvent;

class RevenueTest : public AnalyticsFixture {
  protected:
    // The fields are set before EndBuild, so the component starts with them in place. The flag is
    // checked with EXPECT and not ASSERT because a fatal assertion cannot be used in a function
    // that returns a value.
    VloxAnalysisManager& Manager(PaidAdEvent type = PaidAdEvent::ad_impression,
                                 int multiplier = 1) {
        world->BeginBuild();
        auto& m = world->CreateObject("Services").AddComponent<VloxAnalysisManager>();
        m.impressionType = type;
        m.adImpressionMultiplyer = multiplier;
        world->EndBuild();
        Run(0.1);
        EXPECT_TRUE(m.sendAnalytics);
        return m;
    }
    static sdk::AdValue Micros(int64_t v, std::string currency = "EUR") {
        return {v, std::move(currency), sdk::AdValuePrecision::Precise};
    }
    sdk::ResponseInfo info = Response("SandboxAdapter", "sandbox-source-1");
};

TEST_F(RevenueTest, SecondNetworkImpressionsAreCarriedPerAdTypeUntilTheyReachACent) {
    auto& m = Manager();
    // 4500 micros are 0.0045 in the currency, less than a cent, so the amount goes to the store
    // and no event is sent.
    const auto small = Micros(4500);
    m.PaidAdAnalytics("INTERSTITIAL_ADMOB", &info, &small);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(store->GetString("tROASINTERSTITIAL_ADMOB"), "0.0045");
    // Every impression has its attribution record, small ones too.
    ASSERT_EQ(Events("attribution").size(), 1u);
    const auto record = Events("attribution")[0].parameters;
    EXPECT_EQ(record["monetizationNetwork"], "SandboxAdapter");
    EXPECT_EQ(record["currency"], "EUR");
    EXPECT_DOUBLE_EQ(record["revenue"].get<double>(), 0.0045);
    EXPECT_EQ(record["extra"]["ad_unit"], "sandbox-source-1");
    EXPECT_EQ(record["extra"]["ad_type"], "INTERSTITIAL_ADMOB");

    // 0.0045 carried plus 0.0060 new makes 0.0105, which passes a cent. The event reports the
    // whole sum, not just the latest impression, and the carry goes back to "0".
    const auto more = Micros(6000);
    m.PaidAdAnalytics("INTERSTITIAL_ADMOB", &info, &more);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    EXPECT_DOUBLE_EQ(events[0].parameters["value"].get<double>(), 0.0105);
    EXPECT_EQ(events[0].parameters["currency"], "EUR");
    EXPECT_EQ(events[0].parameters["precision"], "Precise");
    EXPECT_EQ(events[0].parameters["network"], "SandboxAdapter");
    EXPECT_EQ(store->GetString("tROASINTERSTITIAL_ADMOB"), "0");
    // Another ad type carries its own amount.
    m.PaidAdAnalytics("BANNER_ADMOB", &info, &small);
    EXPECT_EQ(store->GetString("tROASBANNER_ADMOB"), "0.0045");
}

TEST_F(RevenueTest, MediationImpressionsAreMultipliedForTheEventButNotForTheThreshold) {
    auto& m = Manager(PaidAdEvent::both, 3);
    // With a multiplier of 3 the two events report 0.05 * 3 = 0.15, while the stored carry and the
    // attribution record keep the plain 0.05. The second argument comes out as ad_unit_name and
    // the third as ad_format.
    const sdk::ImpressionData impression = Impression("sandbox_network_a", "REWARDED", "rewarded_unit", 0.05);
    m.PaidAdAnalytics(&impression);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "ad_impression");
    EXPECT_EQ(events[1].name, "new_ad_impression");
    for (const auto& e : events) {
        EXPECT_DOUBLE_EQ(e.parameters["value"].get<double>(), 0.15);
        EXPECT_EQ(e.parameters["currency"], "USD");
        EXPECT_EQ(e.parameters["ad_source"], "sandbox_network_a");
        EXPECT_EQ(e.parameters["ad_unit_name"], "REWARDED");
        EXPECT_EQ(e.parameters["ad_format"], "rewarded_unit");
    }
    EXPECT_EQ(store->GetString("revenue_add"), "0.05");
    const auto record = Events("attribution").at(0).parameters;
    EXPECT_DOUBLE_EQ(record["revenue"].get<double>(), 0.05);
    EXPECT_EQ(record["currency"], "USD");
}

// Amounts are text because the store keeps them as text, which also lets a row hold something that
// is not a number.
struct ThresholdCase {
    const char* carried;
    double revenue;
    bool experiment;
    const char* eventValue;  // "" for no event
    const char* carriedAfter;
};

TEST_F(RevenueTest, TheAccumulatedRevenueEventFiresAtTheThresholdAndStartsAgainFromNothing) {
    auto& m = Manager();
    // 0.08 + 0.03 = 0.11 passes the threshold of 0.1, and 0.05 + 0.05 shows that reaching it
    // exactly is enough. With the experiment off the sum goes on growing past it, to 0.11, without
    // an event.
    const ThresholdCase cases[] = {
        {"0.08", 0.03, true, "0.11", "0"},   {"0", 0.05, true, "", "0.05"},
        {"0.05", 0.05, true, "0.1", "0"},    {"0.08", 0.03, false, "", "0.11"},
        {"garbage", 0.02, true, "", "0.02"},  // an unreadable carried amount counts as nothing
    };
    // The rows share one manager and one event log, so each row overwrites the carry and compares
    // the event count with the count just before its own call.
    for (const auto& c : cases) {
        store->SetString("revenue_add", c.carried);
        m.enableRoasExperiment = c.experiment;
        const auto before = Events().size();
        m.CheckTheRevenue(c.revenue);
        const auto events = Events();
        if (*c.eventValue) {
            ASSERT_EQ(events.size(), before + 1) << c.carried;
            EXPECT_EQ(events.back().name, "c_ad_impression_10");
            // Sums such as 0.08 + 0.03 are not exact in binary, hence the tiny tolerance.
            EXPECT_NEAR(events.back().parameters["value"].get<double>(), std::stod(c.eventValue),
                        1e-12);
        } else {
            EXPECT_EQ(events.size(), before) << c.carried;
        }
        EXPECT_NEAR(std::stod(store->GetString("revenue_add")), std::stod(c.carriedAfter), 1e-12)
            << c.carried;
    }
}

TEST_F(RevenueTest, NothingIsSentOrCarriedWhileTheServiceIsDown) {
    auto& m = Manager();
    // Both amounts below, 0.02 and 0.5, are above their thresholds, so nothing but this flag can
    // hold them back.
    m.sendAnalytics = false;
    const auto value = Micros(20000);
    m.PaidAdAnalytics("INTERSTITIAL_ADMOB", &info, &value);
    const sdk::ImpressionData impression = Impression("n", "f", "i", 0.5);
    m.PaidAdAnalytics(&impression);
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(Names("attribution").empty());
    EXPECT_FALSE(store->HasKey("revenue_add"));
}

TEST_F(RevenueTest, AnUnreadableCarriedAmountOrAMissingRevenueSendsNothingForThatImpression) {
    auto& m = Manager();
    // Unlike an unreadable revenue_add, which counts as zero, an unreadable carry for an ad type
    // stops the impression and stays in the store as it was.
    store->SetString("tROASMREC_ADMOB", "a lot");
    LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
    const auto value = Micros(20000);
    m.PaidAdAnalytics("MREC_ADMOB", &info, &value);
    const sdk::ImpressionData noRevenue = Impression("n", "f", "i", std::nullopt);
    m.PaidAdAnalytics(&noRevenue);
    m.PaidAdAnalytics("MREC_ADMOB", nullptr, &value);
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(Names("attribution").empty());
    // Three calls leave two error lines, so one of them is turned away without a message.
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(store->GetString("tROASMREC_ADMOB"), "a lot");
}

}  // namespace
