#include "sdk/sandbox/SandboxConsent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxNames.h"

namespace sdk {

namespace {

const char* GeographyName(DebugGeography g) {
    switch (g) {
        case DebugGeography::EEA:
            return "EEA";
        case DebugGeography::NotEEA:
            return "NotEEA";
        case DebugGeography::RegulatedUSState:
            return "RegulatedUSState";
        case DebugGeography::Other:
            return "Other";
        case DebugGeography::Disabled:
            break;
    }
    return "Disabled";
}

// Where the settings put the device; a name the service does not know is named once.
DebugGeography SettingsGeography(const ServiceSettings& settings) {
    const std::string name = SandboxText(settings, "consent.geography");
    for (auto g : {DebugGeography::EEA, DebugGeography::NotEEA, DebugGeography::RegulatedUSState,
                   DebugGeography::Other})
        if (name == GeographyName(g)) return g;
    static std::string said;
    if (said != name) {
        said = name;
        engine::LogWarning("settings: 'sandbox.consent.geography' is \"" + name +
                           "\", not EEA, NotEEA, RegulatedUSState or Other; the sandbox uses "
                           "NotEEA");
    }
    return DebugGeography::NotEEA;
}

engine::Text& Words(engine::GameObject& parent, const std::string& name, glm::vec2 pos,
                    const std::string& text, int fontSize) {
    auto& t = engine::CreateUiElement(name, parent, {0.5f, 0.5f}, pos, {1000, 80})
                  .AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = {0.1f, 0.1f, 0.1f, 1};
    return t;
}

engine::Button& FormButton(engine::GameObject& parent, const std::string& name, glm::vec2 pos,
                           const std::string& caption) {
    auto& g = engine::CreateUiElement(name, parent, {0.5f, 0.5f}, pos, {300, 90});
    g.AddComponent<engine::Image>().color = {0.2f, 0.45f, 0.9f, 1};
    Words(g, "Caption", {0, 0}, caption, 36).color = {1, 1, 1, 1};
    return g.AddComponent<engine::Button>();
}

}  // namespace

SandboxConsent::SandboxConsent(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

ConsentStatus SandboxConsent::Saved() const {
    auto* prefs = core_->world().prefs();
    const int v = prefs ? prefs->GetInt(kSavedKey, 0) : 0;
    return v == static_cast<int>(ConsentStatus::Obtained) ? ConsentStatus::Obtained
                                                          : ConsentStatus::Unknown;
}

ConsentStatus SandboxConsent::consentStatus() const { return status_.value_or(Saved()); }

bool SandboxConsent::CanRequestAds() const {
    const auto s = consentStatus();
    return !refused_ && (s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained);
}

Listener SandboxConsent::Update(const ConsentRequestParameters& params, Callback done) {
    const auto& settings = core_->settings();
    const bool fails = core_->Chance(SandboxChance(settings, "consent.updateFail"));
    if (SandboxFlag(settings, "consent.neverAnswers")) {
        core_->Trace("consent", {{"step", "update"}, {"answer", "none"}});
        return {};
    }
    const DebugGeography where = params.debugSettings.geography != DebugGeography::Disabled
                                     ? params.debugSettings.geography
                                     : SettingsGeography(settings);
    const bool formRequired = SandboxFlag(settings, "consent.formRequired");
    return core_->After(
        core_->Between(SandboxRange(settings, "consent.answerSeconds")),
        [this, fails, where, formRequired, done = std::move(done)] {
            if (fails || !core_->reachable()) {
                const FormError e{fails ? 2 : 1,
                                  fails ? "Consent information update failed"
                                        : "Consent information update failed: no network"};
                core_->Trace("consent", {{"step", "update"}, {"error", e.message}});
                return done(e);
            }
            geography_ = where;
            const bool regulated =
                where == DebugGeography::EEA || where == DebugGeography::RegulatedUSState;
            status_ = !(regulated && formRequired)         ? ConsentStatus::NotRequired
                      : Saved() == ConsentStatus::Obtained ? ConsentStatus::Obtained
                                                           : ConsentStatus::Required;
            core_->Trace("consent", {{"step", "update"},
                                     {"geography", GeographyName(where)},
                                     {"status", ConsentStatusName(*status_)}});
            done(std::nullopt);
        });
}

Listener SandboxConsent::LoadAndShowConsentFormIfRequired(Callback done) {
    auto live = std::make_shared<bool>(true);
    Listener listener([weak = std::weak_ptr<bool>(live)] {
        if (auto l = weak.lock()) *l = false;
    });
    if (consentStatus() != ConsentStatus::Required || form_) {
        core_->Later(0, [live, done] {
            if (*live) done(std::nullopt);
        });
        return listener;
    }
    if (!core_->reachable()) {
        core_->Later(0.2, [this, live, done] {
            const FormError e{3, "The consent form could not be loaded: no network"};
            core_->Trace("consent", {{"step", "form"}, {"error", e.message}});
            if (*live) done(e);
        });
        return listener;
    }
    ShowForm(live, std::move(done));
    return listener;
}

void SandboxConsent::ShowForm(std::shared_ptr<bool> live, Callback done) {
    auto& world = core_->world();
    auto& root = world.CreateObject(sandbox_names::kConsentForm);
    world.DontDestroyOnLoad(root);
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    root.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
    auto& card = engine::CreateUiElement(sandbox_names::kConsentCard, root, {0.5f, 0.5f}, {0, 0},
                                         {1100, 600});
    card.AddComponent<engine::Image>().color = {0.97f, 0.97f, 0.97f, 1};
    Words(card, "Title", {0, 200}, "This game asks for your consent", 48);
    Words(card, "Body", {0, 60},
          "We and our partners use data to show ads suited to you and to measure them.", 28);
    FormButton(card, sandbox_names::kConsentAcceptButton, {-200, -180}, "Consent")
        .onClick.AddListener([this, live, done] { Answer(true, live, done); });
    FormButton(card, sandbox_names::kConsentRefuseButton, {200, -180}, "Do not consent")
        .onClick.AddListener([this, live, done] { Answer(false, live, done); });
    form_ = engine::RefOf(root);
    core_->Trace("consent", {{"step", "form"}, {"shown", true}});
}

void SandboxConsent::Answer(bool accepted, const std::shared_ptr<bool>& live,
                            const Callback& done) {
    if (auto* g = form_.get()) core_->world().Destroy(*g);
    form_.reset();
    refused_ = !accepted;
    status_ = accepted ? ConsentStatus::Obtained : ConsentStatus::Required;
    if (accepted)
        if (auto* prefs = core_->world().prefs())
            prefs->SetInt(kSavedKey, static_cast<int>(ConsentStatus::Obtained));
    core_->Trace("consent", {{"step", "form"},
                             {"choice", accepted ? "accepted" : "refused"},
                             {"canRequestAds", CanRequestAds()}});
    if (*live) done(std::nullopt);
}

}  // namespace sdk
