// Null-safe steps on scene objects that components take again and again. A missing object,
// child or store skips the step, as the game does everywhere a designer may have left a
// reference empty.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// Child `i` of `g`, or null when `g` is missing or has fewer children.
inline GameObject* Child(GameObject* g, int i) {
    return g && i >= 0 && i < g->childCount() ? &g->GetChild(i) : nullptr;
}

// Entry `i` of a list of references, or null when it is out of range or empty.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                       : nullptr;
}

inline void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
inline void SetActive(const Ref<GameObject>& g, bool on) { SetActive(g.get(), on); }

// The saved state of the running game, or null without one (a tool world), where the step that
// wanted it is skipped.
inline PreferenceStore* Store() { return World::HasCurrent() ? World::Current().prefs() : nullptr; }

}  // namespace engine
