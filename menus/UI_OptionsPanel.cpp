/*
 * Keeps one shared options panel and rebuilds its buttons from the category it is given.
 */
#include "menus/UI_OptionsPanel.h"

#include "menus/CustomizationRecords.h"
#include "menus/UI_OptionButton.h"

namespace menus {

void UI_OptionsPanel::Awake() {
    if (Instance && Instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = engine::RefOf(*this);
}

void UI_OptionsPanel::OnDestroy() {
    // Only the registered panel clears the Instance, so a duplicate's end leaves it set.
    if (Instance.get() == this) Instance.reset();
}

void UI_OptionsPanel::Initialize(const CharacterCustomizationCategory& category) {
    engine::GameObject* container = optionButtonContainer.get();
    if (!container) return;
    for (auto* child : container->children()) world().Destroy(*child);
    // The old buttons are destroyed before this check, so without a template the panel is left
    // with no options.
    if (!optionButtonPrefab.build) return;
    for (const auto& option : category.options) {
        auto& button = world().Instantiate(optionButtonPrefab, container);
        // A template without a UI_OptionButton still gives an object, but one tied to no option.
        if (auto* o = button.GetComponentInChildren<UI_OptionButton>(true)) o->Initialize(option);
    }
}

void UI_OptionsPanel::RegisterBindings(engine::BindingBuilder<UI_OptionsPanel>& b) {
    b.Field("optionButtonPrefab", &UI_OptionsPanel::optionButtonPrefab)
        .Required()
        .Field("optionButtonContainer", &UI_OptionsPanel::optionButtonContainer)
        .Required();
}

}  // namespace menus
