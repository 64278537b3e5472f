#include "content/ServiceSettingsDefaults.h"

#include <algorithm>
#include <map>

namespace content {

namespace {

// One ad kind of a sandbox network: it fills in 0.5-2 s, shows, and full-screen ads may be
// closed after `adSeconds`. Revenue per thousand impressions is drawn from `ecpm` (USD).
nlohmann::json AdKind(double adSeconds, std::vector<double> ecpm) {
    return {{"fill", 1.0},
            {"loadSeconds", {0.5, 2.0}},
            {"showFail", 0.0},
            {"adSeconds", adSeconds},
            {"ecpm", std::move(ecpm)}};
}

nlohmann::json Rewarded() {
    auto kind = AdKind(15.0, {8.0, 20.0});
    kind["earn"] = 1.0;                // a viewer who watched to the end is granted the reward
    kind["closedBeforeReward"] = 0.0;  // the closed event comes before the rewarded event
    return kind;
}

nlohmann::json AppOpen() {
    auto kind = AdKind(5.0, {3.0, 8.0});
    kind["expireSeconds"] = 14400.0;  // the network's own limit on a loaded ad's age
    return kind;
}

}  // namespace

nlohmann::json DefaultServiceSettings() {
    return {
        // The sandbox ad networks, consent and store review, as the device sees them.
        {"sandbox",
         {{"reachable", true},
          {"mediation",
           {{"initFail", 0.0},
            {"interstitial", AdKind(5.0, {4.0, 12.0})},
            {"rewarded", Rewarded()},
            {"banner", AdKind(0.0, {0.2, 1.0})}}},
          {"direct",
           {{"initFail", 0.0},
            {"interstitial", AdKind(5.0, {4.0, 12.0})},
            {"interstitial2", AdKind(5.0, {3.0, 10.0})},
            {"banner", AdKind(0.0, {0.2, 1.0})},
            {"banner2", AdKind(0.0, {0.2, 1.0})},
            {"mrec", AdKind(0.0, {0.5, 2.0})},
            {"appOpen", AppOpen()}}},
          // Where the device is, whether that region asks for a consent form, and how the
          // consent service answers.
          {"consent",
           {{"geography", "NotEEA"},
            {"formRequired", true},
            {"answerSeconds", {0.3, 1.0}},
            {"updateFail", 0.0},
            {"neverAnswers", false}}},
          {"review", {{"answerSeconds", {0.2, 0.6}}, {"requestFail", 0.0}, {"launchFail", 0.0}}}}},
        // Identifiers of the outside services, by role (sandbox values).
        {"ids",
         {{"SDKKey", "184203517"},
          {"InterstitialAdUnitId", "k3x9q2m7p4w8z1c5"},
          {"RewardedAdUnitId", "r8d2v6n1b5h9j3f7"},
          {"BannerAdUnitId", "b4t7y1u9i3o6a2s8"},
          {"BannerAdUnitIdAdmob", "ca-app-pub-7311860422957341/4820193756"},
          {"BannerAdUnitIdAdmob_2nd", "ca-app-pub-7311860422957341/4820193757"},
          {"MrecAdUnitIdAdmob", "ca-app-pub-7311860422957341/7264018395"},
          {"InterstitialAdUnitIdAdmob", "ca-app-pub-7311860422957341/1598230467"},
          {"InterstitialAdUnitIdAdmob_2nd", "ca-app-pub-7311860422957341/1598230468"},
          {"AppOpenAdTier1", "ca-app-pub-7311860422957341/3071946285"},
          {"AppOpenAdTier2", "ca-app-pub-7311860422957341/3071946286"},
          {"AppOpenAdTier3", "ca-app-pub-7311860422957341/3071946287"},
          {"TestDeviceIds", {"EMULATOR", "5D1A3C7E9B2F4A6C8E0D2B4F6A8C0E2D"}}}},
        // Where recorded events are sent; empty keeps them in the outbox, at most
        // outboxMaxEvents of them (the oldest go first). Failed uploads are retried after 1, 2,
        // 4... seconds, never more than backoffCapSeconds apart. mediationPlatform and
        // secondNetwork name the ad networks in revenue reports; dependenciesAvailable false
        // plays a device where the service cannot start.
        {"analytics",
         {{"collectorUrl", ""},
          {"outboxMaxEvents", 10000},
          {"uploadBatchSize", 100},
          {"backoffCapSeconds", 60},
          {"uploadTimeoutSeconds", 2},
          {"dependenciesAvailable", true},
          {"mediationPlatform", "sandbox_mediation"},
          {"secondNetwork", "sandbox_network"}}},
        // Where the remote values come from: an http:// address, else a JSON file in the data
        // directory. For playing the start-up paths: a fetch latency (seconds of game time),
        // fetches that fail, and a first span of the run in which fetches are throttled.
        {"remoteConfig",
         {{"url", ""},
          {"file", "remote-config.json"},
          {"fetchLatencySeconds", 0},
          {"fetchFails", false},
          {"throttledForSeconds", 0},
          {"fetchTimeoutSeconds", 5}}},
        // What the desktop answers when the splash asks for the notification permission:
        // "granted", "denied" or "notDetermined".
        {"device", {{"notificationPermission", "granted"}}},
        // The links the menus open: the store page the rate link opens, with our package name
        // after it; the more-games and privacy links of each of our eight publisher accounts;
        // the terms of use.
        {"ads",
         {{"links",
           {{"storePage", "https://play.google.com/store/apps/details?id="},
            {"packageName", "com.checkpointstudio.guard"},
            {"termsOfUse", "https://checkpointstudio.example/terms"},
            {"moreGames",
             {"https://play.google.com/store/apps/dev?id=5700313618786177705",
              "https://play.google.com/store/apps/dev?id=5700313618786177706",
              "https://play.google.com/store/apps/dev?id=5700313618786177707",
              "https://play.google.com/store/apps/dev?id=5700313618786177708",
              "https://play.google.com/store/apps/dev?id=5700313618786177709",
              "https://play.google.com/store/apps/dev?id=5700313618786177710",
              "https://play.google.com/store/apps/dev?id=5700313618786177711",
              "https://play.google.com/store/apps/dev?id=5700313618786177712"}},
            {"privacyPolicy",
             {"https://checkpointstudio.example/privacy/0",
              "https://checkpointstudio.example/privacy/1",
              "https://checkpointstudio.example/privacy/2",
              "https://checkpointstudio.example/privacy/3",
              "https://checkpointstudio.example/privacy/4",
              "https://checkpointstudio.example/privacy/5",
              "https://checkpointstudio.example/privacy/6",
              "https://checkpointstudio.example/privacy/7"}}}}}},
    };
}

namespace {

// What each value of one sandbox ad kind means, whichever network and kind it belongs to.
const std::map<std::string, std::string, std::less<>>& AdKindMeanings() {
    static const std::map<std::string, std::string, std::less<>> meanings = {
        {"fill", "chance from 0 to 1 that a load succeeds (a failed one says \"No fill\")"},
        {"loadSeconds", "[min, max] seconds a load takes"},
        {"showFail", "chance from 0 to 1 that showing a loaded ad fails"},
        {"adSeconds", "seconds a full-screen ad runs before it may be closed"},
        {"ecpm", "[min, max] US dollars an impression earns per thousand"},
        {"earn", "chance from 0 to 1 that a viewer who watched to the end is granted the reward"},
        {"closedBeforeReward", "chance from 0 to 1 that the close is reported before the reward"},
        {"expireSeconds", "seconds a loaded app-open ad stays usable"},
    };
    return meanings;
}

const std::map<std::string, std::string, std::less<>>& Meanings() {
    static const std::map<std::string, std::string, std::less<>> meanings = {
        {"sandbox.reachable", "whether the device sees the network (false: every ad fails)"},
        {"sandbox.mediation.initFail",
         "chance from 0 to 1 that the mediation network fails to start"},
        {"sandbox.direct.initFail", "chance from 0 to 1 that the direct network fails to start"},
        {"sandbox.consent.geography",
         "where the device is: EEA, NotEEA, RegulatedUSState or Other"},
        {"sandbox.consent.formRequired", "whether a region that asks for consent shows the form"},
        {"sandbox.consent.answerSeconds", "[min, max] seconds the consent service takes to answer"},
        {"sandbox.consent.updateFail",
         "chance from 0 to 1 that asking for the consent status fails"},
        {"sandbox.consent.neverAnswers",
         "whether the consent service never answers (the game times out)"},
        {"sandbox.review.answerSeconds", "[min, max] seconds the store review takes to answer"},
        {"sandbox.review.requestFail", "chance from 0 to 1 that asking for the review fails"},
        {"sandbox.review.launchFail", "chance from 0 to 1 that opening the review fails"},
        {"ids.SDKKey", "app key of the mediation network"},
        {"ids.InterstitialAdUnitId", "mediation network's interstitial unit"},
        {"ids.RewardedAdUnitId", "mediation network's rewarded unit"},
        {"ids.BannerAdUnitId", "mediation network's banner unit"},
        {"ids.BannerAdUnitIdAdmob", "direct network's banner unit"},
        {"ids.BannerAdUnitIdAdmob_2nd", "direct network's second banner unit"},
        {"ids.MrecAdUnitIdAdmob", "direct network's medium rectangle unit"},
        {"ids.InterstitialAdUnitIdAdmob", "direct network's interstitial unit"},
        {"ids.InterstitialAdUnitIdAdmob_2nd", "direct network's second interstitial unit"},
        {"ids.AppOpenAdTier1", "direct network's app-open unit, first tier"},
        {"ids.AppOpenAdTier2", "direct network's app-open unit, second tier"},
        {"ids.AppOpenAdTier3", "direct network's app-open unit, third tier"},
        {"ids.TestDeviceIds", "devices the networks serve test ads to"},
        {"analytics.collectorUrl",
         "http:// address the outbox is posted to (user:password@ allowed); empty keeps it"},
        {"analytics.outboxMaxEvents", "events kept without a collector; the oldest go first"},
        {"analytics.uploadBatchSize", "events per upload request (at least 1)"},
        {"analytics.backoffCapSeconds", "longest wait between failed uploads (at least 1)"},
        {"analytics.uploadTimeoutSeconds", "seconds a request and its answer may take"},
        {"analytics.dependenciesAvailable", "false plays a device where the service never starts"},
        {"analytics.mediationPlatform", "mediation network's name in revenue reports"},
        {"analytics.secondNetwork", "direct network's name in revenue reports"},
        {"remoteConfig.url", "http:// address answering the remote values; empty reads the file"},
        {"remoteConfig.file", "JSON file of remote values, relative to the data directory"},
        {"remoteConfig.fetchLatencySeconds", "seconds of game time a fetch takes"},
        {"remoteConfig.fetchFails", "whether every fetch fails"},
        {"remoteConfig.throttledForSeconds",
         "fetches in the first N seconds of a run are throttled"},
        {"remoteConfig.fetchTimeoutSeconds", "seconds a fetch from the address may take"},
        {"device.notificationPermission",
         "the desktop's answer to the notification question: granted, denied or notDetermined"},
        {"ads.links.storePage", "store page the rate link opens, the package name after it"},
        {"ads.links.packageName", "the game's package name on the store"},
        {"ads.links.termsOfUse", "link to the terms of use"},
        {"ads.links.moreGames", "more-games link of each of the eight publisher accounts"},
        {"ads.links.privacyPolicy", "privacy link of each of the eight publisher accounts"},
    };
    return meanings;
}

}  // namespace

std::string ServiceSettingMeaning(std::string_view path) {
    const auto& meanings = Meanings();
    if (auto it = meanings.find(path); it != meanings.end()) return it->second;
    // sandbox.<network>.<kind>.<value>
    constexpr std::string_view sandbox = "sandbox.";
    if (!path.starts_with(sandbox)) return {};
    const auto rest = path.substr(sandbox.size());
    const auto network = rest.substr(0, rest.find('.'));
    if ((network != "mediation" && network != "direct") ||
        std::count(rest.begin(), rest.end(), '.') != 2)
        return {};
    const auto leaf = rest.substr(rest.rfind('.') + 1);
    const auto& kinds = AdKindMeanings();
    auto it = kinds.find(leaf);
    return it == kinds.end() ? std::string() : it->second;
}

}  // namespace content
