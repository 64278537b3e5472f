// The wardrobe's options panel: one button per option of the chosen category, made afresh
// each time a category is chosen.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "menus/RunState.h"

namespace menus {

struct CharacterCustomizationCategory;

class UI_OptionsPanel : public engine::Component {
    CHECKPOINT_COMPONENT(UI_OptionsPanel)
  public:
    static inline engine::Ref<UI_OptionsPanel> Instance;

    engine::ObjectTemplate optionButtonPrefab;
    engine::Ref<engine::GameObject> optionButtonContainer;

    void Initialize(const CharacterCustomizationCategory& category);

    void Awake() override;
    void OnDestroy() override;

    static void RegisterBindings(engine::BindingBuilder<UI_OptionsPanel>& b);
};

}  // namespace menus
