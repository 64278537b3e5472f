// The sandbox consent service: answers an update after a short wait (or fails, or never
// answers, as "sandbox.consent" says), asks for a form where the device's region requires
// one, shows that form ("ConsentForm", with "ConsentAcceptBtn" and "ConsentRefuseBtn") and
// keeps an accepted consent in the preference store, so a later run may request ads at once.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "sdk/ConsentSdk.h"
#include "sdk/sandbox/SandboxCore.h"

namespace engine {
class GameObject;
}

namespace sdk {

class SandboxConsent : public ConsentSdk {
  public:
    // The saved answer of an earlier run (an int: 3 when consent was given).
    static constexpr const char* kSavedKey = "ConsentStatus";

    explicit SandboxConsent(std::shared_ptr<SandboxCore> core);

    Listener Update(const ConsentRequestParameters& params, Callback done) override;
    Listener LoadAndShowConsentFormIfRequired(Callback done) override;
    ConsentStatus consentStatus() const override;
    bool CanRequestAds() const override;

    // The region the last update was answered for.
    DebugGeography geography() const { return geography_; }
    bool formShowing() const { return static_cast<bool>(form_); }
    // The form on screen, or null.
    engine::GameObject* form() const { return form_.get(); }

  private:
    void ShowForm(std::shared_ptr<bool> live, Callback done);
    void Answer(bool accepted, const std::shared_ptr<bool>& live, const Callback& done);
    ConsentStatus Saved() const;

    std::shared_ptr<SandboxCore> core_;
    std::optional<ConsentStatus> status_;  // empty until an update has been answered
    DebugGeography geography_ = DebugGeography::Disabled;
    bool refused_ = false;  // refused in this run: ads may not be requested
    engine::Ref<engine::GameObject> form_;
};

}  // namespace sdk
