// The combat autoplay: `run --autoplay --scene CombatDemo` clears the yard and says so in one
// summary line; a bot given too little time says it did not.
#include "CliFixture.h"

namespace {

using AutoplayFighterTest = CliTest;

TEST_F(AutoplayFighterTest, ClearsTheCombatYardAndSumsItUp) {
    const Result r = Cli({"run", "--headless", "--autoplay", "--scene", "CombatDemo"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const auto& s = lines[0];
    EXPECT_EQ(s["summary"], "combat");
    EXPECT_EQ(s["scene"], "CombatDemo");
    EXPECT_EQ(s["enemies"], 4);
    EXPECT_EQ(s["enemiesKilled"], 4);
    EXPECT_TRUE(s["cleared"].get<bool>());
    EXPECT_GT(s["healthLeft"].get<double>(), 0);
    EXPECT_LT(s["seconds"].get<double>(), 120);

    // The same seed fights the same fight.
    const Result again = Cli({"run", "--headless", "--autoplay", "--scene", "CombatDemo"});
    const auto s2 = Lines(again.out).at(0);
    EXPECT_EQ(s2["frames"], s["frames"]);
    EXPECT_EQ(s2["healthLeft"], s["healthLeft"]);
}

TEST_F(AutoplayFighterTest, OutOfTimeIsNotCleared) {
    const Result r =
        Cli({"run", "--headless", "--autoplay", "--scene", "CombatDemo", "--seconds", "1"});
    EXPECT_EQ(r.status, 1);
    const auto s = Lines(r.out).at(0);
    EXPECT_FALSE(s["cleared"].get<bool>());
    EXPECT_LT(s["enemiesKilled"].get<int>(), 4);
}

}  // namespace
