/*
 * Brings the analytics service up, pulls remote values into remote_Data and reports ad events and
 * revenue. Start leads through firebaseAnalysis to the StartUp sequence, which waits for the
 * dependency check and opens the sendAnalytics gate that the reports test. Fetching has its own
 * entry, FetchFireBase: FetchDataAsync hands over the local defaults and waits, then FetchComplete
 * spreads the values or schedules a retry. Both PaidAdAnalytics overloads feed SendImpression and
 * CheckTheRevenue, whose running sums lie in the preference store as text.
 */
#include "analytics/VloxAnalysisManager.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AnalyticsServices.h"
#include "sdk/AttributionService.h"
#include "sdk/ServiceSettings.h"

namespace analytics {

namespace {

using sdk::AdType;
using sdk::BannerAdTypes;

// The rich-text colouring of the advertising and analytics log lines.
std::string Colored(const std::string& text, const char* colour, bool bold = false) {
    const std::string inner = bold ? "<b>" + text + "</b>" : text;
    return std::string("<color=") + colour + ">" + inner + "</color>";
}

// The shortest text that reads back as the same double, whatever the machine's locale.
std::string InvariantText(double v) {
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

// A decimal number as saved text: sign, decimal point and exponent allowed; anything else
// throws, naming the text.
double ParseDecimal(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not accept a leading plus, so it is stepped over first: "+1.5" reads as 1.5.
    if (begin != end && *begin == '+') ++begin;
    double v = 0;
    const auto [p, ec] = std::from_chars(begin, end, v);
    // Each test refuses something different: ec an empty or non-numeric text, p != end a tail as
    // in "1.5x", and isfinite the words "inf" and "nan", which from_chars does read.
    if (ec != std::errc() || p != end || !std::isfinite(v))
        throw std::invalid_argument("'" + text + "' is not a decimal number");
    return v;
}

// A single-precision amount held as a decimal: its seven significant digits, as a decimal
// conversion of a float keeps them (4500 millionths is 0.0045, not 0.00449999981).
double FloatAsDecimal(float f) {
    char buf[32];
    // Writing and reading both follow the same C locale, so the decimal mark put out here is the
    // one strtod expects.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    return std::strtod(buf, nullptr);
}

// A decimal sum as text: fifteen significant digits, so 0.0045 + 0.006 saves as 0.0105.
std::string DecimalText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string SettingText(const char* path, const char* fallback) {
    // A setting that is missing and one that is not text both give the fallback.
    const auto* v = sdk::ServiceSettings::Current().Find(path);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

}  // namespace

VloxAnalysisManager* VloxAnalysisManager::instance() {
    if (!Instance)
        engine::LogError(
            "VloxAnalysisManager instance is null. Make sure the instance is initialized before "
            "accessing it.");
    return Instance.get();
}

// Looked up afresh at each use instead of being kept, and possibly null, so callers test the
// result before using it.
sdk::AnalyticsService* VloxAnalysisManager::Service() {
    return sdk::AnalyticsServices::Current().analytics();
}

sdk::AttributionService* VloxAnalysisManager::Attribution() {
    return sdk::AnalyticsServices::Current().attribution();
}

void VloxAnalysisManager::Awake() {
    // A later copy removes itself here and leaves the handle with the first.
    if (Instance && Instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = engine::RefOf(*this);
    // The reported impression value is multiplied by this, so zero would wipe it out and a
    // negative number would turn its sign.
    if (adImpressionMultiplyer <= 0) adImpressionMultiplyer = 1;
}

void VloxAnalysisManager::Start() {
    // Only the copy that holds the handle starts the services; one rejected in Awake does nothing
    // should its Start still come.
    if (Instance.get() == this) firebaseAnalysis();
}

void VloxAnalysisManager::OnDestroy() {
    // A fetch still under way answers nobody: its values are not written into a manager that
    // is gone.
    if (fetch_) fetch_->Cancel();
}

void VloxAnalysisManager::firebaseAnalysis() {
    // A start-up may wait many frames for its check. A second request in that time is dropped, so
    // two sequences do not set up the service side by side.
    if (startingUp_) return;
    StartSequence(StartUp());
}

engine::Sequence VloxAnalysisManager::StartUp() {
    startingUp_ = true;
    std::shared_ptr<sdk::Pending<sdk::DependencyStatus>> check;
    // A throw in this block is logged and leaves check null. The wait is then skipped, and the
    // part below takes the failure branch with its retry.
    try {
        if (auto* service = Service()) {
            service->SetConsent(sdk::ConsentSettings{true, true, true, true});
            engine::LogInfo("Checking Dependencies");
            check = service->CheckAndFixDependencies();
        }
    } catch (const std::exception& e) {
        engine::LogError(std::string("analytics start-up failed: ") + e.what());
    }
    // Polled a frame at a time: the service answers from its own thread.
    while (check && !check->ready()) co_await engine::NextFrame();
    try {
        auto* service = Service();
        if (service) service->SetCrashCollectionEnabled(true);
        // The order matters: value() is read only once the service and the check are known to
        // exist, and the loop above has waited until the check is ready.
        if (!service || !check || check->value() != sdk::DependencyStatus::Available) {
            engine::LogInfo("=================> Firebase Initialization Failed =================>");
            // The whole start-up runs again in ten seconds. startingUp_ has been cleared by then,
            // so the guard in firebaseAnalysis lets it through.
            Invoke("firebaseAnalysis", 10);
        } else {
            // AdAnalysis and both PaidAdAnalytics overloads send nothing while this is false.
            sendAnalytics = true;
            engine::LogInfo(
                Colored("=================> Firebase Initialized Successfully =================>",
                        "Green"));
        }
    } catch (const std::exception& e) {
        engine::LogError(std::string("analytics start-up failed: ") + e.what());
    }
    // Cleared before the event is raised, so a listener may itself ask for another start-up. The
    // event follows a failed attempt as well as a good one; listeners that need to know which must
    // look at sendAnalytics.
    startingUp_ = false;
    OnFirebaseInitialized.Invoke();
}

void VloxAnalysisManager::FetchFireBase() {
    // One fetch at a time: a start-up retry and a fetch retry both asking must not start two
    // loops of fetches.
    if (fetching_) return;
    // Drops a retry that is still scheduled, since the fetch starting now takes its place.
    CancelInvoke("FetchFireBase");
    StartSequence(FetchDataAsync());
}

engine::Sequence VloxAnalysisManager::FetchDataAsync() {
    auto* service = Service();
    if (!service) co_return;
    fetching_ = true;
    try {
        // Every fetch asks the source: the game keeps no cache of its own.
        service->SetDefaults({});
        // Take writes into the same fields DefaultText reads, so after a successful fetch the
        // defaults handed over next time are the values last taken, not the designer's.
        sdk::ConfigValues defaults;
        for (const auto& d : remote_Data)
            defaults.emplace_back(d.name,
                                  sdk::ConfigValue(d.DefaultText(), sdk::ValueSource::Default));
        service->SetDefaults(defaults);
        fetch_ = service->Fetch();
    } catch (const std::exception& e) {
        engine::LogError(std::string("Fetch could not start: ") + e.what());
        // Without this the guard in FetchFireBase would refuse later fetches for the rest of the
        // run.
        fetching_ = false;
        co_return;
    }
    // The sequence waits on its own handle, so it keeps to this one task whatever happens to
    // fetch_ in the meantime.
    const auto task = fetch_;
    while (!task->ready() && !task->cancelled()) co_await engine::NextFrame();
    // Cleared before the result is handled, because a listener called from FetchComplete may ask
    // for the next fetch at once.
    fetching_ = false;
    FetchComplete(*task);
}

void VloxAnalysisManager::FetchComplete(const sdk::Pending<bool>& task) {
    try {
        // The task's outcome is only logged here, with cancellation tested before value() is read.
        // What happens next depends on the status in LastFetchInfo.
        if (task.cancelled()) {
            engine::LogInfo("Fetch canceled.");
        } else if (!task.value()) {
            engine::LogInfo("Fetch encountered an error.");
        } else {
            engine::LogInfo("Fetch completed successfully!");
        }
        auto* service = Service();
        if (!service) return;
        const sdk::FetchInfo info = service->LastFetchInfo();
        switch (info.status) {
            case sdk::FetchStatus::Success: {
                StartSequence(AwaitActivation(service->Activate()));
                // The entries are filled before OnRemoteConfigInitialized is raised, so its
                // listeners already read the fetched values.
                OnRemoteDataFetched();
                OnRemoteConfigInitialized.Invoke();
                break;
            }
            case sdk::FetchStatus::Failure: {
                engine::LogInfo(Colored("Firebase Local Json Activated", "Red", true));
                // Raised on failure too, so that code waiting for the configuration can go on with
                // the values in the entries. It can therefore come more than once, as the retry
                // ends here again.
                OnRemoteConfigInitialized.Invoke();
                double retryIn = 10;
                if (info.reason == sdk::FetchFailureReason::Throttled) {
                    engine::LogInfo("Fetch throttled until " +
                                    InvariantText(info.throttledEndTime));
                    // Asking again before the throttle ends only earns another refusal.
                    const double left = info.throttledEndTime - world().time().unscaledTime;
                    // Ten seconds is the least wait. With the throttle ending at 100 and the clock
                    // at 40 the retry comes in 60 s; with an end at 45 only 5 s are left, and it
                    // stays at 10.
                    retryIn = std::max(retryIn, left);
                } else {
                    engine::LogInfo("Fetch failed for unknown reason");
                }
                Invoke("FetchFireBase", static_cast<float>(retryIn));
                break;
            }
            case sdk::FetchStatus::Pending:
                engine::LogInfo("Latest Fetch call still pending.");
                break;
        }
    } catch (const std::exception& e) {
        engine::LogError(std::string("Fetch failed: ") + e.what());
    }
}

engine::Sequence VloxAnalysisManager::AwaitActivation(
    std::shared_ptr<sdk::Pending<bool>> activation) {
    while (!activation->ready()) co_await engine::NextFrame();
    // The service is looked up again after the wait; if there is none by now, the time is logged
    // as 0.
    auto* service = Service();
    const double when = service ? service->LastFetchInfo().fetchTime : 0;
    engine::LogInfo("Remote data loaded and ready (last fetch time " + InvariantText(when) + ").");
}

void VloxAnalysisManager::OnRemoteDataFetched() {
    auto* service = Service();
    if (!service) return;
    sdk::ConfigValues fetched;
    // Values with the Default source are the ones FetchDataAsync handed over itself. Leaving them
    // out keeps onFetched for values that really came from the remote side.
    for (auto& kv : service->AllValues())
        if (kv.second.source() != sdk::ValueSource::Default) fetched.push_back(kv);
    for (const auto& [key, value] : fetched) {
        for (auto& entry : remote_Data) {
            // An entry fits when the fetched key occurs anywhere in its name: the key "ads"
            // reaches an entry named "ads_settings", but not the other way round. One value can so
            // fill several entries.
            if (entry.name.find(key) == std::string::npos) continue;
            // A value that does not read as the entry's type leaves its default in force; the
            // other entries still take theirs.
            if (auto problem = entry.Take(value); !problem.empty()) {
                engine::LogWarning(
                    "remote value '" + key + "' for '" + entry.name + "': " + problem + "; " +
                    Colored("Firebase Local Json Activated Reason:", "Red", true) + " " + problem);
                continue;
            }
            // Raised only after Take has accepted the value, so listeners see the entry already
            // updated. An unchanged value raises it as well.
            entry.onFetched.Invoke(entry);
        }
    }
    // Listeners of this event get the non-default values as text, numbers and booleans included,
    // even those that no entry matched or accepted.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : fetched) values[key] = value.StringValue();
    remoteValuesFetched.Raise(values);
    engine::LogInfo(Colored("Custom Firebase Fetched", "Green", true));
}

void VloxAnalysisManager::OnFetchAdsSettings(const FirebaseRemoteData& data) {
    engine::LogInfo(Colored(
        "Android Ads Settings Fetched Sucessfully Data: " + data.DefaultValue_Json, "Green", true));
}

void VloxAnalysisManager::OnFetchLowEndDevicesSettings(const FirebaseRemoteData& data) {
    engine::LogInfo(
        Colored("Low End Devices Ads Settings Fetched Sucessfully Data: " + data.DefaultValue_Json,
                "Green", true));
}

// An empty name means the kind has no event of its own, and AdAnalysis then sends nothing. The
// switch has no default label, so a compiler can warn when a new kind is added without a case.
std::string VloxAnalysisManager::AdEventName(AdType adType) {
    switch (adType) {
        case AdType::STATIC:
            return "ad_static";
        case AdType::INTERSTITIAL:
            return "ad_interstitial";
        case AdType::REWARDED:
            return "ad_rewarded";
        case AdType::LP_INTERSTITIAL_REWARDED:
            return "ad_interstitial_rewarded";
        case AdType::OPEN_AD:
            return "ad_app_open";
        case AdType::SECOND_INTERSTITIAL:
            return "ad_second_interstitial";
        case AdType::INTERSTITIAL_ADMOB:
            return "ad_admob_interstitial";
        case AdType::INTERSTITIAL_ADMOB_2nd:
            return "ad_admob_interstitial_2nd";
        case AdType::REWARDED_INTERSTITIAL_ADMOB:
            return "ad_admob_interstitial_rewarded";
        case AdType::STATIC_ADMOB:
            return "ad_admob_static";
        case AdType::REWARD_ADMOB:
            return "ad_admob_rewarded";
        case AdType::OPEN_AD_2nd:
        case AdType::OPEN_AD_3rd:
            break;
    }
    return {};
}

// Follows the same rule for banners: IDLE_NATIVE and ADAPTIVE_ADMOB_2nd give an empty name and so
// no event.
std::string VloxAnalysisManager::AdEventName(BannerAdTypes adType) {
    switch (adType) {
        case BannerAdTypes::BANNER:
            return "ad_banner";
        case BannerAdTypes::ADAPTIVE:
            return "ad_adaptive_banner";
        case BannerAdTypes::Mrec:
            return "ad_mrec";
        case BannerAdTypes::BANNER_ADMOB:
            return "ad_admob_banner";
        case BannerAdTypes::BANNER_ADMOB_2nd:
            return "ad_admob_banner_2nd";
        case BannerAdTypes::MREC_ADMOB:
            return "ad_admob_mrec";
        case BannerAdTypes::ADAPTIVE_ADMOB:
            return "ad_admob_adaptive_banner";
        case BannerAdTypes::IDLE_NATIVE:
        case BannerAdTypes::ADAPTIVE_ADMOB_2nd:
            break;
    }
    return {};
}

void VloxAnalysisManager::AdAnalysis(BannerAdTypes adType) {
    if (auto name = AdEventName(adType); !name.empty()) AdAnalysis(name);
}

void VloxAnalysisManager::AdAnalysis(AdType adType) {
    if (auto name = AdEventName(adType); !name.empty()) AdAnalysis(name);
}

void VloxAnalysisManager::AdAnalysis(const std::string& adType) {
    // Events asked for before start-up has succeeded are dropped, not queued.
    if (!sendAnalytics) return;
    try {
        if (auto* service = Service()) service->LogEvent(adType);
    } catch (const std::exception& e) {
        engine::LogError(std::string("analytics event '") + adType + "' failed: " + e.what());
    }
}

// The setting both sends the same parameters under the two event names. Exceptions are not caught
// here; both callers do that.
void VloxAnalysisManager::SendImpression(const sdk::EventParameters& parameters) {
    auto* service = Service();
    if (!service) return;
    if (impressionType == PaidAdEvent::ad_impression || impressionType == PaidAdEvent::both)
        service->LogEvent("ad_impression", parameters);
    if (impressionType == PaidAdEvent::new_ad_impression || impressionType == PaidAdEvent::both)
        service->LogEvent("new_ad_impression", parameters);
}

// Reports an impression at once, whatever its size, unlike the overload below, which gathers small
// amounts. A null record is ignored.
void VloxAnalysisManager::PaidAdAnalytics(const sdk::ImpressionData* impressionData) {
    if (!impressionData) return;
    try {
        engine::LogInfo(Colored("-------- IS Paid Ad Evemt " + impressionData->adFormat + " " +
                                    impressionData->instanceName,
                                "Green"));
        if (!sendAnalytics) return;
        // Revenue is optional in the record. Throwing leads to the catch below, so a missing
        // amount is logged as an error instead of being reported as zero.
        if (!impressionData->revenue)
            throw std::invalid_argument("the impression record carries no revenue");
        const double rev = *impressionData->revenue;
        const std::string platform =
            SettingText("analytics.mediationPlatform", "sandbox_mediation");
        // Only this event carries the multiplied value. At a revenue of 0.02 and a multiplier of 3
        // it says 0.06, while CheckTheRevenue and the attribution service get 0.02.
        SendImpression({{"ad_platform", platform},
                        {"ad_source", impressionData->adNetwork},
                        {"ad_unit_name", impressionData->adFormat},
                        {"ad_format", impressionData->instanceName},
                        {"currency", std::string("USD")},
                        {"value", rev * adImpressionMultiplyer}});
        CheckTheRevenue(rev);
        if (auto* attribution = Attribution())
            attribution->TrackAdRevenue({impressionData->adNetwork,
                                         platform,
                                         "USD",
                                         rev,
                                         {{"ad_unit", impressionData->adFormat},
                                          {"ad_type", impressionData->instanceName}}});
    } catch (const std::exception& e) {
        engine::LogError(std::string("revenue report failed: ") + e.what());
    }
}

void VloxAnalysisManager::PaidAdAnalytics(const std::string& adString,
                                          const sdk::ResponseInfo* responseInfo,
                                          const sdk::AdValue* adValue) {
    if (responseInfo && adValue)
        engine::LogInfo(Colored("-------- GP Paid Ad Evemt " + adString, "Green"));
    // The record, the amount and the open gate are all required; otherwise nothing is sent and the
    // carried amount stays as it is.
    if (!responseInfo || !adValue || !sendAnalytics) return;
    try {
        const double r = FloatAsDecimal(static_cast<float>(adValue->valueMicros) / 1000000.0f);
        // Adds this impression to what earlier ones of the same ad type left behind. At 0.004
        // each, the first two save 0.004 and 0.008, and the third makes 0.012, which is sent and
        // sets the carry back to 0.
        const double total = ParseDecimal(getAdValue(adString)) + r;
        // The attribution service gets each impression straight away at its own amount r, not the
        // total; the gathering below concerns only the impression event and CheckTheRevenue.
        if (auto* attribution = Attribution())
            attribution->TrackAdRevenue(
                {responseInfo->mediationAdapterClassName,
                 SettingText("analytics.secondNetwork", "sandbox_network"),
                 adValue->currencyCode,
                 r,
                 {{"ad_unit", responseInfo->loadedAdapterResponseInfo.adSourceInstanceName},
                  {"ad_type", adString}}});
        // Small impressions are carried per ad type until together they reach one cent.
        if (total < 0.01) {
            // Returning here also skips CheckTheRevenue. The amount reaches it later as part of a
            // total, so it is counted once.
            setAdValue(adString, DecimalText(total));
            return;
        }
        SendImpression({{"value", total},
                        {"currency", adValue->currencyCode},
                        {"precision", std::string(sdk::PrecisionName(adValue->precision))},
                        {"network", responseInfo->mediationAdapterClassName}});
        CheckTheRevenue(total);
        setAdValue(adString, "0");
    } catch (const std::exception& e) {
        engine::LogError(std::string("revenue report for ") + adString + " failed: " + e.what());
    }
}

// Adds up the revenue of both report paths under one key and sends an event when the sum reaches
// roasThreshold. Without a preference store there is nothing to add to, so it does nothing.
void VloxAnalysisManager::CheckTheRevenue(double _rev) {
    auto* prefs = world().prefs();
    if (!prefs) return;
    double sum = _rev;
    try {
        sum += ParseDecimal(prefs->GetString("revenue_add", "0"));
    } catch (const std::invalid_argument&) {
        // An unreadable carried amount counts as nothing carried.
    }
    // Saved and flushed before the threshold is looked at, so the sum is already stored if the
    // event below throws.
    prefs->SetString("revenue_add", InvariantText(sum));
    prefs->Flush();
    // With a threshold of 0.10, a carried 0.07 and a new 0.04 make about 0.11: the event carries
    // that whole sum and counting restarts at 0, without keeping the excess. While the experiment
    // is off the sum just goes on growing.
    if (enableRoasExperiment && sum >= roasThreshold) {
        if (auto* service = Service()) service->LogEvent("c_ad_impression_10", {{"value", sum}});
        prefs->SetString("revenue_add", "0");
        prefs->Flush();
    }
}

// The ad type is part of the key, so each type has its own carry. Without a store the answer is
// "0", and an impression then has to reach one cent alone.
std::string VloxAnalysisManager::getAdValue(const std::string& str) {
    auto* prefs = world().prefs();
    return prefs ? prefs->GetString("tROAS" + str, "0") : "0";
}

void VloxAnalysisManager::setAdValue(const std::string& str, const std::string& val) {
    if (auto* prefs = world().prefs()) prefs->SetString("tROAS" + str, val);
}

void VloxAnalysisManager::RegisterBindings(engine::BindingBuilder<VloxAnalysisManager>& b) {
    // These two names are also the texts given to Invoke and CancelInvoke above, so a rename must
    // change them together.
    b.Op("firebaseAnalysis", &VloxAnalysisManager::firebaseAnalysis);
    b.Op("FetchFireBase", &VloxAnalysisManager::FetchFireBase);
    b.Field("adImpressionMultiplyer", &VloxAnalysisManager::adImpressionMultiplyer);
    b.Field("sendAnalytics", &VloxAnalysisManager::sendAnalytics);
    b.Field("roasThreshold", &VloxAnalysisManager::roasThreshold);
    b.Field("enableRoasExperiment", &VloxAnalysisManager::enableRoasExperiment);
    b.Get("impressionType",
          [](const VloxAnalysisManager& m) { return static_cast<int>(m.impressionType); });
    // Builds a fresh list at each read, so changing the result does not touch the entries. The
    // type goes out as its number, for example 3 for JSON, and the listeners are left out.
    b.Get("remote_Data", [](const VloxAnalysisManager& m) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& d : m.remote_Data)
            list.push_back({{"name", d.name},
                            {"type", static_cast<int>(d.type)},
                            {"DefaultValue_Number", d.DefaultValue_Number},
                            {"DefaultValue_String", d.DefaultValue_String},
                            {"DefaultValue_Boolean", d.DefaultValue_Boolean},
                            {"DefaultValue_Json", d.DefaultValue_Json}});
        return list;
    });
}

}  // namespace analytics
