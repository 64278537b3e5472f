/*
 * Gives a review error code as fixed text for messages; a value outside the enum falls through to
 * "NoError", as NoError itself does.
 */
#include "sdk/ReviewSdk.h"

namespace sdk {

const char* ReviewErrorName(ReviewErrorCode e) {
    switch (e) {
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::NoError:
            break;
    }
    return "NoError";
}

}  // namespace sdk
