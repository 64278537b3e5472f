// A designer tool for building character models: holds the model's glasses and shows one of
// them. Setup shows the one the client was given in `rnd`.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/ClientVariantSelector.h"

namespace gameplay {

class GlassesSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(GlassesSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_GLASSES = 42;

    int Glass = 0;
    std::vector<engine::Ref<engine::GameObject>> Glasses =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_GLASSES);

    static void RegisterBindings(engine::BindingBuilder<GlassesSelector>& b);

  protected:
    int* indexField() override { return &Glass; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Glasses; }
};

}  // namespace gameplay
