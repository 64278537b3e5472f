// People move in the picture as their animators say: a client walks with its legs apart, lies
// on the floor after a fall and raises its fists to fight; a soldier's muzzle flash shows only
// on a shot. None of it moves a hit volume, an anchor or the client itself.
#include <gtest/gtest.h>

#include "combat/EnemyShooting_AI.h"
#include "combat/HealthManager.h"
#include "content/CombatDemoScene.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/content/ContentFixture.h"

namespace {

class FigurePosesTest : public ContentFixture {
  protected:
    void SetUp() override {
        Load();
        client = WaitForClientAtCounter();
        ASSERT_NE(client, nullptr);
        rig = client->gameObject().GetComponent<engine::PoseRig>();
        ASSERT_NE(rig, nullptr);
    }
    // Where the rig draws a point of the client's frame.
    glm::vec3 Drawn(glm::vec3 at) const {
        return glm::vec3(rig->Placement(rig->JointAt(at)) * glm::vec4(at, 1));
    }
    gameplay::AI_Info* client = nullptr;
    engine::PoseRig* rig = nullptr;
};

constexpr glm::vec3 kFoot_L{-0.11f, 0.05f, 0.05f}, kFoot_R{0.11f, 0.05f, 0.05f};
constexpr glm::vec3 kHead{0, 1.62f, 0}, kHand_L{-0.28f, 0.78f, 0}, kHand_R{0.28f, 0.78f, 0};

TEST_F(FigurePosesTest, AWalkingClientStepsWithItsFeetApart) {
    client->animator->Play("Walk");
    float widest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        driver->RunFrames(1);
        widest = std::max(widest, std::abs(Drawn(kFoot_L).z - Drawn(kFoot_R).z));
    }
    EXPECT_GT(widest, 0.45f) << "a stride, one foot ahead of the other";
    client->animator->Play("Idle");
    Run(1);
    EXPECT_LT(std::abs(Drawn(kFoot_L).z - Drawn(kFoot_R).z), 0.03f) << "standing, side by side";
}

TEST_F(FigurePosesTest, AFallenClientLiesOnTheFloorWhileItsHitVolumesStayPut) {
    std::vector<glm::vec3> volumes;
    for (const auto& v : client->bodyColliders) volumes.push_back(v->transform().position());
    const glm::vec3 standing = client->transform().position();
    client->Fall();
    Run(1.4);
    EXPECT_EQ(client->animator->currentStateName(), "Fall");
    EXPECT_LT(Drawn(kHead).y, 0.4f) << "the head down by the floor";
    EXPECT_GT(Drawn(kHead).y, 0.0f) << "and not under it";
    EXPECT_LT(Drawn(kHead).z, -1.2f) << "fallen on the back, away from the desk";
    for (size_t i = 0; i < volumes.size(); ++i)
        EXPECT_EQ(client->bodyColliders[i]->transform().position(), volumes[i]) << i;
    EXPECT_EQ(client->transform().position(), standing);
    // Up again once the fall is over.
    ASSERT_TRUE(RunUntil([&] { return !client->animator->IsInState("Fall"); }, 10));
    Run(1);
    EXPECT_NEAR(Drawn(kHead).y, kHead.y, 0.08f);
}

TEST_F(FigurePosesTest, FistsComeUpToFightAndTheHandsBeforeTheFaceAtAHit) {
    struct Case {
        const char* state;
        double after;
        float handsAbove;  // how high both hands are drawn, at least
        float handsAhead;  // and how far before the body
    };
    const Case cases[] = {{"Battle_0", 0.5, 1.1f, 0.5f}, {"Hit", 0.12, 0.85f, 0.2f}};
    for (const Case& c : cases) {
        client->animator->Play("Idle");
        Run(1);
        client->animator->Play(c.state);
        Run(c.after);
        for (glm::vec3 hand : {kHand_L, kHand_R}) {
            EXPECT_GT(Drawn(hand).y, c.handsAbove) << c.state;
            EXPECT_GT(Drawn(hand).z, c.handsAhead) << c.state;
        }
    }
}

TEST_F(FigurePosesTest, TheStrikesSwingTheRightArmThroughAndBack) {
    client->animator->Play("Battle_2");
    Run(0.3);
    EXPECT_GT(Drawn(kHand_R).y, 1.7f) << "wound up over the shoulder";
    EXPECT_LT(Drawn(kHand_R).z, 0.1f);
    Run(0.15);
    EXPECT_GT(Drawn(kHand_R).z, 0.4f) << "let go forward as the blow lands";
}

// The soldiers of the combat yard: the flash at the gun shows on each shot for a few frames.
class SoldierPosesTest : public ContentFixture {};

TEST_F(SoldierPosesTest, TheMuzzleFlashShowsOnEachShotOnlyAndTheDeadLieDown) {
    Load(content::kCombatDemoSceneName);
    auto enemies = world->FindObjectsOfType<combat::EnemyShooting_AI>();
    ASSERT_FALSE(enemies.empty());
    engine::GameObject& soldier = enemies.front()->gameObject();
    auto* rig = soldier.GetComponent<engine::PoseRig>();
    auto* clips = soldier.GetComponent<engine::LegacyAnimation>();
    ASSERT_TRUE(rig && clips);
    size_t flash = rig->poses->joints.size();
    for (size_t j = 0; j < rig->poses->joints.size(); ++j)
        if (rig->poses->joints[j].name == "Flash") flash = j;
    ASSERT_LT(flash, rig->poses->joints.size());
    const glm::vec3 muzzle =
        glm::vec3(glm::inverse(soldier.transform().localToWorld()) *
                  glm::vec4(enemies.front()->muzzleFlash->transform().position(), 1));
    EXPECT_EQ(rig->JointAt(muzzle), static_cast<int>(flash)) << "the flash's joint carries it";

    clips->Play("shooting");
    int shown = 0, frames = 0;
    for (; frames < 36; ++frames) {  // one round of the clip: two shots
        driver->RunFrames(1);
        if (clips->poseTime() > 0.3f && frames < 12) continue;  // still blending in
        if (rig->pose()[flash].scale > 0.5f) ++shown;
    }
    EXPECT_GE(shown, 4) << "a few frames a shot";
    EXPECT_LE(shown, 14) << "and dark between the shots";

    clips->Play("walk");
    Run(0.5);
    EXPECT_EQ(rig->pose()[flash].scale, 0) << "no flash on the march";
    soldier.GetComponent<combat::HealthManager>()->applyDamage(1000);
    Run(1.9);  // down, and still there just before the body is taken away
    EXPECT_EQ(clips->poseClip(), "dead");
    EXPECT_LT(glm::vec3(rig->Placement(rig->JointAt({0, 1.62f, 0})) * glm::vec4(0, 1.62f, 0, 1)).y,
              0.4f)
        << "the dead soldier lies on the ground";
}

}  // namespace
