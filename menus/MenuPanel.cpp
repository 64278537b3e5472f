/*
 * Shows and hides a panel by switching its game object on and off, with an optional timer started
 * at each enable.
 */
#include "menus/MenuPanel.h"

#include "engine/core/GameObject.h"
#include "menus/SceneNames.h"

namespace menus {

void MenuPanel::Open() {
    PlayMenuClick();
    gameObject().SetActive(true);
}

void MenuPanel::Close() {
    PlayMenuClick();
    gameObject().SetActive(false);
}

void MenuPanel::OnEnable() {
    // The timed close runs Close too, so it also plays the click.
    if (closeAfter > 0) Invoke("Close", closeAfter);
}

void MenuPanel::RegisterBindings(engine::BindingBuilder<MenuPanel>& b) {
    b.Op("Open", &MenuPanel::Open)
        .Op("Close", &MenuPanel::Close)
        .Field("closeAfter", &MenuPanel::closeAfter);
}

}  // namespace menus
