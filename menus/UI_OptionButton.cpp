/*
 * Ties one button to an option id and forwards a press to the shared panel, which supplies the
 * category, so the button knows only its own id.
 */
#include "menus/UI_OptionButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/CustomizationRecords.h"
#include "menus/UI_CusomizationManager.h"

namespace menus {

void UI_OptionButton::Initialize(const CharacterCustomizationOption& o) {
    option = o.id;
    gameObject().name = "Option_" + o.id;
    if (auto* i = icon.get()) i->sprite = o.icon;
    // The reference is resolved at press time, so the listener may outlive this component.
    if (auto* b = selectButton.get())
        b->onClick.AddListener([ref = engine::RefOf(*this)] {
            if (auto* self = ref.get()) self->SelectOption();
        });
}

void UI_OptionButton::SelectOption() {
    // Without a live panel the press is dropped.
    if (auto* ui = UI_CusomizationManager::Instance.get()) ui->SelectOption(option);
}

void UI_OptionButton::RegisterBindings(engine::BindingBuilder<UI_OptionButton>& b) {
    b.Op("SelectOption", &UI_OptionButton::SelectOption)
        .Field("option", &UI_OptionButton::option)
        .Field("icon", &UI_OptionButton::icon)
        .Field("selectButton", &UI_OptionButton::selectButton);
}

}  // namespace menus
