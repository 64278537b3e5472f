#include "ads/RewardedAdAvailability.h"

#include "ads/MyAdsFunctions.h"
#include "engine/core/World.h"

namespace ads {

void RewardedAdAvailability::DestroyGameobject() {
    // A second tap in the same frame must not report the failure twice.
    if (gameObject().destroyPending()) return;
    if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) {
        f->canShowRewarded = true;
        f->DontRewardUser();
    }
    world().Destroy(gameObject());
}

void RewardedAdAvailability::RegisterBindings(engine::BindingBuilder<RewardedAdAvailability>& b) {
    b.Op("DestroyGameobject", &RewardedAdAvailability::DestroyGameobject);
}

}  // namespace ads
