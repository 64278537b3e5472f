// Many rewarded requests in a row under random network faults: the video watched, skipped,
// closed before its reward arrives, failing before or after the reward, sending its events
// twice, an interstitial standing in, no video at all, a second request while one is out. Each
// request knows whether its reward was earned; the figures say what reached the game. Shared by
// the soak test and the soak benchmark.
#pragma once

#include <cstdint>
#include <map>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AppOpenAdManager.h"
#include "ads/MyAdsFunctions.h"
#include "ads/RewardedAdAvailability.h"
#include "content/ServiceSettingsDefaults.h"
#include "content/Services.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/FakeDevice.h"
#include "sdk/ServiceSettings.h"
#include "tests/ads/ScriptedServices.h"

struct SoakFigures {
    long requests = 0;
    long earned = 0;     // requests whose reward the player earned
    long granted = 0;    // success actions run
    long cancelled = 0;  // failure actions run
    long twice = 0;      // requests granted more than once
    long both = 0;       // requests granted and also cancelled
};

inline SoakFigures RunRewardedSoak(long requests, uint64_t seed) {
    sdk::ServiceSettings::Install(sdk::ServiceSettings(content::DefaultServiceSettings()));
    engine::FakeDevice device;
    scripted::Services services;
    SoakFigures f;
    {
        engine::World world(seed);
        engine::Random faults(seed * 7919 + 1);
        content::BuildServices(world);
        auto step = [&](double seconds) { world.Step(seconds); };
        step(0.02);
        auto& facade = *ads::MyAdsFunctions::instance;
        auto& controller = *ads::AdController::instance;
        auto& m = services.mediation;
        std::map<long, int> given, failed;

        for (long i = 0; i < requests; ++i) {
            const int fault = faults.Range(0, 10);
            m.rewardedReady = fault != 9;
            const bool interstitialReady = faults.Range(0, 2) == 0;
            if (interstitialReady && !controller.interstitialAd) controller.LoadInterstitial();
            scripted::Interstitial* standIn = m.interstitial();
            if (standIn) standIn->ready = interstitialReady;
            const int standInShows = standIn ? standIn->shows : 0;
            facade.ShowRewardedAd([&given, i] { ++given[i]; }, [&failed, i] { ++failed[i]; });
            bool earned = false;
            switch (fault) {
                case 0:  // watched to the end
                    m.Rewarded();
                    m.Closed();
                    earned = true;
                    break;
                case 1:  // skipped
                    m.Closed();
                    break;
                case 2:  // the close comes first, the reward just after
                    m.Closed();
                    step(0.3);
                    m.Rewarded();
                    earned = true;
                    break;
                case 3:  // the reward, then the show fails
                    m.Rewarded();
                    m.ShowFailed();
                    earned = true;
                    break;
                case 4:  // the show fails before the reward: an interstitial stands in when ready
                    m.ShowFailed();
                    if (standIn && standIn == m.interstitial() && standIn->shows > standInShows) {
                        standIn->closed.Raise({});
                        earned = true;
                    }
                    break;
                case 5:  // every event twice
                    m.Rewarded();
                    m.Rewarded();
                    m.Closed();
                    m.Closed();
                    earned = true;
                    break;
                case 6:  // a second request while the first is out
                    facade.ShowRewardedAd([&given, i] { given[-1 - i] += 1; }, nullptr);
                    m.Rewarded();
                    m.Closed();
                    earned = true;
                    break;
                case 7:  // a reward long after the close
                    m.Closed();
                    step(1.5);
                    m.Rewarded();
                    break;
                case 8:  // the reward, the close, and a stray close and reward later
                    m.Rewarded();
                    m.Closed();
                    step(1.5);
                    m.Closed();
                    m.Rewarded();
                    earned = true;
                    break;
                case 9:  // no video: the dialog, closed by the player
                    step(0.02);
                    for (auto* d : world.FindObjectsOfType<ads::RewardedAdAvailability>())
                        d->DestroyGameobject();
                    break;
            }
            // Past any wait for a late reward and the delay before the next video.
            step(1.1);
            step(1.1);
            f.requests += 1;
            f.earned += earned;
        }
        for (const auto& [id, n] : given) {
            f.granted += n;
            f.twice += n > 1;
            f.both += id >= 0 && failed.count(id) && n > 0;
        }
        for (const auto& [id, n] : failed) f.cancelled += n;
    }
    ads::AppOpenAdManager::Instance().Clear();
    return f;
}
