/*
 * Clears consent forms and ads out of the autoplay bot's way by pressing their buttons at a fixed
 * interval. The component sits on an object that survives scene loads, so one Start serves the
 * whole run.
 */
#include "app/AutoplayAds.h"

#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "sdk/SandboxNames.h"

namespace app {

namespace {

namespace names = sdk::sandbox_names;

engine::Button* ActiveButton(engine::World& world, const char* name) {
    engine::GameObject* g = world.Find(name);
    return g ? g->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

AutoplayAds& AutoplayAds::Start(engine::World& world) {
    auto& g = world.CreateObject("AutoplayAds");
    world.DontDestroyOnLoad(g);
    return g.AddComponent<AutoplayAds>();
}

void AutoplayAds::Update() {
    // Unscaled time keeps the looks coming while game time is slowed or stopped.
    sinceLook_ += world().time().unscaledDeltaTime;
    if (sinceLook_ < kLookEvery) return;
    sinceLook_ = 0;
    // Counted only when Press reports success; otherwise the next look tries again.
    if (engine::Button* accept = ActiveButton(world(), names::kConsentAcceptButton);
        accept && accept->Press())
        ++formsAccepted;
    engine::Button* close = ActiveButton(world(), names::kAdCloseButton);
    if (!close) return;
    // A rewarded ad offers "Skip" until it has run: skipping would forfeit the reward.
    const auto* caption = close->gameObject().GetComponentInChildren<engine::Text>();
    if (caption && caption->text == names::kSkipCaption) return;
    if (close->Press()) ++adsClosed;
}

}  // namespace app
