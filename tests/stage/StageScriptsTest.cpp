// The small stage scripts, each at the edges a designer meets: when things go away, what a
// trigger lets through, doors, falls, spinning and swinging props, the camera shake, and the
// car's attachments and tutorial stop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleCamera.h"
#include "stage/CutSceneCollision.h"
#include "stage/DisableMe.h"
#include "stage/FieldTriggers.h"
#include "stage/FinalDestination.h"
#include "stage/HarvesterRotate.h"
#include "stage/MiscEnabler.h"
#include "stage/OpenDoor.h"
#include "stage/Rotate.h"
#include "stage/RotateAnyObject.h"
#include "stage/ShakeCamera.h"
#include "stage/SpotlightController.h"
#include "stage/Test.h"
#include "stage/Tutorial_Show_Enabler.h"
#include "stage/Water.h"
#include "stage/WomanFalling.h"
#include "tests/LogCapture.h"
#include "tests/stage/StageFixture.h"

using engine::GameObject;
using engine::RefOf;

namespace {

// The tests place one or two scripts in a small world, run game time or single frames, and check
// the objects from outside: active flags, transforms, clips, lights and log lines. Designer fields
// are set inside Build so they are in place before the scripts wake, and a short first run lets
// their startup code finish before a test acts on them. Trigger tests step walkers in and out with
// MoveTo, which itself takes 0.05 s that counts towards any delay being measured. Table-driven
// tests replace the world for each case. This tolerance serves lengths and positions; angles use
// wider ones.
constexpr float kEps = 1e-3f;

using StageScriptsTest = StageFixture;

// ---------------------------------------------------------------- going away

TEST_F(StageScriptsTest, DisableMeDestroysItsObjectTwoSecondsAfterItIsEnabled) {
    // The destroy flag is left at its default here, which is the destroying behaviour; the next
    // test turns it off.
    Build([&] { world->CreateObject("Hint").AddComponent<stage::DisableMe>(); });
    Run(1.95);
    ASSERT_NE(world->Find("Hint"), nullptr);
    Run(0.1);
    // The search includes inactive objects, so a hint that was merely hidden would fail.
    EXPECT_EQ(world->FindIncludingInactive("Hint"), nullptr);
}

TEST_F(StageScriptsTest, DisableMeThatOnlyHidesStartsOverEachTimeItIsShown) {
    GameObject* g = nullptr;
    Build([&] {
        g = &world->CreateObject("Hint");
        // Has to be set inside the batch, before the object is enabled and its wait begins.
        g->AddComponent<stage::DisableMe>().destroy = false;
    });
    Run(2.05);
    EXPECT_FALSE(g->activeSelf());
    g->SetActive(true);
    // Stops half a second short of the two seconds, so the wait is still running when the object
    // is hidden by hand below.
    Run(1.5);
    EXPECT_TRUE(g->activeSelf());
    g->SetActive(false);  // hidden early: the wait is dropped
    g->SetActive(true);
    // Had the first wait survived the hiding, it would have ended 0.5 s into this run. The new one
    // ends at 2 s, between this check and the one at 2.05 s.
    Run(1.5);
    EXPECT_TRUE(g->activeSelf()) << "showing it again starts the two seconds over";
    Run(0.55);
    EXPECT_FALSE(g->activeSelf());
    // Hiding must leave the object in the world, so it can be shown again.
    EXPECT_NE(world->FindIncludingInactive("Hint"), nullptr);
}

// ---------------------------------------------------------------- waypoints

TEST_F(StageScriptsTest, WaypointsRevealTheNextOneOnlyToThePlayer) {
    GameObject *first = nullptr, *second = nullptr, *last = nullptr, *player = nullptr,
               *bystander = nullptr;
    Build([&] {
        first = &Volume("Waypoint1", {0, 0, 0});
        second = &Volume("Waypoint2", {10, 0, 0});
        last = &Volume("Waypoint3", {20, 0, 0});
        // Each waypoint knows just its successor, so the chain is built by linking one to the
        // next.
        first->AddComponent<stage::FinalDestination>().NextPath = RefOf(*second);
        second->AddComponent<stage::FinalDestination>().NextPath = RefOf(*last);
        last->AddComponent<stage::FinalDestination>();  // the end of the chain
        // A waypoint hides the next one when it first runs, and a hidden one has not run yet:
        // the designer hides the waypoints past the second, as the stage scene does.
        last->SetActive(false);
        player = &Walker("Hero", "Player");
        bystander = &Walker("Dog", "Untagged");
    });
    // Gives the first waypoint its first run, in which it hides the second.
    Run(0.05);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());

    // The bystander stands in the same volume the player enters next, so the difference in outcome
    // comes from the tag.
    MoveTo(*bystander, {0, 0, 0});
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());

    // One entry does two things: the waypoint hides itself and shows the next. The third stays
    // hidden, so the chain advances one link at a time.
    MoveTo(*player, {0, 0, 0});
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(last->activeSelf());

    MoveTo(*player, {10, 0, 0});
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(last->activeSelf());
    // The last waypoint has no successor set; reaching it still hides it.
    MoveTo(*player, {20, 0, 0});
    EXPECT_FALSE(last->activeSelf());
}

// ---------------------------------------------------------------- the car's tutorial stop

class TutorialStopTest : public StageFixture {
  protected:
    // A separate step rather than a constructor or SetUp, so a test can write to the store before
    // the scene comes alive.
    void Make() {
        Build([&] {
            stop = &Volume("TutorialStop");
            // A body on the stop lets it notice the car's parts, which are not on the car's.
            auto& still = stop->AddComponent<engine::Rigidbody>();
            // Kinematic and without gravity, so the added body neither falls nor is pushed away
            // from its place.
            still.isKinematic = true;
            still.useGravity = false;
            auto& enabler = stop->AddComponent<stage::Tutorial_Show_Enabler>();
            button = &world->CreateObject("TransformButton");
            auto& animator = button->AddComponent<engine::Animator>();
            // Starts switched off, so that finding it enabled later proves the stop did it.
            animator.SetEnabled(false);
            car = &world->CreateObject("Car");
            car->tag = "PlayerCar";
            car->transform().localPosition = kAway;
            carBody = &car->AddComponent<engine::Rigidbody>();
            // The body is left non-kinematic so being held shows as a change, and without gravity
            // so it stays at the height of the stop.
            carBody->useGravity = false;
            // The collider is on a part of the car, as on a real model.
            auto& hull = world->CreateObject("Hull", car);
            // The tag is on the parent and not on this part, so the stop has to get from the
            // collider it meets to the car.
            hull.AddComponent<engine::BoxCollider>();
            enabler.car = RefOf(*car);
            enabler.transformButton = RefOf(*button);
        });
    }
    // The world owns these objects; the pointers are null until Make has run.
    GameObject *stop = nullptr, *button = nullptr, *car = nullptr;
    engine::Rigidbody* carBody = nullptr;
};

TEST_F(TutorialStopTest, TheCarRollingInIsHeldAndTheButtonAnimates) {
    Make();
    Run(0.05);
    // Nothing is stored about the tutorial in this test, so the stop must still be there for the
    // car to meet.
    ASSERT_TRUE(stop->activeSelf());
    MoveTo(*car, {0, 0, 0});
    // Holding the car means making its body kinematic, which stops forces from moving it.
    EXPECT_TRUE(carBody->isKinematic);
    EXPECT_TRUE(button->GetComponent<engine::Animator>()->enabled());
}

TEST_F(TutorialStopTest, SomethingElseRollingInChangesNothing) {
    Make();
    // The enabler's car reference still points at this object, so the test shows that the tag
    // decides and the reference alone is not enough.
    car->tag = "Untagged";
    Run(0.05);
    MoveTo(*car, {0, 0, 0});
    EXPECT_FALSE(carBody->isKinematic);
    EXPECT_FALSE(button->GetComponent<engine::Animator>()->enabled());
}

TEST_F(TutorialStopTest, APlayedTutorialTakesTheStopOut) {
    // Must come before Make, because the stop looks at the stored value as it starts.
    store->SetInt("Tutorial_Done", 1);
    Make();
    Run(0.05);
    EXPECT_FALSE(stop->activeSelf());
}

// ---------------------------------------------------------------- falls

engine::LegacyAnimation& Clips(GameObject& g) {
    // Idle is already looping when the scripts run, so a check for the falling clip can't be met
    // by the starting state. The falling clip lasts 1.5 s, long enough to be still playing when
    // the tests look for it.
    auto& a = g.AddComponent<engine::LegacyAnimation>();
    a.AddClip("idle", 2, engine::AnimationWrap::Loop);
    a.AddClip("falling", 1.5f);
    a.Play("idle");
    return a;
}

TEST_F(StageScriptsTest, TheWomanFallsTenSecondsAfterSheAppears) {
    engine::LegacyAnimation* clips = nullptr;
    Build([&] {
        auto& woman = world->CreateObject("Woman");
        clips = &Clips(woman);
        woman.AddComponent<stage::WomanFalling>();
    });
    // The two checks fall at 9.9 s and 10.4 s, either side of the ten-second wait.
    Run(9.9);
    EXPECT_FALSE(clips->IsPlaying("falling"));
    Run(0.5);
    EXPECT_TRUE(clips->IsPlaying("falling"));
}

TEST_F(StageScriptsTest, TheLadyTripsASecondAfterSteppingOnTheSpotAndNobodyElseDoes) {
    GameObject *lady = nullptr, *man = nullptr;
    engine::LegacyAnimation *ladyClips = nullptr, *manClips = nullptr;
    Build([&] {
        Volume("Spot").AddComponent<stage::CutSceneCollision>();
        lady = &Walker("Lady", "lady");
        // Tagged differently from the lady but given the same clips, so he could fall if the spot
        // let him through.
        man = &Walker("Man", "Player");
        ladyClips = &Clips(*lady);
        manClips = &Clips(*man);
    });
    Run(0.05);
    MoveTo(*lady, {0, 0, 0});
    MoveTo(*man, {0, 0, 0});
    // The lady's entry, the man's entry and this run add up to about 0.9 s since she stepped on.
    // The next run takes it to about 1.2 s, past her second, and also past the 1.05 s at which he
    // would have fallen.
    Run(0.8);
    EXPECT_FALSE(ladyClips->IsPlaying("falling"));
    Run(0.3);
    EXPECT_TRUE(ladyClips->IsPlaying("falling"));
    EXPECT_FALSE(manClips->IsPlaying("falling"));
}

TEST_F(StageScriptsTest, ALadyGoneBeforeHerFallIsNoProblem) {
    GameObject* lady = nullptr;
    Build([&] {
        Volume("Spot").AddComponent<stage::CutSceneCollision>();
        lady = &Walker("Lady", "lady");
        Clips(*lady);
    });
    Run(0.05);
    MoveTo(*lady, {0, 0, 0});
    // She is removed during the one-second wait, so the delayed fall comes due with its target
    // gone.
    world->Destroy(*lady);
    // Capturing starts after the removal, so the empty list speaks for the delayed part alone.
    LogCapture warnings(engine::LogLevel::Warning, engine::LogLevel::Error);
    Run(1.5);
    EXPECT_TRUE(warnings.lines.empty());
}

// ---------------------------------------------------------------- doors

TEST_F(StageScriptsTest, ASlidingDoorGivesWayAndSlidesToItsRight) {
    GameObject* door = nullptr;
    stage::OpenDoor* open = nullptr;
    Build([&] {
        door = &world->CreateObject("Door");
        door->tag = "Door";
        // Turned so that the door's own right differs from world X; a slide along the wrong axis
        // would end at x = 1.5 instead of z = -1.5.
        door->transform().localRotation = engine::Euler(0, 90, 0);  // its right is world -Z
        door->AddComponent<engine::BoxCollider>();
        open = &door->AddComponent<stage::OpenDoor>();
    });
    Run(0.02);
    // The collider, tag and flags are checked before another frame runs: the way is clear at once,
    // while the slide itself takes time.
    open->OpenDoorAnimation();
    EXPECT_FALSE(door->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(door->tag, "Untagged");
    EXPECT_TRUE(open->isDoorOpened);
    EXPECT_FALSE(open->isOpenOnPrisonerCollide);
    Run(0.5);
    const glm::vec3 p = door->transform().position();
    EXPECT_NEAR(p.x, 0, kEps);
    EXPECT_NEAR(p.z, -1.5f, kEps);
}

TEST_F(StageScriptsTest, AHingedDoorSwingsOnItsParent) {
    // The direction flag picks the sign of the turn. The other flag picks its size, 75 or 10
    // degrees, and whether the door counts as opened.
    struct Case {
        bool otherThanPlayer;
        bool inX;
        float expectedZ;  // the hinge's turn about its forward axis
        bool opened;
    };
    const std::vector<Case> cases = {
        {true, true, 75, true},
        {true, false, -75, true},
        {false, true, 10, false},
        {false, false, -10, false},
    };
    for (const auto& c : cases) {
        // Each case gets an empty world, so the pointers below are filled anew and no hinge from
        // the case before is left.
        ReplaceWorld(1);
        GameObject* hinge = nullptr;
        stage::OpenDoor* open = nullptr;
        Build([&] {
            hinge = &world->CreateObject("Hinge");
            // The script sits on the child but the turn is read from the parent, which acts as the
            // hinge.
            auto& door = world->CreateObject("Door", hinge);
            open = &door.AddComponent<stage::OpenDoor>();
            open->isSlidingDoor = false;
            open->isOtherThenPlayer = c.otherThanPlayer;
            open->isDoorOpenInXpostion = c.inX;
        });
        Run(0.02);
        open->OpenDoorAnimation();
        // Angles read back in the range 0 to 360, so -75 is expected as 285 and -10 as 350. No
        // frame runs after the call, so the turn has to be complete when it returns.
        EXPECT_NEAR(hinge->transform().localEulerAngles().z,
                    c.expectedZ < 0 ? 360 + c.expectedZ : c.expectedZ, 0.01f)
            << c.otherThanPlayer << c.inX;
        EXPECT_EQ(open->isDoorOpened, c.opened);
        // Cleared after use, so the next call starts from the player's case unless the flag is set
        // again.
        EXPECT_FALSE(open->isOtherThenPlayer);
    }
}

TEST_F(StageScriptsTest, AHingedDoorWithoutAParentIsLeftAlone) {
    stage::OpenDoor* open = nullptr;
    Build([&] {
        open = &world->CreateObject("Door").AddComponent<stage::OpenDoor>();
        // The door slides by default, so the flag has to be cleared to reach the hinged path,
        // which needs a parent to turn.
        open->isSlidingDoor = false;
    });
    Run(0.02);
    LogCapture problems(engine::LogLevel::Warning, engine::LogLevel::Error);
    open->OpenDoorAnimation();
    // Gives any work put off to a later frame the chance to log its problem too.
    Run(0.2);
    EXPECT_TRUE(problems.lines.empty());
}

// ---------------------------------------------------------------- the camera shake

TEST_F(StageScriptsTest, AShakeLastsItsFramesAndASecondOneOnlyTakesTheNewRestingPlace) {
    GameObject* camera = nullptr;
    stage::ShakeCamera* shake = nullptr;
    Build([&] {
        camera = &world->CreateObject("Camera");
        shake = &camera->AddComponent<stage::ShakeCamera>();
        shake->shakePosition = true;
        shake->shakeRotation = true;
    });
    Run(0.02);
    shake->DoShake();
    int frames = 0;
    // The cap of 100 frames turns a shake that doesn't end into a failure rather than an endless
    // loop.
    while (shake->isShakeRunning && frames < 100) {
        // Measured from the script's own resting place and compared with the intensity at this
        // moment, so the allowed distance shrinks as the shake dies down.
        const glm::vec3 offset = camera->transform().position() - shake->OriginalPos;
        EXPECT_LE(glm::length(offset), shake->shakeIntensity + kEps);
        // A rotation has to stay a unit quaternion; random offsets added without normalising would
        // show up here.
        EXPECT_NEAR(glm::length(camera->transform().rotation()), 1, kEps);
        // The camera is moved in mid-shake and shaken again. The call should take the new resting
        // place but not restart the decay: a restart at frame 5 would end near frame 30, above the
        // upper bound of 27.
        if (frames == 5) {
            camera->transform().SetPosition({3, 0, 0});
            shake->DoShake();
            EXPECT_EQ(shake->OriginalPos, glm::vec3(3, 0, 0));
        }
        driver->RunFrames(1);
        ++frames;
    }
    EXPECT_FALSE(shake->isShakeRunning);
    // 0.5 falling by 0.02 a frame: 25 frames, give or take the rounding of the sum.
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 27);
}

TEST_F(StageScriptsTest, AShakeThatNeverDecaysStillEnds) {
    stage::ShakeCamera* shake = nullptr;
    Build([&] {
        shake = &world->CreateObject("Camera").AddComponent<stage::ShakeCamera>();
        shake->shakePosition = true;
        // With nothing subtracted the intensity never reaches zero, so the shake must end by some
        // other rule, here within 0.2 s.
        shake->shakeDecay = 0;
    });
    Run(0.02);
    shake->DoShake();
    Run(0.2);
    EXPECT_FALSE(shake->isShakeRunning);
}

// ---------------------------------------------------------------- spinning and swinging

TEST_F(StageScriptsTest, RotateSpinsAHundredDegreesASecondFromWhereItStood) {
    GameObject* fan = nullptr;
    Build([&] {
        fan = &world->CreateObject("Fan");
        // Starting away from zero shows that the spin adds to the existing rotation: 30 + 100 ×
        // 0.5 = 80 degrees. The tolerance of 2 degrees is worth 0.02 s of spinning.
        fan->transform().localRotation = engine::Euler(0, 30, 0);
        fan->AddComponent<stage::Rotate>();
    });
    Run(0.5);
    EXPECT_NEAR(fan->transform().eulerAngles().y, 80, 2);
}

TEST_F(StageScriptsTest, RotateAnyObjectTurnsOnlyItsFirstFlaggedAxis) {
    struct Case {
        bool xx, yy, zz, forword, reverse;
        glm::vec3 degreesPerSecond;
    };
    // The rows cover the precedence between flags set together and the two ways to stand still,
    // with no direction or no axis.
    const std::vector<Case> cases = {
        {true, true, false, true, false, {-50, 0, 0}},  // x wins over y
        {false, true, true, false, true, {0, 50, 0}},   // y wins over z, reverse turns +
        {false, false, true, true, true, {0, 0, -50}},  // forword wins over reverse
        {false, true, false, false, false, {0, 0, 0}},  // neither way: still
        {false, false, false, true, false, {0, 0, 0}},  // no axis: still
    };
    for (const auto& c : cases) {
        ReplaceWorld(1);
        GameObject* wheel = nullptr;
        Build([&] {
            wheel = &world->CreateObject("Wheel");
            auto& r = wheel->AddComponent<stage::RotateAnyObject>();
            r.xx = c.xx;
            r.yy = c.yy;
            r.zz = c.zz;
            r.forword = c.forword;
            r.reverse = c.reverse;
        });
        Run(0.2);  // ten physics steps: 10 degrees at the default speed
        const glm::quat expected = engine::Euler(c.degreesPerSecond * 0.2f);
        // A quaternion and its negative are the same rotation, hence the absolute value. The
        // tolerance allows about half a degree, so one physics step too many or too few, worth 1
        // degree, still fails.
        EXPECT_NEAR(std::fabs(glm::dot(wheel->transform().localRotation, expected)), 1, 1e-5f)
            << c.xx << c.yy << c.zz << c.forword << c.reverse;
    }
}

TEST_F(StageScriptsTest, TheSpotlightSwingsEndToEndInThreeSecondsAndBack) {
    stage::SpotlightController* spot = nullptr;
    GameObject* lamp = nullptr;
    Build([&] {
        lamp = &world->CreateObject("Spot");
        auto& light = lamp->AddComponent<engine::Light>();
        // Set to Spot beforehand, so the script has nothing to correct on this light.
        light.type = engine::LightType::Spot;
        spot = &lamp->AddComponent<stage::SpotlightController>();
        spot->lightColors = {{1, 0, 0, 1}};
    });
    driver->RunFrames(1);
    EXPECT_NEAR(spot->SwingAngle(), -45, 1);
    // One frame has already passed, so the run is shortened to land on 1.5 s exactly, the middle
    // of the swing from -45 to 45.
    Run(1.5 - world->time().time);
    EXPECT_NEAR(spot->SwingAngle(), 0, 0.1f);
    EXPECT_NEAR(lamp->transform().eulerAngles().y, 0, 0.1f);
    Run(1.5);
    EXPECT_NEAR(spot->SwingAngle(), 45, 0.1f);
    EXPECT_NEAR(lamp->transform().eulerAngles().y, 45, 0.1f);
    // Three more seconds bring it to 6 s, a full cycle, back at the end where it began.
    Run(3);
    EXPECT_NEAR(spot->SwingAngle(), -45, 0.1f);
    // One colour: it is taken at the start and never changes.
    EXPECT_EQ(lamp->GetComponent<engine::Light>()->color, glm::vec4(1, 0, 0, 1));
    // With a single colour the index must stay valid by remaining at 0.
    EXPECT_EQ(spot->currentColorIndex, 0);
}

TEST_F(StageScriptsTest, TheSpotlightStepsThroughItsColours) {
    engine::Light* light = nullptr;
    Build([&] {
        auto& lamp = world->CreateObject("Spot");
        light = &lamp.AddComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        auto& spot = lamp.AddComponent<stage::SpotlightController>();
        spot.lightColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    });
    // The first colour is listed again at the end to check that the sequence wraps round.
    const std::vector<glm::vec4> expected = {
        {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    // Shifts the checks to 0.1, 2.1, 4.1 and 6.1 s, clear of the moments when the colour changes.
    // The colours are compared exactly, so a blend between two would fail.
    Run(0.1);
    for (const auto& colour : expected) {
        EXPECT_EQ(light->color, colour);
        Run(2);
    }
}

TEST_F(StageScriptsTest, TheSpotlightSaysWhatIsWrongWithItsLight) {
    // Opened before the build, so that messages written while the objects wake are caught as well.
    LogCapture log(engine::LogLevel::Warning, engine::LogLevel::Error);
    engine::Light* light = nullptr;
    Build([&] {
        world->CreateObject("Dark").AddComponent<stage::SpotlightController>();
        auto& point = world->CreateObject("Point");
        // Its type is left at the default, which is not Spot, to provoke the second message.
        light = &point.AddComponent<engine::Light>();
        point.AddComponent<stage::SpotlightController>();
    });
    Run(0.5);
    EXPECT_TRUE(log.Has("No Light component found on this GameObject!"));
    EXPECT_TRUE(log.Has("The Light is not a Spot Light. Changing to Spot."));
    EXPECT_EQ(light->type, engine::LightType::Spot);
}

// ---------------------------------------------------------------- the field and the harvester

TEST_F(StageScriptsTest, RipeWheatIsCutWhenTheCutterHasPassedThrough) {
    GameObject *ripe = nullptr, *green = nullptr, *cutter = nullptr;
    Build([&] {
        ripe = &Volume("Ripe", {0, 0, 0});
        // The one difference between the two patches besides their place, so it alone explains why
        // one is cut and the other not.
        ripe->AddComponent<stage::FieldTriggers>().yellowWheat = true;
        green = &Volume("Green", {0, 0, 5});
        green->AddComponent<stage::FieldTriggers>();
        cutter = &Walker("Cutter", "PlayerGrassCutter");
    });
    Run(0.05);
    MoveTo(*cutter, {0, 0, 0});
    EXPECT_TRUE(ripe->activeSelf()) << "cut once the cutter leaves";
    // A single move leaves the ripe patch and enters the green one: the boxes reach from z -1 to 1
    // and from 4 to 6, so they don't overlap.
    MoveTo(*cutter, {0, 0, 5});
    EXPECT_FALSE(ripe->activeSelf());
    EXPECT_FALSE(ripe->GetComponent<engine::BoxCollider>()->enabled());
    // Leaving is what triggers the cut, so the green patch is checked after the cutter has gone.
    MoveTo(*cutter, kAway);
    EXPECT_TRUE(green->activeSelf());
}

TEST_F(StageScriptsTest, TheReelTurnsWithThePedalOnlyOnceSwitchedOn) {
    engine::DrivingControls* pedal = nullptr;
    stage::HarvesterRotate* reel = nullptr;
    Build([&] {
        pedal = &world->CreateObject("Controls").AddComponent<engine::DrivingControls>();
        reel = &world->CreateObject("Reel").AddComponent<stage::HarvesterRotate>();
        reel->enableRotation = true;  // the first run switches it off
    });
    // Full throttle is applied while rotation is off, so the still reel shows that the switch
    // holds it, not a lack of input.
    pedal->SetThrottle(1);
    driver->RunFrames(3);
    EXPECT_EQ(reel->transform().localRotation, glm::quat(1, 0, 0, 0));
    reel->EnableRotation(true);
    // Four frames at full throttle give 20 degrees, 5 a frame. At -0.5 the next four take back 4 ×
    // 2.5 = 10, which leaves 10.
    driver->RunFrames(4);
    EXPECT_NEAR(reel->transform().localEulerAngles().x, 20, 0.01f);
    pedal->SetThrottle(-0.5f);
    driver->RunFrames(4);
    EXPECT_NEAR(reel->transform().localEulerAngles().x, 10, 0.01f);
}

TEST_F(StageScriptsTest, AReelWithoutDrivingControlsStaysStill) {
    stage::HarvesterRotate* reel = nullptr;
    Build([&] { reel = &world->CreateObject("Reel").AddComponent<stage::HarvesterRotate>(); });
    // The first run switches rotation off, so it has to be over before EnableRotation, or the call
    // would be undone.
    driver->RunFrames(1);
    reel->EnableRotation(true);
    driver->RunFrames(3);
    EXPECT_EQ(reel->transform().localRotation, glm::quat(1, 0, 0, 0));
}

TEST_F(StageScriptsTest, WhatTheCarCarriesSetsTheCameraBack) {
    stage::MiscEnabler* misc = nullptr;
    engine::VehicleCamera* camera = nullptr;
    GameObject *trailer = nullptr, *sickler = nullptr, *sprayer = nullptr;
    Build([&] {
        camera = &world->CreateObject("VehicleCamera").AddComponent<engine::VehicleCamera>();
        trailer = &world->CreateObject("Trailer");
        sickler = &world->CreateObject("Sickler");
        sprayer = &world->CreateObject("Sprayer");
        // Hidden to begin with, so an active machine later is the work of the call under test.
        for (auto* g : {trailer, sickler, sprayer}) g->SetActive(false);
        misc = &world->CreateObject("Machines").AddComponent<stage::MiscEnabler>();
        misc->trailer = RefOf(*trailer);
        misc->sickler = RefOf(*sickler);
        misc->sprayer = RefOf(*sprayer);
        misc->vehicleCamera = RefOf(*camera);
    });
    Run(0.02);
    misc->EnableTrailer();
    EXPECT_TRUE(trailer->activeSelf());
    // Compared with the camera's own settings rather than fixed numbers, so tuning those values
    // doesn't break the test.
    EXPECT_EQ(camera->distance, camera->trailerDistance);
    EXPECT_EQ(camera->height, camera->trailerHeight);
    misc->EnableMachineNamed("Sprayer");
    EXPECT_TRUE(sprayer->activeSelf());
    EXPECT_EQ(camera->distance, camera->machineDistance);
    EXPECT_EQ(camera->height, camera->machineHeight);
    // Also covers the sickler, which was never switched on: disabling a machine that is already
    // hidden changes nothing.
    misc->DisableAllMachines();
    EXPECT_FALSE(trailer->activeSelf());
    EXPECT_FALSE(sprayer->activeSelf());
    EXPECT_FALSE(sickler->activeSelf());
    EXPECT_EQ(camera->distance, camera->defaultDistance);
    EXPECT_EQ(camera->height, camera->defaultHeight);

    LogCapture warnings;
    // An unknown name is answered with a warning that repeats it, so a typing error in a
    // designer's binding can be found.
    misc->EnableMachineNamed("Plough");
    EXPECT_TRUE(warnings.Has("no machine 'Plough'"));
}

// ---------------------------------------------------------------- the logging aids

TEST_F(StageScriptsTest, TheModelCheckListsEveryMeshAndItsShapes) {
    LogCapture warnings;
    Build([&] {
        auto& model = world->CreateObject("Model");
        model.AddComponent<stage::Test>();
        // The script sits on the parent while the meshes sit on its children, so it has to search
        // below its own object.
        auto& body = world->CreateObject("Body", &model);
        body.AddComponent<engine::SkinnedMesh>().blendShapes = {{"Fat"}, {"Thin"}};
        world->CreateObject("Hair", &model).AddComponent<engine::SkinnedMesh>();
    });
    Run(0.02);
    // Stops the test if the count is wrong, because the next two checks index into the lines.
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_EQ(warnings.lines[0], "hello");
    // The whole list arrives as one message: a line for each mesh in order of creation, its shapes
    // indented by four spaces, and just the name for a mesh without shapes.
    EXPECT_EQ(warnings.lines[1], "Body\n    Fat\n    Thin\nHair\n");
}

TEST_F(StageScriptsTest, TheWaterLogsWhatItsDropsAndItsBasinMeet) {
    LogCapture log(engine::LogLevel::Log, engine::LogLevel::Log);
    Build([&] {
        auto& fountain = world->CreateObject("Fountain");
        auto& box = fountain.AddComponent<engine::BoxCollider>();
        box.size = {2, 1, 2};
        auto& spray = fountain.AddComponent<engine::ParticleSystem>();
        spray.collides = true;
        fountain.AddComponent<stage::Water>();
        // The turn takes the emitter's forward axis to world up, towards the pool above.
        fountain.transform().localRotation = engine::Euler(-90, 0, 0);  // spraying upwards
        auto& pool = world->CreateObject("Pool");
        pool.tag = "Water";
        pool.transform().localPosition = {0, 3, 0};
        pool.AddComponent<engine::BoxCollider>();
        auto& ball = world->CreateObject("Ball");
        // Tagged differently from the pool, because the tag appears in the message and tells which
        // of the two was met.
        ball.tag = "Toy";
        // Parked at x = 3, clear of the basin, which reaches 1 to either side, so the first run
        // brings no contact between them.
        ball.transform().localPosition = {3, 2, 0};
        ball.AddComponent<engine::SphereCollider>().radius = 0.3f;
        ball.AddComponent<engine::Rigidbody>();
    });
    Run(0.1);
    EXPECT_TRUE(log.Has("WATER IS COLLIDING Water My name is Fountain"));
    EXPECT_TRUE(log.Has("Water collided "));
    // The ball falls beside the pool onto the basin's edge.
    world->FindIncludingInactive("Ball")->transform().SetPosition({0.8f, 2, 0.8f});
    Run(1);
    // Contact with the basin is logged with wording of its own, which tells it apart from a drop's
    // hit. The text is matched exactly as the script spells it.
    EXPECT_TRUE(log.Has("WATER IS COLLIDING Toy On Collidsio Enter  My name is Fountain"));
}

}  // namespace
