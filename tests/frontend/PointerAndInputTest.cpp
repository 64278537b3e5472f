// What the window does with the player's hands before anything is drawn: which button a tap
// meets (the topmost, behind nothing that shields it, in no panel letting touches through),
// how recorded input is read, how a window maps onto the engine's screen, and the frame-time
// report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/FrameTimes.h"
#include "frontend/GameWindow.h"
#include "frontend/InputReplay.h"
#include "frontend/UiPointer.h"

using namespace engine;
using frontend::ButtonAt;
using frontend::PressAt;

namespace {

// A screen of 1920 x 1080 units with a HUD and a pause panel over it.
class PointerTest : public ::testing::Test {
  protected:
    PointerTest() {
        Log::Main().SetConsole(false);
        world.BeginBuild();
        canvas = &Element("Canvas", nullptr, {0, 0}, {1920, 1080});
        hud = &Element("Hud", canvas, {0, 0}, {1920, 1080});
        use = &ButtonOn(Element("useBtn", hud, {1600, 100}, {200, 200}));
        // A smaller button drawn later over the use button's left half.
        sell = &ButtonOn(Element("sellBtn", hud, {1500, 150}, {200, 100}));
        // A caption inside the use button (a text, not an image) does not take the touch.
        Element("Caption", &use->gameObject(), {1650, 150}, {50, 50});
        panel = &Element("PausePanel", canvas, {0, 0}, {1920, 1080});
        panel->AddComponent<Image>().color = {0, 0, 0, 0.6f};
        resume = &ButtonOn(Element("ResumeBtn", panel, {900, 500}, {200, 100}));
        panel->SetActive(false);
        world.EndBuild();
        world.Step(1.0 / 60);
    }
    ~PointerTest() override { Log::Main().SetConsole(true); }

    // An element whose rectangle on screen is `at` (lower-left corner) and `size`.
    GameObject& Element(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
        auto& g = world.CreateObject(name, parent);
        auto& rt = g.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        const glm::vec2 origin =
            parent ? parent->GetComponent<RectTransform>()->worldRect().position() : glm::vec2(0);
        rt.SetAnchoredPosition(at - origin);
        rt.SetSizeDelta(size);
        return g;
    }
    Button& ButtonOn(GameObject& g) {
        g.AddComponent<Image>();
        return g.AddComponent<Button>();
    }

    World world;
    GameObject *canvas = nullptr, *hud = nullptr, *panel = nullptr;
    Button *use = nullptr, *sell = nullptr, *resume = nullptr;
};

TEST_F(PointerTest, ATapMeetsTheTopmostButtonUnderIt) {
    const struct {
        glm::vec2 at;
        Button* expected;
    } cases[] = {
        {{1750, 120}, use},     // the use button alone
        {{1650, 160}, sell},    // where the sell button lies over it
        {{1680, 180}, sell},    // on the use button's caption, under the sell button
        {{1680, 280}, use},     // on the use button above the sell button
        {{100, 100}, nullptr},  // nothing there
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonAt(world, c.at), c.expected) << c.at.x << "," << c.at.y;
    ASSERT_TRUE(PressAt(world, {1750, 120}));
    EXPECT_EQ(use->clickCount(), 1);
    EXPECT_EQ(sell->clickCount(), 0);
}

TEST_F(PointerTest, AnOpenPanelShieldsTheButtonsBehindIt) {
    panel->SetActive(true);
    std::string why;
    EXPECT_FALSE(PressAt(world, {1750, 120}, &why));
    EXPECT_EQ(why, "no button there");
    EXPECT_EQ(use->clickCount(), 0);
    EXPECT_TRUE(PressAt(world, {1000, 550}));
    EXPECT_EQ(resume->clickCount(), 1);
}

TEST_F(PointerTest, CanvasGroupsDecideWhetherTouchesArriveAndClick) {
    panel->SetActive(true);
    auto& group = panel->AddComponent<CanvasGroup>();
    // A panel that lets touches through hands them to the HUD behind it.
    group.blocksRaycasts = false;
    EXPECT_EQ(ButtonAt(world, {1000, 550}), nullptr);
    EXPECT_TRUE(PressAt(world, {1750, 120}));
    EXPECT_EQ(use->clickCount(), 1);
    // A panel that takes touches but is not interactable swallows the tap: nothing clicks.
    group.blocksRaycasts = true;
    group.interactable = false;
    std::string why;
    EXPECT_FALSE(PressAt(world, {1000, 550}, &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    EXPECT_EQ(resume->clickCount(), 0);
}

TEST_F(PointerTest, AFaceClearerThanItsHitThresholdLetsTouchesThrough) {
    auto& flash = Element("HitFlash", canvas, {0, 0}, {1920, 1080}).AddComponent<Image>();
    flash.color = {1, 0, 0, 0};
    flash.alphaHitTestMinimumThreshold = 1;
    EXPECT_EQ(ButtonAt(world, {1750, 120}), use);
    flash.color.a = 1;  // while it shows, it covers the screen
    EXPECT_EQ(ButtonAt(world, {1750, 120}), nullptr);
}

TEST(InputReplayTest, ReadsEveryKindInTimeOrderAndSkipsCommentsAndBlankLines) {
    frontend::InputReplay replay;
    std::string error;
    ASSERT_TRUE(
        replay.Parse("# a session\n"
                     "{\"t\": 2, \"kind\": \"key\", \"key\": \"E\"}\n"
                     "\n"
                     "{\"t\": 1, \"kind\": \"drag\", \"x\": 10, \"y\": 20, \"dx\": -5, \"dy\": 7}\n"
                     "{\"t\": 1.5, \"kind\": \"tap\", \"x\": 3, \"y\": 4}\n"
                     "{\"t\": 3, \"kind\": \"resize\", \"width\": 720, \"height\": 1280}\n"
                     "{\"t\": 2.5, \"kind\": \"hold\", \"x\": 5, \"y\": 6, \"dy\": -2, "
                     "\"seconds\": 1}\n"
                     "{\"t\": 4, \"kind\": \"press\", \"button\": \"StartSpin\"}\n",
                     error))
        << error;
    const auto& e = replay.events();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].kind, frontend::RecordedInput::Kind::Drag);
    EXPECT_FLOAT_EQ(e[0].dx, -5);
    EXPECT_FLOAT_EQ(e[0].dy, 7);
    EXPECT_EQ(e[1].kind, frontend::RecordedInput::Kind::Tap);
    EXPECT_EQ(e[2].kind, frontend::RecordedInput::Kind::Key);
    EXPECT_EQ(e[2].key, "E");
    // A hold is the finger put down and slid, and its lift where it was slid to, in time order.
    EXPECT_EQ(e[3].kind, frontend::RecordedInput::Kind::Hold);
    EXPECT_FLOAT_EQ(e[3].dy, -2);
    EXPECT_EQ(e[4].kind, frontend::RecordedInput::Kind::Resize);
    EXPECT_FLOAT_EQ(e[4].x, 720);
    EXPECT_FLOAT_EQ(e[4].y, 1280);
    EXPECT_EQ(e[5].kind, frontend::RecordedInput::Kind::Lift);
    EXPECT_DOUBLE_EQ(e[5].t, 3.5);
    EXPECT_FLOAT_EQ(e[5].x, 5);
    EXPECT_FLOAT_EQ(e[5].y, 4);
    EXPECT_EQ(e[6].kind, frontend::RecordedInput::Kind::Press);
    EXPECT_EQ(e[6].key, "StartSpin");
}

TEST(InputReplayTest, RefusesWhatIsNotARecordedEventAndNamesTheLine) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"not json", "not a JSON object"},
        {"{\"kind\": \"tap\", \"x\": 1, \"y\": 1}", "\"t\""},
        {"{\"t\": -1, \"kind\": \"tap\", \"x\": 1, \"y\": 1}", "\"t\""},
        {"{\"t\": 1, \"kind\": \"swipe\", \"x\": 1, \"y\": 1}", "\"kind\""},
        {"{\"t\": 1, \"kind\": \"click\", \"x\": \"left\", \"y\": 1}", "\"x\""},
        {"{\"t\": 1, \"kind\": \"click\", \"y\": 1}", "\"x\""},
        {"{\"t\": 1, \"kind\": \"drag\", \"x\": 1, \"y\": 1, \"dx\": true}", "\"dx\""},
        {"{\"t\": 1, \"kind\": \"key\", \"key\": \"NoSuchKey\"}", "\"key\""},
        {"{\"t\": 1, \"kind\": \"resize\", \"width\": 0, \"height\": 10}", "\"width\""},
        // Values of the wrong type are a bad recording, not an exception out of the reader.
        {"{\"t\": 1, \"kind\": \"key\", \"key\": 5}", "\"key\""},
        {"{\"t\": 1, \"kind\": 3, \"x\": 1, \"y\": 1}", "\"kind\""},
        {"{\"t\": 1, \"kind\": \"tap\", \"x\": 1e300, \"y\": 1}", "\"x\""},
        {"{\"t\": 1, \"kind\": \"hold\", \"x\": 1, \"y\": 1}", "\"seconds\""},
        {"{\"t\": 1, \"kind\": \"hold\", \"x\": 1, \"y\": 1, \"seconds\": -1}", "\"seconds\""},
        {"{\"t\": 1, \"kind\": \"press\"}", "\"button\""},
        {"{\"t\": 1, \"kind\": \"press\", \"button\": 7}", "\"button\""},
        {"{\"t\": 1, \"kind\": \"key\", \"key\": [\"E\"]}", "\"key\""},
    };
    for (const auto& c : cases) {
        frontend::InputReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Parse(
            std::string("{\"t\": 0, \"kind\": \"key\", \"key\": \"E\"}\n") + c.line + "\n", error))
            << c.line;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(InputReplayTest, ALineNestedTooDeepIsRefusedWithoutExhaustingTheStack) {
    frontend::InputReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Parse(std::string(100000, '[') + "\n", error));
    EXPECT_EQ(error, "line 1: not a JSON object: nested deeper than 64 levels");
}

TEST(InputReplayTest, OnlyARegularFileIsARecording) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("checkpoint-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    frontend::InputReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(dir.string(), error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    // Nobody writes to the FIFO: waiting on it would never end.
    EXPECT_FALSE(replay.Load((dir / "fifo").string(), error));
    EXPECT_NE(error.find("is a FIFO"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(ScreenMappingTest, TheShortSideIs1080UnitsAndAnUprightWindowKeepsClearOfTheNotch) {
    const auto wide = frontend::ScreenMapping::For(1280, 720);
    EXPECT_EQ(wide.width, 1920);
    EXPECT_EQ(wide.height, 1080);
    EXPECT_FALSE(wide.portrait);
    EXPECT_EQ(wide.safeArea, (Rect{0, 0, 1920, 1080}));

    const auto upright = frontend::ScreenMapping::For(720, 1280);
    EXPECT_EQ(upright.width, 1080);
    EXPECT_EQ(upright.height, 1920);
    EXPECT_TRUE(upright.portrait);
    EXPECT_EQ(upright.safeArea, (Rect{0, frontend::kHomeBand, 1080,
                                      1920 - frontend::kHomeBand - frontend::kNotchBand}));
    // A square window is held as landscape.
    EXPECT_FALSE(frontend::ScreenMapping::For(800, 800).portrait);
    // Shrunk to nothing or to a pixel, the game still gets a screen it can lay out on.
    const auto gone = frontend::ScreenMapping::For(0, 0);
    EXPECT_EQ(gone.width, 0);
    EXPECT_EQ(gone.height, 0);
    const auto pixel = frontend::ScreenMapping::For(1, 1);
    EXPECT_EQ(pixel.width, 1080);
    EXPECT_EQ(pixel.height, 1080);
}

TEST(FrameTimesTest, ReportsNearestRankPercentilesInMilliseconds) {
    frontend::FrameTimes times;
    EXPECT_EQ(times.Report()["p50Ms"], 0.0);               // nothing measured: no figure made up
    for (int i = 100; i >= 1; --i) times.Add(i / 1000.0);  // 1 ms to 100 ms, out of order
    EXPECT_EQ(times.count(), 100u);
    EXPECT_DOUBLE_EQ(times.PercentileMs(50), 50);
    EXPECT_DOUBLE_EQ(times.PercentileMs(90), 90);
    EXPECT_DOUBLE_EQ(times.PercentileMs(99), 99);
    EXPECT_DOUBLE_EQ(times.PercentileMs(100), 100);
    EXPECT_DOUBLE_EQ(times.PercentileMs(0), 1);
    EXPECT_EQ(times.Report()["frames"], 100);
}

}  // namespace
