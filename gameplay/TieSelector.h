// A designer tool for building character models: holds the model's ties and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class TieSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(TieSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_TIES = 10;

    int Tie = 0;
    std::vector<engine::Ref<engine::GameObject>> Ties =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_TIES);

    static void RegisterBindings(engine::BindingBuilder<TieSelector>& b);

  protected:
    int* indexField() override { return &Tie; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Ties; }
};

}  // namespace gameplay
