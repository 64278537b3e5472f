// The help the level controller sells for rewarded videos, the VIP client's offer and the
// revive countdown after the guard has been beaten up.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LevelTestScene.h"
#include "content/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bindings.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Data.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"

namespace {

using gameplay::AI_Info;
using gameplay::Data;
using gameplay::GamePlayManager;
using gameplay::PlayerInfo;
using gameplay::SoundController;
using gameplay::StaticVariables;
using Tool = StaticVariables::UseableObjectType;

// Shared ground for the reward tests. BuildRewardsLevel comes first, because DeskClient, Carry,
// Call and the sound readers all use pointers that it fills in. A test then adds an ad facade with
// AddAds if it wants one, makes a request, and reads the outcome from the coins, the preferences,
// the panels and the last sound played.
class RewardsTest : public leveltest::LevelScene {
  protected:
    // The level with a sound controller (clicks and the level-up sound on one effects source),
    // the guard with his in-hand models and a building, so a declined VIP can be sent off.
    void BuildRewardsLevel() {
        // The sound controller gets a build of its own, so it is already complete when the level's
        // build starts.
        world->BeginBuild();
        auto& soundObject = world->CreateObject("SoundController");
        sound = &soundObject.AddComponent<SoundController>();
        auto& fx = world->CreateObject("Fx", &soundObject).AddComponent<engine::AudioSource>();
        // A source that started by itself could add to the play count that SoundsPlayed reports.
        fx.playOnAwake = false;
        sound->fxAudioSource = engine::RefOf(fx);
        // With a single clip in the list, every button press plays "click", which LastSound can
        // tell from "level_up".
        sound->buttonAudioClip = {engine::AudioClip::Make("click", 0.2f)};
        sound->levelupAudioClip = engine::AudioClip::Make("level_up", 1.0f);
        world->EndBuild();

        BuildLevel([&](GamePlayManager& g) {
            auto& playerObject = world->CreateObject("Player");
            playerObject.AddComponent<engine::FirstPersonController>();
            player = &playerObject.AddComponent<PlayerInfo>();
            // ReviveDecisionTest sets this to 0 to knock the guard out and expects a revive to
            // bring it back to defaultDistance.
            player->distance = 5;
            player->tools = content::Tools();
            // Type 0 gets no model, so the model of a type sits at index type - 1: type 1 is at
            // index 0 and the last type at kLastUseableIndex.
            for (int type = 1; type <= PlayerInfo::kLastUseableIndex + 1; ++type) {
                auto& model = world->CreateObject(
                    std::string(StaticVariables::Name(static_cast<Tool>(type))), &playerObject);
                model.SetActive(false);
                player->useableObjects.push_back(engine::RefOf(model));
            }
            g.playerInfo = engine::RefOf(*player);
            building = &world->CreateObject("Building").AddComponent<gameplay::BuildingInfo>();
            g.buildingInfo = engine::RefOf(*building);
            g.reviveCountText = TextObject("ReviveCountText");
            // The two pictures differ in width, 120 against 180, so a test can see that a change
            // of picture also changes the button's size.
            g.useBtnSprites = {{"use", {120, 120}}, {"use_watch_video", {180, 120}}};
            auto& face = g.useBtn->gameObject();
            face.AddComponent<engine::RectTransform>();
            // The button starts with its video-offer picture, which gives the gun reward something
            // to change back.
            face.AddComponent<engine::Image>().sprite = g.useBtnSprites[1];
        });
    }

    // A client standing at the desk, with the body poses a fight needs.
    AI_Info& DeskClient(int aiNum = 7, bool vip = false) {
        leveltest::ClientSpec wanted;
        wanted.aiNum = aiNum;
        wanted.vip = vip;
        wanted.slots = AllRuleSlots();
        AI_Info& ai = Client(wanted);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = "Client";
        for (const char* state : {"Idle", "Battle_0", "Battle_1", "Battle_2"})
            controller->states.push_back({.name = state, .length = 1, .loop = true});
        auto& animator = ai.gameObject().AddComponent<engine::Animator>();
        animator.SetController(controller);
        ai.animator = engine::RefOf(animator);
        // The client is put at the desk by hand, without walking through the queue. He is not
        // added to building->ai, so a test that needs him there adds him itself.
        ai.activeAI = true;
        gm->currentAI = engine::RefOf(ai);
        return ai;
    }

    // Something the guard carries in his hand (a client's weapon or bees).
    engine::GameObject& Carry(const std::string& name) {
        // The name matters, because an unlock is saved under "AI_", the client's number and the
        // name of the carried prop. Client 7 and "Weapon_2" give "AI_7Weapon_2".
        auto& prop = world->CreateObject(name);
        player->pickedPropsObject = engine::RefOf(prop);
        return prop;
    }

    std::string LastSound() const { return sound->fxAudioSource->lastClipName(); }
    int SoundsPlayed() const { return sound->fxAudioSource->playCount(); }
    std::string CountText() const { return gm->reviveCountText->text; }
    // Sends the operation by its bound name, so the binding is tested along with the method.
    // Exactly one receiver must answer; a wrong name or wrong arguments fail the test with the
    // engine's error text.
    int Call(const std::string& op, const engine::BindArgs& args = {}) {
        std::string error;
        const int n = engine::SendMessage(gm->gameObject(), op, args, &error);
        EXPECT_EQ(n, 1) << op << ": " << error;
        return n;
    }

    // These stay null until BuildRewardsLevel has run. A test that calls Restart has to build
    // again before it uses them.
    SoundController* sound = nullptr;
    PlayerInfo* player = nullptr;
    gameplay::BuildingInfo* building = nullptr;

  public:
    // The case tables below reach into the scene through these.
    using LevelScene::gm;
    engine::GameObject& CarryProp(const std::string& name) { return Carry(name); }
};

// --- the rewarded requests

// What one request grants once its video has been watched, and how to see it (the hint and
// the double time grant nothing to see: a level has neither).
struct RequestCase {
    const char* op;
    engine::BindArgs args;
    std::function<void(RewardsTest&)> before;  // the situation the request is made in
    // Left empty for a request with no visible effect. The tests check that it is set before they
    // expect a grant.
    std::function<bool(RewardsTest&)> granted;
};

// Runs each request through three situations: a video watched to the end, one broken off, and a
// level without an ad facade.
class RewardedRequestTest : public RewardsTest, public ::testing::WithParamInterface<RequestCase> {
  protected:
    void SetUpRequest() {
        // Stored before the build, because the manager takes its coins from the saved balance when
        // the level loads. The cases count from this 100, so free coins of 250 must end at 350.
        Data::SetSoftCurrency(100);
        BuildRewardsLevel();
        DeskClient(7);
        // Runs last, since it may use the manager, the client at the desk and the guard's hand.
        if (GetParam().before) GetParam().before(*this);
    }
    // False also when the case has nothing to see, so a false result alone does not prove that a
    // reward was withheld.
    bool Granted() { return GetParam().granted && GetParam().granted(*this); }
};

// The table is built when the tests are registered, before any fixture exists. The functions in it
// therefore take the fixture as an argument and must not touch a level while the table is being
// made.
std::vector<RequestCase> RequestCases() {
    return {
        {"GetFreeCoins", {250}, {}, [](RewardsTest&) { return Data::SoftCurrency() == 350; }},
        {"Get_Hint_Reward", {}, {}, {}},
        {"Get_Time_2x_Reward", {}, {}, {}},
        {"VIPClient_Reward",
         {},
         [](RewardsTest& t) { t.gm->vipStatusPanel->SetActive(true); },
         [](RewardsTest& t) {
             // The 100 coins from SetUpRequest plus the 1000 of the VIP reward, with the offer
             // closed.
             return Data::SoftCurrency() == 1100 && !t.gm->vipStatusPanel->activeSelf();
         }},
        {"Get_Gun_Reward",
         {},
         [](RewardsTest& t) { t.CarryProp("Weapon_2"); },
         [](RewardsTest&) { return engine::Prefs().GetInt("AI_7Weapon_2", 0) == 1; }},
        {"Get_Bee_Reward",
         {},
         [](RewardsTest& t) { t.CarryProp("Bee"); },
         [](RewardsTest&) { return engine::Prefs().GetInt("AI_7Bee", 0) == 1; }},
        {"Revive_Reward",
         {},
         [](RewardsTest& t) { t.gm->Start_Revive_Countdown(); },
         [](RewardsTest& t) { return t.gm->revived && !t.gm->revivePanel->activeSelf(); }},
    };
}

// The operation's name becomes part of the test's name, so each case needs a different one, made
// only of characters that the test framework accepts there.
std::string RequestName(const ::testing::TestParamInfo<RequestCase>& info) { return info.param.op; }

TEST_P(RewardedRequestTest, AWatchedVideoGrantsTheHelpWithTheLevelUpSound) {
    SetUpRequest();
    auto& ads = AddAds();
    // Makes sure that the effect is not there beforehand; otherwise the check after the call would
    // pass without the request having done anything.
    ASSERT_FALSE(Granted());
    // Read after the setup, so only sounds made by the request itself are counted.
    const int played = SoundsPlayed();
    Call(GetParam().op, GetParam().args);
    EXPECT_EQ(ads.rewardedRequests, 1);
    if (GetParam().granted) {
        EXPECT_TRUE(Granted());
    }
    EXPECT_EQ(SoundsPlayed(), played + 2) << "the click, then the level-up sound";
    EXPECT_EQ(LastSound(), "level_up");
}

TEST_P(RewardedRequestTest, AVideoNotWatchedToTheEndGrantsNothingUntilItCounts) {
    SetUpRequest();
    auto& ads = AddAds();
    // The facade still counts the request but keeps the reward back in heldReward instead of
    // running it during the call.
    ads.completeRewarded = false;
    Call(GetParam().op, GetParam().args);
    EXPECT_EQ(ads.rewardedRequests, 1);
    EXPECT_FALSE(Granted());
    EXPECT_EQ(LastSound(), "click");

    // The facade keeps the reward; a video that counts after all (an interstitial shown in
    // its place) grants it then.
    ads.FinishHeldVideo();
    if (GetParam().granted) {
        EXPECT_TRUE(Granted());
    }
    EXPECT_EQ(LastSound(), "level_up");
}

TEST_P(RewardedRequestTest, WithoutAnAdFacadeARequestOnlyClicks) {
    // AddAds is left out on purpose: the missing facade is the only difference from the tests
    // above.
    SetUpRequest();
    const int played = SoundsPlayed();
    Call(GetParam().op, GetParam().args);
    EXPECT_EQ(SoundsPlayed(), played + 1);
    EXPECT_EQ(LastSound(), "click");
    EXPECT_FALSE(Granted());
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, RewardedRequestTest, ::testing::ValuesIn(RequestCases()),
                         RequestName);

TEST_F(RewardsTest, FreeCoinsPayTheAmountOfTheLastRequest) {
    BuildRewardsLevel();
    auto& ads = AddAds();
    gm->GetFreeCoins(250);
    EXPECT_EQ(Data::SoftCurrency(), 250);
    EXPECT_EQ(CoinsLabel(), "250");

    ads.completeRewarded = false;
    gm->GetFreeCoins(50);
    EXPECT_EQ(Data::SoftCurrency(), 250);
    // The amount is noted when the request is made and not when the video ends, so the unwatched
    // request has already replaced 250 with 50 although it paid nothing.
    EXPECT_EQ(StaticVariables::CoinsForReward, 50);
}

TEST_F(RewardsTest, DoubleWinCoinsIsOnlyAClick) {
    BuildRewardsLevel();
    // The facade is present so that zero requests means none was made, not that there was nobody
    // to ask.
    auto& ads = AddAds();
    Call("Get_WinCoins_2x_Reward");
    EXPECT_EQ(ads.rewardedRequests, 0);
    EXPECT_EQ(LastSound(), "click");
    EXPECT_EQ(Data::SoftCurrency(), 0);
}

TEST_F(RewardsTest, AWatchedGunVideoUnlocksThatPropForThatClientOnly) {
    BuildRewardsLevel();
    DeskClient(7);
    AddAds();
    Carry("Weapon_2");
    gm->Get_Gun_Reward();
    EXPECT_EQ(engine::Prefs().GetInt("AI_7Weapon_2", 0), 1);
    // Another prop for the same client and the same prop for another client must both stay locked,
    // which shows that the key uses both parts.
    EXPECT_FALSE(engine::Prefs().HasKey("AI_7Weapon_3"));
    EXPECT_FALSE(engine::Prefs().HasKey("AI_8Weapon_2"));
    // The use button loses its video-offer look and takes the plain picture's size.
    auto* face = gm->useBtn->image();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->sprite.name, "use");
    // The button started at the 180 wide video picture, so changing the sprite alone would not be
    // enough.
    EXPECT_EQ(gm->useBtn->gameObject().GetComponent<engine::RectTransform>()->sizeDelta(),
              glm::vec2(120, 120));
}

TEST_F(RewardsTest, AnUnlockNeedsBothTheClientAndTheCarriedProp) {
    struct Case {
        const char* name;
        bool client;
        bool prop;
    };
    for (const Case& c : {Case{"no client", false, true}, Case{"nothing carried", true, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        BuildRewardsLevel();
        if (c.client) DeskClient(7);
        if (c.prop) Carry("Weapon_2");
        // Gives the reward directly, without a request or a video, so that only the making of the
        // key is tested.
        gm->GiveGunReward();
        // These are the half keys that a careless join would save: the prop's name alone when
        // there is no client, and "AI_7" when nothing is carried.
        EXPECT_FALSE(engine::Prefs().HasKey("Weapon_2"));
        EXPECT_FALSE(engine::Prefs().HasKey("AI_7"));
        EXPECT_EQ(LastSound(), "level_up");
    }
}

TEST_F(RewardsTest, ARewardThatComesBackAfterTheLevelHasGoneIsDropped) {
    // An empty scene is enough here; it only has to exist so that leaving the level has somewhere
    // to go.
    world->RegisterScene(StaticVariables::LoadingScene, [](engine::World&) {});
    BuildRewardsLevel();
    auto& ads = AddAds();
    // The facade has to outlive the level, because it holds the reward that is finished after the
    // scene change.
    world->DontDestroyOnLoad(ads.gameObject());
    ads.completeRewarded = false;
    gm->GetFreeCoins(400);
    gm->Home_Btn_Function();
    // Gives the world time to carry out the scene change that the button asked for.
    Run(0.1);
    ASSERT_FALSE(GamePlayManager::instance) << "the gameplay scene has been left";

    ads.FinishHeldVideo();
    // The 400 coins are not paid, since the manager that asked for them no longer exists.
    EXPECT_EQ(Data::SoftCurrency(), 0);
}

// --- designer-bound helps with no request of their own

TEST_F(RewardsTest, SkippingTheLevelReloadsGameplayWithoutJudgingAnyone) {
    world->RegisterScene(StaticVariables::LoadingScene, [](engine::World&) {});
    // Saved before the level loads and expected to be 6 at the end; judging a client would have
    // made it 7.
    engine::Prefs().SetInt(StaticVariables::PeopleChecked, 6);
    BuildRewardsLevel();
    Call("GiveSkipLevelReward");
    EXPECT_EQ(Data::ToGameplay(), 1);
    EXPECT_TRUE(StaticVariables::ToGamePlay);
    // Read before the world runs on, while the scene that owns the sound source is still loaded.
    EXPECT_EQ(LastSound(), "level_up");
    Run(0.1);
    EXPECT_EQ(world->activeSceneName(), StaticVariables::LoadingScene);
    EXPECT_EQ(engine::Prefs().GetInt(StaticVariables::PeopleChecked, 0), 6);
}

TEST_F(RewardsTest, TheRewardAfterAVideoOnlyPlaysWhenGiven) {
    BuildRewardsLevel();
    const int played = SoundsPlayed();
    Call("GiveRewardAfterRewardedAd", {false});
    EXPECT_EQ(SoundsPlayed(), played);
    Call("GiveRewardAfterRewardedAd", {true});
    // Only one sound is added, because this operation plays the level-up sound without a click
    // before it.
    EXPECT_EQ(SoundsPlayed(), played + 1);
    EXPECT_EQ(LastSound(), "level_up");
}

// --- the VIP offer

TEST_F(RewardsTest, AcceptingTheVipOfferPaysAThousandAndKeepsTheClientAtTheDesk) {
    // Starting from 30 and not from zero shows that the 1000 is added to the balance and does not
    // replace it.
    Data::SetSoftCurrency(30);
    BuildRewardsLevel();
    AI_Info& vip = DeskClient(3, true);
    auto& ads = AddAds();
    gm->vipStatusPanel->SetActive(true);

    Call("Accept_VIP_Client", {true});
    EXPECT_EQ(ads.rewardedRequests, 1);
    EXPECT_EQ(Data::SoftCurrency(), 1030);
    EXPECT_FALSE(gm->vipStatusPanel->activeSelf());
    EXPECT_FALSE(vip.aiChecked) << "the VIP is still to be inspected and stamped";
    EXPECT_EQ(gm->currentAI.get(), &vip);
}

TEST_F(RewardsTest, AnUnfinishedVipVideoLeavesTheOfferOpenToBeDeclined) {
    Data::SetSoftCurrency(30);
    BuildRewardsLevel();
    AI_Info& vip = DeskClient(3, true);
    auto& ads = AddAds();
    ads.completeRewarded = false;
    gm->vipStatusPanel->SetActive(true);

    gm->Accept_VIP_Client(true);
    // The panel must stay open after an unfinished video, or the player could no longer decline
    // the client.
    EXPECT_TRUE(gm->vipStatusPanel->activeSelf());
    EXPECT_EQ(Data::SoftCurrency(), 30);

    ads.heldReward = nullptr;  // a later request replaces the kept reward
    gm->Accept_VIP_Client(false);
    EXPECT_FALSE(gm->vipStatusPanel->activeSelf());
    EXPECT_TRUE(vip.aiChecked);
}

TEST_F(RewardsTest, DecliningTheVipOfferRejectsTheClientAtOnceWithoutAVideo) {
    using GenderRule = gameplay::LevelInfo::GenderRule;
    // The client is a man. Under the Male rule he should have been let in, so declining him costs
    // a penalty; under the Female rule declining him is right and counts as a good judgement.
    struct Case {
        const char* name;
        GenderRule rule;  // the client is a man
        int penalties;
        int goodJudjment;
    };
    for (const Case& c : {Case{"an acceptable VIP: a wrong call", GenderRule::Male, 1, 0},
                          Case{"a VIP to turn away: a good call", GenderRule::Female, 0, 1}}) {
        SCOPED_TRACE(c.name);
        Restart();
        BuildRewardsLevel();
        AI_Info& vip = DeskClient(3, true);
        auto& ads = AddAds();
        // DeskClient does not fill the queue, and a declined client is sent off through the
        // building.
        building->ai = {engine::RefOf(vip)};
        rules->genderRule = c.rule;
        // The rule is set up in both places, as a value in the rules and as an active icon.
        Icon(rules->rule_Digit_Gender).SetActive(true);
        gm->vipStatusPanel->SetActive(true);

        Call("Accept_VIP_Client", {false});
        EXPECT_EQ(ads.rewardedRequests, 0);
        EXPECT_FALSE(gm->vipStatusPanel->activeSelf());
        EXPECT_TRUE(vip.aiChecked);
        EXPECT_EQ(gm->checkedAI.get(), &vip);
        EXPECT_EQ(rules->penalties, c.penalties);
        EXPECT_EQ(rules->goodJudjment, c.goodJudjment);
    }
}

// --- the revive countdown

TEST_F(RewardsTest, TheSecondStrikeStartsTheCountdownAndTheLevelFailsElevenSecondsLater) {
    BuildRewardsLevel();
    AI_Info& client = DeskClient();
    auto& ads = AddAds();
    // Puts the client in a fight directly, so the strikes can be tested without playing out how it
    // began.
    client.inBattle = true;

    client.Hit_Player(0.5f);
    // Long enough for the first strike, which lands after half a second, and for anything it might
    // wrongly start.
    Run(1);
    EXPECT_EQ(client.totalHits, 1);
    EXPECT_FALSE(gm->revivePanel->activeSelf()) << "the first strike is only a warning";

    client.Hit_Player(0.5f);
    Run(0.55);  // the strike lands half a second in
    ASSERT_TRUE(gm->revivePanel->activeSelf());
    EXPECT_EQ(CountText(), "10");
    EXPECT_FALSE(gm->revived);

    // The countdown has been running for 0.05 s, so this brings it to 10.95 s, just short of its
    // end at 11 s. The next step takes it to 11.15 s.
    Run(10.9);
    EXPECT_FALSE(gm->gameFail);
    EXPECT_EQ(CountText(), "0");
    Run(0.2);
    EXPECT_TRUE(gm->gameFail);
    EXPECT_TRUE(gm->levelFailPanel->activeSelf());
    // The fail event must be sent exactly once.
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "Level_Num_1_Fail_MyEvent"), 1);
}

TEST_F(RewardsTest, TheCountdownShowsEachSecondFromTenToZero) {
    BuildRewardsLevel();
    Call("Start_Revive_Countdown");
    // Each number is read in the middle of its second, away from the moment it changes: 10 at 0.5
    // s, 9 at 1.5 s and 0 at 10.5 s. The loop ends at 11 s, and the short run after it takes the
    // countdown over the edge.
    for (int shown = 10; shown >= 0; --shown) {
        Run(0.5);
        EXPECT_EQ(CountText(), std::to_string(shown)) << "at " << 10.5 - shown << " s";
        Run(0.5);
    }
    Run(0.1);
    EXPECT_TRUE(gm->gameFail);
    EXPECT_EQ(CountText(), "0");
}

// A decision on the revive panel while a given number is shown.
struct ReviveCase {
    const char* name;
    int shownAtDecision;         // -1: no decision
    // Must hold a value whenever shownAtDecision is 0 or more, because the test reads it without
    // checking.
    std::optional<bool> revive;  // the button pressed
    bool videoWatched;           // for the revive button
    bool levelFails;
    // Not used when levelFails is false.
    double failsAfter;  // seconds after the countdown began
};

class ReviveDecisionTest : public RewardsTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveDecisionTest, TheGuardsDecisionOnTheRevivePanel) {
    const ReviveCase& c = GetParam();
    Data::SetSoftCurrency(10);
    BuildRewardsLevel();
    AI_Info& client = DeskClient();
    auto& ads = AddAds();
    ads.completeRewarded = c.videoWatched;
    client.inBattle = true;
    // Set to something other than zero, as the weapon and the distance below are changed too, so
    // that a revive has visible work to undo.
    client.hits = 6;
    Carry("Weapon_2");
    player->distance = 0;  // knocked out: the guard can aim at nothing

    gm->Start_Revive_Countdown();
    double t = 0;
    if (c.shownAtDecision >= 0) {
        // Lands in the middle of the second in which the number is shown: 7 gives 3.5 s, 3 gives
        // 7.5 s and 0 gives 10.5 s, half a second before the level would fail.
        const double decideAt = 10 - c.shownAtDecision + 0.5;
        Run(decideAt);
        t = decideAt;
        ASSERT_EQ(CountText(), std::to_string(c.shownAtDecision));
        Call("Revive_Player", {*c.revive});
        if (*c.revive && c.videoWatched) {
            EXPECT_TRUE(gm->revived);
            EXPECT_FALSE(gm->revivePanel->activeSelf());
            EXPECT_EQ(player->pickedObjectType, Tool::BaseballBat);
            EXPECT_EQ(player->pickedObject_Num, 9);
            EXPECT_FALSE(player->pickedPropsObject) << "what the guard held has been dropped";
            EXPECT_FLOAT_EQ(player->distance, player->defaultDistance) << "he can aim again";
            EXPECT_EQ(client.hits, 0);
            EXPECT_FALSE(client.inBattle);
            EXPECT_TRUE(client.animator->IsInState("Idle"));
            EXPECT_EQ(LastSound(), "level_up");
        } else if (*c.revive) {
            EXPECT_TRUE(gm->revivePanel->activeSelf()) << "the offer stays up";
            EXPECT_FALSE(gm->revived);
        } else {
            EXPECT_FALSE(gm->revivePanel->activeSelf());
            // This short wait is not added to t. That does no harm, because a declined case is
            // already past its failsAfter below and skips the timed check.
            Run(0.05);
            EXPECT_TRUE(gm->gameFail) << "giving up fails the level at once";
        }
        Run(1);  // the next tick
        t += 1;
        // Declining does not set revived, so that case takes the second branch: the text goes on
        // from 7 to 6 although the level has already failed.
        if (gm->revived)
            EXPECT_EQ(CountText(), "") << "a decided countdown clears its text and stops";
        else
            EXPECT_EQ(CountText(), std::to_string(c.shownAtDecision - 1)) << "it counts on";
    }
    if (c.levelFails) {
        // For the unfinished video at 3, t is 8.5, so the first run reaches 10.9 s and the second
        // 11.1 s, on either side of the end. After declining at 7, t is 4.5 and the failure at 3.5
        // s is already behind.
        if (c.failsAfter > t) {
            Run(c.failsAfter - t - 0.1);
            EXPECT_FALSE(gm->gameFail) << "not before " << c.failsAfter << " s";
            Run(0.2);
        }
        EXPECT_TRUE(gm->gameFail);
        EXPECT_TRUE(gm->levelFailPanel->activeSelf());
    } else {
        // Well past the 11 seconds that an undecided countdown would take, so one still running
        // would show up as a failed level.
        Run(20);
        EXPECT_FALSE(gm->gameFail) << "the level goes on";
        EXPECT_FALSE(gm->levelFailPanel->activeSelf());
    }
}

// The cases cover no decision, giving up, reviving early and in the last second, and a video
// broken off. Reviving at 0 is the latest moment at which the offer can still save the level.
INSTANTIATE_TEST_SUITE_P(
    Decisions, ReviveDecisionTest,
    ::testing::Values(ReviveCase{"NoDecision", -1, std::nullopt, true, true, 11},
                      ReviveCase{"DeclinedAt7", 7, false, true, true, 3.5},
                      ReviveCase{"RevivedAt3", 3, true, true, false, 0},
                      ReviveCase{"RevivedAt0", 0, true, true, false, 0},
                      ReviveCase{"ReviveVideoNotFinishedAt3", 3, true, false, true, 11}),
    [](const ::testing::TestParamInfo<ReviveCase>& info) { return info.param.name; });

TEST_F(RewardsTest, AStrikeAfterARevivedCountdownStartsAFreshTenSeconds) {
    BuildRewardsLevel();
    DeskClient();
    AddAds();
    gm->Start_Revive_Countdown();
    // The first countdown now shows 7 and next ticks at 4 s. The second one starts at 3.7 s,
    // before that tick, so the old countdown has not yet had a chance to notice the revive.
    Run(3.5);
    gm->Revive_Player(true);
    ASSERT_TRUE(gm->revived);
    Run(0.2);
    gm->Start_Revive_Countdown();  // struck down again before the old countdown's next tick
    // Now at 4.2 s, just past the old countdown's tick, which would have changed the text if it
    // were still counting.
    Run(0.5);
    EXPECT_EQ(CountText(), "10") << "the old countdown has stopped and leaves the panel alone";
    Run(7.5);  // 11.7 s after the first countdown began
    EXPECT_FALSE(gm->gameFail) << "the revived countdown must not fail the level";
    // Ends 11.2 s after the second countdown began, so that one has run out and fails the level as
    // usual.
    Run(3.2);  // 11 s after the second strike
    EXPECT_TRUE(gm->gameFail);
}

TEST_F(RewardsTest, TwoCountdownsWithoutAReviveFailTheLevelOnce) {
    BuildRewardsLevel();
    auto& ads = AddAds();
    gm->Start_Revive_Countdown();
    Run(2.5);
    gm->Start_Revive_Countdown();
    // Now at 11.1 s: the first countdown has ended, while the second, begun at 2.5 s, would end at
    // 13.5 s.
    Run(8.6);
    EXPECT_TRUE(gm->gameFail) << "the first countdown runs its course";
    // Goes past 13.5 s, so a second failure would have sent its event by now.
    Run(3);
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "Level_Num_1_Fail_MyEvent"), 1);
}

TEST_F(RewardsTest, AFailedLevelOffersNoRevive) {
    BuildRewardsLevel();
    auto& ads = AddAds();
    gm->Start_Revive_Countdown();
    // Lets the countdown run out with no decision, so the level is lost before the revive button
    // is pressed.
    Run(11.2);
    ASSERT_TRUE(gm->gameFail);

    gm->Revive_Player(true);
    EXPECT_EQ(ads.rewardedRequests, 0) << "no video for a level that is already lost";
    EXPECT_FALSE(gm->revived);
    EXPECT_EQ(LastSound(), "click");

    // Closed by hand so that a new offer would show as the panel becoming active again.
    gm->revivePanel->SetActive(false);
    gm->Start_Revive_Countdown();
    EXPECT_FALSE(gm->revivePanel->activeSelf()) << "a strike after the end offers nothing";
}

}  // namespace
