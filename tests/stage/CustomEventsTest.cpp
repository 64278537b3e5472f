// The designer's event hook: which lists fire when, the trigger tag filter, the delayed
// trigger lists, and what deactivating the object does to lists still waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ObjectSwitch.h"
#include "stage/CustomEvents.h"
#include "tests/LogCapture.h"
#include "tests/stage/StageFixture.h"

using stage::CustomEvents;

namespace {

// Each test builds a hook inside Build, lets game time pass with Run or MoveTo, then compares the
// names the hook's listeners wrote with what it expects. Hook attaches a recording listener to the
// lists, the listeners append to one shared vector, and Take empties it, so a comparison covers
// what fired since the previous Take. A test that doesn't care about the startup names has to call
// Take once before the part it checks. The binding test skips Hook and looks at the bound object
// instead.
class CustomEventsTest : public StageFixture {
  protected:
    // A hook on a trigger volume whose every list writes its name into `fired`.
    CustomEvents& Hook(engine::GameObject& g) {
        auto& hook = g.AddComponent<CustomEvents>();
        // The name is captured by value because the listener runs long after this call, when the
        // parameter is gone.
        auto record = [this](CustomEvents::EventList& list, std::string name) {
            list.AddListener([this, name] { fired.push_back(name); });
        };
        record(hook.AwakeEvent, "Awake");
        record(hook.OnEnableEvent, "Enable");
        record(hook.OnStartEvent, "Start");
        record(hook.OnDisableEvent, "Disable");
        record(hook.OnDestroyEvent, "Destroy");
        record(hook.OnTriggerEnterEvent, "Enter");
        record(hook.OnTriggerEnter_Half_Sec_Delay_Event, "Enter+0.5");
        record(hook.OnTriggerEnter_One_Sec_Delay_Event, "Enter+1");
        record(hook.OntriggerExitEvent, "Exit");
        record(hook.OnTriggerStayEvent, "Stay");
        record(hook.AnimationEvent, "Animation");
        // EventAfter counts from 1, so the loop includes kTimedLists itself.
        for (int n = 1; n <= CustomEvents::kTimedLists; ++n)
            record(hook.EventAfter(n), "After" + std::to_string(n));
        return hook;
    }

    // What fired since the last call.
    std::vector<std::string> Take() { return std::exchange(fired, {}); }

    // Kept in firing order, which lets the tests check sequence as well as content.
    std::vector<std::string> fired;
};

TEST_F(CustomEventsTest, ListsFireAtTheirMomentsInOrder) {
    engine::GameObject* g = nullptr;
    // The pointer is assigned on the way into Hook, so the listeners are attached before the batch
    // ends and Awake fires.
    Build([&] { Hook(*(g = &world->CreateObject("Hook"))); });
    // No frame has run yet: Awake and Enable belong to the end of the build, while Start waits for
    // the first run.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Awake", "Enable"}));

    struct Moment {
        double runTo;  // seconds of game time since the first frame
        std::vector<std::string> fired;
    };
    // The times sit just either side of a whole second: 0.99 expects nothing and 1.01 expects
    // After1, so a list that is early or late lands in the wrong row. The last row, at 60 s, shows
    // that nothing repeats.
    const std::vector<Moment> moments = {
        {0.01, {"Start"}},
        {0.99, {}},
        {1.01, {"After1"}},
        {3.01, {"After2", "After3"}},
        {6.99, {"After4", "After5", "After6"}},
        {24.99,
         {"After7", "After8", "After9", "After10", "After11", "After12", "After13", "After14",
          "After15", "After16", "After17", "After18", "After19", "After20", "After21", "After22",
          "After23", "After24"}},
        {25.01, {"After25"}},
        {60, {}},
    };
    double now = 0;
    for (const auto& m : moments) {
        // Run takes a duration while the table holds absolute times, so the step from 1.01 to 3.01
        // runs 2 seconds.
        Run(m.runTo - now);
        now = m.runTo;
        EXPECT_EQ(Take(), m.fired) << "by " << m.runTo << " s";
    }

    world->Destroy(*g);
    Run(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Disable", "Destroy"}));
}

TEST_F(CustomEventsTest, TimedListsWaitWhileTheGameIsPaused) {
    Build([&] { Hook(world->CreateObject("Hook")); });
    Run(0.01);
    Take();
    // If the paused ten seconds counted, After1 to After10 would be due. As they don't, the clock
    // resumes at 0.01 s, reaches 2.91 s after the next run, and passes 3 s in the last one.
    world->time().timeScale = 0;
    Run(10);
    EXPECT_TRUE(Take().empty());
    world->time().timeScale = 1;
    Run(2.9);
    EXPECT_EQ(Take(), (std::vector<std::string>{"After1", "After2"}));
    Run(0.2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"After3"}));
}

TEST_F(CustomEventsTest, DeactivatingCancelsTheListsStillWaitingAndEnablingDoesNotRestartThem) {
    engine::GameObject* g = nullptr;
    Build([&] { Hook(*(g = &world->CreateObject("Hook"))); });
    Run(2.05);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Awake", "Enable", "Start", "After1", "After2"}));
    g->SetActive(false);
    // Checked without a run in between, so Disable has to fire inside SetActive.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Disable"}));
    Run(1);
    g->SetActive(true);
    // Longer than the 25 seconds of the last list, so a timer that survived or restarted would
    // show up here. Start is absent too, since it doesn't fire a second time.
    Run(30);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Enable"}));
}

TEST_F(CustomEventsTest, OnlyTheChosenTagFiresTheTriggerListsButEveryEntryIsLogged) {
    engine::GameObject *player = nullptr, *crate = nullptr;
    Build([&] {
        Hook(Volume("Zone"));
        player = &Walker("Hero", "Player");
        crate = &Walker("Crate", "Untagged");
    });
    Run(0.05);
    Take();
    LogCapture log(engine::LogLevel::Log, engine::LogLevel::Log);

    MoveTo(*crate, {0, 0, 0});
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log.Has("Trigger_Object_Tag = Untagged"));
    // The tag is logged before the filter and the name after it, so a rejected visitor leaves just
    // its tag.
    EXPECT_FALSE(log.Has("Trigger_Object_Name = "));

    MoveTo(*player, {0, 0, 0});
    auto seen = Take();
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    // MoveTo runs several physics steps, so Stay entries may already follow Enter; just the first
    // name is compared.
    EXPECT_EQ(seen.front(), "Enter");
    EXPECT_TRUE(log.Has("Trigger_Object_Tag = Player"));
    EXPECT_TRUE(log.Has("Trigger_Object_Name = Hero"));
    // Every physics step while it stays.
    Run(0.2);
    seen = Take();
    // 0.2 s is ten physics steps; nine leaves room for one falling outside the run.
    EXPECT_GE(std::count(seen.begin(), seen.end(), "Stay"), 9);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Exit"), 0);

    // The crate leaves while the player is still inside, so Stay keeps firing and the test counts
    // Exit rather than expecting silence.
    MoveTo(*crate, kAway);
    seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Exit"), 0);
    MoveTo(*player, kAway);
    seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Exit"), 1);
}

TEST_F(CustomEventsTest, EveryEntryFiresItsOwnDelayedPair) {
    CustomEvents* hook = nullptr;
    engine::GameObject* player = nullptr;
    Build([&] {
        hook = &Hook(Volume("Zone"));
        player = &Walker("Hero", "Hero");
    });
    // Set after Awake has fired, so the test relies on the script reading the tag later than that.
    hook->TriggerTagToDetect = "Hero";
    Run(0.05);
    Take();

    MoveTo(*player, {0, 0, 0});  // entry at about 0.05 s
    MoveTo(*player, kAway);
    Run(0.2);
    MoveTo(*player, {0, 0, 0});  // a second entry 0.3 s later
    Run(1.5);
    std::vector<std::string> delayed;
    for (const auto& f : Take())
        if (f == "Enter+0.5" || f == "Enter+1") delayed.push_back(f);
    // The entries come at about 0.05 s and 0.35 s, so the half-second lists are due at 0.55 and
    // 0.85 and the one-second lists at 1.05 and 1.35. If a new entry replaced the earlier wait,
    // just one pair would be left.
    EXPECT_EQ(delayed, (std::vector<std::string>{"Enter+0.5", "Enter+0.5", "Enter+1", "Enter+1"}));
}

TEST_F(CustomEventsTest, ADesignersBindingShowsAHiddenObject) {
    engine::GameObject* sign = nullptr;
    Build([&] {
        sign = &world->CreateObject("Sign");
        sign->AddComponent<engine::ObjectSwitch>();
        sign->SetActive(false);
        auto& hook = world->CreateObject("Hook").AddComponent<CustomEvents>();
        hook.AwakeEvent.AddBinding(*sign, "SetActive", true);
        hook.EventAfter(2).AddBinding(*sign, "SetActive", false);
    });
    // No frame has run, so the Awake binding has already acted on an object that was inactive when
    // the build ended.
    EXPECT_TRUE(sign->activeSelf());
    Run(2.1);
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(CustomEventsTest, TheAnimationsEventFiresTheAnimationList) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Wave";
    // A looping one-second state with its event at the middle: it comes round at 0.5 s and 1.5 s,
    // and the next at 2.5 s lies beyond the 2.2 s run, hence two.
    controller->states.push_back({"Wave", 1.0f, true, {{0.5f, "OnAnimationEvent"}}});
    Build([&] {
        auto& g = world->CreateObject("Dancer");
        Hook(g);
        g.AddComponent<engine::Animator>().SetController(controller);
    });
    Run(2.2);
    const auto seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Animation"), 2);
}

}  // namespace
