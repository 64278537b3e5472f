// A designer tool for building character models: holds the model's watches and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class WatchSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(WatchSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_WATCHES = 32;

    int Watch = 0;
    std::vector<engine::Ref<engine::GameObject>> Watches =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_WATCHES);

    static void RegisterBindings(engine::BindingBuilder<WatchSelector>& b);

  protected:
    int* indexField() override { return &Watch; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Watches; }
};

}  // namespace gameplay
