// The fight tutorial: shown the first time the player walks into its zone, for 2 s, and never
// again, in this game or after a restart.
#include "CombatFixture.h"
#include "combat/Fight_Tutorial.h"
#include "engine/anim/Animator.h"

namespace {

using combat::Fight_Tutorial;

class FightTutorialTest : public CombatFixture {
  protected:
    // The zone at z = 10 with its two hints, and a player far off it.
    void BuildScene() {
        Player({0, 0, -10});
        Building building(*world);
        auto& zone = world->CreateObject("FightTutorial");
        zone.transform().localPosition = {0, 1, 10};
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.size = {4, 2, 4};
        box.isTrigger = true;
        tutorial = &zone.AddComponent<Fight_Tutorial>();
        for (auto [name, field] : {std::pair{"Kick", &Fight_Tutorial::kick},
                                   std::pair{"Punch", &Fight_Tutorial::puch}}) {
            auto& hint = world->CreateObject(name, &zone);
            hint.AddComponent<engine::Animator>().SetEnabled(false);
            tutorial->*field = engine::RefOf(hint);
        }
        zoneRef = engine::RefOf(zone);
    }
    void WalkIn() { world->FindWithTag("Player")->transform().localPosition = {0, 0, 10}; }
    void WalkOut() { world->FindWithTag("Player")->transform().localPosition = {0, 0, -10}; }
    bool HintsOn() const {
        return tutorial->kick->GetComponent<engine::Animator>()->enabled() &&
               tutorial->puch->GetComponent<engine::Animator>()->enabled();
    }

    Fight_Tutorial* tutorial = nullptr;
    engine::Ref<engine::GameObject> zoneRef;
};

TEST_F(FightTutorialTest, ShowsOnceAndNeverAgainEvenAfterARestart) {
    BuildScene();
    Run(0.5);
    EXPECT_FALSE(HintsOn());
    EXPECT_EQ(store->GetInt("Tutorial_Done"), 0);

    WalkIn();
    Run(0.1);
    EXPECT_TRUE(HintsOn());
    EXPECT_TRUE(tutorial->showing());
    Run(2);
    EXPECT_FALSE(HintsOn());
    EXPECT_EQ(store->GetInt("Tutorial_Done"), 1);

    // Out and in again in the same game: nothing.
    WalkOut();
    Run(0.2);
    WalkIn();
    Run(0.2);
    EXPECT_FALSE(HintsOn());
    EXPECT_FALSE(tutorial->showing());

    // A restart: the tutorial takes itself out of the scene.
    ReplaceWorld(2);
    BuildScene();
    Run(0.1);
    ASSERT_TRUE(zoneRef);
    EXPECT_FALSE(zoneRef->activeSelf());
    WalkIn();
    Run(0.5);
    EXPECT_FALSE(HintsOn());
}

TEST_F(FightTutorialTest, OnlyThePlayerSetsItOff) {
    BuildScene();
    // A body whose top-most parent is the player counts; an enemy does not.
    Enemy("Enemy", {0, 0, 10}).SetEnabled(false);
    Run(0.5);
    EXPECT_FALSE(HintsOn());
    // Only the player's hand can touch the zone.
    world->FindWithTag("Player")->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    auto& hand = world->CreateObject("Hand", world->FindWithTag("Player"));
    hand.transform().localPosition = {0, 1, 0};
    hand.AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    auto& rb = hand.AddComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    WalkIn();
    Run(0.1);
    EXPECT_TRUE(HintsOn());
}

}  // namespace
