// A designer tool for building character models: holds the model's heads and shows one of
// them. Setup shows the one the client was given in `rnd`.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/ClientVariantSelector.h"

namespace gameplay {

class HeadSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(HeadSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_HEADS = 70;

    int Head = 0;
    std::vector<engine::Ref<engine::GameObject>> Heads =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_HEADS);

    static void RegisterBindings(engine::BindingBuilder<HeadSelector>& b);

  protected:
    int* indexField() override { return &Head; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Heads; }
};

}  // namespace gameplay
