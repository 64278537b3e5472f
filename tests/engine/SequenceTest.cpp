// Timed sequences: waits in scaled and real time, nesting, cancellation, delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Drives coroutine sequences on a component by stepping a World by hand, and checks when each
// segment resumes. The sequences append labels to `marks`, so one comparison shows both which
// segments ran and in what order. Most tests share the fixture's world and advance it in fixed
// steps, while the cancellation test builds a fresh world for each way of stopping. The later
// tests reach Ping, SetFlag and Add through their registered names instead of calling them
// directly.
class Host : public Component {
    CHECKPOINT_COMPONENT(Host)
public:
    std::vector<std::string> marks;
    int pings = 0;
    bool flag = false;

    // The strings given here are the names that Invoke and SendMessage look up, so renaming one
    // breaks the tests that call by name.
    static void RegisterBindings(BindingBuilder<Host>& b) {
        b.Op("Ping", &Host::Ping);
        b.Op("SetFlag", &Host::SetFlag);
        b.Op("Add", &Host::Add);
    }
    void Ping() { ++pings; }
    void SetFlag(bool v) { flag = v; }
    void Add(int a, float b, std::string label) {
        // The cast drops the fraction before adding: 2 and 1.5 with label "n" give "n3".
        marks.push_back(label + std::to_string(a + static_cast<int>(b)));
    }

    Sequence Scaled(float s) {
        // Marked before the first wait, so a test can tell whether StartSequence ran the opening
        // segment at once or never entered the body.
        marks.push_back("start");
        co_await Wait(s);
        marks.push_back("scaled");
    }
    Sequence Real(float s) {
        co_await WaitRealtime(s);
        marks.push_back("real");
    }
    Sequence Child() {
        marks.push_back("child-start");
        co_await Wait(0.1f);
        marks.push_back("child-end");
    }
    Sequence Parent() {
        marks.push_back("parent-start");
        co_await Child();
        marks.push_back("parent-end");
    }
    Sequence Until() {
        // The condition reads `flag` through `this`, so a change made from outside between steps
        // is seen at a later check.
        co_await WaitUntil([this] { return flag; });
        marks.push_back("until");
    }
    Sequence Frames() {
        co_await NextFrame();
        marks.push_back("f1");
        co_await NextFrame();
        marks.push_back("f2");
    }
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Sequence WaitsFor(SequenceHandle other) {
        co_await other;
        marks.push_back("other-done");
    }
    Sequence StopsItself() {
        marks.push_back("before");
        // Cancels the sequence while its own body is executing; control still runs on to the next
        // co_await, which must not resume.
        StopAllSequences();
        co_await NextFrame();
        marks.push_back("after");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Main().SetConsole(false);
        host = &w.CreateObject("Host").AddComponent<Host>();
        w.Step(0);
    }
    // The log is shared beyond this fixture, so the console is switched back on after each test.
    void TearDown() override { Log::Main().SetConsole(true); }
    // Steps until the requested time is covered, rounding up to whole steps: 0.2 s at 1/60 is 12
    // steps. The 1e-9 margin keeps rounding error in the running sum from adding a thirteenth.
    void Run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt) w.Step(dt);
    }
    World w;
    Host* host = nullptr;
};

TEST_F(SequenceTest, ScaledWaitsHoldWhilePausedAndRealtimeWaitsDoNot) {
    host->StartSequence(host->Scaled(0.5f));
    host->StartSequence(host->Real(0.5f));
    EXPECT_EQ(host->marks, (std::vector<std::string>{"start"})) << "the first segment runs at once";
    // With a scale of 0 a full second of steps adds no game time, so only the realtime wait can
    // finish.
    w.time().timeScale = 0;
    Run(1.0);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"start", "real"}));
    w.time().timeScale = 0.5f;
    Run(0.9);
    EXPECT_EQ(host->marks.size(), 2u) << "0.9 s at half speed is 0.45 s of game time";
    // Adds 0.1 s of game time, taking the total to 0.55 s, past the 0.5 s wait.
    Run(0.2);
    EXPECT_EQ(host->marks.back(), "scaled");
}

TEST_F(SequenceTest, ZeroWaitStillYieldsAFrame) {
    host->StartSequence(host->Scaled(0));
    EXPECT_EQ(host->marks.size(), 1u);
    w.Step(1.0 / 60);
    EXPECT_EQ(host->marks.back(), "scaled");
}

TEST_F(SequenceTest, NestedSequencesRunInsideTheirCaller) {
    auto h = host->StartSequence(host->Parent());
    EXPECT_EQ(host->marks, (std::vector<std::string>{"parent-start", "child-start"}));
    // Only the parent was started, so its handle must stay running while the child it awaits is
    // suspended.
    EXPECT_TRUE(h.running());
    Run(0.2);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"parent-start", "child-start", "child-end",
                                                     "parent-end"}));
    EXPECT_FALSE(h.running());
}

TEST_F(SequenceTest, WaitingForAnotherStartedSequence) {
    auto child = host->StartSequence(host->Scaled(0.3f));
    // Awaits the handle of a sequence already running by itself, unlike Parent, which runs its
    // child inline.
    host->StartSequence(host->WaitsFor(child));
    Run(0.2);
    EXPECT_EQ(host->marks.back(), "start");
    Run(0.2);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"start", "scaled", "other-done"}));
}

TEST_F(SequenceTest, FramesConditionsAndFailures) {
    host->StartSequence(host->Frames());
    host->StartSequence(host->Until());
    auto failing = host->StartSequence(host->Throws());
    w.Step(1.0 / 60);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"f1"}));
    EXPECT_FALSE(failing.running()) << "an exception ends the sequence, not the game";
    host->flag = true;
    w.Step(1.0 / 60);
    // "f2" before "until" also pins the resume order: sequences due in the same step run in the
    // order they were started.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"f1", "f2", "until"}));
}

TEST_F(SequenceTest, CancellationByHandleAllDeactivationAndDestruction) {
    struct Case {
        const char* name;
        std::function<void(World&, Host&, SequenceHandle&)> cancel;
    };
    const std::vector<Case> cases = {
        {"stop by handle", [](World&, Host& h, SequenceHandle& s) { h.StopSequence(s); }},
        {"stop all", [](World&, Host& h, SequenceHandle&) { h.StopAllSequences(); }},
        {"deactivate object", [](World&, Host& h, SequenceHandle&) { h.gameObject().SetActive(false); }},
        {"deactivate parent",
         [](World& w, Host& h, SequenceHandle&) {
             auto& p = w.CreateObject("Parent");
             h.gameObject().SetParent(&p);
             // Only the parent is switched off, so the host's sequences must stop through
             // inherited inactivity.
             p.SetActive(false);
         }},
        {"destroy object", [](World& w, Host& h, SequenceHandle&) { w.Destroy(h.gameObject()); }},
        {"destroy component", [](World& w, Host& h, SequenceHandle&) { w.Destroy(h); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        Host& h = local.CreateObject("H").AddComponent<Host>();
        local.Step(0);
        auto s = h.StartSequence(h.Parent());
        // Taken before the cancel because two cases destroy the host or its object, after which
        // `h` may no longer be used; the marks are read only if this still resolves.
        Ref<Host> ref = RefOf(h);
        c.cancel(local, h, s);
        // Thirty steps make 0.5 s, well past the child's 0.1 s wait, so a surviving sequence would
        // have added "child-end".
        for (int i = 0; i < 30; ++i) local.Step(1.0 / 60);
        EXPECT_FALSE(s.running());
        if (ref) {
            EXPECT_EQ(ref->marks, (std::vector<std::string>{"parent-start", "child-start"}));
        }
        // Neither the parent nor its nested child may leave an entry behind in the scheduler.
        EXPECT_EQ(local.scheduler().size(), 0u);
    }
}

TEST_F(SequenceTest, DisablingTheComponentKeepsItsSequences) {
    auto s = host->StartSequence(host->Scaled(0.1f));
    // Unlike deactivating the object, disabling just the component leaves its sequences running.
    host->SetEnabled(false);
    Run(0.2);
    EXPECT_EQ(host->marks.back(), "scaled");
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
    host->StartSequence(host->StopsItself());
    Run(0.1);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"before"}));
    EXPECT_EQ(w.scheduler().size(), 0u);
}

TEST_F(SequenceTest, InactiveObjectsCannotStartSequences) {
    host->gameObject().SetActive(false);
    auto s = host->StartSequence(host->Scaled(0.1f));
    EXPECT_FALSE(s.running());
    // Even "start" is missing: calling Scaled only creates the sequence, and the refused start
    // never enters its body.
    EXPECT_TRUE(host->marks.empty());
}

TEST_F(SequenceTest, DelayedCallsByOperationName) {
    host->Invoke("Ping", 0.5f);
    // The third argument makes the call repeat: first at 1.0 s, then every 0.5 s. With the single
    // call at 0.5 s, that makes three pings by 1.55 s.
    host->Invoke("Ping", 1.0f, 0.5f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    Run(0.55);
    EXPECT_EQ(host->pings, 1);
    Run(1.0);
    EXPECT_EQ(host->pings, 3);  // at 1.0 and 1.5
    host->CancelInvoke("Ping");
    EXPECT_FALSE(host->IsInvoking("Ping"));
    // Runs past 2.0 s, when the next repeat would have come.
    Run(1.0);
    EXPECT_EQ(host->pings, 3);
}

TEST_F(SequenceTest, BindingsConvertArgumentsAndReportBadOnes) {
    std::string error;
    // The result counts the receivers that ran the operation; a failed conversion, a wrong
    // argument count or an unknown name gives 0.
    EXPECT_EQ(SendMessage(host->gameObject(), "Ping"), 1);
    EXPECT_EQ(SendMessage(host->gameObject(), "SetFlag", {std::string("true")}), 1);
    EXPECT_TRUE(host->flag);
    EXPECT_EQ(SendMessage(host->gameObject(), "Add", {std::string("2"), 1.5f, std::string("n")}), 1);
    EXPECT_EQ(host->marks.back(), "n3");
    struct Bad {
        const char* op;
        BindArgs args;
        // A fragment to find within the message, not the whole text.
        const char* error;
    };
    for (const auto& b : std::vector<Bad>{
             {"SetFlag", {std::string("maybe")}, "is not a bool"},
             {"Add", {std::string("x"), 1.0f, std::string("n")}, "is not a int"},
             {"Add", {1}, "expects 3 argument(s), got 1"},
             {"Ping", {1}, "expects 0 argument(s), got 1"},
         }) {
        SCOPED_TRACE(b.op);
        // Cleared for each row so that an earlier message cannot satisfy the search.
        error.clear();
        EXPECT_EQ(SendMessage(host->gameObject(), b.op, b.args, &error), 0);
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
    EXPECT_EQ(SendMessage(host->gameObject(), "Nothing"), 0);
    EXPECT_TRUE(BindingTable::Global().AnyTypeHas("Ping"));
}

}  // namespace
