// A designer tool for building character models: holds the model's shirts and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class ShirtSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(ShirtSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_SHIRTS = 10;

    int Shirt = 0;
    std::vector<engine::Ref<engine::GameObject>> Shirts =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_SHIRTS);

    static void RegisterBindings(engine::BindingBuilder<ShirtSelector>& b);

  protected:
    int* indexField() override { return &Shirt; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Shirts; }
};

}  // namespace gameplay
