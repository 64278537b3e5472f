// Base of the designer tools that build our character models: a selector holds every variant
// of one body part or accessory (hats, beards, shoes...) placed on the model and shows exactly
// one of them. Designers pick the variant by index while editing; the running game never calls
// them, except through Setup on templates that use them.
#pragma once

#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gameplay {

class VariantSelector : public engine::Component {
  public:
    // Indices that stand for "no item".
    std::vector<int> emptyValues;
    int rnd = 0;
    bool have = false;

    // Shows the entry at min(selectedIndex, count) and hides every other one, so an index at
    // or past the end shows nothing.
    void ValidateObject(int selectedIndex,
                        const std::vector<engine::Ref<engine::GameObject>>& objects);
    // What a designer's edit runs: only the variant at the index field stays visible.
    virtual void OnValidate();
    // Picks the variant at `rnd` (drawing `rnd` first for the selectors that draw) and shows it.
    virtual void Setup();

    template <class T>
    static void RegisterBindings(engine::BindingBuilder<T>& b) {
        b.Op("Setup", &VariantSelector::Setup);
        b.Op("OnValidate", &VariantSelector::OnValidate);
        b.Field("emptyValues", &VariantSelector::emptyValues);
        b.Field("rnd", &VariantSelector::rnd);
        b.Field("have", &VariantSelector::have);
    }

  protected:
    // The designer index field, or null for a selector that has none.
    virtual int* indexField() { return nullptr; }
    virtual std::vector<engine::Ref<engine::GameObject>>& variants() = 0;
    // Runs first in Setup: most selectors draw `rnd` uniformly over their variants here.
    virtual void Prepare();
    // Whether Setup shows the chosen variant (the hidden-weapon selector only records it).
    virtual bool showsVariants() const { return true; }
    bool IsEmptyValue(int index) const;
    // The variant Setup chose: empty when `rnd` is one of the empty values or past the list.
    engine::Ref<engine::GameObject> Chosen();
};

}  // namespace gameplay
