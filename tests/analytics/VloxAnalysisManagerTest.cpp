/*
 * Checks the life of the analysis manager: start-up of the service, the catalogue of ad events,
 * the single instance, the fetch of remote values and its behaviour when the service fails.
 * Build() puts a manager into a world and binds its initialisation event to the fetch, and Run
 * then moves virtual time so that start-up, fetches and retries can happen. Tests that need other
 * service options call StartServices before Build, since the manager works with whichever service
 * is installed. Remote values come from a JSON file in the test's directory, written before the
 * manager runs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AnalyticsFixture.h"
#include "PaidAds.h"
#include "analytics/VloxAnalysisManager.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using analytics::FirebaseRemoteData;
using analytics::VloxAnalysisManager;
using sdk::AdType;
using sdk::BannerAdTypes;

class ManagerTest : public AnalyticsFixture {
  protected:
    // The options are a constructor argument so that a derived fixture can have its services set
    // up differently from the outset.
    explicit ManagerTest(sdk::DurableAnalyticsService::Options o = {})
        : AnalyticsFixture(std::move(o)) {}
    // The manager as the services object carries it, with `entries` as its remote values.
    VloxAnalysisManager& Build(std::vector<FirebaseRemoteData> entries = {}) {
        world->BeginBuild();
        auto& g = world->CreateObject("Services");
        auto& m = g.AddComponent<VloxAnalysisManager>();
        m.remote_Data = std::move(entries);
        // This binding joins start-up to the fetch: once initialisation raises the event,
        // FetchFireBase is called by name on the same object.
        m.OnFirebaseInitialized.AddBinding(g, "FetchFireBase");
        world->EndBuild();
        return m;
    }
    // The defaults and listeners are left empty; a test that cares fills them in before it hands
    // the entry to Build.
    static FirebaseRemoteData Entry(std::string name, FirebaseRemoteData::DataType type) {
        FirebaseRemoteData d;
        d.name = std::move(name);
        d.type = type;
        return d;
    }
    void WriteRemoteFile(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a service reads it.
        std::ofstream(dir_ / "remote-config.json") << text;
    }
    // Services that fetch their remote values from the file WriteRemoteFile writes.
    sdk::DurableAnalyticsService::Options RemoteOptions() const {
        sdk::DurableAnalyticsService::Options o;
        o.remoteFile = dir_ / "remote-config.json";
        return o;
    }
};

TEST_F(ManagerTest, StartsTheServiceWithConsentAndThenSendsItsEvents) {
    auto& m = Build();
    // Building the world does not start the service; that takes the short run below.
    EXPECT_FALSE(m.sendAnalytics);
    Run(0.1);
    EXPECT_TRUE(m.sendAnalytics);
    EXPECT_EQ(VloxAnalysisManager::instance(), &m);
    m.AdAnalysis(AdType::REWARDED);
    // The whole list is compared, so this also shows that start-up adds no analytics event of its
    // own.
    EXPECT_EQ(Names(), std::vector<std::string>{"ad_rewarded"});
}

struct AdCase {
    int kind;           // an AdType, or 100 + a BannerAdTypes
    const char* event;  // "" sends nothing
};

TEST_F(ManagerTest, AdvertisingEventsFollowTheCatalogue) {
    auto& m = Build();
    Run(0.1);
    // The kinds are written as numbers so that values without an event, such as 5, 6, 103 and 108,
    // can stand in the same table. 104 becomes banner type 104 - 100 = 4, and the cast picks the
    // overload.
    const AdCase cases[] = {
        {0, "ad_static"},
        {1, "ad_interstitial"},
        {2, "ad_rewarded"},
        {3, "ad_interstitial_rewarded"},
        {4, "ad_app_open"},
        {5, ""},
        {6, ""},
        {7, "ad_second_interstitial"},
        {8, "ad_admob_interstitial"},
        {9, "ad_admob_interstitial_2nd"},
        {10, "ad_admob_interstitial_rewarded"},
        {11, "ad_admob_static"},
        {12, "ad_admob_rewarded"},
        {100, "ad_banner"},
        {101, "ad_adaptive_banner"},
        {102, "ad_mrec"},
        {103, ""},
        {104, "ad_admob_banner"},
        {105, "ad_admob_banner_2nd"},
        {106, "ad_admob_mrec"},
        {107, "ad_admob_adaptive_banner"},
        {108, ""},
    };
    for (const auto& c : cases) {
        const auto before = Events().size();
        if (c.kind >= 100)
            m.AdAnalysis(static_cast<BannerAdTypes>(c.kind - 100));
        else
            m.AdAnalysis(static_cast<AdType>(c.kind));
        const auto after = Events();
        if (*c.event) {
            // This stops the test on a wrong count, because back() on an empty list would be
            // undefined.
            ASSERT_EQ(after.size(), before + 1) << c.kind;
            EXPECT_EQ(after.back().name, c.event);
            EXPECT_TRUE(after.back().parameters.empty());
        } else {
            EXPECT_EQ(after.size(), before) << c.kind;
        }
    }
}

class UnavailableServiceTest : public ManagerTest {
  protected:
    // Static because it is called to build the base class, before this object exists.
    static sdk::DurableAnalyticsService::Options Unavailable() {
        sdk::DurableAnalyticsService::Options o;
        o.dependenciesAvailable = false;
        return o;
    }
    UnavailableServiceTest() : ManagerTest(Unavailable()) {}
};

TEST_F(UnavailableServiceTest, NothingIsSentAndTheStartUpIsRetriedEveryTenSeconds) {
    LogCapture log(engine::LogLevel::Log, engine::LogLevel::Error);
    auto& m = Build();
    int initialised = 0;
    // Start-up waits for the first Run, so a listener added after Build still hears the attempt at
    // 0 s. The event is raised for each attempt, failed ones included, which is what the count of
    // 3 relies on.
    m.OnFirebaseInitialized.AddListener([&] { ++initialised; });
    // Both calls come before the service is ready and the second passes a null impression; neither
    // may send anything or crash.
    m.AdAnalysis(AdType::REWARDED);
    m.PaidAdAnalytics(nullptr);
    EXPECT_FALSE(m.sendAnalytics);
    Run(25);
    EXPECT_EQ(initialised, 3);  // at 0, 10 and 20 s
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(log.Has("Firebase Initialization Failed"));
}

TEST_F(ManagerTest, ReadingTheInstanceBeforeAnyManagerLogsAnErrorEachTime) {
    LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
    EXPECT_EQ(VloxAnalysisManager::instance(), nullptr);
    // The second read shows that the error is not limited to the first time.
    EXPECT_EQ(VloxAnalysisManager::instance(), nullptr);
    EXPECT_EQ(errors.lines.size(), 2u);
    // The crash-reporting service hears of error lines too.
    EXPECT_EQ(Names("crash").size(), 2u);
}

TEST_F(ManagerTest, ASecondManagerRemovesItself) {
    auto& first = Build();
    // The returned reference is dropped on purpose, since this manager does not survive the run
    // below.
    Build();
    Run(0.1);
    EXPECT_EQ(VloxAnalysisManager::instance(), &first);
    EXPECT_EQ(world->FindObjectsOfType<VloxAnalysisManager>().size(), 1u);
}

TEST_F(ManagerTest, FetchedValuesFillEveryEntryWhoseNameHoldsTheKey) {
    WriteRemoteFile(
        R"({"Ads": "{\"Ad_Timer_MAX\": 30}", "Count": 7.9, "Neg": -7.9, "Flag": "true"})");
    // The file has to exist first, and the service has to be in place before the manager is built.
    StartServices(RemoteOptions());
    // The key "Ads" is contained in both "Ads_Settings" and "Low_End_Ads_Settings", so one fetched
    // value fills two entries.
    std::vector<FirebaseRemoteData> entries = {
        Entry("Ads_Settings", FirebaseRemoteData::DataType::JSON),
        Entry("Low_End_Ads_Settings", FirebaseRemoteData::DataType::JSON),
        Entry("Count", FirebaseRemoteData::DataType::NUMBER),
        Entry("Neg", FirebaseRemoteData::DataType::NUMBER),
        Entry("Flag", FirebaseRemoteData::DataType::BOOLEAN),
    };
    entries[0].DefaultValue_Json = "{}";
    int fetched[2] = {0, 0};
    // The listeners are added before the entries are moved into the manager and have to travel
    // with them.
    entries[0].onFetched.AddListener([&](FirebaseRemoteData&) { ++fetched[0]; });
    entries[1].onFetched.AddListener([&](FirebaseRemoteData&) { ++fetched[1]; });
    auto& m = Build(std::move(entries));
    Run(0.5);
    // The value is JSON text inside a JSON string: reading the file removes one level of escaping,
    // and the entry receives the inner text unchanged.
    EXPECT_EQ(m.remote_Data[0].DefaultValue_Json, R"({"Ad_Timer_MAX": 30})");
    EXPECT_EQ(m.remote_Data[1].DefaultValue_Json, R"({"Ad_Timer_MAX": 30})");
    EXPECT_EQ(fetched[0], 1);
    EXPECT_EQ(fetched[1], 1);
    EXPECT_EQ(m.remote_Data[2].DefaultValue_Number, 7);
    // Fractions are cut off towards zero, so -7.9 gives -7; rounding down would give -8. The flag
    // below arrives as the text "true" and is still read as a boolean.
    EXPECT_EQ(m.remote_Data[3].DefaultValue_Number, -7);
    EXPECT_TRUE(m.remote_Data[4].DefaultValue_Boolean);
}

TEST_F(ManagerTest, AValueThatDoesNotReadAsItsTypeKeepsTheDefaultAndTheOthersStillArrive) {
    WriteRemoteFile(
        R"({"Ads_Settings": "{not json", "Count": "lots", "Flag": "maybe", "Name": "x"})");
    StartServices(RemoteOptions());
    std::vector<FirebaseRemoteData> entries = {
        Entry("Ads_Settings", FirebaseRemoteData::DataType::JSON),
        Entry("Count", FirebaseRemoteData::DataType::NUMBER),
        Entry("Flag", FirebaseRemoteData::DataType::BOOLEAN),
        Entry("Name", FirebaseRemoteData::DataType::STRING),
    };
    // The defaults differ from the empty value of their type, so an entry that was reset instead
    // of kept would show.
    entries[0].DefaultValue_Json = R"({"Ad_Timer_MAX": 60})";
    entries[1].DefaultValue_Number = 3;
    entries[2].DefaultValue_Boolean = true;
    LogCapture warnings;
    auto& m = Build(std::move(entries));
    Run(0.5);
    EXPECT_EQ(m.remote_Data[0].DefaultValue_Json, R"({"Ad_Timer_MAX": 60})");
    EXPECT_EQ(m.remote_Data[1].DefaultValue_Number, 3);
    EXPECT_TRUE(m.remote_Data[2].DefaultValue_Boolean);
    EXPECT_EQ(m.remote_Data[3].DefaultValue_String, "x");
    // One warning for each of the three values that could not be read; the fourth entry still gets
    // its own.
    EXPECT_EQ(warnings.lines.size(), 3u);
    EXPECT_TRUE(warnings.Has("Firebase Local Json Activated Reason:"));
}

// One outcome of a fetch: how the service and the file behave, how often the remote-config event
// is raised in 25 s, and whether the entry ends with the remote value.
struct FetchCase {
    const char* what;
    bool fails;
    double throttledFor;
    double latency;
    const char* file;         // "" for none
    int expectedInitialised;  // after 25 s
    bool valueArrives;
};

class FetchOutcomes : public ManagerTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchOutcomes, DefaultsStandUntilAFetchSucceedsAndFailuresAreRetriedCalmly) {
    const auto& c = GetParam();
    // An empty string leaves the file out altogether, which is a different case from a file that
    // cannot be parsed.
    if (*c.file) WriteRemoteFile(c.file);
    sdk::DurableAnalyticsService::Options o = RemoteOptions();
    o.fetchFails = c.fails;
    o.throttledForSeconds = c.throttledFor;
    o.fetchLatencySeconds = c.latency;
    StartServices(o);
    auto entry = Entry("Name", FirebaseRemoteData::DataType::STRING);
    entry.DefaultValue_String = "default";
    auto& m = Build({entry});
    int initialised = 0;
    // This event is raised after failures as well, so it counts finished attempts. A steady
    // failure gives 3, at about 0, 10 and 20 s.
    m.OnRemoteConfigInitialized.AddListener([&] { ++initialised; });
    Run(25);
    EXPECT_EQ(initialised, c.expectedInitialised) << c.what;

    EXPECT_EQ(m.remote_Data[0].DefaultValue_String, c.valueArrives ? "remote" : "default")
        << c.what;
}

// A latency of 3 s still ends in one successful attempt. A missing file counts as success with the
// defaults, so there is no retry; a malformed one is a failure and is tried again.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, FetchOutcomes,
    ::testing::Values(
        FetchCase{"success", false, 0, 0, R"({"Name": "remote"})", 1, true},
        FetchCase{"slow success", false, 0, 3, R"({"Name": "remote"})", 1, true},
        FetchCase{"failure: retried every 10 s", true, 0, 0, R"({"Name": "remote"})", 3, false},
        // Throttled for 22 s: one refusal and one fetch when the throttle ends, not one a frame.
        FetchCase{"throttled", false, 22, 0, R"({"Name": "remote"})", 2, true},
        FetchCase{"malformed file", false, 0, 0, "[1, 2", 3, false},
        FetchCase{"no file: the defaults", false, 0, 0, "", 1, false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "slow success"
        // becomes "slow_success". The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ManagerTest, RemoteValuesThatArriveAfterTheManagerIsGoneAreDropped) {
    WriteRemoteFile(R"({"Name": "remote"})");
    sdk::DurableAnalyticsService::Options o = RemoteOptions();
    o.fetchLatencySeconds = 5;
    StartServices(o);
    int fetched = 0;
    auto entry = Entry("Name", FirebaseRemoteData::DataType::STRING);
    entry.onFetched.AddListener([&](FirebaseRemoteData&) { ++fetched; });
    auto& m = Build({entry});
    // The reference m is not used again after this line.
    world->Destroy(m.gameObject());
    Run(10);
    EXPECT_EQ(fetched, 0);
    // Read directly, because the instance() accessor logs an error when there is no manager.
    EXPECT_FALSE(VloxAnalysisManager::Instance);
}

// A service that fails at every call, as a broken SDK would.
class ThrowingService : public sdk::AnalyticsService {
  public:
    void SetConsent(const sdk::ConsentSettings&) override {}
    // The dependency check succeeds, and is complete before it is returned, so that start-up gets
    // through and the manager goes on to the calls that throw.
    std::shared_ptr<sdk::Pending<sdk::DependencyStatus>> CheckAndFixDependencies() override {
        auto p = std::make_shared<sdk::Pending<sdk::DependencyStatus>>();
        p->Complete(sdk::DependencyStatus::Available);
        return p;
    }
    void SetCrashCollectionEnabled(bool) override {}
    void LogEvent(std::string_view, const sdk::EventParameters&) override {
        throw std::runtime_error("the service is down");
    }
    void SetDefaults(const sdk::ConfigValues&) override {}
    // Throws from the call itself instead of returning a pending result that fails, so the caller
    // needs a handler around the call.
    std::shared_ptr<sdk::Pending<bool>> Fetch() override { throw std::runtime_error("no fetch"); }
    sdk::FetchInfo LastFetchInfo() const override { return {}; }
    std::shared_ptr<sdk::Pending<bool>> Activate() override { throw std::runtime_error("no"); }
    sdk::ConfigValues AllValues() const override { return {}; }
};

TEST_F(ManagerTest, AnAnalyticsCallThatThrowsIsCaughtAndLogged) {
    ThrowingService broken;
    // Only the analytics service is replaced; attribution goes on working. Install is given the
    // address of a local object, which is why the fixture's own service is put back at the end.
    sdk::AnalyticsServices::Install(&broken, attribution.get());
    LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
    auto& m = Build();
    Run(0.1);
    // Without this the calls below could pass simply because the manager never tried to send.
    ASSERT_TRUE(m.sendAnalytics);
    EXPECT_NO_THROW(m.AdAnalysis(AdType::REWARDED));
    sdk::ImpressionData impression = Impression("net", "REWARDED", "unit", 0.05);
    EXPECT_NO_THROW(m.PaidAdAnalytics(&impression));
    EXPECT_TRUE(errors.Has("the service is down"));
    EXPECT_TRUE(errors.Has("no fetch"));
    sdk::AnalyticsServices::Install(analytics.get(), attribution.get());
}

TEST_F(ManagerTest, ConsentDeniedForAnalyticsStorageKeepsNoEvents) {
    auto& m = Build();
    Run(0.1);
    // The second flag is the one for analytics storage; the other three stay granted.
    analytics->SetConsent({true, false, true, true});
    LogCapture warnings;
    m.AdAnalysis(AdType::REWARDED);
    m.AdAnalysis(AdType::INTERSTITIAL);
    EXPECT_TRUE(Names().empty());
    // Two events are dropped with a single warning, so a player who refuses consent does not fill
    // the log.
    EXPECT_EQ(warnings.lines.size(), 1u);
    analytics->SetConsent({true, true, true, true});
    m.AdAnalysis(AdType::REWARDED);
    // One event and not three: what was dropped while consent was denied is not sent later.
    EXPECT_EQ(Names().size(), 1u);
}

}  // namespace
