/*
 * Runs the store review in two steps, request then launch, after a 0.1 second real-time wait.
 * reviewing_ goes up before the sequence starts and comes down where it ends, whether the service
 * is missing, the request fails or the launch reports back; an ending that left it up would block
 * later requests.
 */
#include "ads/InappReviewManager.h"

#include <optional>

#include "engine/core/Bindings.h"
#include "engine/core/World.h"
#include "sdk/AdServices.h"

namespace ads {

void InappReviewManager::showRateMenu() { requireRate(); }

void InappReviewManager::requireRate() {
    // One review at a time: the next fifth client while one is up asks for nothing more.
    if (reviewing_) return;
    reviewing_ = true;
    StartSequence(Review());
}

engine::Sequence InappReviewManager::Review() {
    co_await engine::WaitRealtime(0.1f);
    sdk::ReviewSdk* review = sdk::AdServices::Current().review;
    if (!review) {
        reviewing_ = false;
        co_return;
    }
    pending_ = review->RequestReviewFlow(
        [this, review](sdk::ReviewErrorCode code, const std::optional<sdk::ReviewInfo>& info) {
            if (code != sdk::ReviewErrorCode::NoError || !info) {
                reviewing_ = false;
                return;
            }
            // The launch result is not looked at: any code ends the review.
            launch_ = review->LaunchReviewFlow(
                *info, [this](sdk::ReviewErrorCode) { reviewing_ = false; });
        });
}

void InappReviewManager::RegisterBindings(engine::BindingBuilder<InappReviewManager>& b) {
    b.Op("showRateMenu", &InappReviewManager::showRateMenu)
        .Op("requireRate", &InappReviewManager::requireRate);
}

}  // namespace ads
