#include "gameplay/SceneHelpers.h"

#include <exception>

#include "ads/MyAdsFunctions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"

namespace gameplay {

GamePlayManager* Manager() { return GamePlayManager::instance.get(); }

engine::PreferenceStore* Store() {
    return engine::World::HasCurrent() ? engine::World::Current().prefs() : nullptr;
}

void CallAds(const std::string& what, const std::function<void(ads::MyAdsFunctions&)>& call) {
    ads::MyAdsFunctions* facade = ads::MyAdsFunctions::instance.get();
    if (!facade) return;
    try {
        call(*facade);
    } catch (const std::exception& e) {
        engine::LogError(what + " failed: " + e.what());
    }
}

void SendLevelEvent(const std::string& eventName) {
    CallAds("Analytics event " + eventName,
            [&](ads::MyAdsFunctions& facade) { facade.FirebaseEvent(eventName); });
}

bool HasItem(const engine::Ref<ItemsSelection>& slot) {
    const ItemsSelection* s = slot.get();
    return s && s->haveItem;
}

}  // namespace gameplay
