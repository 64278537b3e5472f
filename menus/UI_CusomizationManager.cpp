/*
 * Links the wardrobe's buttons to the preview character's manager through one shared Instance.
 * Initialize stores the manager and builds the category buttons; SelectCategory then records the
 * id that SelectOption needs. Picks made before both have happened are ignored.
 */
#include "menus/UI_CusomizationManager.h"

#include "menus/CharacterCustomizationManager.h"
#include "menus/UI_CategoryButton.h"
#include "menus/UI_OptionsPanel.h"

namespace menus {

void UI_CusomizationManager::Awake() {
    // A second panel destroys its own object and returns before touching Instance, so the first
    // stays in charge.
    if (Instance && Instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = engine::RefOf(*this);
    // A preview that dressed itself before the panel first opened is met here.
    if (auto* m = world().FindObjectOfType<CharacterCustomizationManager>(true))
        if (m->started() && !customizationManager) Initialize(*m);
}

void UI_CusomizationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving panel.
    if (Instance.get() == this) Instance.reset();
}

void UI_CusomizationManager::Initialize(CharacterCustomizationManager& manager) {
    customizationManager = engine::RefOf(manager);
    // The manager is stored first, so animation still works without a button template.
    if (!categoryButtonPrefab.build) return;
    for (const auto& category : manager.categories) {
        auto& button = world().Instantiate(categoryButtonPrefab, categoryButtonContainer.get());
        if (auto* c = button.GetComponentInChildren<UI_CategoryButton>(true))
            c->Initialize(category);
    }
}

void UI_CusomizationManager::SelectCategory(const CharacterCustomizationCategory& category) {
    if (auto* panel = UI_OptionsPanel::Instance.get()) panel->Initialize(category);
    // The id is recorded even when no options panel exists.
    selectedCategory = category.id;
}

void UI_CusomizationManager::SelectOption(std::string optionID) {
    if (selectedCategory.empty()) return;
    auto* m = customizationManager.get();
    if (!m) return;
    // The option is applied before saving, so the save comes after the change.
    m->SelectOption(selectedCategory, optionID);
    m->customization.Save();  // the player's pick is kept at once
}

void UI_CusomizationManager::PlayAnimation() {
    if (auto* m = customizationManager.get()) m->PlayAnimation();
}

void UI_CusomizationManager::RegisterBindings(engine::BindingBuilder<UI_CusomizationManager>& b) {
    using U = UI_CusomizationManager;
    b.Op("SelectOption", &U::SelectOption)
        .Op("PlayAnimation", &U::PlayAnimation)
        .Field("categoryButtonPrefab", &U::categoryButtonPrefab)
        .Required()
        .Field("categoryButtonContainer", &U::categoryButtonContainer)
        .Required()
        .Field("customizationManager", &U::customizationManager)
        .Field("selectedCategory", &U::selectedCategory);
}

}  // namespace menus
