// A designer tool for building character models: holds the model's beards and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class BeardSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(BeardSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_BEARDS = 92;

    int Beard = 0;
    std::vector<engine::Ref<engine::GameObject>> Beards =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_BEARDS);

    static void RegisterBindings(engine::BindingBuilder<BeardSelector>& b);

  protected:
    int* indexField() override { return &Beard; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Beards; }
};

}  // namespace gameplay
