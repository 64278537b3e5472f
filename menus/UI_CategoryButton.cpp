/*
 * Ties one button to a category id and, when pressed, looks that id up in the customization
 * manager and passes the category found to the panel.
 */
#include "menus/UI_CategoryButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/CharacterCustomizationManager.h"
#include "menus/UI_CusomizationManager.h"

namespace menus {

void UI_CategoryButton::Initialize(const CharacterCustomizationCategory& c) {
    category = c.id;
    gameObject().name = "Category_" + c.id;
    if (auto* t = categoryName.get()) t->text = c.name;
    // The listener holds a reference and resolves it on each press, so a press after this
    // component has gone does nothing. Each Initialize call adds another listener.
    if (auto* b = selectButton.get())
        b->onClick.AddListener([ref = engine::RefOf(*this)] {
            if (auto* self = ref.get()) self->SelectCategory();
        });
}

void UI_CategoryButton::SelectCategory() {
    auto* ui = UI_CusomizationManager::Instance.get();
    auto* manager = ui ? ui->customizationManager.get() : nullptr;
    if (!manager) return;
    // An id the manager does not know leaves the current selection as it was.
    if (const auto* c = manager->Category(category)) ui->SelectCategory(*c);
}

void UI_CategoryButton::RegisterBindings(engine::BindingBuilder<UI_CategoryButton>& b) {
    b.Op("SelectCategory", &UI_CategoryButton::SelectCategory)
        .Field("category", &UI_CategoryButton::category)
        .Field("categoryName", &UI_CategoryButton::categoryName)
        .Field("selectButton", &UI_CategoryButton::selectButton);
}

}  // namespace menus
