// Ten thousand rewarded requests under random network faults (the soak benchmark runs
// 100,000): every earned reward is granted, once, and no request is both granted and failed.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/ads/RewardedSoak.h"

TEST(RewardedSoak, RewardsGrantedEqualRewardsEarnedNoneTwice) {
    engine::Log::Main().SetConsole(false);
    for (uint64_t seed : {1u, 2u}) {
        const SoakFigures f = RunRewardedSoak(5000, seed);
        EXPECT_EQ(f.requests, 5000);
        EXPECT_GT(f.earned, 2000) << "the faults leave most videos watched";
        EXPECT_EQ(f.granted, f.earned) << "seed " << seed;
        EXPECT_EQ(f.twice, 0);
        EXPECT_EQ(f.both, 0);
        EXPECT_EQ(f.granted + f.cancelled, f.requests) << "every request ends one way";
    }
    engine::Log::Main().SetConsole(true);
}
