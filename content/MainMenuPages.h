// The main menu's pages past the play button (the character page and the five level set-up
// pages) and its wardrobe panel, built into the menu's safe area.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace menus {
class MainMenuManager;
}

namespace content {

void BuildSelectionPages(menus::MainMenuManager& menu, engine::GameObject& safe);
engine::GameObject& BuildCustomizationPanel(engine::World& w, engine::GameObject& safe);

}  // namespace content
