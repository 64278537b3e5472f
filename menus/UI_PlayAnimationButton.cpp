/*
 * Passes a button press to the shared wardrobe panel, and does nothing when there is no panel.
 */
#include "menus/UI_PlayAnimationButton.h"

#include "menus/UI_CusomizationManager.h"

namespace menus {

void UI_PlayAnimationButton::PlayAnimation() {
    if (auto* ui = UI_CusomizationManager::Instance.get()) ui->PlayAnimation();
}

void UI_PlayAnimationButton::RegisterBindings(engine::BindingBuilder<UI_PlayAnimationButton>& b) {
    b.Op("PlayAnimation", &UI_PlayAnimationButton::PlayAnimation);
}

}  // namespace menus
