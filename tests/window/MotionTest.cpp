// What the window adds in motion to what the game shows, read back from the picture: a hit bursts
// in its colour and is gone once it has burst, a thrown thing turns over in flight while its
// body does not turn, and a panel that comes up grows into place while a touch reaches it at
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialColors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenTarget.h"
#include "frontend/SceneRenderer.h"
#include "frontend/UiPointer.h"
#include "frontend/UiRenderer.h"
#include "tests/window/HiddenWindow.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Pixel {
    int r, g, b;
};

// A picture read back, bottom row first as OpenGL gives it.
struct Picture {
    std::vector<unsigned char> rgb;
    Pixel At(int x, int y) const {  // y down from the top, as on screen
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // How many pixels are of the kind `is` picks, and the box they lie in.
    template <class Is>
    int Count(Is is, int* width = nullptr, int* height = nullptr) const {
        int n = 0, x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (is(At(x, y))) {
                    ++n;
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (width) *width = x1 - x0 + 1;
        if (height) *height = y1 - y0 + 1;
        return n;
    }
};

bool Yolk(Pixel p) { return p.r > 150 && p.g > 100 && p.b < 70; }
bool Red(Pixel p) { return p.r > 120 && p.g < 60 && p.b < 60; }
bool Green(Pixel p) { return p.g > 150 && p.r < 60 && p.b < 60; }

class MotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(OpenHidden(window));
        scene.emplace();
        ui.emplace();
        engine::MaterialColors::SetResolver([](std::string_view m) -> std::optional<glm::vec4> {
            if (m == "eggsplash") return glm::vec4(1, 0.8f, 0, 1);
            if (m == "stick") return glm::vec4(1, 0, 0, 1);
            if (m == "panel") return glm::vec4(0, 1, 0, 1);
            return glm::vec4(0.5f, 0.5f, 0.5f, 1);
        });
        engine::Screen::Of(world).Set(kWidth, kHeight, engine::ScreenOrientation::LandscapeLeft,
                                      {0, 0, kWidth, kHeight});
        world.BeginBuild();
        auto& camera = world.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().localPosition = {0, 1, -3};
    }
    void TearDown() override {
        scene.reset();
        ui.reset();
        engine::MaterialColors::SetResolver({});
        engine::Log::Main().SetConsole(true);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world.Step(1.0 / 60);
    }
    Picture Draw() {
        frontend::OffscreenTarget target(kWidth, kHeight);
        EXPECT_TRUE(target.ok());
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.55f, 0.72f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->Prepare(world, kWidth, kHeight);
        scene->Submit();
        ui->Prepare(world, kWidth, kHeight, 1);
        ui->Submit();
        return Picture{ReadRgb(kWidth, kHeight)};
    }

    frontend::GameWindow window;
    engine::World world;
    // Made once the window's OpenGL context is there.
    std::optional<frontend::SceneRenderer> scene;
    std::optional<frontend::UiRenderer> ui;
};

TEST_F(MotionTest, AHitBurstsInItsColourAndIsGoneOnceItHasBurst) {
    auto& splash = world.CreateObject("EggSplash");
    splash.transform().localPosition = {0, 1, 0};
    auto& fx = splash.AddComponent<engine::ParticleSystem>();
    fx.loop = false;
    fx.duration = 3;  // an egg's splash stays on a while after it burst
    world.EndBuild();
    Run(0.15);
    ASSERT_TRUE(fx.isPlaying());
    int width = 0, height = 0;
    EXPECT_GT(Draw().Count(Yolk, &width, &height), 20);
    EXPECT_GT(width, 15);  // blobs thrown out, not one speck
    Run(0.85);
    ASSERT_TRUE(fx.isPlaying());
    EXPECT_EQ(Draw().Count(Yolk), 0);
}

TEST_F(MotionTest, AThrownThingTurnsOverInFlightWhileItsBodyDoesNot) {
    auto& thrown = world.CreateObject("Thrown");
    thrown.transform().localPosition = {-1.5f, 1, 0};
    auto& body = thrown.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    auto& look = world.CreateObject("Visual", &thrown).AddComponent<engine::MeshRenderer>();
    look.materials = {"stick"};
    look.shape = engine::MeshShape::Of(engine::MeshPrimitive::Box, {0.8f, 0.06f, 0.06f});
    look.tumble = 90;  // a quarter turn a second
    world.EndBuild();
    body.AddForce({3, 0, 0}, engine::ForceMode::VelocityChange);
    int width = 0, height = 0;
    Run(0.05);
    ASSERT_GT(Draw().Count(Red, &width, &height), 0);
    EXPECT_GT(width, 3 * height) << "it starts out lying across the view";
    for (int frame = 0; frame < 60; ++frame) {
        Run(1.0 / 60);
        Draw();
    }
    ASSERT_GT(Draw().Count(Red, &width, &height), 0);
    EXPECT_GT(height, 3 * width) << "a quarter turn later it stands on end";
    // Only its look turned.
    EXPECT_EQ(thrown.transform().localRotation, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(body.angularVelocity, glm::vec3(0));

    // Stopped, it stays as it last turned.
    body.isKinematic = true;
    Run(0.5);
    Draw();
    ASSERT_GT(Draw().Count(Red, &width, &height), 0);
    EXPECT_GT(height, 3 * width);
}

TEST_F(MotionTest, APanelComingUpGrowsIntoPlaceAndTakesTouchesAtOnce) {
    auto& canvas = world.CreateObject("Canvas");
    auto& rt = canvas.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    auto& panel = engine::CreateUiElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {200, 120});
    panel.AddComponent<engine::Image>().color = {0, 1, 0, 1};
    panel.AddComponent<engine::Button>();
    panel.SetActive(false);
    world.EndBuild();
    Run(1.0 / 60);
    Draw();
    // The panel spans x 60 to 260 and y 30 to 150; a point just inside its corner.
    const int x = 64, y = 34;
    EXPECT_FALSE(Green(Draw().At(x, y)));

    panel.SetActive(true);
    Run(1.0 / 60);
    EXPECT_FALSE(Green(Draw().At(x, y))) << "it starts a little smaller and faint";
    EXPECT_EQ(frontend::TouchTargetAt(world, {x, kHeight - y}), &panel);
    Run(0.1);
    EXPECT_TRUE(Green(Draw().At(kWidth / 2, kHeight / 2)));
    Run(0.15);
    EXPECT_TRUE(Green(Draw().At(x, y))) << "a fifth of a second on it is in place";
}

}  // namespace
