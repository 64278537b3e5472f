// A world with its own preference store in a fresh temporary directory, for gameplay tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

class GameplayFixture : public ::testing::Test {
protected:
    GameplayFixture() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("checkpoint-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        engine::Log::Main().SetConsole(false);
        store = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.db", engine::Log::Main());
        world = std::make_unique<engine::World>(1);
        world->SetPrefs(store.get());
    }
    ~GameplayFixture() override {
        world.reset();
        store.reset();
        std::filesystem::remove_all(dir_);
        engine::Log::Main().SetConsole(true);
    }
    // Runs frames of 1/60 s for `seconds` of virtual time.
    void Run(double seconds) {
        const double end = world->time().unscaledTime + seconds;
        while (world->time().unscaledTime < end - 1e-9) world->Step(std::min(1.0 / 60, end - world->time().unscaledTime));
    }
    // A new world on the same store, as after an app restart.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>(1);
        world->SetPrefs(store.get());
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::World> world;
};
