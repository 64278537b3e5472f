// A designer tool for building character models: holds the model's dresses and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class DressSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(DressSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_DRESSES = 10;

    int Dress = 0;
    std::vector<engine::Ref<engine::GameObject>> Dresses =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_DRESSES);

    static void RegisterBindings(engine::BindingBuilder<DressSelector>& b);

  protected:
    int* indexField() override { return &Dress; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Dresses; }
};

}  // namespace gameplay
