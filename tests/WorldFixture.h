// The base of the gameplay and content test fixtures: a world with a preference store of its
// own in a fresh temporary folder, advanced through the game's frame driver in frames of 1/60 s,
// as the headless game and the scenario scripts advance it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

class WorldFixture : public ::testing::Test {
  protected:
    // The folder is named "<prefix><process>-<n>", so parallel test programs never share one.
    explicit WorldFixture(const std::string& prefix) {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        engine::Log::Main().SetConsole(false);
        store = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.db", engine::Log::Main());
    }
    ~WorldFixture() override {
        driver.reset();
        world.reset();
        store.reset();
        std::filesystem::remove_all(dir_);
        engine::Log::Main().SetConsole(true);
    }

    // A new world on the same store (as after an app restart), with a driver of its own.
    void ReplaceWorld(uint64_t seed) {
        driver.reset();
        world.reset();
        world = std::make_unique<engine::World>(seed);
        world->SetPrefs(store.get());
        driver = std::make_unique<engine::FrameDriver>(*world);
    }
    // Runs frames for `seconds` of virtual time, the last one shortened to end exactly there.
    void Run(double seconds) { driver->RunFor(seconds); }
    // Runs frames until `done` holds (false after `limit` seconds of virtual time).
    bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        return driver->RunUntil(done, limit);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::FrameDriver> driver;
};
