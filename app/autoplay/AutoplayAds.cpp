#include "app/autoplay/AutoplayAds.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/sandbox/SandboxConsent.h"
#include "sdk/sandbox/SandboxCore.h"
#include "sdk/sandbox/SandboxNames.h"
#include "sdk/sandbox/SandboxOverlay.h"
#include "sdk/sandbox/SandboxServices.h"

namespace app {

namespace {

namespace names = sdk::sandbox_names;

// The button at `path` under `root`, if it is on screen.
engine::Button* ActiveButton(const engine::GameObject& root, const std::string& path) {
    engine::GameObject* g = root.FindChild(path).get();
    return g && g->activeInHierarchy() ? g->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

AutoplayAds& AutoplayAds::Start(engine::World& world) {
    auto& g = world.CreateObject("AutoplayAds");
    world.DontDestroyOnLoad(g);
    return g.AddComponent<AutoplayAds>();
}

void AutoplayAds::Update() {
    sinceLook_ += world().time().unscaledDeltaTime;
    if (sinceLook_ < kLookEvery) return;
    sinceLook_ = 0;
    // The bot looks only where the sandbox says a form or an ad is up: searching the whole
    // scene by name every look cost more than the rest of the bot.
    auto& sandbox = sdk::SandboxServices::Of(world());
    if (const engine::GameObject* form = sandbox.consent().form())
        if (engine::Button* accept = ActiveButton(
                *form, std::string(names::kConsentCard) + "/" + names::kConsentAcceptButton);
            accept && accept->Press())
            ++formsAccepted;
    const sdk::SandboxOverlay* overlay = sandbox.core().overlay();
    if (!overlay) return;
    engine::Button* close = ActiveButton(overlay->gameObject(), names::kAdCloseButton);
    if (!close) return;
    // A rewarded ad offers "Skip" until it has run: skipping would forfeit the reward.
    const auto* caption = close->gameObject().GetComponentInChildren<engine::Text>();
    if (caption && caption->text == names::kSkipCaption) return;
    if (close->Press()) ++adsClosed;
}

}  // namespace app
