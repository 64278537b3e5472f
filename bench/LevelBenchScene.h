// The GamePlay scene (or another) as the benchmarks start from it: a preference store of its own in
// a fresh temporary folder, the tutorial done, the scene loaded and played for a while so the queue
// has filled and the first client stands at the counter.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

class LevelBenchScene {
  public:
    LevelBenchScene(const std::string& name, double seconds, const std::string& scene = "GamePlay")
        : dir_(std::filesystem::temp_directory_path() /
               ("checkpoint-bench-" + name + "-" + std::to_string(getpid()))) {
        engine::Log::Main().SetConsole(false);
        std::filesystem::remove_all(dir_);
        store_ = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.db", engine::Log::Main());
        store_->SetInt("TutorialComplete", 1);
        world_ = std::make_unique<engine::World>(1);
        world_->SetPrefs(store_.get());
        content::RegisterScenes(*world_);
        world_->LoadScene(scene);
        engine::FrameDriver(*world_).RunFor(seconds);
    }
    ~LevelBenchScene() {
        world_.reset();
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    LevelBenchScene(const LevelBenchScene&) = delete;
    LevelBenchScene& operator=(const LevelBenchScene&) = delete;

    engine::World& world() { return *world_; }
    engine::PreferenceStore& store() { return *store_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
};
