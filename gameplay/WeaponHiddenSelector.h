// A designer tool for building character models: records which of the model's hidden weapons
// the client was given in `rnd`. Hidden weapons stay out of sight, so unlike the other
// selectors it shows and hides nothing and has no index to edit.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/ClientVariantSelector.h"

namespace gameplay {

class WeaponHiddenSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(WeaponHiddenSelector)
  public:
    std::vector<engine::Ref<engine::GameObject>> WeaponsHidden;
    // The hidden weapon recorded by Setup; empty when `rnd` is one of the empty values.
    engine::Ref<engine::GameObject> selectedObject;

    void Setup() override;
    // No editor hook: editing this selector changes nothing on the model.
    void OnValidate() override {}
    static void RegisterBindings(engine::BindingBuilder<WeaponHiddenSelector>& b);

  protected:
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return WeaponsHidden; }
    bool showsVariants() const override { return false; }
};

}  // namespace gameplay
