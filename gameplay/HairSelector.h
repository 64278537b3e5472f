// A designer tool for building character models: holds the model's hairstyles and shows one of
// them. Setup draws which one shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class HairSelector : public VariantSelector {
    CHECKPOINT_COMPONENT(HairSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_HAIRSTYLES = 100;

    int Hairstyle = 0;
    std::vector<engine::Ref<engine::GameObject>> Hairstyles =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_HAIRSTYLES);

    static void RegisterBindings(engine::BindingBuilder<HairSelector>& b);

  protected:
    int* indexField() override { return &Hairstyle; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Hairstyles; }
};

}  // namespace gameplay
