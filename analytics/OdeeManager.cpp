/*
 * Awake keeps the first copy, destroys later ones and schedules the start-up operation.
 */
#include "analytics/OdeeManager.h"

#include "engine/core/World.h"

namespace analytics {

void OdeeManager::Awake() {
    if (Instance && Instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = engine::RefOf(*this);
    // The call goes by name, the one RegisterBindings gives the method, so a rename has to change
    // both.
    Invoke("InitializeOdeeSDK", 2);
}

void OdeeManager::RegisterBindings(engine::BindingBuilder<OdeeManager>& b) {
    b.Op("InitializeOdeeSDK", &OdeeManager::InitializeOdeeSDK);
    b.Op("ShowIconAd", &OdeeManager::ShowIconAd);
    b.Op("RemoveAd", &OdeeManager::RemoveAd);
    b.Op("OnInitializationFinished", &OdeeManager::OnInitializationFinished);
    b.Op("OnInitializationFailed", &OdeeManager::OnInitializationFailed);
    b.Op("SubscribePlacement", &OdeeManager::SubscribePlacement);
}

}  // namespace analytics
