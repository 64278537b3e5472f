/*
 * Checks the start-up scheduling of two service managers and the reading of a location reply. The
 * managers are judged by whether a named call is pending on them, not by what that call does. The
 * location cases are plain functions on text and need no world.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "analytics/GeoLocation.h"
#include "analytics/OdeeManager.h"
#include "analytics/VloxSolarEngineAnalyticsManager.h"

namespace {

using analytics::GeoLocation;
using analytics::OdeeManager;
using analytics::VloxSolarEngineAnalyticsManager;

class FurtherAnalytics : public AnalyticsFixture {};

// Codes 101 to 104 log an error and leave InitSolarEngine pending. Code 0 and the unknown code 7
// do neither.
TEST_F(FurtherAnalytics, TheAttributionStartUpRetriesItsKnownFailuresAfterTenSeconds) {
    auto& m = world->CreateObject("Services").AddComponent<VloxSolarEngineAnalyticsManager>();
    EXPECT_EQ(VloxSolarEngineAnalyticsManager::instance.get(), &m);
    const struct {
        int code;
        bool retried;
    } cases[] = {{0, false}, {101, true}, {102, true}, {103, true}, {104, true}, {7, false}};
    for (const auto& c : cases) {
        // Drops the call left pending by the previous code; without this, code 7 would still find
        // the one scheduled for 104. The log capture is likewise new for each code.
        m.CancelInvoke();
        LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
        m.onInitCallback(c.code);
        EXPECT_EQ(m.IsInvoking("InitSolarEngine"), c.retried) << c.code;
        EXPECT_EQ(!errors.lines.empty(), c.retried) << c.code;
    }
}

// Both managers are added within one build. The first becomes the instance and the second is gone
// after a few frames.
TEST_F(FurtherAnalytics, OneAudioAdvertisingManagerLivesAndAsksForItsStartUpTwoSecondsLater) {
    world->BeginBuild();
    auto& first = world->CreateObject("A").AddComponent<OdeeManager>();
    world->CreateObject("B").AddComponent<OdeeManager>();
    world->EndBuild();
    Run(0.1);
    EXPECT_EQ(OdeeManager::Instance.get(), &first);
    EXPECT_EQ(world->FindObjectsOfType<OdeeManager>().size(), 1u);
    EXPECT_TRUE(first.IsInvoking("InitializeOdeeSDK"));
    // Together with the 0.1 s above this makes 2.1 s, just past the two-second delay, so the call
    // is no longer pending.
    Run(2);
    EXPECT_FALSE(first.IsInvoking("InitializeOdeeSDK"));
}

// Unknown keys are ignored. Empty text, an array, a number in place of a string and plain nonsense
// each give an empty record and no exception.
TEST(GeoLocationRecord, ReadsItsThreeFieldsAndToleratesAnythingElse) {
    const auto d = GeoLocation::IpApiData::CreateFromJSON(
        R"({"city": "Lyon", "country_name": "France", "continent_code": "EU", "extra": 1})");
    EXPECT_EQ(d.city, "Lyon");
    EXPECT_EQ(d.country_name, "France");
    EXPECT_EQ(d.continent_code, "EU");
    for (const char* bad : {"", "[1]", "{\"city\": 5}", "not json"}) {
        const auto e = GeoLocation::IpApiData::CreateFromJSON(bad);
        EXPECT_TRUE(e.city.empty() && e.country_name.empty() && e.continent_code.empty()) << bad;
    }
}

}  // namespace
