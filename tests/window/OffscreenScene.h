// The scene renderer inside a hidden window of a test program, drawing into an off-screen
// picture: the base of the window tests that look at what the scene shows.
#pragma once

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenTarget.h"
#include "frontend/SceneRenderer.h"

constexpr int kWidth = 320, kHeight = 240;

class OffscreenScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Main().SetConsole(false);
        frontend::WindowOptions options;
        options.hidden = true;
        std::string why;
        ASSERT_TRUE(window.Open(options, why)) << why;
        target = std::make_unique<frontend::OffscreenTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->ok());
        scene = std::make_unique<frontend::SceneRenderer>();
    }
    void TearDown() override {
        scene.reset();
        target.reset();
        engine::Log::Main().SetConsole(true);
    }
    // The camera the picture is taken with, `height` metres up, looking along +Z.
    static engine::GameObject& AddCamera(engine::World& world, float height) {
        auto& camera = world.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().localPosition = {0, height, 0};
        return camera;
    }
    // The picture of `world` on black, RGB, bottom row first.
    std::vector<unsigned char> Picture(engine::World& world) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->Prepare(world, kWidth, kHeight);
        scene->Submit();
        std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    frontend::GameWindow window;
    std::unique_ptr<frontend::OffscreenTarget> target;  // made once the window gives OpenGL
    std::unique_ptr<frontend::SceneRenderer> scene;     // made once the window gives it OpenGL
};
