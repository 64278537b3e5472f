// A designer tool for building character models: holds the model's headphones and shows one of
// them. Setup shows the one the client was given in `rnd`.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gameplay/ClientVariantSelector.h"

namespace gameplay {

class HeadphoneSelector : public ClientVariantSelector {
    CHECKPOINT_COMPONENT(HeadphoneSelector)
  public:
    static constexpr int MAXIMUM_NUMBER_HEADPHONES = 12;

    int Headphone = 0;
    std::vector<engine::Ref<engine::GameObject>> Headphones =
        std::vector<engine::Ref<engine::GameObject>>(MAXIMUM_NUMBER_HEADPHONES);

    static void RegisterBindings(engine::BindingBuilder<HeadphoneSelector>& b);

  protected:
    int* indexField() override { return &Headphone; }
    std::vector<engine::Ref<engine::GameObject>>& variants() override { return Headphones; }
};

}  // namespace gameplay
