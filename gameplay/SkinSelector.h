// A designer tool for building character models: holds the model's skins and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class SkinSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(SkinSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_SKINS = 10;

    int Skin = 0;
    std::vector<engine::Ref<engine::GameObject>> Skins =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_SKINS);

    static void RegisterBindings(engine::BindingBuilder<SkinSelector>& b);

  protected:
    int* indexField() override { return &Skin; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Skins; }
};

}  // namespace gameplay
