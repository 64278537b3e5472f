// The renderers inside a hidden window of this test program: a missing font leaves the texts
// out with one clear message and draws the rest, and a picture that has not changed since the
// last frame is known to be the same, while any change to what shows is not.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenTarget.h"
#include "frontend/SceneRenderer.h"
#include "frontend/UiRenderer.h"
#include "tests/window/HiddenWindow.h"

namespace {

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(OpenHidden(window));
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

// While the guard stands and looks, the window draws again only the part of the picture that
// changed, and of the sun's shadow map only what the moved things covered: over the last
// picture, that part must make just the picture drawing it all makes, a thing moved with its
// shadow and a text re-written.
TEST_F(DrawingTest, DrawingOnlyTheChangedPartMakesTheWholePicture) {
    constexpr int kWidth = 640, kHeight = 360;
    world.BeginBuild();
    auto& floor = world.CreateObject("Floor");
    floor.AddComponent<engine::MeshRenderer>().shape =
        engine::MeshShape::Of(engine::MeshPrimitive::Box, {20, 0.1f, 20}, {0, -0.6f, 0});
    auto& sun = world.CreateObject("Sun");
    sun.transform().localRotation = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
    sun.AddComponent<engine::Light>().type = engine::LightType::Directional;
    world.EndBuild();
    world.Step(1.0 / 60);
    frontend::UiRenderer ui;
    frontend::SceneRenderer scene;
    const frontend::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok());
    const auto draw = [&](frontend::SceneRenderer& renderer) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.55f, 0.72f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Submit();
        ui.Submit();
        return ReadRgb(kWidth, kHeight);
    };
    ASSERT_TRUE(scene.Prepare(world, kWidth, kHeight));
    ASSERT_TRUE(ui.Prepare(world, kWidth, kHeight, 1));
    draw(scene);
    scene.TakeChangedArea();
    ui.TakeChangedArea();

    world.Find("Box")->transform().localPosition.x = 0.6f;
    text->text = "LEVEL 2";
    ASSERT_TRUE(scene.Prepare(world, kWidth, kHeight));
    ASSERT_TRUE(ui.Prepare(world, kWidth, kHeight, 1));
    frontend::ChangedArea area = scene.TakeChangedArea();
    area.Add(ui.TakeChangedArea());
    const auto [x, y, w, h] = area.Pixels(kWidth, kHeight);
    EXPECT_GT(w * h, 0);
    EXPECT_LT(w * h, kWidth * kHeight / 2) << "only a part of the picture changed";
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const std::vector<unsigned char> part = draw(scene);
    glDisable(GL_SCISSOR_TEST);
    // Drawn whole by a renderer of its own, with a shadow map drawn whole too.
    frontend::SceneRenderer fresh;
    ASSERT_TRUE(fresh.Prepare(world, kWidth, kHeight));
    const std::vector<unsigned char> whole = draw(fresh);
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += part[i] != whole[i];
    EXPECT_EQ(differ, 0u);
}

}  // namespace
