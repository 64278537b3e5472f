// A world with the long-lived ad object as the first scene builds it (facade, both controllers,
// app-open launcher, start-up, rating prompt), on scripted ad services whose every answer the
// test gives, a fake device and the built-in settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../WorldFixture.h"
#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AdmobAdController.h"
#include "ads/AppOpenAdManager.h"
#include "ads/GoogleAppTracking.h"
#include "ads/MyAdsFunctions.h"
#include "content/ServiceSettingsDefaults.h"
#include "content/Services.h"
#include "engine/platform/FakeDevice.h"
#include "sdk/ServiceSettings.h"
#include "tests/ads/ScriptedServices.h"

class AdsFixture : public WorldFixture {
  public:
    // The network scripts of the tables drive the clock too.
    using WorldFixture::driver;
    using WorldFixture::world;

  protected:
    AdsFixture() : WorldFixture("ads-test-") {
        sdk::ServiceSettings::Install(sdk::ServiceSettings(content::DefaultServiceSettings()));
        ReplaceWorld(7);
        world->traceSink = [this](const nlohmann::json& j) { trace.push_back(j); };
    }
    ~AdsFixture() override {
        driver.reset();
        world.reset();
        ads::AppOpenAdManager::Instance().Clear();
    }

    // The ad object as the first scene creates it, with the rewarded request's results counted.
    void Build() {
        content::BuildServices(*world);
        Run(0.05);
    }
    ads::MyAdsFunctions& facade() { return *ads::MyAdsFunctions::instance; }
    ads::AdController& controller() { return *ads::AdController::instance; }
    ads::AdmobAdController& admob() { return *ads::AdmobAdController::Instance; }

    // Asks for a rewarded help that counts its successes and failures.
    void AskForHelp() {
        facade().ShowRewardedAd([this] { ++given; }, [this] { ++failed; });
    }

    int Traced(const std::string& event) const {
        int n = 0;
        for (const auto& j : trace) n += j.value("event", "") == event;
        return n;
    }

    engine::FakeDevice device;
    scripted::Services services;
    std::vector<nlohmann::json> trace;
    int given = 0, failed = 0;
};
