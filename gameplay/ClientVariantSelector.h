// Base of the variant selectors that belong to a client (hats, glasses, headphones, heads,
// weapons): instead of drawing their variant themselves they take the `rnd` they are given
// and remember the client on their object.
#pragma once

#include "engine/core/Ref.h"
#include "gameplay/VariantSelector.h"

namespace gameplay {

class AI_Info;

class ClientVariantSelector : public VariantSelector {
  public:
    engine::Ref<AI_Info> aI_Info;

    template <class T>
    static void RegisterBindings(engine::BindingBuilder<T>& b) {
        VariantSelector::RegisterBindings(b);
        b.Field("aI_Info", &ClientVariantSelector::aI_Info);
    }

  protected:
    void Prepare() override;
};

}  // namespace gameplay
