/*
 * Climbs the parent links to the topmost object and destroys that, so the component may sit at any
 * depth.
 */
#include "menus/InAppLoadingMenu.h"

#include "engine/core/World.h"

namespace menus {

void InAppLoadingMenu::destroyMe() {
    engine::GameObject* top = &gameObject();
    while (top->parent()) top = top->parent();
    world().Destroy(*top);
}

void InAppLoadingMenu::RegisterBindings(engine::BindingBuilder<InAppLoadingMenu>& b) {
    b.Op("destroyMe", &InAppLoadingMenu::destroyMe);
}

}  // namespace menus
