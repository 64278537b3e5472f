// Component fields declared once in a type's bindings: what `inspect` shows, what `set` writes
// and refuses, and the warnings about required fields a scene leaves empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/LogCapture.h"

using namespace engine;
using nlohmann::json;

namespace {

// A barrier at a checkpoint lane, with a field of every kind a designer sets.
class LaneGate : public Component {
    CHECKPOINT_COMPONENT(LaneGate)
  public:
    // Inspect shows the mode as its number and set takes a number, so scripts depend on these
    // values; Locked is 2.
    enum class Mode { Closed = 0, Open = 1, Locked = 2 };

    bool open = false;
    int visitors = 0;
    float speed = 1;
    std::string sign = "Checkpoint";
    Mode mode = Mode::Closed;
    glm::vec3 offset{0.0f};
    // The constructor takes w first, while inspect and set list x, y, z, w. This identity turn
    // therefore shows as [0, 0, 0, 1].
    glm::quat turn{1, 0, 0, 0};
    Ref<GameObject> barrier;
    Ref<Text> label;
    std::vector<Ref<GameObject>> lamps;
    std::vector<int> hours;
    ObjectTemplate visitorTemplate;

    int level() const { return level_; }
    // Values are clamped to 0 through 3, so a set of 9 stores 3 and reports no error.
    void SetLevel(int v) { level_ = std::clamp(v, 0, 3); }
    bool busy() const { return visitors > 0 && open; }

    // The names given here are the keys that inspect prints and set accepts. Field makes a value
    // writable, except for the object template, which set refuses as read-only. Get makes a value
    // that can only be read.
    static void RegisterBindings(BindingBuilder<LaneGate>& b) {
        b.Field("open", &LaneGate::open);
        b.Field("visitors", &LaneGate::visitors);
        b.Field("speed", &LaneGate::speed);
        b.Field("sign", &LaneGate::sign);
        b.Field("mode", &LaneGate::mode);
        b.Field("offset", &LaneGate::offset);
        b.Field("turn", &LaneGate::turn);
        // Required does not stop a scene from being built; it gives a warning when the field is
        // left empty.
        b.Field("barrier", &LaneGate::barrier).Required();
        b.Field("label", &LaneGate::label);
        // A required list counts as not set while it has no entries.
        b.Field("lamps", &LaneGate::lamps).Required();
        b.Field("hours", &LaneGate::hours);
        b.Field("visitorTemplate", &LaneGate::visitorTemplate);
        // With a getter and setter pair, set goes through SetLevel and so keeps its clamp; binding
        // level_ directly would bypass it.
        b.Field("level", &LaneGate::level, &LaneGate::SetLevel);
        b.Get("busy", &LaneGate::busy);
        b.Get("passed", &LaneGate::passed_);
    }

  private:
    int level_ = 1;
    int passed_ = 7;
};

// Declaration mistakes: a name given twice and a number marked as required.
class MiswiredGate : public Component {
    CHECKPOINT_COMPONENT(MiswiredGate)
  public:
    int count = 0;
    static void RegisterBindings(BindingBuilder<MiswiredGate>& b) {
        // A number has no empty state that could be warned about, so marking it as required is
        // logged as an error.
        b.Field("count", &MiswiredGate::count).Required();
        b.Field("count", &MiswiredGate::count);
    }
};

class FieldsTest : public ::testing::Test {
  protected:
    // The console switch is shared by the whole process, so TearDown has to turn it back on for
    // the tests that follow.
    void SetUp() override { Log::Main().SetConsole(false); }
    void TearDown() override { Log::Main().SetConsole(true); }

    json Inspect(const Component& c) {
        // InspectFields adds to the value it is given. Starting from an empty object makes the
        // result an object even when nothing is added.
        json f = json::object();
        c.InspectFields(f);
        return f;
    }
    // TARGET as scenario scripts take it: a name or path, then a component type name.
    GameObject* Find(const std::string& name) {
        // Object names are tried before component type names. "Board" is found as an object;
        // "Text" names no object, so it falls through to the first Text component and gives the
        // object that holds it.
        if (auto* g = w.FindIncludingInactive(name)) return g;
        if (auto* c = w.FindComponentByTypeName(name)) return &c->gameObject();
        return nullptr;
    }
    std::string Set(const std::string& path, const json& value) {
        // The result is the error text, empty on success. The lookup is passed in because SetField
        // itself does not decide how a name is resolved.
        return SetField(gate, path, value, [this](const std::string& n) { return Find(n); });
    }

    World w;
    // Each member below is built from earlier ones: the gate needs lane, and lane needs w. Their
    // order must be kept.
    GameObject& lane = w.CreateObject("Lane");
    LaneGate& gate = lane.AddComponent<LaneGate>();
    GameObject& pole = w.CreateObject("Pole", &lane);
    GameObject& board = w.CreateObject("Board");
    Text& text = board.AddComponent<Text>();
};

TEST_F(FieldsTest, InspectShowsEveryDeclaredFieldByItsNameInCode) {
    gate.barrier = RefOf(pole);
    // The second entry is an empty reference. It shows as null in its place, so the positions in
    // the list still match.
    gate.lamps = {RefOf(pole), {}};
    gate.visitorTemplate = {"Visitor", [](GameObject&) {}};
    EXPECT_EQ(Inspect(gate), json::parse(R"({
        "open": false, "visitors": 0, "speed": 1.0, "sign": "Checkpoint", "mode": 0,
        "offset": [0.0, 0.0, 0.0], "turn": [0.0, 0.0, 0.0, 1.0], "barrier": "Pole",
        "label": null, "lamps": ["Pole", null], "hours": [], "visitorTemplate": "Visitor",
        "level": 1, "busy": false, "passed": 7})"));
    gate.visitorTemplate = {};
    EXPECT_EQ(Inspect(gate)["visitorTemplate"], nullptr) << "an unnamed template shows as null";
}

TEST_F(FieldsTest, SetWritesEachKindADesignerTypes) {
    struct Case {
        const char* path;
        json value;
        const char* field;  // what inspect shows afterwards
        json shown;
    };
    // The cases run in order on the same gate, and some build on the one before: "lamps[1]" and
    // "hours[0]" change one entry of the list just set. Numbers adapt to the field: 3 becomes 3.0
    // in speed, and 42 becomes the text "42" in sign.
    for (const auto& c : std::vector<Case>{
             {"open", true, "open", true},
             {"visitors", -4, "visitors", -4},
             {"speed", 2.5, "speed", 2.5},
             {"speed", 3, "speed", 3.0},
             {"sign", "Closed today", "sign", "Closed today"},
             {"sign", 42, "sign", "42"},
             {"mode", 2, "mode", 2},
             {"offset", {1, 2.5, -3}, "offset", {1.0, 2.5, -3.0}},
             {"turn", {0, 1, 0, 0}, "turn", {0.0, 1.0, 0.0, 0.0}},
             {"barrier", "Pole", "barrier", "Pole"},
             {"barrier", "Lane/Pole", "barrier", "Pole"},
             {"barrier", nullptr, "barrier", nullptr},
             {"label", "Board", "label", "Board"},
             {"label", "Text", "label", "Board"},
             {"lamps", {"Pole", nullptr, "Board"}, "lamps", {"Pole", nullptr, "Board"}},
             {"lamps[1]", "Lane", "lamps", {"Pole", "Lane", "Board"}},
             {"hours", {8, 12}, "hours", {8, 12}},
             {"hours[0]", 9, "hours", {9, 12}},
             {"level", 2, "level", 2},
             {"level", 9, "level", 3},  // the setter clamps, as it does for game code
         }) {
        SCOPED_TRACE(std::string(c.path) + " = " + c.value.dump());
        EXPECT_EQ(Set(c.path, c.value), "");
        EXPECT_EQ(Inspect(gate)[c.field], c.shown);
    }
    // The last two label cases name the object and the component type; both must end at this same
    // Text.
    EXPECT_EQ(gate.label.get(), &text);
    EXPECT_EQ(gate.mode, LaneGate::Mode::Locked);
}

TEST_F(FieldsTest, ABadSetSaysWhatIsWrongAndLeavesTheComponentAsItWas) {
    // Something has to be filled in beforehand, or a failed set that cleared the field would go
    // unnoticed. One entry also puts hours[3] past the end.
    gate.hours = {8};
    gate.label = RefOf(text);
    const json before = Inspect(gate);
    struct Case {
        const char* path;
        json value;
        const char* error;
    };
    // Values are not bent to fit: 2.5 is not rounded for a whole number, 1 is not taken as true,
    // and 9999999999 does not fit an int. One bad entry refuses the whole list, so "Pole" is not
    // stored when "Nowhere" fails. Entries are counted from zero, which makes that one entry 1.
    for (const auto& c : std::vector<Case>{
             {"visitorz", 1, "LaneGate has no field 'visitorz'"},
             {"busy", true, "LaneGate.busy is read-only"},
             {"passed", 1, "LaneGate.passed is read-only"},
             {"visitorTemplate", "Visitor", "LaneGate.visitorTemplate is read-only"},
             {"visitors", "many", "LaneGate.visitors: 'many' is not a whole number"},
             {"visitors", 2.5, "'2.5' is not a whole number"},
             {"visitors", 9999999999LL, "'9999999999' is out of range"},
             {"visitors", -9999999999LL, "'-9999999999' is out of range"},
             {"open", 1, "'1' is not true or false"},
             {"speed", "fast", "'fast' is not a number"},
             {"speed", std::numeric_limits<double>::infinity(), "is not a number"},
             {"sign", nullptr, "'null' is not text"},
             {"offset", {1, 2}, "is not a list of 3 numbers"},
             {"offset", {1, "a", 3}, "is not a list of 3 numbers"},
             {"barrier", "Nowhere", "no object or component 'Nowhere'"},
             {"barrier", 5, "'5' is not an object name or null"},
             {"barrier", "", "is not an object name or null"},
             {"label", "Pole", "'Pole' has no Text"},
             {"lamps", "Pole", "'Pole' is not a list [...]"},
             {"lamps", {"Pole", "Nowhere"}, "entry 1: no object or component 'Nowhere'"},
             {"hours[3]", 1, "LaneGate.hours[3]: the list has 1 entries"},
             {"visitors[0]", 1, "the field is not a list"},
             {"hours[x]", 1, "set takes a field or one entry of a list, name[i]"},
             {"hours[0", 1, "set takes a field or one entry of a list, name[i]"},
             {"turn.x", 1, "set takes a field or one entry of a list, name[i]"},
             {"level", "high", "LaneGate.level: 'high' is not a whole number"},
         }) {
        SCOPED_TRACE(c.path);
        const std::string error = Set(c.path, c.value);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Comparing everything inspect shows also catches a failed set that changed some other
        // field.
        EXPECT_EQ(Inspect(gate), before);
    }
}

TEST_F(FieldsTest, ASetIsCheckedBeforeAnyComponentExists) {
    struct Case {
        const char* path;
        json value;
        const char* error;  // empty: the line would be accepted
    };
    // Only what the type alone can tell is checked: that the field exists, can be written and
    // takes this kind of value. For an entry of a list the value is checked against the entry's
    // kind, so hours[0] refuses a list.
    for (const auto& c : std::vector<Case>{
             {"visitors", 3, ""},
             {"barrier", "Anything/At/All", ""},  // names are looked up when the line runs
             {"barrier", nullptr, ""},
             {"lamps[4]", "Pole", ""},  // the list's length is only known then too
             {"visitors", "many", "'many' is not a whole number"},
             {"barrier", 5, "is not an object name or null"},
             {"lamps[0]", 5, "is not an object name or null"},
             {"hours[0]", {1}, "is not a whole number"},
             {"mode[0]", 1, "the field is not a list"},
             {"busy", true, "LaneGate.busy is read-only"},
             {"nothing", 1, "LaneGate has no field 'nothing'"},
         }) {
        SCOPED_TRACE(c.path);
        const std::string error = CheckSetField("LaneGate", c.path, c.value);
        // The empty case needs its own test: searching for an empty string always succeeds, so an
        // unexpected error would pass as a match.
        if (*c.error == '\0')
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(FieldsTest, RequiredFieldsLeftEmptyAreWarnedOnceWhenASceneIsBuilt) {
    w.RegisterScene("Lanes", [](World& w) {
        auto& wired = w.CreateObject("WiredLane");
        auto& ok = wired.AddComponent<LaneGate>();
        ok.barrier = RefOf(wired);
        ok.lamps = {RefOf(wired)};
        auto& row = w.CreateObject("Row");
        auto& half = w.CreateObject("HalfWiredLane", &row);
        // The barrier is set and the lamps are not, so this gate gives one warning. Its parent Row
        // makes the warning show a path and not just a name.
        half.AddComponent<LaneGate>().barrier = RefOf(half);
        w.CreateObject("BareLane").AddComponent<LaneGate>();
    });
    w.RegisterScene("Empty", [](World&) {});
    w.DontDestroyOnLoad(lane);  // built before any scene: not part of one, never checked
    LogCapture log;
    ASSERT_TRUE(w.LoadScene("Lanes"));
    w.Step(1.0 / 60);
    // The warnings follow the order in which the objects were created and, within one gate, the
    // order in which its fields are declared. The fully wired lane gives none.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Lanes: LaneGate.lamps on 'Row/HalfWiredLane' is required but not set",
                             "Lanes: LaneGate.barrier on 'BareLane' is required but not set",
                             "Lanes: LaneGate.lamps on 'BareLane' is required but not set"}));

    log.lines.clear();
    for (int i = 0; i < 10; ++i) w.Step(1.0 / 60);
    // This gate has both required fields empty and would give two warnings if it were checked.
    w.Instantiate(ObjectTemplate{"LateLane", [](GameObject& g) { g.AddComponent<LaneGate>(); }});
    w.Step(1.0 / 60);
    EXPECT_TRUE(log.lines.empty()) << "frames and objects made during play add no warnings";

    // BareLane still has its fields empty when it is carried over, so a second check would show up
    // here.
    w.DontDestroyOnLoad(*w.Find("BareLane"));
    ASSERT_TRUE(w.LoadScene("Empty"));
    w.Step(1.0 / 60);
    EXPECT_TRUE(log.lines.empty()) << "an object that survives a load was checked in its own scene";
    ASSERT_TRUE(w.LoadScene("Lanes"));
    w.Step(1.0 / 60);
    // One from HalfWiredLane and two from the new BareLane. The BareLane kept from the first load
    // exists as well but adds nothing.
    EXPECT_EQ(log.lines.size(), 3u) << "each build of a scene is checked again";
}

TEST_F(FieldsTest, DeclarationMistakesAreLoggedAsErrors) {
    // The capture must begin before the component is added, since adding it is what brings up the
    // declaration errors.
    LogCapture errors(LogLevel::Error, LogLevel::Error);
    auto& g = w.CreateObject("Miswired").AddComponent<MiswiredGate>();
    EXPECT_TRUE(errors.Has("MiswiredGate.count cannot be required"));
    EXPECT_TRUE(errors.Has("MiswiredGate declares the field 'count' twice"));
    EXPECT_EQ(Inspect(g), json({{"count", 0}}));
    // The refused Required leaves no mark: although count is 0, it is not reported as an empty
    // required field.
    EXPECT_TRUE(UnsetRequiredFields(g).empty());
}

}  // namespace
