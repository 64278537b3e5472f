// A designer tool for building character models: holds the model's bracelets and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class BraceletSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(BraceletSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_BRACELETS = 26;

    int Bracelet = 0;
    std::vector<engine::Ref<engine::GameObject>> Bracelets =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_BRACELETS);

    static void RegisterBindings(engine::BindingBuilder<BraceletSelector>& b);

  protected:
    int* indexField() override { return &Bracelet; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Bracelets; }
};

}  // namespace gameplay
