// The menus' test fixture: a world on its own store with a fake device (its wall clock stands
// still until a test moves it), the scene names of the chain registered (a scene recipe may be
// given; the others build nothing), and an optional stand-in ad facade.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/FakeDevice.h"
#include "tests/WorldFixture.h"
#include "tests/gameplay/SceneStandIns.h"

class MenuFixture : public WorldFixture {
  protected:
    MenuFixture() : WorldFixture("checkpoint-menus-") { Restart(); }

    // A fresh world on the same store, with these scene recipes.
    void Restart(std::map<std::string, engine::SceneRecipe> recipes = {}) {
        ReplaceWorld(1);
        for (const char* name : {"SplashScene", "MainMenu", "NewLoadingScene", "GamePlay"}) {
            auto it = recipes.find(name);
            world->RegisterScene(name, it != recipes.end() ? it->second : engine::SceneRecipe{});
        }
    }
    // Loads `scene` and runs its first frame.
    void Load(const std::string& scene) {
        world->LoadScene(scene);
        driver->RunFrames(1);
    }
    // The stand-in facade on an object that survives scene loads.
    stand_ins::FakeAds& AddAds() {
        auto& g = world->CreateObject("Ads");
        world->DontDestroyOnLoad(g);
        auto& ads = g.AddComponent<stand_ins::FakeAds>();
        ads::MyAdsFunctions::instance = engine::RefOf<ads::MyAdsFunctions>(ads);
        return ads;
    }
    std::string Scene() const { return world->activeSceneName(); }

    engine::FakeDevice device;
};
