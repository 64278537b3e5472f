// A designer tool for building character models: holds the model's earrings and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class EarringSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(EarringSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_EARRINGS = 38;

    int Earring = 0;
    std::vector<engine::Ref<engine::GameObject>> Earrings =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_EARRINGS);

    static void RegisterBindings(engine::BindingBuilder<EarringSelector>& b);

  protected:
    int* indexField() override { return &Earring; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Earrings; }
};

}  // namespace gameplay
