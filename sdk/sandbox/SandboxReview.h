// The sandbox store review: a request answers after a short wait with the review info or an
// error, as "sandbox.review" says; launching the flow answers the same way. The store keeps
// its dialog to itself, so nothing shows on screen.
#pragma once

#include <memory>

#include "sdk/ReviewSdk.h"
#include "sdk/sandbox/SandboxCore.h"

namespace sdk {

class SandboxReview : public ReviewSdk {
  public:
    explicit SandboxReview(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

    Listener RequestReviewFlow(RequestCallback done) override;
    Listener LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override;

  private:
    std::shared_ptr<SandboxCore> core_;
    uint64_t requests_ = 0;
};

}  // namespace sdk
