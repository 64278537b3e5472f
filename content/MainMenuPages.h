// The main menu's pages past the play button (the character page and the five level set-up
// pages) and its wardrobe panel, built into the menu's safe area.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace menus {
class MainMenuManager;
}

namespace content {

// The wardrobe's categories (hair, top, shoes) and the models of their options, the first of
// each what a guard wears until he chooses.
struct WardrobeCategory {
    const char* id;
    const char* name;
    std::vector<const char*> models;
};
const std::vector<WardrobeCategory>& WardrobeCategories();

void BuildSelectionPages(menus::MainMenuManager& menu, engine::GameObject& safe);
engine::GameObject& BuildCustomizationPanel(engine::World& w, engine::GameObject& safe);

}  // namespace content
