// The UI model: rectangles laid out from anchors in their parents and in the screen, the screen
// and its safe area, canvas groups, buttons and input fields with their handlers, images and
// the rows and columns of layout groups.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// Writes down what designers' bindings call on it, in one list shared with code handlers so
// the order of both shows.
class Recorder : public Component {
    CHECKPOINT_COMPONENT(Recorder)
  public:
    // Borrowed from the test and used without a null check, so it must be set before any operation
    // is called.
    std::vector<std::string>* log = nullptr;
    void Hit() { log->push_back("Hit"); }
    void Add(int n) { log->push_back("Add " + std::to_string(n)); }
    void Name(std::string s) { log->push_back("Name " + s); }
    // These strings are what AddBinding looks up, and the parameter type of each method decides
    // how a bound argument is read: Add needs a whole number, Name takes the text as it is.
    static void RegisterBindings(BindingBuilder<Recorder>& b) {
        b.Op("Hit", &Recorder::Hit).Op("Add", &Recorder::Add).Op("Name", &Recorder::Name);
    }
};

// Changes a layout group's spacing from Update, as the rules panel does when a client arrives.
class SpacingSetter : public Component {
    CHECKPOINT_COMPONENT(SpacingSetter)
  public:
    Ref<LayoutGroup> group;
    float spacing = 0;
    // Writes through group unchecked every frame, so the reference must be set before the first
    // step.
    void Update() override { group->spacing = spacing; }
};

// Rectangles are given by their lower left corner with y going up, in screen pixels. The small
// tolerance absorbs float rounding in the chain of parents.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << "width";
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << "height";
}

// Gives each test a world with a 1000 x 500 screen, a canvas that fills it, and lists of the
// warnings and errors logged meanwhile. Layout is read back through worldRect, so most tests need
// no frame to run.
class UiTest : public ::testing::Test {
  public:
    void SetUp() override {
        Log::Main().SetConsole(false);
        // Sorts log lines by level, so that a test can tell a refused or useless call (warning)
        // from a handler that threw (error).
        sub = Log::Main().Subscribe([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
            if (level == LogLevel::Error) errors.push_back(line);
        });
        // Expected rectangles are worked out from this size unless a test sets another.
        Screen::Of(w).Set(1000, 500, ScreenOrientation::LandscapeLeft);
        canvas = &Element("Canvas");
        // Anchors at both corners with no extra size make the canvas exactly the screen, and keep
        // it so when the screen changes.
        canvas->SetAnchors({0, 0}, {1, 1});
        canvas->SetSizeDelta({0, 0});
    }
    void TearDown() override {
        // The subscriber holds this fixture's pointer and the log outlives it, so it has to go
        // before the fixture does.
        Log::Main().Unsubscribe(sub);
        Log::Main().SetConsole(true);
    }

    // Without a parent the element is a root and is laid out in the screen itself. Until a test
    // says otherwise its anchors and pivot are in the middle and its size is 100 x 100.
    RectTransform& Element(const std::string& name, RectTransform* parent = nullptr) {
        GameObject& g = w.CreateObject(name, parent ? &parent->gameObject() : nullptr);
        return g.AddComponent<RectTransform>();
    }

    World w;
    RectTransform* canvas = nullptr;
    std::vector<std::string> warnings, errors;
    Log::SubscriberId sub = 0;
};

// ---------------------------------------------------------------- rectangles

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // on screen, in a 1000 x 500 canvas
};

class UiRectTransformLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The size is the span between the anchors plus sizeDelta. The pivot is placed at the matching
// point of that span plus anchoredPosition, and the rectangle is then hung around the pivot.
TEST_P(UiRectTransformLayout, PlacesTheRectangleFromAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    RectTransform& rt = Element("Panel", canvas);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rt.worldRect(), c.expected);
}

// For MovedFromTheMiddle the anchor is at (500, 250), the pivot moves to (530, 230), and half of
// 100 x 50 back from there is (480, 205). For StretchedWithMargins the span is the whole canvas
// and the negative sizeDelta takes 40 and 20 off it, half at each side. The names become test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiRectTransformLayout,
    ::testing::Values(
        LayoutCase{"PinnedToTheMiddle",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {450, 225, 100, 50}},
        LayoutCase{"MovedFromTheMiddle",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {30, -20},
                   {100, 50},
                   {480, 205, 100, 50}},
        LayoutCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {-40, -20},
                   {20, 10, 960, 480}},
        LayoutCase{
            "TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {790, 390, 200, 100}},
        LayoutCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {5, 5, 10, 10}},
        LayoutCase{"TopStripe", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 420, 1000, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform& rt = Element("Panel", canvas);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetPivot({0.25f, 0.75f});  // an off-centre pivot shows a corner that drifts

    // The size shrinks by (10, 20), so to hold the upper right corner the pivot must shift by (10
    // * 0.75, 20 * 0.25) = (7.5, 5). Without that shift the left edge would come out at 2.5
    // instead of 10.
    rt.SetOffsetMin({10, 20});
    ExpectRect(rt.worldRect(), {10, 20, 990, 480});
    // Measured from the upper right anchor: the right edge goes to 970 and the top to 460, which
    // leaves 960 x 440 from the unmoved lower left corner.
    rt.SetOffsetMax({-30, -40});
    ExpectRect(rt.worldRect(), {10, 20, 960, 440});
    EXPECT_EQ(rt.offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(-30, -40));
}

TEST_F(UiTest, ResizingAParentReplacesWhatIsInsideIt) {
    RectTransform& panel = Element("Panel", canvas);
    panel.SetSizeDelta({400, 200});
    RectTransform& header = Element("Header", &panel);  // stretched along the panel's top
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    header.SetSizeDelta({0, 40});
    RectTransform& close = Element("Close", &header);  // pinned to the header's right end
    close.SetAnchors({1, 0.5f}, {1, 0.5f});
    close.SetPivot({1, 0.5f});
    close.SetSizeDelta({20, 20});

    // Set after the children are in place, so they have to follow by themselves. The panel now
    // spans (200, 100) to (800, 400), the header takes its top 40 and the close button ends at x
    // 800.
    panel.SetSizeDelta({600, 300});
    ExpectRect(header.worldRect(), {200, 360, 600, 40});
    ExpectRect(close.worldRect(), {780, 370, 20, 20});

    // The header is now 600 - 100 = 500 wide about its middle, so its right end is at 750 and the
    // button starts at 730.
    header.SetSizeDelta({-100, 40});
    ExpectRect(close.worldRect(), {730, 370, 20, 20});
}

TEST_F(UiTest, ElementsBuiltInARecipeStartWhereTheirLayoutPutsThem) {
    // Built in a batch without touching the layout, as a scene recipe might leave a plain
    // label; laid out in the screen, so where a bare transform sits (the corner) is wrong.
    w.BeginBuild();
    GameObject& label = w.CreateObject("Label");
    auto& rt = label.AddComponent<RectTransform>();
    w.EndBuild();
    // The default 100 x 100 about the screen's middle at (500, 250). Reading the rectangle is the
    // first thing done to the layout after the batch ends.
    ExpectRect(rt.worldRect(), {450, 200, 100, 100});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(UiTest, WorldRectCountsTheScaleAndRotationOfParents) {
    RectTransform& panel = Element("Panel", canvas);
    panel.SetSizeDelta({200, 100});
    // Scaling works about the pivot, here the middle, so the panel shrinks evenly towards (500,
    // 250).
    panel.transform().localScale = {0.5f, 0.5f, 1};
    ExpectRect(panel.worldRect(), {450, 225, 100, 50});

    RectTransform& child = Element("Child", &panel);
    child.SetSizeDelta({40, 40});
    child.SetAnchors({1, 0.5f}, {1, 0.5f});  // its middle on the panel's right edge
    // The parent's scale halves the child to 20 x 20, and its middle sits on the panel's scaled
    // right edge at x 550.
    ExpectRect(child.worldRect(), {540, 240, 20, 20});

    panel.transform().localRotation = Euler(0, 0, 90);  // the right edge turns to the top
    // A quarter turn carries the child's middle from 50 right of the centre to 50 above it, (500,
    // 300). The child is square, so its own turn does not change the size.
    ExpectRect(child.worldRect(), {490, 290, 20, 20});
}

TEST_F(UiTest, InspectShowsTheLayoutAndTheRectangleOnScreen) {
    RectTransform& rt = Element("Panel", canvas);
    rt.SetSizeDelta({100, 50});
    nlohmann::json fields;
    rt.InspectFields(fields);
    EXPECT_EQ(fields["sizeDelta"], nlohmann::json({100.0, 50.0}));
    // The array holds x, y, width and height, in that order.
    EXPECT_EQ(fields["worldRect"], nlohmann::json({450.0, 225.0, 100.0, 50.0}));
}

// ---------------------------------------------------------------- screen

TEST(UiScreen, AFreshWorldReportsALandscapeScreenThatIsSafeAllOver) {
    Log::Main().SetConsole(false);
    {
        // A portrait screen in a world that is already gone must leave no trace in the next world.
        // The inner block makes sure it is destroyed first.
        World other;
        Screen::Of(other).Set(720, 1280, ScreenOrientation::Portrait);
    }
    World w;
    // Current takes no world, so this checks that it finds the live one.
    const Screen& s = Screen::Current();
    EXPECT_EQ(&s, &Screen::Of(w));
    EXPECT_EQ(s.width(), Screen::kDefaultWidth);
    EXPECT_EQ(s.height(), Screen::kDefaultHeight);
    EXPECT_GT(s.width(), s.height());
    EXPECT_EQ(s.orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(s.portrait());
    ExpectRect(s.safeArea(), {0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight});
    Log::Main().SetConsole(true);
}

TEST_F(UiTest, ScreenTakesWhatTheDeviceReportsAndRefusesNegativeSizes) {
    Screen& s = Screen::Of(w);
    // The margin is the same on both sides: 2400 - 88 - 2224 = 88.
    s.Set(2400, 1080, ScreenOrientation::LandscapeRight, Rect{88, 0, 2224, 1080});
    ExpectRect(s.safeArea(), {88, 0, 2224, 1080});

    s.Set(1080, 2400, ScreenOrientation::Portrait);  // no notch reported: all of it is safe
    EXPECT_TRUE(s.portrait());
    ExpectRect(s.safeArea(), {0, 0, 1080, 2400});

    // The report is refused as a whole: neither the valid height nor the new orientation is taken
    // over.
    s.Set(-1, 500, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(s.width(), 1080);
    EXPECT_EQ(s.orientation(), ScreenOrientation::Portrait);
    ASSERT_EQ(warnings.size(), 1u);

    // Zero is accepted where a negative size is not, so code that divides by the screen size must
    // be ready for it.
    s.Set(0, 0, ScreenOrientation::Portrait);  // a window shrunk away
    EXPECT_EQ(s.width(), 0);
}

TEST_F(UiTest, PortraitMeansEitherWayUp) {
    Screen& s = Screen::Of(w);
    const std::vector<std::pair<ScreenOrientation, bool>> cases = {
        {ScreenOrientation::Portrait, true},
        {ScreenOrientation::PortraitUpsideDown, true},
        {ScreenOrientation::LandscapeLeft, false},
        {ScreenOrientation::LandscapeRight, false},
        {ScreenOrientation::AutoRotation, false}};
    for (auto [o, portrait] : cases) {
        // A square screen gives no hint, so the answer has to come from the orientation and not
        // from comparing width with height.
        s.Set(500, 500, o);
        EXPECT_EQ(s.portrait(), portrait) << static_cast<int>(o);
    }
}

TEST_F(UiTest, TurningTheScreenReplacesElementsLaidOutInIt) {
    RectTransform& corner = Element("Corner", canvas);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    RectTransform& loose = Element("Loose");  // no canvas above it: laid out in the screen
    loose.SetAnchors({0, 1}, {0, 1});
    loose.SetPivot({0, 1});
    loose.SetSizeDelta({10, 10});

    // Nothing below is touched again after this call. The corner element hangs from (500, 1000)
    // and the loose one from (0, 1000), although no element was told of the change.
    Screen::Of(w).Set(500, 1000, ScreenOrientation::Portrait);
    ExpectRect(canvas->worldRect(), {0, 0, 500, 1000});
    ExpectRect(corner.worldRect(), {400, 900, 100, 100});
    ExpectRect(loose.worldRect(), {0, 990, 10, 10});
}

TEST_F(UiTest, APanelAnchoredToTheSafeAreaCoversExactlyIt) {
    // What the game's safe-area panels do: anchors are the safe area as fractions of the screen.
    Screen& s = Screen::Of(w);
    s.Set(2400, 1080, ScreenOrientation::LandscapeLeft, Rect{120, 40, 2160, 1000});
    RectTransform& panel = Element("SafePanel", canvas);
    // With the default size left in place the panel would stand 50 pixels out on every side.
    panel.SetSizeDelta({0, 0});
    const glm::vec2 size(s.width(), s.height());
    const Rect safe = s.safeArea();
    // Across, the anchors are 120 / 2400 = 0.05 and 2280 / 2400 = 0.95. This works because the
    // canvas covers the whole screen, so fractions of one are fractions of the other.
    panel.SetAnchors(safe.position() / size, (safe.position() + safe.size()) / size);
    ExpectRect(panel.worldRect(), safe);
}

// ---------------------------------------------------------------- canvas groups and buttons

class UiButton : public UiTest {
  public:  // the refusal cases below set the scene up through it
    void SetUp() override {
        // Goes first, since it makes the canvas that the rest hangs from.
        UiTest::SetUp();
        // Sits two levels above the button, so tests can show that a group rules everything below
        // it.
        group = &canvas->gameObject().AddComponent<CanvasGroup>();
        panel = &Element("Panel", canvas);
        button = &Element("UseBtn", panel).gameObject().AddComponent<Button>();
        // Lives outside the canvas, so hiding or blocking the canvas does not touch the receiver
        // of the bindings.
        target = &w.CreateObject("Manager").AddComponent<Recorder>();
        target->log = &log;
    }

    CanvasGroup* group = nullptr;
    RectTransform* panel = nullptr;
    Button* button = nullptr;
    Recorder* target = nullptr;
    std::vector<std::string> log;
};

TEST_F(UiButton, APressRunsTheDesignersBindingsThenTheCodeHandlers) {
    button->onClick.AddListener([&] { log.push_back("listener 1"); });
    button->onClick.AddBinding(target->gameObject(), "Hit");
    button->onClick.AddBinding(target->gameObject(), "Add", 5);
    button->onClick.AddListener([&] { log.push_back("listener 2"); });

    std::string whyNot;
    EXPECT_TRUE(button->Press(&whyNot));
    // Bindings come first although a listener was added before them. Within each kind the order is
    // that of adding.
    EXPECT_EQ(log, (std::vector<std::string>{"Hit", "Add 5", "listener 1", "listener 2"}));
    EXPECT_TRUE(whyNot.empty());
    // Click and Press go through the same count, which is why it stands at 2 afterwards.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(button->clickCount(), 2);
    EXPECT_TRUE(warnings.empty());

    nlohmann::json fields;
    button->InspectFields(fields);
    EXPECT_EQ(fields["onClick"], nlohmann::json({"Manager.Hit", "Manager.Add(5)"}));
    EXPECT_EQ(fields["listeners"], 2);
    EXPECT_EQ(fields["usable"], true);
}

struct RefusedCase {
    const char* name;
    // Puts the scene into the refusing state. It is given the fixture after the handlers have been
    // attached.
    std::function<void(UiButton&)> setUp;
    const char* why;
};

class UiButtonRefused : public UiButton, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(UiButtonRefused, RunsNothingAndSaysWhy) {
    button->onClick.AddListener([&] { log.push_back("listener"); });
    button->onClick.AddBinding(target->gameObject(), "Hit");
    // Runs after both handlers are in place, so an empty log means that the press was stopped and
    // not that there was nothing to call.
    GetParam().setUp(*this);

    std::string whyNot;
    EXPECT_FALSE(button->Press(&whyNot));
    EXPECT_FALSE(button->Click());
    // All three ways of asking must agree, or a caller that checks usable first would get a
    // different answer from the press.
    EXPECT_FALSE(button->usable());
    EXPECT_EQ(whyNot, GetParam().why);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->clickCount(), 0);
}

// The reason names the object that holds the blocking group, so a nested one can be found. Both
// hiding cases give the same word, as being inactive is inherited from a parent. BeingDestroyed
// runs no frame after Destroy, so the refusal must begin at once.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiButtonRefused,
    ::testing::Values(
        RefusedCase{"Hidden", [](UiButton& t) { t.button->gameObject().SetActive(false); },
                    "inactive"},
        RefusedCase{"InAHiddenPanel", [](UiButton& t) { t.panel->gameObject().SetActive(false); },
                    "inactive"},
        RefusedCase{"SwitchedOff", [](UiButton& t) { t.button->SetEnabled(false); }, "disabled"},
        RefusedCase{"NotInteractable", [](UiButton& t) { t.button->interactable = false; },
                    "not interactable"},
        RefusedCase{"CanvasNotInteractable", [](UiButton& t) { t.group->interactable = false; },
                    "canvas group on 'Canvas' is not interactable"},
        RefusedCase{"CanvasLetsTouchesThrough",
                    [](UiButton& t) { t.group->blocksRaycasts = false; },
                    "canvas group on 'Canvas' lets touches through"},
        RefusedCase{"GroupOnTheButtonItself",
                    [](UiButton& t) {
                        // A group on the button's own object counts just like one further up.
                        t.button->gameObject().AddComponent<CanvasGroup>().interactable = false;
                    },
                    "canvas group on 'UseBtn' is not interactable"},
        RefusedCase{"BeingDestroyed", [](UiButton& t) { t.w.Destroy(t.button->gameObject()); },
                    "destroyed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiButton, AHiddenCanvasAsTheGameHidesItTakesNoPresses) {
    // Hiding a panel is alpha 0 and not interactable; a switched-off group has no say at all.
    group->alpha = 0;
    group->interactable = false;
    EXPECT_FALSE(button->Press());
    // A disabled group is skipped with its settings unchanged, so its interactable = false no
    // longer blocks.
    group->SetEnabled(false);
    EXPECT_TRUE(button->Press());
}

TEST_F(UiButton, ABrokenHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& gone = w.CreateObject("Gone");
    gone.AddComponent<Recorder>().log = &log;
    button->onClick.AddBinding(gone, "Hit");
    button->onClick.AddBinding(target->gameObject(), "Jump");         // nobody offers it
    button->onClick.AddBinding(target->gameObject(), "Add", "lots");  // not an int
    button->onClick.AddListener([] { throw std::runtime_error("no coins text"); });
    button->onClick.AddListener([&] { log.push_back("listener"); });
    w.Destroy(gone);
    // A frame lets the destruction finish, so the binding is left with no object to find and
    // reports it as missing.
    w.Step(1.0 / 60);

    // The press counts as done even though four of its five handlers fail.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(log, std::vector<std::string>{"listener"});
    // One warning for each broken binding, in the order they were added: target gone, operation
    // not offered, argument not readable as a number.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("<missing>.Hit"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("no component of 'Manager' offers it"), std::string::npos)
        << warnings[1];
    EXPECT_NE(warnings[2].find("'lots' is not a int"), std::string::npos) << warnings[2];
    // A throwing listener is logged as an error, not a warning, and the listener after it is still
    // called.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no coins text"), std::string::npos);
}

TEST_F(UiButton, HandlersChangedDuringAPressTakeEffectFromTheNextOne) {
    int second = 0;
    // The handler reads first by reference. That works because it runs in a later press, when
    // AddListener has returned and the number is set.
    int first = button->onClick.AddListener([&] {
        log.push_back("first");
        // Removes the handler that is running, which goes on to use its captures on the next line.
        // The event must keep it alive until it returns.
        button->onClick.RemoveListener(first);
        button->onClick.AddListener([&] { ++second; });
    });
    button->Press();
    EXPECT_EQ(second, 0);
    // Now the change shows: the first handler is gone, so the log keeps its single entry, and the
    // one added in the last press is called for the first time.
    button->Press();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(second, 1);

    button->onClick.RemoveAllListeners();
    button->Press();
    EXPECT_EQ(second, 1);
}

TEST_F(UiButton, GroupAlphaMultipliesDownTheTree) {
    group->alpha = 0.5f;
    panel->gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& off = button->gameObject().AddComponent<CanvasGroup>();
    off.alpha = 0;
    // If the switched-off group still counted, its alpha of 0 would make the whole product 0
    // instead of 0.5 * 0.5 = 0.25.
    off.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(button->gameObject()), 0.25f);
    // Groups below the object asked about have no effect on it.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(canvas->gameObject()), 0.5f);
}

// ---------------------------------------------------------------- input fields

TEST_F(UiButton, EndingAnEditHandsTheTextToEveryKindOfHandler) {
    auto& field = Element("PlayerName", panel).gameObject().AddComponent<InputField>();
    // Three ways to bind: the first hands over the text just entered, the second calls an
    // operation without an argument, and the third passes its own fixed text whatever was typed.
    field.onEndEdit.AddValueBinding(target->gameObject(), "Name");
    field.onEndEdit.AddBinding(target->gameObject(), "Hit");
    field.onEndEdit.AddBinding(target->gameObject(), "Name", "fixed");
    std::string heard;
    field.onEndEdit.AddListener([&](const std::string& text) { heard = text; });

    EXPECT_TRUE(field.SetTextAndEndEdit("Officer K"));
    EXPECT_EQ(field.text, "Officer K");
    EXPECT_EQ(heard, "Officer K");
    EXPECT_EQ(log, (std::vector<std::string>{"Name Officer K", "Hit", "Name fixed"}));

    nlohmann::json fields;
    field.InspectFields(fields);
    // The word value in brackets marks the binding that passes on the entered text, while a fixed
    // argument is shown as itself.
    EXPECT_EQ(fields["onEndEdit"],
              nlohmann::json({"Manager.Name(value)", "Manager.Hit", "Manager.Name(fixed)"}));
}

TEST_F(UiButton, AFieldThePlayerCannotReachKeepsItsText) {
    auto& field = Element("PlayerName", panel).gameObject().AddComponent<InputField>();
    field.text = "saved";
    int calls = 0;
    field.onEndEdit.AddListener([&](const std::string&) { ++calls; });
    // The field obeys the same canvas groups as a button and gives the same reasons.
    group->interactable = false;

    std::string whyNot;
    EXPECT_FALSE(field.SetTextAndEndEdit("typed", &whyNot));
    EXPECT_EQ(whyNot, "canvas group on 'Canvas' is not interactable");
    // The check comes before the assignment, so a refused edit neither changes the text nor calls
    // a listener.
    EXPECT_EQ(field.text, "saved");
    EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------- images

TEST_F(UiTest, NativeSizePinsTheImageAtItsSpritesSize) {
    RectTransform& rt = Element("UseBtn", canvas);
    rt.SetAnchors({0.5f, 0}, {1, 0.5f});  // stretched over the lower-right quarter
    rt.SetSizeDelta({0, 0});
    auto& image = rt.gameObject().AddComponent<Image>();
    image.sprite = {"use_plain", {128, 64}};

    // Pulls the upper anchor onto the lower one at (500, 0), since with the anchors apart the
    // stretch of 500 x 250 would be added to the size. The pivot is the middle, so the rectangle
    // starts at 500 - 64 = 436 and 0 - 32 = -32, partly below the screen.
    image.SetNativeSize();
    EXPECT_EQ(rt.anchorMax(), rt.anchorMin());
    ExpectRect(rt.worldRect(), {436, -32, 128, 64});
    EXPECT_TRUE(warnings.empty());
}

TEST_F(UiTest, NativeSizeWithoutASpriteOrARectangleChangesNothing) {
    RectTransform& rt = Element("Icon", canvas);
    rt.SetSizeDelta({30, 30});
    auto& image = rt.gameObject().AddComponent<Image>();
    // With no sprite there is no size to take, so the old one stays and a warning is logged.
    image.SetNativeSize();
    EXPECT_EQ(rt.sizeDelta(), glm::vec2(30, 30));

    auto& loose = w.CreateObject("Loose").AddComponent<Image>();
    loose.sprite = {"star", {16, 16}};
    // Here the sprite is there but nothing to resize, which is the second warning and not a crash.
    loose.SetNativeSize();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("no sprite"), std::string::npos);
    EXPECT_NE(warnings[1].find("no RectTransform"), std::string::npos);
}

TEST_F(UiTest, FillAmountStaysBetweenEmptyAndFull) {
    auto& image = Element("Timer", canvas).gameObject().AddComponent<Image>();
    // The first pair lies in range and passes unchanged; the others are clamped to 0 and 1.
    const std::vector<std::pair<float, float>> cases = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}};
    for (auto [set, got] : cases) {
        image.SetFillAmount(set);
        EXPECT_EQ(image.fillAmount(), got) << set;
    }
}

// ---------------------------------------------------------------- layout groups

class UiLayoutGroup : public UiTest {
  protected:
    // A 400 x 200 panel in the middle of the screen: (300, 150) to (700, 350).
    void SetUp() override {
        UiTest::SetUp();
        panel = &Element("RulesPanel", canvas);
        panel->SetSizeDelta({400, 200});
    }
    // Children join the line in the order they are made here. They keep the default anchors, so
    // their size is exactly what is passed in.
    RectTransform& Child(const char* name, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        RectTransform& rt = Element(name, panel);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        return rt;
    }
    RectTransform* panel = nullptr;
};

TEST_F(UiLayoutGroup, ARowRunsLeftToRightFromTheTopLeftInsideThePadding) {
    auto& row = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.padding = {.left = 5, .right = 0, .top = 8, .bottom = 0};
    RectTransform& a = Child("Gender", {100, 40});
    RectTransform& b = Child("Weapon", {50, 60}, {0, 1});  // the pivot must not shift it
    RectTransform& c = Child("Hat", {80, 20});

    // Called directly, so no frame is needed. The first child starts at 300 + 5 = 305 and the tops
    // are at 350 - 8 = 342. The second follows at 305 + 100 + 10 = 415 and the third at 415 + 50 +
    // 10 = 475.
    row.LayoutChildren();
    // The line is as tall as its tallest child; shorter ones sit at its top.
    ExpectRect(a.worldRect(), {305, 302, 100, 40});
    ExpectRect(b.worldRect(), {415, 282, 50, 60});
    ExpectRect(c.worldRect(), {475, 322, 80, 20});
}

TEST_F(UiLayoutGroup, HiddenChildrenTakeNoRoomAndTheLineCanBeCentred) {
    auto& column = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = 4;
    column.childAlignment = {0.5f, 0.5f};
    RectTransform& a = Child("Rule1", {200, 30});
    RectTransform& hidden = Child("Rule2", {200, 30});
    RectTransform& c = Child("Rule3", {100, 30});
    hidden.gameObject().SetActive(false);
    // Has no RectTransform, so the group must pass over it without reading one.
    w.CreateObject("Decoration", &panel->gameObject());  // no rectangle: not part of the line

    // The line is 30 + 4 + 30 = 64 high: the hidden child takes away its gap as well as its
    // height. Across, the widest child sets 200, centred from x 400, and the narrower one is
    // centred within that, at 450.
    column.LayoutChildren();
    // 64 pixels of line in the middle of 200: from 282 down to 218.
    ExpectRect(a.worldRect(), {400, 252, 200, 30});
    ExpectRect(c.worldRect(), {450, 218, 100, 30});
}

TEST_F(UiLayoutGroup, ASpacingSetByTheGameShowsInTheSameFrame) {
    auto& row = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
    auto& setter = w.CreateObject("LevelInfo").AddComponent<SpacingSetter>();
    // Asks for the base type, so the setter works for rows and columns alike.
    setter.group = panel->gameObject().GetRef<LayoutGroup>();
    Child("A", {50, 50});
    RectTransform& b = Child("B", {50, 50});

    // LayoutChildren is not called here: the step itself must lay the row out after Update has set
    // the spacing. Several values show that it does so again on each change, with 25 putting the
    // second child at 375.
    for (float spacing : {0.0f, 25.0f, 120.0f}) {
        setter.spacing = spacing;
        w.Step(1.0 / 60);
        EXPECT_NEAR(b.worldRect().x, 300 + 50 + spacing, 1e-3) << spacing;
    }
    nlohmann::json fields;
    row.InspectFields(fields);
    EXPECT_EQ(fields["spacing"], 120.0);
}

TEST_F(UiLayoutGroup, AStretchedChildTakesTheRoomItsAnchorsGiveIt) {
    auto& row = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform& bar = Element("Bar", panel);
    bar.SetAnchors({0, 0}, {0.5f, 1});  // half the panel wide, all of it high
    bar.SetSizeDelta({0, 0});
    RectTransform& icon = Child("Icon", {20, 20});
    // The bar's width comes from its anchors, 0.5 * 400 = 200, while its sizeDelta is zero. A row
    // that went by sizeDelta would put the icon at x 300, on top of the bar, instead of 500.
    row.LayoutChildren();
    ExpectRect(bar.worldRect(), {300, 150, 200, 200});
    ExpectRect(icon.worldRect(), {500, 330, 20, 20});
}

}  // namespace
