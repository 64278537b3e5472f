#include "ads/InappReviewManager.h"

#include <memory>
#include <optional>

#include "engine/Bindings.h"
#include "engine/World.h"
#include "sdk/AdServices.h"

namespace ads {

void InappReviewManager::showRateMenu() { requireRate(); }

void InappReviewManager::requireRate() {
    // One review at a time: the next fifth client while one is up asks for nothing more.
    if (running_.running()) return;
    running_ = StartSequence(Review());
}

engine::Sequence InappReviewManager::Review() {
    co_await engine::WaitRealtime(0.1f);
    sdk::ReviewSdk* review = sdk::AdServices::Current().review;
    if (!review) co_return;
    // The answers land in this sequence's own frame, which lives until the sequence ends.
    auto requested = std::make_shared<std::optional<std::optional<sdk::ReviewInfo>>>();
    pending_ = review->RequestReviewFlow([requested](sdk::ReviewErrorCode code, const std::optional<sdk::ReviewInfo>& info) {
        requested->emplace(code == sdk::ReviewErrorCode::NoError ? info : std::nullopt);
    });
    co_await engine::WaitUntil([requested] { return requested->has_value(); });
    if (!**requested) co_return;
    auto launched = std::make_shared<bool>(false);
    pending_ = review->LaunchReviewFlow(***requested, [launched](sdk::ReviewErrorCode) { *launched = true; });
    co_await engine::WaitUntil([launched] { return *launched; });
}

void InappReviewManager::RegisterBindings(engine::BindingBuilder<InappReviewManager>& b) {
    b.Op("showRateMenu", &InappReviewManager::showRateMenu).Op("requireRate", &InappReviewManager::requireRate);
}

}  // namespace ads
