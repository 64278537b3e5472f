// The scene renderer inside a hidden window of a test program, drawing into an off-screen
// picture: the base of the window tests that look at what the scene shows.
#pragma once

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenTarget.h"
#include "frontend/SceneRenderer.h"
#include "tests/window/HiddenWindow.h"

constexpr int kWidth = 320, kHeight = 240;

class OffscreenScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(OpenHidden(window));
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
        return ReadRgb(kWidth, kHeight);
    }

    frontend::GameWindow window;
    std::unique_ptr<frontend::OffscreenTarget> target;  // made once the window gives OpenGL
    std::unique_ptr<frontend::SceneRenderer> scene;     // made once the window gives it OpenGL
};
