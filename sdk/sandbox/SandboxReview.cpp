/*
 * Simulates the two steps of a store review, each answered through the core after a random wait.
 * Whether a step fails by chance is drawn when it is called, while the trace and the callback come
 * with the answer.
 */
#include "sdk/sandbox/SandboxReview.h"

#include "sdk/ServiceSettings.h"

namespace sdk {

Listener SandboxReview::RequestReviewFlow(RequestCallback done) {
    const auto& settings = core_->settings();
    const bool fails = core_->Chance(SandboxChance(settings, "review.requestFail"));
    // Numbered from 1 and counted up on failed requests too, so the first is "sandbox-review-1"
    // and no two requests of this object share a token.
    const std::string token = "sandbox-review-" + std::to_string(++requests_);
    return core_->After(
        core_->Between(SandboxRange(settings, "review.answerSeconds")),
        [this, fails, token, done = std::move(done)] {
            // Reachability is read when the answer is due, not when asked. A drawn failure takes
            // precedence over an unreachable network in the error.
            const bool ok = !fails && core_->reachable();
            const auto error = ok      ? ReviewErrorCode::NoError
                               : fails ? ReviewErrorCode::ErrorRequestingFlow
                                       : ReviewErrorCode::PlayStoreNotFound;
            core_->Trace("review", {{"step", "request"}, {"result", ReviewErrorName(error)}});
            if (ok) return done(error, ReviewInfo{token});
            done(error, std::nullopt);
        });
}

Listener SandboxReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
    const auto& settings = core_->settings();
    // An empty token fails the launch whatever the draw says.
    const bool fails =
        core_->Chance(SandboxChance(settings, "review.launchFail")) || info.token.empty();
    return core_->After(
        core_->Between(SandboxRange(settings, "review.answerSeconds")),
        [this, fails, done = std::move(done)] {
            const auto error =
                fails ? ReviewErrorCode::ErrorLaunchingFlow : ReviewErrorCode::NoError;
            core_->Trace("review", {{"step", "launch"}, {"result", ReviewErrorName(error)}});
            done(error);
        });
}

}  // namespace sdk
