// A designer tool for building character models: holds the model's pairs of trousers and shows one
// of them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class PantSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(PantSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_PANTS = 10;

    int Pant = 0;
    std::vector<engine::Ref<engine::GameObject>> Pants =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_PANTS);

    static void RegisterBindings(engine::BindingBuilder<PantSelector>& b);

  protected:
    int* indexField() override { return &Pant; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Pants; }
};

}  // namespace gameplay
