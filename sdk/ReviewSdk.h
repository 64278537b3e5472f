// The store's in-app review as the game's rating prompt sees it: ask for the review flow, then
// launch it with what came back. Answers arrive later, on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/Event.h"

namespace sdk {

enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound = 1,
    ErrorRequestingFlow = 2,
    ErrorLaunchingFlow = 3
};
const char* ReviewErrorName(ReviewErrorCode e);  // "NoError", ...

// What a granted request hands to the launch.
struct ReviewInfo {
    std::string token;
};

class ReviewSdk {
  public:
    using RequestCallback = std::function<void(ReviewErrorCode, const std::optional<ReviewInfo>&)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    virtual ~ReviewSdk() = default;

    // Each answer comes only while the returned listener is kept. A request answers with the
    // review info when it succeeds, with an error code (and no info) when it does not.
    [[nodiscard]] virtual Listener RequestReviewFlow(RequestCallback done) = 0;
    [[nodiscard]] virtual Listener LaunchReviewFlow(const ReviewInfo& info,
                                                    LaunchCallback done) = 0;
};

}  // namespace sdk
