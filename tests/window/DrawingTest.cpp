// The renderers inside a hidden window of this test program: a missing font leaves the texts
// out with one clear message and draws the rest, and a picture that has not changed since the
// last frame is known to be the same, while any change to what shows is not.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/GameWindow.h"
#include "frontend/SceneRenderer.h"
#include "frontend/UiRenderer.h"

namespace {

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Main().SetConsole(false);
        frontend::WindowOptions options;
        options.hidden = true;
        std::string why;
        ASSERT_TRUE(window.Open(options, why)) << why;
        world.BeginBuild();
        auto& label = world.CreateObject("Label");
        auto& rt = label.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta({400, 100});
        label.AddComponent<engine::Image>().color = {0, 0, 0, 1};
        text = &label.AddComponent<engine::Text>();
        text->text = "LEVEL 1";
        text->fontSize = 48;
        auto& box = world.CreateObject("Box");
        box.transform().localPosition = {0, 0, 3};
        box.AddComponent<engine::MeshRenderer>().materials = {"crate"};
        world.EndBuild();
        world.Step(1.0 / 60);
    }
    void TearDown() override { engine::Log::Main().SetConsole(true); }

    frontend::GameWindow window;
    engine::World world;
    engine::Text* text = nullptr;
};

TEST_F(DrawingTest, AMissingFontLeavesTheTextsOutAndSaysWhy) {
    LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
    frontend::UiRenderer ui("/nonexistent/DejaVuSans-Bold.ttf");
    EXPECT_FALSE(ui.hasFont());
    EXPECT_TRUE(errors.Has("the font '/nonexistent/DejaVuSans-Bold.ttf' cannot be opened"))
        << (errors.lines.empty() ? "" : errors.lines[0]);
    ASSERT_TRUE(ui.Prepare(world, 640, 360, 1));
    ui.Submit();  // the label's face is drawn, its text is not, nothing breaks
    frontend::UiRenderer withFont;
    EXPECT_TRUE(withFont.hasFont());
}

TEST_F(DrawingTest, OnlyAChangedPictureIsDrawnAgain) {
    frontend::UiRenderer ui;
    frontend::SceneRenderer scene;
    ASSERT_TRUE(ui.Prepare(world, 640, 360, 1));
    ASSERT_TRUE(scene.Prepare(world, 640, 360));
    EXPECT_FALSE(ui.Prepare(world, 640, 360, 1));
    EXPECT_FALSE(scene.Prepare(world, 640, 360));

    text->text = "LEVEL 2";
    EXPECT_TRUE(ui.Prepare(world, 640, 360, 1));
    EXPECT_FALSE(ui.Prepare(world, 640, 360, 1));
    EXPECT_TRUE(ui.Prepare(world, 800, 360, 1));  // the window was resized

    world.Find("Box")->transform().localPosition.x = 0.5f;
    EXPECT_TRUE(scene.Prepare(world, 640, 360));
    // A scene camera object takes over the view when there is no first-person player.
    auto& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = {0, 1, -2};
    EXPECT_TRUE(scene.Prepare(world, 640, 360));
    EXPECT_FALSE(scene.Prepare(world, 640, 360));
    world.Find("Box")->SetActive(false);
    EXPECT_TRUE(scene.Prepare(world, 640, 360));
    EXPECT_FALSE(scene.Prepare(world, 640, 360));
}

// A camera or a panel that settles ever more slowly, or a fade that ends in steps too small to
// show, must not keep the window drawing: such changes count only once they add up, from the
// picture on screen, to something a player sees.
TEST_F(DrawingTest, ChangesTooSmallToSeeCountOnlyOnceTheyAddUp) {
    frontend::UiRenderer ui;
    frontend::SceneRenderer scene;
    ASSERT_TRUE(ui.Prepare(world, 640, 360, 1));
    ASSERT_TRUE(scene.Prepare(world, 640, 360));

    // The box is seen from 7 m away on a view 360 pixels high: a pixel is about 2 cm there.
    auto& box = world.Find("Box")->transform();
    box.localPosition.x += 0.002f;
    EXPECT_FALSE(scene.Prepare(world, 640, 360));
    for (int step = 0; step < 20 && !scene.Prepare(world, 640, 360); ++step)
        box.localPosition.x += 0.002f;
    EXPECT_GT(box.localPosition.x, 0.0045f);  // the first unseen steps were left out
    EXPECT_LT(box.localPosition.x, 0.0205f);  // and the move was drawn before a whole pixel
    EXPECT_FALSE(scene.Prepare(world, 640, 360));
    box.localRotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(scene.Prepare(world, 640, 360));

    // The label at one UI unit a pixel.
    auto& label = *world.Find("Label")->GetComponent<engine::RectTransform>();
    label.SetAnchoredPosition({0.2f, 0});
    EXPECT_FALSE(ui.Prepare(world, 640, 360, 1));
    label.SetAnchoredPosition({0.4f, 0});
    EXPECT_FALSE(ui.Prepare(world, 640, 360, 1));
    label.SetAnchoredPosition({0.6f, 0});
    EXPECT_TRUE(ui.Prepare(world, 640, 360, 1));  // 0.6 pixels from the picture on screen
    EXPECT_FALSE(ui.Prepare(world, 640, 360, 1));

    auto& fade = world.Find("Label")->AddComponent<engine::CanvasGroup>();
    fade.alpha = 0.999f;
    EXPECT_FALSE(ui.Prepare(world, 640, 360, 1));
    fade.alpha = 0.99f;
    EXPECT_TRUE(ui.Prepare(world, 640, 360, 1));
    fade.alpha = 0;
    EXPECT_TRUE(ui.Prepare(world, 640, 360, 1));  // faded out: the label goes
    text->text = "LEVEL 3";                       // what cannot show does not count
    EXPECT_FALSE(ui.Prepare(world, 640, 360, 1));
}

}  // namespace
