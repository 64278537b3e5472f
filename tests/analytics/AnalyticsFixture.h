// A world with a preference store, an outbox of its own and the analytics services installed,
// advanced on virtual time; the events the services recorded are read back from the outbox.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "../WorldFixture.h"
#include "sdk/AnalyticsServices.h"
#include "sdk/outbox/DurableAnalyticsService.h"
#include "sdk/outbox/DurableAttributionService.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/EventRecorder.h"

class AnalyticsFixture : public WorldFixture {
  protected:
    explicit AnalyticsFixture(sdk::DurableAnalyticsService::Options options = {})
        : WorldFixture("analytics-test-") {
        ReplaceWorld(1);
        outbox = std::make_unique<sdk::EventOutbox>(dir_ / "analytics.db", engine::Log::Main());
        // The clock looks `world` up at each call, so it follows a ReplaceWorld, and it gives 0
        // when there is no world, as after the destructor has reset it.
        recorder = std::make_unique<sdk::EventRecorder>(
            *outbox,
            sdk::EventRecorder::Options{[this] { return world ? world->time().unscaledTime : 0.0; },
                                        1, "test", 100000});
        StartServices(std::move(options));
    }
    // The world goes first, while the services its components may still report to are installed.
    // The global pointers are then cleared before the members they point to are destroyed.
    ~AnalyticsFixture() override {
        driver.reset();
        world.reset();
        sdk::AnalyticsServices::Install(nullptr, nullptr);
    }

    void StartServices(sdk::DurableAnalyticsService::Options options) {
        // Uninstalls first, because the assignments below destroy any previous services and the
        // globals must not point to them meanwhile. This lets a test call it again with other
        // options.
        sdk::AnalyticsServices::Install(nullptr, nullptr);
        analytics =
            std::make_unique<sdk::DurableAnalyticsService>(recorder.get(), std::move(options));
        attribution = std::make_unique<sdk::DurableAttributionService>(*recorder);
        sdk::AnalyticsServices::Install(analytics.get(), attribution.get());
    }

    std::vector<sdk::OutboxEvent> Events(const std::string& service = "analytics") const {
        return outbox->List({{}, service, {}});
    }
    std::vector<std::string> Names(const std::string& service = "analytics") const {
        std::vector<std::string> out;
        for (const auto& e : Events(service)) out.push_back(e.name);
        return out;
    }

    // Declared in order of dependence: members are destroyed in reverse, so the services go before
    // the recorder they use, and the recorder before the outbox.
    std::unique_ptr<sdk::EventOutbox> outbox;
    std::unique_ptr<sdk::EventRecorder> recorder;
    std::unique_ptr<sdk::DurableAnalyticsService> analytics;
    std::unique_ptr<sdk::DurableAttributionService> attribution;
};
