// A designer tool for building character models: holds the model's chokers and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class ChokerSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(ChokerSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_CHOKERS = 8;

    int Choker = 0;
    std::vector<engine::Ref<engine::GameObject>> Chokers =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_CHOKERS);

    static void RegisterBindings(engine::BindingBuilder<ChokerSelector>& b);

  protected:
    int* indexField() override { return &Choker; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Chokers; }
};

}  // namespace gameplay
