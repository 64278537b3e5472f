// The level's rewarded helps on the real ad facade: a video pays what the request that showed
// it asked for, whatever is asked for while it is still on screen.
#include "content/Scenes.h"
#include "engine/platform/PreferenceStore.h"
#include "gameplay/AI_Info.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "tests/ads/AdsFixture.h"

namespace {

using gameplay::GamePlayManager;

struct HelpCase {
    const char* name;
    void (*first)(GamePlayManager&);
    void (*second)(GamePlayManager&);  // asked for while the first video is up
    int coins;                         // what the first video pays
    bool revived;
};

class LevelHelp : public AdsFixture, public ::testing::WithParamInterface<HelpCase> {
  protected:
    GamePlayManager& OpenLevel() {
        content::RegisterScenes(*world);
        Build();
        EXPECT_TRUE(world->LoadScene("GamePlay"));
        Run(1);
        return *GamePlayManager::instance;
    }
    int Coins() { return engine::Prefs().GetInt("SoftCurrency", 0); }
    // The network shows the video to its end and closes it.
    void WatchToTheEnd() {
        services.mediation.Rewarded();
        services.mediation.Closed();
        Run(1.5);
    }
};

TEST_P(LevelHelp, TheVideoPaysWhatItsOwnRequestAskedFor) {
    const HelpCase& c = GetParam();
    GamePlayManager& gm = OpenLevel();
    const int before = Coins();
    c.first(gm);
    ASSERT_EQ(services.mediation.rewardedShows, 1);
    c.second(gm);
    EXPECT_EQ(services.mediation.rewardedShows, 1) << "the second request is ignored";
    WatchToTheEnd();
    EXPECT_EQ(Coins() - before, c.coins);
    EXPECT_EQ(gm.revived, c.revived);
}

INSTANTIATE_TEST_SUITE_P(
    Helps, LevelHelp,
    ::testing::Values(HelpCase{"FreeCoinsThenMoreFreeCoins",
                               [](GamePlayManager& g) { g.GetFreeCoins(250); },
                               [](GamePlayManager& g) { g.GetFreeCoins(100000); }, 250, false},
                      HelpCase{"FreeCoinsThenVip", [](GamePlayManager& g) { g.GetFreeCoins(250); },
                               [](GamePlayManager& g) { g.VIPClient_Reward(); }, 250, false},
                      HelpCase{"VipThenFreeCoins", [](GamePlayManager& g) { g.VIPClient_Reward(); },
                               [](GamePlayManager& g) { g.GetFreeCoins(100000); }, 1000, false},
                      HelpCase{"ReviveThenFreeCoins", [](GamePlayManager& g) { g.Revive_Reward(); },
                               [](GamePlayManager& g) { g.GetFreeCoins(100000); }, 0, true},
                      HelpCase{"FreeCoinsThenRevive",
                               [](GamePlayManager& g) { g.GetFreeCoins(250); },
                               [](GamePlayManager& g) { g.Revive_Reward(); }, 250, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelHelp, AWeaponVideoUnlocksThePropForTheClientItWasAskedFor) {
    GamePlayManager& gm = OpenLevel();
    auto clients = world->FindObjectsOfType<gameplay::AI_Info>();
    ASSERT_GE(clients.size(), 2u);
    auto& weapon = world->CreateObject("Weapon_2");
    auto& bees = world->CreateObject("Bees_1");
    gm.currentAI = engine::RefOf(*clients[0]);
    gm.playerInfo->pickedPropsObject = engine::RefOf(weapon);
    gm.Get_Gun_Reward();
    // Meanwhile the desk and the hand hold someone and something else, and bees are asked for.
    gm.currentAI = engine::RefOf(*clients[1]);
    gm.playerInfo->pickedPropsObject = engine::RefOf(bees);
    gm.Get_Bee_Reward();
    WatchToTheEnd();
    const std::string first = clients[0]->gameObject().name;
    const std::string second = clients[1]->gameObject().name;
    EXPECT_EQ(engine::Prefs().GetInt(first + "Weapon_2", 0), 1);
    EXPECT_EQ(engine::Prefs().GetInt(second + "Bees_1", 0), 0);
    EXPECT_EQ(engine::Prefs().GetInt(second + "Weapon_2", 0), 0);
}

}  // namespace
