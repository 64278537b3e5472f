// Every material a scene can show names a colour of the designer data: a material the data does
// not know would be drawn in a colour made up from its name, which never fits the scene, and a
// part of a shape names a slot its renderer has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ContentFixture.h"
#include "content/MaterialColors.h"
#include "engine/core/Strings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/Triggers.h"

namespace {

class NoFallbackColourTest : public ContentFixture {
  protected:
    // The materials the window could draw in the scene now, and those an item can be given.
    std::set<std::string> Unknown() {
        std::set<std::string> unknown;
        auto check = [&](const std::string& m) {
            if (!content::MaterialColor(m)) unknown.insert(m);
        };
        for (const auto& g : world->objects()) {
            for (const auto* r : g->GetComponents<engine::Renderer>()) {
                for (const auto& m : r->materials) check(m);
                // A part naming a slot its renderer does not have would take the first colour.
                for (const auto& part : r->shape.parts)
                    if (part.materialSlot >= static_cast<int>(r->materials.size()))
                        unknown.insert(g->name + " slot " + std::to_string(part.materialSlot));
            }
            if (const auto* t = g->GetComponent<gameplay::Triggers>())
                for (const auto& m : t->itemMaterials) check(m);
            if (g->GetComponent<engine::ParticleSystem>()) check(engine::Lower(g->name));
        }
        return unknown;
    }
};

TEST_F(NoFallbackColourTest, EveryMaterialOfEverySceneHasItsColour) {
    for (const char* scene : {"ConsentScene", "SplashScene", "MainMenu", "NewLoadingScene",
                              "GamePlay", "AdsTest", "StageDemo", "CombatDemo"}) {
        Load(scene);
        driver->RunFrames(30);
        std::string names;
        for (const auto& m : Unknown()) names += " " + m;
        EXPECT_EQ(names, "") << "in " << scene;
    }
}

TEST_F(NoFallbackColourTest, WhatAHitLeavesBurstsInAColourOfItsOwn) {
    // The effects come only when something strikes: made here as a strike makes them.
    Load("GamePlay");
    auto* player = world->FindObjectOfType<gameplay::PlayerInfo>();
    ASSERT_TRUE(player);
    using gameplay::PlayerInfo;
    for (auto effect : {&PlayerInfo::nailHitParticles, &PlayerInfo::bulletHitParticles,
                        &PlayerInfo::rocketHitParticles, &PlayerInfo::crowHitParticles,
                        &PlayerInfo::eggHitParticles})
        world->Instantiate(player->*effect);
    std::string names;
    for (const auto& m : Unknown()) names += " " + m;
    EXPECT_EQ(names, "");
}

}  // namespace
