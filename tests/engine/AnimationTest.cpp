// Animation models: controllers with states, triggers, integer parameters and clip events;
// the legacy clip player; blend shapes and material slots; particle effects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"

using namespace engine;

namespace {

// Takes the operations the body's clip events call, as a client's own components would.
class BodyEvents : public Component {
    CHECKPOINT_COMPONENT(BodyEvents)
  public:
    // Holds the calls in the order they arrived. Step appends its argument after a colon, so the
    // left footstep is logged as "Step:left", and tests compare the whole list to check order and
    // count together.
    std::vector<std::string> calls;
    // Optional hook that lets a test act on the animator from inside a clip event. It is empty
    // unless a test sets it, and Hit_AI checks for that.
    std::function<void()> onHit;

    // The names bound here are the strings the clip events in Body() carry in their op field.
    // Renaming one side alone leaves the event with no operation to call.
    static void RegisterBindings(BindingBuilder<BodyEvents>& b) {
        b.Op("Hit_AI", &BodyEvents::Hit_AI);
        b.Op("Step", &BodyEvents::Step);
    }
    void Hit_AI() {
        // Recorded before the hook runs, so the hit stands in the log even when the hook moves the
        // animator to another state.
        calls.push_back("Hit_AI");
        if (onHit) onHit();
    }
    void Step(std::string foot) { calls.push_back("Step:" + foot); }
};

// A client's body: idles, walks with a footstep event per foot, takes hits that land a
// quarter second in, falls, and holds one of two poses chosen by an integer.
std::shared_ptr<const AnimatorController> Body() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Body";
    c->defaultState = "Idle";
    // The order matters to ProblemsNameEveryMissingState, which edits the exit of "Hit" as
    // states[2]. Add new states at the end.
    c->states = {
        {.name = "Idle", .length = 2, .loop = true},
        {.name = "Walk",
         .length = 1,
         .loop = true,
         .events = {{.time = 0, .op = "Step", .arg = BindArg{std::string("left")}},
                    {.time = 0.5f, .op = "Step", .arg = BindArg{std::string("right")}}}},
        {.name = "Hit",
         .length = 0.5f,
         .events = {{.time = 0.25f, .op = "Hit_AI"}},
         .exitTo = "Idle"},
        {.name = "Fall", .length = 1, .events = {{.time = 1, .op = "Hit_AI"}}},
        {.name = "Sit", .length = 1},
        {.name = "Pose_1", .length = 1, .loop = true},
        {.name = "Pose_2", .length = 1, .loop = true},
    };
    // An entry without a from state applies in whichever state is playing, so "Hit" and the poses
    // can cut in anywhere, while "Sit" needs Walk and "Walk" needs Idle. These entries are also
    // the only place the parameters are named: "Hit", "Sit", "Walk" and "pose" are known to the
    // animator, and other names are refused.
    c->transitions = {
        {.to = "Hit", .trigger = "Hit"},
        {.from = "Walk", .to = "Sit", .trigger = "Sit"},
        {.to = "Pose_1", .integer = "pose", .equals = 1},
        {.to = "Pose_2", .integer = "pose", .equals = 2},
        {.from = "Idle", .to = "Walk", .trigger = "Walk", .duration = 0.25f},
    };
    return c;
}

// Shared base of the fixtures in this file: a fresh world per test, a log of the warnings raised,
// and a helper that advances time in fixed frames. A fixture that overrides SetUp has to call this
// one first, or its warnings go uncounted.
class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Main().SetConsole(false);
        // The callback captures this fixture, so TearDown must unsubscribe before the fixture is
        // destroyed. Otherwise the main log, which outlives the test, would call into a dead
        // object. Lower levels are dropped to keep the warning counts exact.
        sub = Log::Main().Subscribe([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        Log::Main().Unsubscribe(sub);
        Log::Main().SetConsole(true);
    }
    // Frames of 1/60 s covering `seconds`.
    void Run(double seconds) {
        // Rounding matters because a product such as 0.45 * 60 may land a hair under 27, and a
        // plain cast would then lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i)
            w.Step(1.0 / 60);
    }

    World w;
    std::vector<std::string> warnings;
    Log::SubscriberId sub = 0;
};

// Puts the event receiver and the animator on one object, where the clip events find their
// operations. The three raw pointers refer to things living in w and are good only while those
// exist.
class AnimatorTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        w.BeginBuild();
        client = &w.CreateObject("AI_1");
        receiver = &client->AddComponent<BodyEvents>();
        animator = &client->AddComponent<Animator>();
        animator->SetController(Body());
        w.EndBuild();
        w.Step(1.0 / 60);  // Start
    }
    GameObject* client = nullptr;
    BodyEvents* receiver = nullptr;
    Animator* animator = nullptr;
};

// normalizedTime counts in clip lengths. Fall is 1 s long, so half a second of play reads 0.5, and
// after 1.5 s it stays at 1.0 and does not run past the end.
TEST_F(AnimatorTest, PlaysStatesByNameFromTheirStart) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->Play("Fall");
    Run(0.5);
    EXPECT_TRUE(animator->IsInState("Fall"));
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.02f);

    // A non-looping state without an exit holds its last pose.
    Run(1.0);
    EXPECT_TRUE(animator->IsInState("Fall"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);

    animator->Play("Fall");  // playing the current state again starts it over
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);

    // A name the controller lacks leaves the current state playing and costs one warning that
    // names it.
    animator->Play("Dance");
    EXPECT_TRUE(animator->IsInState("Fall"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Dance"), std::string::npos);
}

// For a looping state the whole part of normalizedTime is the number of finished loops and the
// fraction is the place in the current one: 2.5 s of a 1 s clip reads 2.5, not 0.5.
TEST_F(AnimatorTest, LoopingStatesCountTheirLoops) {
    animator->Play("Walk");
    Run(2.5);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(animator->normalizedTime(), 2.5f, 0.02f);
}

// Hit lasts 0.5 s. At 0.45 s it is still playing, and at 0.55 s Idle has taken over. Idle is 2 s
// long, so even the full 0.05 s of overshoot would read only 0.025, under the limit checked at the
// end.
TEST_F(AnimatorTest, AStateWithAnExitGoesThereWhenItsClipEnds) {
    animator->Play("Hit");
    Run(0.45);
    EXPECT_TRUE(animator->IsInState("Hit"));
    Run(0.1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_LT(animator->normalizedTime(), 0.05f);
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsUsedUp) {
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->GetTrigger("Hit"));
    // SetTrigger only raises a flag. The transition is taken during the next step, which is also
    // when the flag is cleared.
    w.Step(1.0 / 60);
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_FALSE(animator->GetTrigger("Hit"));

    // From any state, the trigger restarts the state it leads to: every blow plays in full.
    Run(0.2);
    // By now Hit is about 0.4 of the way through. A reading under 0.1 after one more frame can
    // only come from a restart.
    animator->SetTrigger("Hit");
    w.Step(1.0 / 60);
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_LT(animator->normalizedTime(), 0.1f);
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatUsesIt) {
    // The flag stays up through half a second of Idle, since nothing there consumes it, and takes
    // effect on the first step after Walk begins.
    animator->SetTrigger("Sit");  // only Walk goes to Sit
    Run(0.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetTrigger("Sit"));
    animator->Play("Walk");
    w.Step(1.0 / 60);
    EXPECT_TRUE(animator->IsInState("Sit"));
    EXPECT_FALSE(animator->GetTrigger("Sit"));
}

TEST_F(AnimatorTest, AResetTriggerFiresNothing) {
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    Run(0.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// No transition in Body() mentions "Jump" or "mood", so neither value is stored. Reading them back
// gives false and 0 and adds no warnings to the two from the setters.
TEST_F(AnimatorTest, UnknownParametersAreRefusedWithAWarning) {
    animator->SetTrigger("Jump");
    animator->SetInteger("mood", 3);
    EXPECT_FALSE(animator->GetTrigger("Jump"));
    EXPECT_EQ(animator->GetInteger("mood"), 0);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AnimatorTest, AnIntegerChoosesAStateAndKeepsItPlaying) {
    // Unlike a trigger, an integer is not used up by the transition it causes, so its condition
    // holds on each later frame too. If that restarted the pose, the time after 1.5 s would still
    // be near 0.
    animator->SetInteger("pose", 2);
    EXPECT_EQ(animator->GetInteger("pose"), 2);
    w.Step(1.0 / 60);
    EXPECT_TRUE(animator->IsInState("Pose_2"));
    // The condition still holds, but the pose is not restarted frame after frame.
    Run(1.5);
    EXPECT_TRUE(animator->IsInState("Pose_2"));
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 0.05f);

    animator->SetInteger("pose", 1);
    w.Step(1.0 / 60);
    EXPECT_TRUE(animator->IsInState("Pose_1"));
}

// The hit event sits at 0.25 s, so the checks fall on either side of it, at 0.2 s and 0.3 s.
TEST_F(AnimatorTest, ClipEventsCallTheBoundOperationOnceEachTimeThePlayPassesThem) {
    animator->Play("Hit");
    Run(0.2);
    EXPECT_TRUE(receiver->calls.empty());
    Run(0.1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Hit_AI"}));
    Run(1.0);  // on to the end and back to Idle: the event does not fire again
    EXPECT_EQ(receiver->calls.size(), 1u);

    // A looping clip fires its events on every loop, the one at 0 as the state starts.
    receiver->calls.clear();
    animator->Play("Walk");
    // In 1.9 s the play passes events at 0, 0.5, 1.0 and 1.5 s. The run stops short of 2.0 s,
    // where a fifth call would come.
    Run(1.9);
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"Step:left", "Step:right", "Step:left", "Step:right"}));
}

TEST_F(AnimatorTest, ALongFrameFiresTheEventsOfEveryLoopItCovers) {
    animator->Play("Walk");
    w.time().timeScale = 9;  // one frame of 0.3 s scaled to 2.7 s
    w.Step(0.3);
    // The 2.7 s jump crosses events at 0, 0.5, 1, 1.5, 2 and 2.5 s. They must arrive in time
    // order, not grouped by foot, and none may be skipped because the frame was long.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Step:left", "Step:right", "Step:left",
                                                         "Step:right", "Step:left", "Step:right"}));
    EXPECT_NEAR(animator->normalizedTime(), 2.7f, 0.01f);
}

// The event time equals the clip length, so it is reached just as the clip starts to hold. The two
// further seconds spent on the last pose must not fire it again.
TEST_F(AnimatorTest, AnEventAtTheEndOfAHeldClipFiresOnce) {
    animator->Play("Fall");
    Run(3);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Hit_AI"}));
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldClipsEvents) {
    // Body() hands out a const controller, so the test edits a copy of it.
    auto c = std::make_shared<AnimatorController>(*Body());
    c->states.push_back(
        {.name = "Combo",
         .length = 1,
         .events = {{.time = 0.1f, .op = "Hit_AI"},
                    {.time = 0.2f, .op = "Step", .arg = BindArg{std::string("x")}}}});
    animator->SetController(c);
    // Runs while the animator is still working through the events of one frame. That frame covers
    // 0.3 s and so both Combo events, at 0.1 s and 0.2 s, but the second belongs to a state
    // already left and must be dropped.
    receiver->onHit = [&] { animator->Play("Sit"); };
    animator->Play("Combo");
    w.time().timeScale = 3;  // one frame covers both events
    w.Step(0.1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Hit_AI"}));
    EXPECT_TRUE(animator->IsInState("Sit"));
}

TEST_F(AnimatorTest, AnEventNobodyTakesIsReported) {
    client->GetComponent<BodyEvents>()->SetEnabled(false);
    // receiver points at a destroyed component from here on, so the rest of the test leaves it
    // alone.
    w.Destroy(*receiver);
    w.Step(1.0 / 60);
    animator->Play("Hit");
    Run(0.5);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Hit_AI"), std::string::npos);
}

TEST_F(AnimatorTest, APausedOrStoppedAnimatorHolds) {
    // Each row stops time by a different route: the world clock, the animator's own speed, and its
    // playback switch. Each gets a world of its own, because the hold is never undone.
    const std::vector<std::pair<const char*, std::function<void(World&, Animator&)>>> holds = {
        {"game paused", [](World& w, Animator&) { w.time().timeScale = 0; }},
        {"speed 0", [](World&, Animator& a) { a.speed = 0; }},
        {"playback stopped", [](World&, Animator& a) { a.StopPlayback(); }},
    };
    for (const auto& [name, hold] : holds) {
        SCOPED_TRACE(name);
        World world;
        auto& g = world.CreateObject("AI");
        auto& recv = g.AddComponent<BodyEvents>();
        auto& a = g.AddComponent<Animator>();
        a.SetController(Body());
        world.Step(1.0 / 60);
        a.Play("Walk");
        // One frame of 0.25 s fires the left step at 0 and stops before the right one at 0.5 s. If
        // the hold leaked, the following second would carry the clip past 0.5 s and 1 s and add
        // calls.
        world.Step(0.25);
        const float before = a.normalizedTime();
        const size_t calls = recv.calls.size();
        hold(world, a);
        // Walk does have a transition for "Sit", so staying in Walk shows that a held animator
        // takes no transitions either.
        a.SetTrigger("Sit");
        for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
        EXPECT_TRUE(a.IsInState("Walk"));
        EXPECT_FLOAT_EQ(a.normalizedTime(), before);
        EXPECT_EQ(recv.calls.size(), calls);
    }
}

TEST_F(AnimatorTest, SwitchingOffReturnsToTheDefaultStateAndDropsTriggers) {
    const std::vector<std::pair<const char*, std::function<void(Animator&, bool)>>> switches = {
        {"object deactivated", [](Animator& a, bool on) { a.gameObject().SetActive(on); }},
        {"animator disabled", [](Animator& a, bool on) { a.SetEnabled(on); }},
    };
    // Both rows use the same animator, so each must switch it back on before the next begins.
    for (const auto& [name, turn] : switches) {
        SCOPED_TRACE(name);
        animator->Play("Fall");
        animator->SetInteger("pose", 7);  // no pose 7: only kept
        Run(0.5);
        animator->SetTrigger("Hit");
        turn(*animator, false);
        // Checked with no step in between: the return to the default state happens as part of
        // switching off.
        EXPECT_TRUE(animator->IsInState("Idle"));
        Run(0.5);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);  // a switched-off animator waits
        turn(*animator, true);
        Run(0.5);
        EXPECT_TRUE(animator->IsInState("Idle"));
        EXPECT_EQ(animator->GetInteger("pose"), 7);
    }
}

// The new state counts as current from the start of the fade. The fade takes 0.25 s, so it is
// still blending at 0.2 s and finished at 0.3 s.
TEST_F(AnimatorTest, CrossFadeEntersTheNewStateAndBlendsForItsDuration) {
    animator->CrossFade("Fall", 0.25f);
    EXPECT_TRUE(animator->IsInState("Fall"));
    EXPECT_TRUE(animator->isInTransition());
    Run(0.2);
    EXPECT_TRUE(animator->isInTransition());
    Run(0.1);
    EXPECT_FALSE(animator->isInTransition());

    // A transition's duration cross-fades the same way.
    animator->Play("Idle");
    // This transition leaves from Idle only, hence the Play before it. One frame is far less than
    // its 0.25 s duration, so the blend is still under way when checked.
    animator->SetTrigger("Walk");
    w.Step(1.0 / 60);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_TRUE(animator->isInTransition());
}

TEST_F(AnimatorTest, AnimatorsSharingAControllerPlayApart) {
    auto& other = w.CreateObject("AI_2").AddComponent<Animator>();
    // Both animators hold the same controller object. The controller only describes states, and
    // the current state and time belong to each animator.
    other.SetController(animator->controller());
    animator->Play("Fall");
    Run(0.5);
    EXPECT_TRUE(animator->IsInState("Fall"));
    EXPECT_TRUE(other.IsInState("Idle"));
}

TEST_F(AnimatorTest, InspectShowsTheStateAndParameters) {
    animator->SetInteger("pose", 2);
    // "Sit" is chosen because it cannot fire here: the pose transition takes the step, and Sit
    // leaves only from Walk. The trigger is therefore still pending and shows up in the list.
    animator->SetTrigger("Sit");
    w.Step(1.0 / 60);
    nlohmann::json f;
    animator->InspectFields(f);
    EXPECT_EQ(f["controller"], "Body");
    EXPECT_EQ(f["state"], "Pose_2");
    EXPECT_EQ(f["triggers"], nlohmann::json({"Sit"}));
    EXPECT_EQ(f["integers"]["pose"], 2);
}

TEST(AnimatorControllerTest, ProblemsNameEveryMissingState) {
    struct Case {
        const char* name;
        std::function<void(AnimatorController&)> edit;
        const char* mentions;  // empty: no problem
    };
    // Each edit breaks one thing and keeps the rest valid, so exactly one problem is expected. The
    // added transitions, for instance, use the known trigger "Hit", leaving the bad state name as
    // the sole complaint.
    const std::vector<Case> cases = {
        {"sound", [](AnimatorController&) {}, ""},
        {"missing default state", [](AnimatorController& c) { c.defaultState = "Run"; }, "Run"},
        {"exit to a missing state", [](AnimatorController& c) { c.states[2].exitTo = "Rest"; },
         "Rest"},
        {"transition to a missing state",
         [](AnimatorController& c) { c.transitions.push_back({.to = "Fly", .trigger = "Hit"}); },
         "Fly"},
        {"transition from a missing state",
         [](AnimatorController& c) {
             c.transitions.push_back({.from = "Swim", .to = "Idle", .trigger = "Hit"});
         },
         "Swim"},
        {"transition without a condition",
         [](AnimatorController& c) { c.transitions.push_back({.to = "Sit"}); }, "no condition"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        AnimatorController c = *Body();
        k.edit(c);
        const auto problems = c.Problems();
        if (std::string(k.mentions).empty()) {
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(k.mentions), std::string::npos) << problems[0];
        }
    }
}

// ------------------------------------------------------------------ legacy animation player

class LegacyAnimationTest : public AnimationTest {
  protected:
    // "Open" is a 1 s clip that plays once and "Spin" a 0.5 s clip that loops. The timings in the
    // tests below follow from these two lengths.
    void SetUp() override {
        AnimationTest::SetUp();
        anim = &w.CreateObject("Robot").AddComponent<LegacyAnimation>();
        anim->AddClip("Open", 1.0f);
        anim->AddClip("Spin", 0.5f, AnimationWrap::Loop);
        w.Step(1.0 / 60);
    }
    LegacyAnimation* anim = nullptr;
};

TEST_F(LegacyAnimationTest, AClipPlayedOnceStopsAtTheEndItRunsTo) {
    struct Case {
        const char* name;
        float speed;
        float startTime;
        float endPose;
    };
    // The rows share one component and run in order, so the second also shows that a finished clip
    // can be played again. A negative speed runs the clip towards 0, which is why that row starts
    // at time 1.
    for (const auto& k :
         std::vector<Case>{{"forwards", 1, 0, 1}, {"backwards from the end", -1, 1, 0}}) {
        SCOPED_TRACE(k.name);
        (*anim)["Open"].speed = k.speed;
        (*anim)["Open"].time = k.startTime;
        ASSERT_TRUE(anim->Play("Open"));
        Run(0.5);
        EXPECT_TRUE(anim->IsPlaying("Open"));
        EXPECT_NEAR(anim->poseTime(), 0.5f, 0.02f);
        Run(0.6);
        EXPECT_FALSE(anim->IsPlaying("Open"));
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_EQ(anim->poseClip(), "Open");
        EXPECT_FLOAT_EQ(anim->poseTime(), k.endPose);  // the object keeps the pose it reached
        EXPECT_FLOAT_EQ((*anim)["Open"].time, 0.0f);   // the clip rewinds for the next play
    }
}

TEST_F(LegacyAnimationTest, ForwardsThenBackwardsThenForwardsAgain) {
    // The menu robot's loop: drive in, wait, reverse out from the end, wait, again.
    auto& open = (*anim)["Open"];
    for (int round = 0; round < 2; ++round) {
        open.speed = 1;
        anim->Play("Open");
        Run(3);
        EXPECT_FLOAT_EQ(anim->poseTime(), 1.0f);
        // Reversing needs both settings. The finished clip has rewound to 0, so the time must be
        // put at the end, or there would be nothing to play backwards.
        open.speed = -1;
        open.time = open.length;
        anim->Play("Open");
        Run(0.5);
        EXPECT_NEAR(anim->poseTime(), 0.5f, 0.02f);
        Run(2.5);
        EXPECT_FLOAT_EQ(anim->poseTime(), 0.0f);
        EXPECT_FALSE(anim->isPlaying());
    }
}

// A clip's time here is in seconds and wraps within the clip, unlike the animator's
// normalizedTime. Forwards, 1.25 s is two loops of 0.5 s plus 0.25. Backwards, 0.5 s is one full
// loop, which ends at 0.25 again.
TEST_F(LegacyAnimationTest, LoopingClipsWrapInBothDirections) {
    anim->Play("Spin");
    Run(1.25);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR((*anim)["Spin"].time, 0.25f, 0.02f);
    (*anim)["Spin"].speed = -1;
    Run(0.5);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR((*anim)["Spin"].time, 0.25f, 0.02f);
}

TEST_F(LegacyAnimationTest, PlayStopsTheOtherClipsButDoesNotRewindAPlayingOne) {
    anim->Play("Spin");
    Run(0.2);
    anim->Play("Open");
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    EXPECT_FLOAT_EQ((*anim)["Spin"].time, 0.0f);
    Run(0.3);
    // Open has run 0.3 s and goes on to 0.4. A rewind at this call would leave it at 0.1.
    anim->Play("Open");
    Run(0.1);
    EXPECT_NEAR((*anim)["Open"].time, 0.4f, 0.02f);
}

// There are three ways to ask for a missing clip, and each fails differently: Play returns false
// with a warning, Find returns null, and the index operator throws.
TEST_F(LegacyAnimationTest, AClipTheObjectLacksIsReported) {
    EXPECT_FALSE(anim->Play("Close"));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(anim->Find("Close"), nullptr);
    EXPECT_THROW((*anim)["Close"], MissingReference);
}

TEST_F(LegacyAnimationTest, SampleAppliesTheClipTimeWhilePlayingOrStopped) {
    // A looper drives the time by hand each frame and samples it.
    anim->Play("Open");
    Run(0.5);
    (*anim)["Open"].time = 0.8f;
    // Changes the pose at once, with no frame stepped. The pose time is separate from the clip
    // time and would otherwise still be near 0.5.
    anim->Sample();
    EXPECT_FLOAT_EQ(anim->poseTime(), 0.8f);
    // Stopping, rewinding and sampling puts the object back at the clip's start.
    anim->Stop();
    (*anim)["Open"].time = 0;
    anim->Sample();
    EXPECT_FLOAT_EQ(anim->poseTime(), 0.0f);
    EXPECT_FALSE(anim->isPlaying());
}

// Both clips play during the fade, with the incoming one already named as the pose clip. Its
// weight grows with time: 0.25 s into a 0.5 s fade gives about 0.5. Once the fade is over the old
// clip stops and the weight is exactly 1.
TEST_F(LegacyAnimationTest, CrossFadeHandsOverWithinTheFade) {
    anim->Play("Spin");
    anim->CrossFade("Open", 0.5f);
    Run(0.25);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_NEAR((*anim)["Open"].weight(), 0.5f, 0.05f);
    EXPECT_EQ(anim->poseClip(), "Open");
    Run(0.3);
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_FLOAT_EQ((*anim)["Open"].weight(), 1.0f);
}

TEST_F(LegacyAnimationTest, APausedGameHoldsTheClips) {
    anim->Play("Open");
    w.time().timeScale = 0;
    // Twice the length of the clip, so it would have ended long ago had paused time counted.
    Run(2);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_FLOAT_EQ((*anim)["Open"].time, 0.0f);
}

// ------------------------------------------------------------------ meshes

TEST_F(AnimationTest, BlendShapesByIndexAndName) {
    auto& mesh = w.CreateObject("Body").AddComponent<SkinnedMesh>();
    mesh.blendShapes = {{"Blink"}, {"Fat"}};
    // An index is the position in the blendShapes list, and -1 means the name was not found.
    EXPECT_EQ(mesh.GetBlendShapeIndex("Fat"), 1);
    EXPECT_EQ(mesh.GetBlendShapeIndex("Thin"), -1);
    EXPECT_EQ(mesh.GetBlendShapeName(1), "Fat");

    mesh.SetBlendShapeWeight("Fat", 60);
    mesh.SetBlendShapeWeight(0, 100);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(1), 60);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 100);
    EXPECT_TRUE(warnings.empty());

    mesh.SetBlendShapeWeight(2, 50);
    mesh.SetBlendShapeWeight(-1, 50);
    mesh.SetBlendShapeWeight("Thin", 50);
    // Reading a bad index returns 0 and warns as well. With the three refused writes above, that
    // makes the four warnings, and the two valid shapes keep their weights.
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(5), 0);
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(1), 60);
}

TEST_F(AnimationTest, MaterialSlotsAreReplacedOneByOne) {
    auto& item = w.CreateObject("Hat");
    auto& mesh = item.AddComponent<MeshRenderer>();
    auto& skin = item.AddComponent<SkinnedMesh>();
    mesh.materials = {"Felt", "Band"};
    skin.materials = {"Felt"};

    // Recolouring goes to every renderer of the object.
    std::vector<Renderer*> renderers = item.GetComponents<Renderer>();
    ASSERT_EQ(renderers.size(), 2u);
    for (auto* r : renderers) r->SetMaterial(0, "Red");
    mesh.SetMaterial(1, "Gold");
    EXPECT_EQ(mesh.materials, (std::vector<std::string>{"Red", "Gold"}));
    EXPECT_EQ(skin.material(), "Red");

    // Setting a slot past the end warns and does not lengthen the list.
    skin.SetMaterial(1, "Gold");  // the skinned mesh has one slot only
    EXPECT_EQ(skin.materials, (std::vector<std::string>{"Red"}));
    EXPECT_EQ(warnings.size(), 1u);
}

// ------------------------------------------------------------------ particle effects

class ParticleSystemTest : public AnimationTest {
  protected:
    ParticleSystem& Make(float duration, bool loop, bool playOnAwake) {
        // The settings are made inside the build, so they are in place when the effect wakes. An
        // effect with playOnAwake is already playing when this returns, before any step.
        w.BeginBuild();
        auto& p = w.CreateObject("Spray").AddComponent<ParticleSystem>();
        p.duration = duration;
        p.loop = loop;
        p.playOnAwake = playOnAwake;
        w.EndBuild();
        return p;
    }
};

// At half speed, 1.9 s of frames is 0.95 s of game time, just short of the 1 s duration, and 2.1 s
// is 1.05 s, just past it.
TEST_F(ParticleSystemTest, AOneShotEffectStopsAfterItsDurationOfGameTime) {
    auto& p = Make(1, false, false);
    EXPECT_FALSE(p.isPlaying());
    p.Play();
    w.time().timeScale = 0.5f;  // a slowed game makes the effect last longer
    Run(1.9);
    EXPECT_TRUE(p.isPlaying());
    Run(0.2);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.playCount(), 1);
}

// time() wraps at the duration, so 2.5 s of a 1 s loop reads 0.5.
TEST_F(ParticleSystemTest, ALoopingEffectPlaysUntilStopped) {
    auto& p = Make(1, true, false);
    p.Play();
    Run(2.5);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.5f, 0.02f);
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, PlayingAPlayingEffectLetsItRunOn) {
    auto& p = Make(1, false, false);
    p.Play();
    Run(0.6);
    // Ignored, since the effect is at 0.6 s and still playing. It therefore ends at 1 s, within
    // the next run, and the count stays at 1. A restart would have left it playing at 0.5 s.
    p.Play();
    Run(0.5);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.playCount(), 1);
}

// Hiding the effect stops it, and showing it again starts it from 0. The count of 2 is the first
// start in Make plus this one.
TEST_F(ParticleSystemTest, AnEffectThatPlaysOnAwakeStartsEachTimeItIsShown) {
    auto& p = Make(1, false, true);
    EXPECT_TRUE(p.isPlaying());
    Run(0.5);
    p.gameObject().SetActive(false);
    EXPECT_FALSE(p.isPlaying());
    p.gameObject().SetActive(true);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.time(), 0.0f);
    EXPECT_EQ(p.playCount(), 2);
}

TEST_F(ParticleSystemTest, AnEffectLeftBehindLeavesTheSceneOnceItHasPlayed) {
    auto& splash = Make(1, false, true);
    splash.destroyWhenDone = true;
    // A Ref tests false once its object has left the world, so the test can watch the removal
    // without holding a pointer that goes stale.
    const Ref<GameObject> left = RefOf(splash.gameObject());
    auto& fountain = Make(1, true, true);
    fountain.destroyWhenDone = true;  // a looping effect never ends by itself
    const Ref<GameObject> loops = RefOf(fountain.gameObject());
    Run(0.9);
    EXPECT_TRUE(left);
    Run(0.2);
    EXPECT_FALSE(left);
    // Both effects are named "Spray", so finding the fountain by that name shows that the splash
    // is gone even from the search that covers inactive objects.
    EXPECT_EQ(w.FindIncludingInactive("Spray"), &*loops);
    Run(3);
    EXPECT_TRUE(loops);
}

TEST_F(ParticleSystemTest, EmissionSwitchesOffTheParticlesNotThePlay) {
    auto& p = Make(1, true, true);
    p.emissionEnabled = false;
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FALSE(p.isEmitting());
    p.emissionEnabled = true;
    EXPECT_TRUE(p.isEmitting());
}

// The distances lie along z: the statue at 3 is within the reach of 5, and the wall at 8 is not
// until the reach becomes 10.
TEST_F(ParticleSystemTest, ACollidingStreamTellsOfEachNewThingItLandsOn) {
    auto& p = Make(1, true, false);
    p.collides = true;
    p.collisionDistance = 5;
    std::vector<std::string> hits;
    p.onParticleCollision = [&](GameObject& other) { hits.push_back(other.name); };
    auto& near = w.CreateObject("Statue");
    near.transform().localPosition = {0, 0, 3};
    near.AddComponent<BoxCollider>();
    auto& far = w.CreateObject("Wall");
    far.transform().localPosition = {0, 0, 8};  // out of reach
    far.AddComponent<BoxCollider>();
    Run(0.1);
    EXPECT_TRUE(hits.empty()) << "not playing";

    p.Play();
    Run(0.5);
    EXPECT_EQ(hits, (std::vector<std::string>{"Statue"})) << "once while it keeps landing there";
    EXPECT_EQ(p.landsOn(), &near);

    // With the statue inactive nothing else is in reach, so the effect lands on nothing. That is
    // checked before the reach is widened to take in the wall.
    near.SetActive(false);
    Run(0.1);
    EXPECT_EQ(p.landsOn(), nullptr);
    p.collisionDistance = 10;
    Run(0.1);
    p.emissionEnabled = false;  // nothing comes out, nothing lands
    Run(0.1);
    EXPECT_EQ(p.landsOn(), nullptr);
    p.emissionEnabled = true;
    Run(0.1);
    // The wall appears twice because switching emission off cleared what the stream was landing
    // on. When it comes back, the same wall counts as new.
    EXPECT_EQ(hits, (std::vector<std::string>{"Statue", "Wall", "Wall"}));
}

}  // namespace
