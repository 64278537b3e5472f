// A new world is a new run: the flags, switches and counters the game keeps outside any world
// (the ad switches, the tutorial and scene hand-over flags, the play time, the unlocked
// characters) start over, whatever the run before left in them.
#include <functional>
#include <string>
#include <vector>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AppOpenAdManager.h"
#include "ads/GoogleAppTracking.h"
#include "analytics/VloxPlayTimeTracker.h"
#include "gameplay/Data.h"
#include "gameplay/StaticVariables.h"
#include "tests/ads/AdsFixture.h"

namespace {

using ads::AdConstants;
using gameplay::StaticVariables;

// One group of run-wide values as a pair of closures, so that one loop can treat flags, counters
// and listeners alike. `dirty` must leave a state for which `fresh` is false, or the test stops at
// that entry.
struct RunFlag {
    std::string name;
    std::function<void()> dirty;  // what a run leaves behind
    std::function<bool()> fresh;  // as a new run starts with it
};

// Each entry goes through the same cycle: spoil, confirm, swap the world, check. The entries run
// in turn on the same statics, so a value that one entry spoils and the swap does not reset stays
// spoiled for the entries after it.
TEST_F(AdsFixture, ANewWorldStartsEveryRunWideFlagOver) {
    const std::vector<RunFlag> flags = {
        {"ad switches", [] { AdConstants::showRewardedAd = AdConstants::showBannerAd = false; },
         [] { return AdConstants::showRewardedAd && AdConstants::showBannerAd; }},
        {"ad delays", [] { AdConstants::adDelay = AdConstants::AdDelayReward = 99; },
         [] { return AdConstants::adDelay == 10 && AdConstants::AdDelayReward == 1; }},
        {"ad showing flags",
         [] {
             AdConstants::sawRewarded = AdConstants::IsAdWasShowing = true;
             AdConstants::isShowingLPIntersititialReward = true;
             AdConstants::SetResumeFromAds(true);
         },
         [] {
             // The flags are joined with &&, so one spoiled flag is enough to make this false
             // before the swap, while after it every one of them has to be back.
             return !AdConstants::sawRewarded && !AdConstants::IsAdWasShowing &&
                    !AdConstants::isShowingLPIntersititialReward &&
                    !AdConstants::resumeFromAds_1st && !AdConstants::resumeFromAds_3rd;
         }},
        {"reward listeners", [] { ads::AdController::gaveRewardMethod.Add([] {}); },
         [] { return ads::AdController::gaveRewardMethod.size() == 0; }},
        {"app-open switches", [] { ads::AppOpenAdManager::ConfigResumeApp = false; },
         [] { return ads::AppOpenAdManager::ConfigResumeApp; }},
        {"consent start-up", [] { ads::GoogleAppTracking::_isInitialized = true; },
         [] { return !ads::GoogleAppTracking::_isInitialized.has_value(); }},
        {"tutorial and hand-over",
         [] {
             StaticVariables::InTutorial = false;
             StaticVariables::ToGamePlay = true;
         },
         [] { return StaticVariables::InTutorial && !StaticVariables::ToGamePlay; }},
        {"reward coins and level count",
         [] {
             StaticVariables::CoinsForReward = 500;
             StaticVariables::TotalNormalLevels = 20;
         },
         [] {
             return StaticVariables::CoinsForReward == 0 && StaticVariables::TotalNormalLevels == 0;
         }},
        {"characters unlocked in memory", [] { gameplay::Data::unlockCharacter[3] = 1; },
         [] { return gameplay::Data::unlockCharacter[3] == 0; }},
        {"play time", [] { analytics::VloxPlayTimeTracker::TotalSecondsPlayed = 3600; },
         [] { return analytics::VloxPlayTimeTracker::TotalSecondsPlayed == 0; }},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.name);
        f.dirty();
        // Without this check an entry whose `dirty` changed nothing would pass after the swap with
        // nothing proved. As an ASSERT it ends the whole test, while the EXPECT after the swap
        // lets the remaining entries run.
        ASSERT_FALSE(f.fresh());
        // The only step between the two readings of `fresh`, so a change from false to true comes
        // from the swap.
        ReplaceWorld(7);
        EXPECT_TRUE(f.fresh());
    }
}

}  // namespace
