// A designer tool for building character models: holds the model's briefcases and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class BriefcaseSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(BriefcaseSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_BRIEFCASE = 5;

    int Briefcase = 0;
    std::vector<engine::Ref<engine::GameObject>> Briefcases =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_BRIEFCASE);

    static void RegisterBindings(engine::BindingBuilder<BriefcaseSelector>& b);

  protected:
    int* indexField() override { return &Briefcase; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Briefcases; }
};

}  // namespace gameplay
