// Null-safe steps on scene objects that the level's components take again and again. A missing
// object, child, text or manager skips the step, as the game does everywhere a designer may
// have left a reference empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace ads {
class MyAdsFunctions;
}
namespace engine {
class PreferenceStore;
}

namespace gameplay {

class GamePlayManager;
class ItemsSelection;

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

// The saved state of the running game, or null without one (a tool world), where the step that
// wanted it is skipped.
engine::PreferenceStore* Store();

// Runs `call` on the ad facade when one is live. Behind the facade are the analytics and
// rating services, which must never stop play: what they throw is logged as "WHAT failed: ..."
// and the game goes on.
void CallAds(const std::string& what, const std::function<void(ads::MyAdsFunctions&)>& call);
// Sends a level-progress event ("Level_Num_7_Start_MyEvent") to analytics through the facade.
void SendLevelEvent(const std::string& eventName);

// Whether the item slot is there and holds an item.
bool HasItem(const engine::Ref<ItemsSelection>& slot);

}  // namespace gameplay
