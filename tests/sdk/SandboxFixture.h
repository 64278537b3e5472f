// A world with the sandbox ad networks on the game's built-in service settings, its trace
// collected, and the moves a player makes on the networks' screens (closing an ad, answering
// the consent form).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ServiceSettingsDefaults.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Button.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxCore.h"
#include "sdk/sandbox/SandboxNames.h"
#include "sdk/sandbox/SandboxOverlay.h"
#include "sdk/sandbox/SandboxServices.h"
#include "tests/WorldFixture.h"

class SandboxFixture : public WorldFixture {
  protected:
    SandboxFixture() : WorldFixture("sandbox-") {
        sdk::ServiceSettings::Install(sdk::ServiceSettings(content::DefaultServiceSettings()));
        Restart(7);
    }
    ~SandboxFixture() override {
        driver.reset();
        world.reset();
        sdk::ServiceSettings::Install(sdk::ServiceSettings());
        engine::DeviceServices::SetReachabilityOverride(std::nullopt);
    }

    // A fresh world (an app restart on the same saved state) with the sandbox in it.
    void Restart(uint64_t seed) {
        ReplaceWorld(seed);
        trace.clear();
        world->traceSink = [this](const nlohmann::json& j) { trace.push_back(j); };
        sandbox = &sdk::SandboxServices::Of(*world);
    }

    void Set(const std::string& key, const std::string& value) {
        ASSERT_EQ(sdk::SetSandboxSetting(sdk::ServiceSettings::Current(), key, value), "");
    }

    sdk::SandboxOverlay* overlay() const { return sandbox->core().overlay(); }
    // The close button as a player finds it: on screen, by name.
    engine::Button* closeButton() const {
        auto* g = world->Find(sdk::sandbox_names::kAdCloseButton);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    }
    bool PressClose() {
        auto* b = closeButton();
        return b && b->Press();
    }
    bool Press(const char* name) {
        auto* g = world->Find(name);
        auto* b = g ? g->GetComponent<engine::Button>() : nullptr;
        return b && b->Press();
    }

    // The names of the traced events, in order, that are one of `events`.
    std::vector<std::string> Traced(const std::vector<std::string>& events) const {
        std::vector<std::string> out;
        for (const auto& j : trace) {
            const std::string e = j.value("event", "");
            if (std::find(events.begin(), events.end(), e) != events.end()) out.push_back(e);
        }
        return out;
    }
    const nlohmann::json* LastTraced(const std::string& event) const {
        for (auto it = trace.rbegin(); it != trace.rend(); ++it)
            if (it->value("event", "") == event) return &*it;
        return nullptr;
    }

    sdk::SandboxServices* sandbox = nullptr;
    std::vector<nlohmann::json> trace;
};
