// A designer tool for building character models: holds the model's pairs of shoes and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class ShoeSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(ShoeSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_SHOES = 10;

    int Shoe = 0;
    std::vector<engine::Ref<engine::GameObject>> Shoes =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_SHOES);

    static void RegisterBindings(engine::BindingBuilder<ShoeSelector>& b);

  protected:
    int* indexField() override { return &Shoe; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Shoes; }
};

}  // namespace gameplay
