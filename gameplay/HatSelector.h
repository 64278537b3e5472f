// A designer tool for building character models: holds the model's hats and shows one of
// them. Setup shows the one the client was given in `rnd`.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/ClientVariantSelector.h"

namespace gameplay {

class HatSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(HatSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_HATS = 52;

    int Hat = 0;
    std::vector<engine::Ref<engine::GameObject>> Hats =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_HATS);

    static void RegisterBindings(engine::BindingBuilder<HatSelector>& b);

  protected:
    int* indexField() override { return &Hat; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Hats; }
};

}  // namespace gameplay
