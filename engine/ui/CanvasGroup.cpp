/*
 * Combines the canvas groups found on an object and on each parent up to the root. Opacity
 * multiplies them together, while the usability check returns the first obstacle it meets, looking
 * at the element and its object before the groups, nearest first.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::GroupAlpha(const GameObject& g) {
    // Starts at 1, the result without groups; 0.5 on a panel and 0.5 on its parent give 0.25.
    float a = 1;
    for (const GameObject* at = &g; at; at = at->parent())
        for (auto* group : at->GetComponents<CanvasGroup>())
            if (group->enabled()) a *= group->alpha;
    return a;
}

std::string CanvasGroup::WhyNotUsable(const Component& element, bool interactable) {
    const GameObject& g = element.gameObject();
    if (g.destroyPending()) return "destroyed";
    if (!g.activeInHierarchy()) return "inactive";
    if (!element.enabled()) return "disabled";
    if (!interactable) return "not interactable";
    for (const GameObject* at = &g; at; at = at->parent())
        for (auto* group : at->GetComponents<CanvasGroup>()) {
            // A disabled group has no say, but the walk goes on to those above it.
            if (!group->enabled()) continue;
            if (!group->interactable)
                return "canvas group on '" + at->name + "' is not interactable";
            if (!group->blocksRaycasts)
                return "canvas group on '" + at->name + "' lets touches through";
        }
    return {};
}

void CanvasGroup::RegisterBindings(BindingBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
