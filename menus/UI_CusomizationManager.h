// The wardrobe panel: one button per category, made from a template when the preview
// character is ready (or when the panel first wakes, if the preview was ready before); the
// chosen category's options go to the options panel, and an option picked there dresses the
// preview and is saved.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "menus/RunState.h"

namespace menus {

class CharacterCustomizationManager;
struct CharacterCustomizationCategory;

class UI_CusomizationManager : public engine::Component {
    CHECKPOINT_COMPONENT(UI_CusomizationManager)
  public:
    static inline engine::Ref<UI_CusomizationManager> Instance;

    engine::ObjectTemplate categoryButtonPrefab;
    engine::Ref<engine::GameObject> categoryButtonContainer;
    engine::Ref<CharacterCustomizationManager> customizationManager;
    std::string selectedCategory;  // the chosen category's id; empty before one is chosen

    void Initialize(CharacterCustomizationManager& manager);
    void SelectCategory(const CharacterCustomizationCategory& category);
    void SelectOption(std::string optionID);
    void PlayAnimation();

    void Awake() override;
    void OnDestroy() override;

    static void RegisterBindings(engine::BindingBuilder<UI_CusomizationManager>& b);
};

}  // namespace menus
