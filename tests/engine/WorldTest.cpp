// The engine's contract with game code: callback order, deferred destruction, references,
// activation, scenes and the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Steps small worlds and compares the exact callbacks, references and clock values that come out.
// Recorder writes its callbacks into this shared list, AddRecorder attaches one with a tag, and
// Frame empties the list, steps the world once and returns what that step recorded. Because the
// list is global, the fixture empties it before each of its tests, and a test empties it again
// when only later callbacks matter. Random ranges, trace listeners and resets run by new worlds
// are checked towards the end without recorders.
std::vector<std::string> g_history;

// Records every callback it receives as "name:Callback".
class Recorder : public Component {
    CHECKPOINT_COMPONENT(Recorder)
  public:
    std::string tag;
    void Log(const char* what) { g_history.push_back(tag + ":" + what); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

Recorder& AddRecorder(GameObject& g, std::string tag) {
    auto& r = g.AddComponent<Recorder>();
    // The tag is set only after AddComponent returns, so a callback run inside that call would be
    // recorded without it. In a build batch the callbacks wait, and so carry the tag.
    r.tag = std::move(tag);
    return r;
}

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_history.clear();
        Log::Main().SetConsole(false);
    }
    void TearDown() override { Log::Main().SetConsole(true); }
    // Runs one frame of 1/60 s and returns what happened in it.
    std::vector<std::string> Frame(double dt = 1.0 / 60) {
        // Drops what setup or earlier frames recorded, so the result holds this step alone.
        g_history.clear();
        w.Step(dt);
        return g_history;
    }
    World w;
};

using History = std::vector<std::string>;

TEST_F(WorldTest, CallbackOrderForObjectsBuiltInABatch) {
    struct Case {
        const char* name;
        std::function<void(World&)> build;
        History afterBuild;
        History firstFrame;
    };
    const std::vector<Case> cases = {
        {"one object, two components",
         [](World& w) {
             // Each component gets Awake and OnEnable together before the next one's Awake. Start
             // waits for the first frame, where each phase passes over all components before the
             // next phase begins.
             auto& g = w.CreateObject("A");
             AddRecorder(g, "a1");
             AddRecorder(g, "a2");
         },
         {"a1:Awake", "a1:OnEnable", "a2:Awake", "a2:OnEnable"},
         {"a1:Start", "a2:Start", "a1:Update", "a2:Update", "a1:LateUpdate", "a2:LateUpdate"}},
        {"Start of every object after all Awake and OnEnable",
         [](World& w) {
             AddRecorder(w.CreateObject("A"), "a");
             AddRecorder(w.CreateObject("B"), "b");
         },
         {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"},
         {"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
        {"inactive object waits for activation",
         [](World& w) {
             auto& g = w.CreateObject("A");
             AddRecorder(g, "a");
             // Switched off before the batch closes, so not even Awake runs.
             g.SetActive(false);
         },
         {},
         {}},
        {"disabled component gets Awake only",
         [](World& w) { AddRecorder(w.CreateObject("A"), "a").SetEnabled(false); },
         {"a:Awake"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so objects from an earlier case cannot add callbacks to
        // this one.
        World local;
        g_history.clear();
        local.BeginBuild();
        c.build(local);
        EXPECT_TRUE(g_history.empty()) << "no callbacks while the batch is open";
        local.EndBuild();
        EXPECT_EQ(g_history, c.afterBuild);
        g_history.clear();
        local.Step(1.0 / 120);  // shorter than a fixed step: no FixedUpdate yet
        EXPECT_EQ(g_history, c.firstFrame);
    }
}

TEST_F(WorldTest, FixedStepsRunBeforeTheFrameEveryFiftiethOfASecond) {
    AddRecorder(w.CreateObject("A"), "a");
    g_history.clear();
    w.Step(0.05);  // two and a half fixed steps
    EXPECT_EQ(g_history,
              (History{"a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    // The 0.01 s left over from the last frame plus this 0.01 s makes one full fixed step of 0.02
    // s. Start does not come again.
    EXPECT_EQ(Frame(0.01), (History{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(WorldTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
    AddRecorder(w.CreateObject("A"), "a");
    // Gets Start out of the way without moving the clock, so that the frame below shows only what
    // repeats.
    w.Step(0.0);
    w.time().timeScale = 0;
    // Update and LateUpdate still run while time stands still, and only the unscaled clock moves
    // on.
    EXPECT_EQ(Frame(0.1), (History{"a:Update", "a:LateUpdate"}));
    EXPECT_DOUBLE_EQ(w.time().time, 0.0);
    EXPECT_NEAR(w.time().unscaledTime, 0.1, 1e-6);
}

TEST_F(WorldTest, FrameDeltaIsCappedSoAStallDoesNotReplayManyFixedSteps) {
    int fixed = 0;
    struct Counter : Component {
        CHECKPOINT_COMPONENT(Counter)
      public:
        // Must be set before the first step, since FixedUpdate writes through it unchecked.
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    w.CreateObject("A").AddComponent<Counter>().n = &fixed;
    w.Step(10.0);
    EXPECT_FLOAT_EQ(w.time().deltaTime, w.time().maximumDeltaTime);
    // Sixteen steps of 0.02 s take 0.32 s; a seventeenth would need 0.34 s, more than the capped
    // frame provides.
    EXPECT_EQ(fixed, 16);  // a third of a second
}

TEST_F(WorldTest, DeactivationIsImmediateAndDestructionWaitsForTheEndOfTheFrame) {
    auto& g = w.CreateObject("A");
    auto& child = w.CreateObject("B", &g);
    AddRecorder(g, "a");
    AddRecorder(child, "b");
    w.Step(0.0);
    g_history.clear();
    g.SetActive(false);
    // The parent is told before the child. The child keeps its own active flag and is off only
    // through its parent, which is why switching the parent on again brings it back.
    EXPECT_EQ(g_history, (History{"a:OnDisable", "b:OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    g_history.clear();
    g.SetActive(true);
    EXPECT_EQ(g_history, (History{"a:OnEnable", "b:OnEnable"}));

    Ref<GameObject> ref = RefOf(g);
    Ref<Recorder> comp = RefOf(*child.GetComponent<Recorder>());
    w.Destroy(g);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    const History frame = Frame();
    // Destruction goes the other way round, child before parent, with OnDisable before OnDestroy
    // for each. No Update appears, so objects marked for destruction sit out the frame in which
    // they go.
    EXPECT_EQ(frame, (History{"b:OnDisable", "b:OnDestroy", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.get(), nullptr);
    // Using a reference whose object is gone throws, so game code gets an error and not a dangling
    // pointer.
    EXPECT_THROW(ref->name, MissingReference);
    EXPECT_EQ(w.Find("A"), nullptr);
}

TEST_F(WorldTest, DestroyingAComponentLeavesTheObject) {
    auto& g = w.CreateObject("A");
    auto& r = AddRecorder(g, "a");
    Ref<Recorder> ref = RefOf(r);
    w.Destroy(r);
    // A frame of zero length is enough to carry out a pending destruction.
    w.Step(0.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(w.Find("A"), &g);
}

TEST_F(WorldTest, DelayedDestroyUsesScaledTime) {
    auto& g = w.CreateObject("A");
    Ref<GameObject> ref = RefOf(g);
    w.Destroy(g, 0.5f);
    // Twenty frames are about 0.33 s, still short of the 0.5 s delay; twenty more make about 0.67
    // s and pass it.
    for (int i = 0; i < 20; ++i) w.Step(1.0 / 60);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 20; ++i) w.Step(1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        CHECKPOINT_COMPONENT(Thrower)
      public:
        // Never assigned, so the call through it in Update throws.
        Ref<GameObject> missing;
        void Update() override { missing->SetActive(false); }
    };
    std::vector<std::string> errors;
    auto id = Log::Main().Subscribe([&](LogLevel l, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    w.CreateObject("T").AddComponent<Thrower>();
    // Created after the thrower, so its Update comes later in the frame and shows that the
    // exception did not end the pass.
    AddRecorder(w.CreateObject("A"), "a");
    EXPECT_NO_THROW(w.Step(1.0 / 60));
    // The listener holds a reference to the local errors list, so it has to be removed before the
    // test returns.
    Log::Main().Unsubscribe(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Thrower"), std::string::npos);
    EXPECT_NE(std::find(g_history.begin(), g_history.end(), "a:Update"), g_history.end());
}

TEST_F(WorldTest, FindsObjectsByNamePathTagAndComponentType) {
    auto& root = w.CreateObject("Building");
    auto& desk = w.CreateObject("Desk", &root);
    auto& stamp = w.CreateObject("Stamp", &desk);
    stamp.tag = "Tool";
    AddRecorder(stamp, "s");
    auto& hidden = w.CreateObject("Hidden");
    hidden.SetActive(false);

    // A plain name matches at any depth, while a name with slashes is followed down from a root
    // object.
    EXPECT_EQ(w.Find("Desk"), &desk);
    EXPECT_EQ(w.Find("Building/Desk/Stamp"), &stamp);
    EXPECT_EQ(w.Find("Desk/Stamp"), nullptr) << "a path starts at a root";
    EXPECT_EQ(w.Find("Hidden"), nullptr);
    EXPECT_EQ(w.FindIncludingInactive("Hidden"), &hidden);
    EXPECT_EQ(w.FindWithTag("Tool"), &stamp);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), stamp.GetComponent<Recorder>());
    EXPECT_EQ(w.FindComponentByTypeName("Recorder"), stamp.GetComponent<Recorder>());
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), stamp.GetComponent<Recorder>());
    EXPECT_EQ(stamp.path(), "Building/Desk/Stamp");
    // The stamp's own flag is untouched, but an inactive parent is enough to hide it from the
    // search unless inactive objects are asked for.
    desk.SetActive(false);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(w.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(WorldTest, WorldTransformsFollowTheParent) {
    auto& parent = w.CreateObject("P");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Euler(0, 90, 0);
    parent.transform().localScale = {2, 2, 2};
    auto& child = w.CreateObject("C", &parent);
    child.transform().localPosition = {0, 0, 1};
    const glm::vec3 p = child.transform().position();
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by
    // the parent's 10 to x = 12.
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Takes a world position, which has to be converted back through the parent's placement: here
    // the local position works out as (0, 2.5, -5).
    child.transform().SetPosition({0, 5, 0});
    EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
    const glm::vec3 fwd = parent.transform().forward();
    EXPECT_NEAR(fwd.x, 1, 1e-5) << "yawing 90 degrees turns forward to the right";
    // Reparenting keeps the world placement.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
    const glm::vec3 e = EulerAngles(Euler(30, 45, 10));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(WorldTest, TemplatesAreRecipesClonedAtAPlace) {
    // The recipe runs once per instance on a new root, so each copy gets a head and a recorder of
    // its own.
    const ObjectTemplate client{"Client", [](GameObject& root) {
                                    auto& head = root.world().CreateObject("Head", &root);
                                    head.transform().localPosition = {0, 1.7f, 0};
                                    AddRecorder(head, "head");
                                }};
    auto& a = w.Instantiate(client, {1, 0, 0}, Euler(0, 180, 0));
    // glm's quaternion constructor takes w first, so this is no rotation.
    auto& b = w.Instantiate(client, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    // Nothing has been stepped, so Awake and OnEnable must have run within Instantiate. They carry
    // the tag, so they waited until the recipe had finished.
    EXPECT_EQ(g_history, (History{"head:Awake", "head:OnEnable", "head:Awake", "head:OnEnable"}));
    EXPECT_NE(&a, &b);
    EXPECT_NEAR(b.FindChild("Head")->transform().position().x, 2, 1e-5);
    EXPECT_NEAR(a.FindChild("Head")->transform().position().y, 1.7f, 1e-5);
}

TEST_F(WorldTest, SceneLoadsHappenBetweenFramesAndSurvivorsStay) {
    // Scenes are numbered in the order they are registered, Menu as 0 and Level as 1, which is
    // what LoadScene(1) below relies on.
    w.RegisterScene("Menu", [](World& w) { AddRecorder(w.CreateObject("MenuRoot"), "menu"); });
    w.RegisterScene("Level", [](World& w) { AddRecorder(w.CreateObject("LevelRoot"), "level"); });
    EXPECT_FALSE(w.LoadScene("Nowhere"));
    ASSERT_TRUE(w.LoadScene("Menu"));
    EXPECT_EQ(w.activeSceneBuildIndex(), -1) << "nothing loads until the next frame";
    w.Step(1.0 / 60);
    EXPECT_EQ(w.activeSceneName(), "Menu");
    auto& keeper = w.CreateObject("Keeper");
    w.CreateObject("KeeperChild", &keeper);
    // Covers the whole object tree: the child is found under the keeper after the next load.
    w.DontDestroyOnLoad(keeper);
    Ref<GameObject> menuRoot = RefOf(*w.Find("MenuRoot"));

    ASSERT_TRUE(w.LoadScene(1));
    g_history.clear();
    w.Step(1.0 / 60);
    EXPECT_EQ(w.activeSceneName(), "Level");
    EXPECT_EQ(w.activeSceneBuildIndex(), 1);
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(w.Find("Keeper/KeeperChild"), nullptr);
    // The old scene is torn down completely before the new one wakes.
    EXPECT_EQ(g_history[0], "menu:OnDisable");
    EXPECT_EQ(g_history[1], "menu:OnDestroy");
    EXPECT_EQ(g_history[2], "level:Awake");
    EXPECT_FALSE(w.LoadScene(7));
}

TEST_F(WorldTest, LayersStayWithinRange) {
    auto& g = w.CreateObject("A");
    g.SetLayer(31);
    // Values outside the range are ignored, not clamped: clamping would turn the -1 below into 0,
    // but the layer stays 31.
    g.SetLayer(32);
    g.SetLayer(-1);
    EXPECT_EQ(g.layer(), 31);
}

TEST(RandomTest, RangesReachTheirEndsAndNoFurther) {
    Random r(42);
    struct IntCase {
        int min, max;
    };
    // The upper end is left out for whole numbers: 0 to 2 gives 0 and 1, and 5 to 6 gives only 5.
    for (auto c : {IntCase{0, 2}, IntCase{-3, 3}, IntCase{5, 6}}) {
        std::vector<int> seen(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            // These must be ASSERT, which leaves the test at once, because a value out of range
            // would index outside seen below.
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            // Shifts the range to start at slot 0, so -3 in the range -3 to 3 is counted in the
            // first of six slots.
            ++seen[static_cast<size_t>(v - c.min)];
        }
        for (int n : seen) EXPECT_GT(n, 0);
    }
    EXPECT_EQ(r.Range(4, 4), 4) << "an empty range gives its minimum";
    EXPECT_EQ(r.Range(4, 1), 4);
    // Each starts at the opposite end, so the first draws replace them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        // For floats the upper end itself is allowed.
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 200000 even draws, about 20 should fall within 0.0001 of each end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ASeedReplaysTheSameDraws) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // One difference in fifty draws is enough, since two seeds may agree now and then. The
        // comparison draws from c every time, keeping it in step with the others.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace

// The overlay watches the same notable events as the trace file, with or without one, and
// stops hearing them once it lets its listener go.
TEST_F(WorldTest, TraceListenersHearEventsUntilTheyAreDropped) {
    std::vector<std::string> fileLines, heard;
    // The test holds the owning pointer; letting go of it is what ends the listening, so the world
    // must not keep the listener alive itself.
    auto listener = std::make_shared<const World::TraceListener>(
        [&](const nlohmann::json& j) { heard.push_back(j["event"]); });
    w.AddTraceListener(listener);
    w.Trace("first", {{"n", 1}});
    // Set only after the first event, so the sink misses that one while the listener hears it.
    w.traceSink = [&](const nlohmann::json& j) { fileLines.push_back(j["event"]); };
    w.Trace("second");
    listener.reset();
    w.Trace("third");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(fileLines, (std::vector<std::string>{"second", "third"}));
}

// ---------------------------------------------------------------- run-wide state

namespace {
// Lives outside the test because the reset is registered as a plain function, which cannot capture
// a local.
int g_runResets = 0;
void CountRunReset() { ++g_runResets; }
}  // namespace

TEST(RunStateTest, EveryNewWorldRunsEachRegisteredResetOnce) {
    EXPECT_TRUE(AddRunStateReset(&CountRunReset));
    EXPECT_TRUE(AddRunStateReset(&CountRunReset));  // a second registration adds nothing
    // Zeroed after registering, so only the worlds built below are counted.
    g_runResets = 0;
    World first;
    EXPECT_EQ(g_runResets, 1);
    {
        World second;  // a world built while another lives starts over too
        EXPECT_EQ(g_runResets, 2);
    }
    // Destroying the inner world runs no reset.
    EXPECT_EQ(g_runResets, 2);
}
