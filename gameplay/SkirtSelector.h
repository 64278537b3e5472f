// A designer tool for building character models: holds the model's skirts and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class SkirtSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(SkirtSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_SKIRTS = 10;

    int Skirt = 0;
    std::vector<engine::Ref<engine::GameObject>> Skirts =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_SKIRTS);

    static void RegisterBindings(engine::BindingBuilder<SkirtSelector>& b);

  protected:
    int* indexField() override { return &Skirt; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Skirts; }
};

}  // namespace gameplay
