// A world with every scene of the game registered and a fresh preference store, for the tests
// of our designer data. Warnings and errors logged while a test runs are collected, since a
// scene or template that does not fit the game usually shows first as a warning.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/Collider.h"
#include "gameplay/AI_Info.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "tests/WorldFixture.h"

class ContentFixture : public WorldFixture {
  protected:
    ContentFixture() : WorldFixture("checkpoint-content-") {
        logId_ =
            engine::Log::Main().Subscribe([this](engine::LogLevel level, const std::string& m) {
                if (level != engine::LogLevel::Log) problems.push_back(m);
            });
        NewWorld(1);
    }
    ~ContentFixture() override { engine::Log::Main().Unsubscribe(logId_); }

    void NewWorld(uint64_t seed) {
        ReplaceWorld(seed);
        content::RegisterScenes(*world);
    }
    // Loads the scene and runs its first frame, as the game does.
    void Load(const std::string& scene = "GamePlay") {
        ASSERT_TRUE(world->LoadScene(scene));
        driver->RunFrames(1);
    }
    gameplay::GamePlayManager& Gm() { return *gameplay::GamePlayManager::instance; }
    // Runs until the client at the counter has been greeted and can be judged.
    gameplay::AI_Info* WaitForClientAtCounter(double limit = 30) {
        auto atCounter = [this]() -> gameplay::AI_Info* {
            gameplay::AI_Info* ai = Gm().currentAI.get();
            return ai && ai->activeAI && !ai->aiChecked ? ai : nullptr;
        };
        return RunUntil([&] { return atCounter() != nullptr; }, limit) ? atCounter() : nullptr;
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

  private:
    engine::Log::SubscriberId logId_ = 0;
};
