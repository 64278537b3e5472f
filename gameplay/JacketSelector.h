// A designer tool for building character models: holds the model's jackets and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class JacketSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(JacketSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_JACKETS = 10;

    int Jacket = 0;
    std::vector<engine::Ref<engine::GameObject>> Jackets =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_JACKETS);

    static void RegisterBindings(engine::BindingBuilder<JacketSelector>& b);

  protected:
    int* indexField() override { return &Jacket; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Jackets; }
};

}  // namespace gameplay
