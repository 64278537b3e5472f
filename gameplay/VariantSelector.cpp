/*
 * Shows one variant of a list and hides the rest, by the designer's index in OnValidate or by
 * `rnd` in Setup. Setup lets Prepare settle `rnd` first, then derives `have` from it; Chosen
 * relies on both.
 */
#include "gameplay/VariantSelector.h"

#include <algorithm>

#include "engine/core/World.h"

namespace gameplay {

void VariantSelector::ValidateObject(int selectedIndex,
                                     const std::vector<engine::Ref<engine::GameObject>>& objects) {
    // A negative index matches no entry, so it hides them all, just as one past the end does.
    const int k = std::min(selectedIndex, static_cast<int>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        if (auto* g = objects[i].get()) g->SetActive(static_cast<int>(i) == k);
}

void VariantSelector::OnValidate() {
    if (int* index = indexField()) ValidateObject(*index, variants());
}

void VariantSelector::Prepare() {
    rnd = world().random().Range(0, static_cast<int>(variants().size()));
}

bool VariantSelector::IsEmptyValue(int index) const {
    return std::find(emptyValues.begin(), emptyValues.end(), index) != emptyValues.end();
}

engine::Ref<engine::GameObject> VariantSelector::Chosen() {
    auto& list = variants();
    if (!have || rnd < 0 || rnd >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(rnd)];
}

void VariantSelector::Setup() {
    Prepare();
    have = !IsEmptyValue(rnd);
    if (showsVariants()) ValidateObject(rnd, variants());
}

}  // namespace gameplay
