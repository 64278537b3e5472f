// The user-consent service as the game's start-up sees it: an update of the consent
// information for where the device is, whether ads may be requested, and the consent form,
// shown only where one is required. Answers arrive later, on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Event.h"

namespace sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus s);  // "Unknown", "NotRequired", ...

// Where the consent service may pretend the device is, on test devices.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2, RegulatedUSState = 3, Other = 4 };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct FormError {
    int code = 0;
    std::string message;
};

class ConsentSdk {
  public:
    using Callback = std::function<void(const std::optional<FormError>&)>;

    virtual ~ConsentSdk() = default;

    // Each answer comes only while the returned listener is kept.
    [[nodiscard]] virtual Listener Update(const ConsentRequestParameters& params,
                                          Callback done) = 0;
    // Shows the form when the last update said one is required; answers at once otherwise.
    [[nodiscard]] virtual Listener LoadAndShowConsentFormIfRequired(Callback done) = 0;

    virtual ConsentStatus consentStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace sdk
