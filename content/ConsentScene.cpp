/*
 * Creates the services, puts one centred message on a fresh screen, then starts consent.
 */
#include "content/ConsentScene.h"

#include "content/Services.h"
#include "content/UiBuilder.h"
#include "engine/core/World.h"

namespace content {

void BuildConsentScene(engine::World& world) {
    BuildServices(world);
    auto& screen = ScreenRoot(world, "ConsentScreen");
    Label("Checking", screen, anchor::kCenter, {0, 0}, {1200, 120}, "Checking privacy settings...",
          48);
    // Comes last, so the message already exists when consent begins.
    StartConsent(world, true);
}

}  // namespace content
