// A designer tool for building character models: holds the model's weapons and shows one of
// them. Setup shows the one the client was given in `rnd` and remembers it as the weapon in hand.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/ClientVariantSelector.h"

namespace gameplay {

class WeaponSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(WeaponSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_WEAPONS = 20;

    int Weapon = 0;
    std::vector<engine::Ref<engine::GameObject>> Weapons =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_WEAPONS);
    // The weapon shown by Setup; empty when `rnd` is one of the empty values.
    engine::Ref<engine::GameObject> selectedObject;

    void Setup() override;

    static void RegisterBindings(engine::BindingBuilder<WeaponSelector>& b);

  protected:
    int* indexField() override { return &Weapon; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Weapons; }
};

}  // namespace gameplay
