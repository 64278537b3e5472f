// Null-safe steps on scene objects that the level's components take again and again. A missing
// object, child, text or manager skips the step, as the game does everywhere a designer may
// have left a reference empty.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace gameplay {

class GamePlayManager;

// Child `i` of `g`, or null when `g` is missing or has fewer children.
inline engine::GameObject* Child(engine::GameObject* g, int i) {
    return g && i >= 0 && i < g->childCount() ? &g->GetChild(i) : nullptr;
}

// Entry `i` of a list of references, or null when it is out of range or empty.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                       : nullptr;
}

inline void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
inline void SetActive(const engine::Ref<engine::GameObject>& g, bool on) { SetActive(g.get(), on); }

inline void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->text = s;
}

// The level's hub, or null outside a level.
GamePlayManager* Manager();

}  // namespace gameplay
