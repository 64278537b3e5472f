// The main menu's pages past the play button (the character page and the five level set-up
// pages) and its wardrobe panel, built into the menu's safe area.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/StaticVariables.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace menus {
class MainMenuManager;
}

namespace content {

// The wardrobe's categories (hair, top, shoes), the slot of the guard they dress and the models
// of their options, the first of each what a guard wears until he chooses.
struct WardrobeCategory {
    const char* id;
    const char* name;
    gameplay::StaticVariables::ItemType slot;
    std::vector<const char*> models;
};
const std::vector<WardrobeCategory>& WardrobeCategories();

// Each wardrobe model's objects, worn by the showcase guards, by the model's name.
using WardrobePieces = std::map<std::string, std::vector<engine::GameObject*>, std::less<>>;

void BuildSelectionPages(menus::MainMenuManager& menu, engine::GameObject& safe);
// The wardrobe's preview under `showcase`, whose options put `pieces` on the guards and take
// them off, and the panel the player picks them on.
void BuildWardrobePreview(engine::World& w, engine::GameObject& showcase,
                          const WardrobePieces& pieces);
engine::GameObject& BuildCustomizationPanel(engine::GameObject& safe);

}  // namespace content
