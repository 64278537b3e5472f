// A world with every scene of the game registered and a fresh preference store, for the tests
// of our designer data. Warnings and errors logged while a test runs are collected, since a
// scene or template that does not fit the game usually shows first as a warning.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/Collider.h"
#include "engine/FirstPersonController.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "gameplay/AI_Info.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"

class ContentFixture : public ::testing::Test {
  protected:
    ContentFixture() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("checkpoint-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        engine::Log::Main().SetConsole(false);
        logId_ =
            engine::Log::Main().Subscribe([this](engine::LogLevel level, const std::string& m) {
                if (level != engine::LogLevel::Log) problems.push_back(m);
            });
        store = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.db", engine::Log::Main());
        NewWorld(1);
    }
    ~ContentFixture() override {
        world.reset();
        store.reset();
        engine::Log::Main().Unsubscribe(logId_);
        engine::Log::Main().SetConsole(true);
        std::filesystem::remove_all(dir_);
        gameplay::StaticVariables::InTutorial = true;
    }

    void NewWorld(uint64_t seed) {
        world.reset();
        world = std::make_unique<engine::World>(seed);
        world->SetPrefs(store.get());
        content::RegisterScenes(*world);
    }
    // Loads the scene and runs its first frame, as the game does.
    void Load(const std::string& scene = "GamePlay") {
        ASSERT_TRUE(world->LoadScene(scene));
        world->Step(1.0 / 60);
    }
    // Frames of 1/60 s for `seconds` of virtual time.
    void Run(double seconds) {
        const double end = world->time().unscaledTime + seconds;
        while (world->time().unscaledTime < end - 1e-9)
            world->Step(std::min(1.0 / 60, end - world->time().unscaledTime));
    }
    gameplay::GamePlayManager& Gm() { return *gameplay::GamePlayManager::instance; }
    // Runs until the client at the counter has been greeted and can be judged.
    gameplay::AI_Info* WaitForClientAtCounter(double limit = 30) {
        const double end = world->time().unscaledTime + limit;
        while (world->time().unscaledTime < end) {
            gameplay::AI_Info* ai = Gm().currentAI.get();
            if (ai && ai->activeAI && !ai->aiChecked) return ai;
            world->Step(1.0 / 60);
        }
        return nullptr;
    }
    // Turns the guard's view onto a point, as a player would.
    void AimAtPoint(const glm::vec3& at) {
        engine::FirstPersonController& fpc = *Gm().playerInfo->firstPersonController;
        // Turning the body moves the camera a little; the second pass settles it.
        for (int pass = 0; pass < 2; ++pass) {
            const glm::vec3 dir = glm::normalize(at - fpc.camera().transform().position());
            fpc.SetYawPitch(glm::degrees(std::atan2(dir.x, dir.z)),
                            -glm::degrees(std::asin(std::clamp(dir.y, -1.0f, 1.0f))));
        }
    }
    // Turns the guard's view onto the middle of `target`'s collider.
    void AimAt(const engine::GameObject& target) {
        glm::vec3 at = target.transform().position();
        if (const auto* c = target.GetComponent<engine::Collider>())
            at = c->transform().TransformPoint(c->center);
        AimAtPoint(at);
    }
    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* g = world->FindIncludingInactive(name);
        if (!g) throw std::runtime_error("no object '" + name + "'");
        return *g;
    }
    std::string Problems() const {
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        return all;
    }

    std::vector<std::string> problems;
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::World> world;

  private:
    engine::Log::SubscriberId logId_ = 0;
};
