// One fixed step of the checkpoint level with the guard busy: he aims at the client at the
// counter (his targeting ray hits the client every step), a shirt from the shop is on its way
// onto the client's chest (the wear flight advances every step) and three nails are in the air.
// The flight is slowed right down and the nails drift slowly up out of the building, so the
// step measured is the same step over and over. A 60 Hz frame is 16.7 ms; this step's goal is
// 150 microseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelBenchScene.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/Triggers.h"

namespace {

using engine::GameObject;
using gameplay::StaticVariables;

constexpr double kFrame = 1.0 / 60;
constexpr double kFixedStep = 0.02;

void Run(engine::World& w, double seconds) { engine::FrameDriver(w, kFrame).RunFor(seconds); }

// Turns the guard's view onto the middle of `target`'s collider, as a player would.
void AimAt(gameplay::PlayerInfo& player, const GameObject& target) {
    engine::FirstPersonController& fpc = *player.firstPersonController;
    glm::vec3 at = target.transform().position();
    if (const auto* c = target.GetComponent<engine::Collider>())
        at = c->transform().TransformPoint(c->center);
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec3 dir = glm::normalize(at - fpc.camera().transform().position());
        fpc.SetYawPitch(glm::degrees(std::atan2(dir.x, dir.z)),
                        -glm::degrees(std::asin(std::clamp(dir.y, -1.0f, 1.0f))));
    }
}

// What the measured step needs; `error` says what went wrong otherwise.
struct BusyDesk {
    gameplay::Triggers* shirt = nullptr;         // the shop shirt on its way onto the client
    gameplay::Triggers* chest = nullptr;         // the client's shirt anchor the guard aims at
    std::vector<engine::Ref<GameObject>> nails;  // in the air
    std::string error;
};

BusyDesk SetUpBusyDesk(engine::World& w, engine::PreferenceStore& store) {
    BusyDesk d;
    auto* gm = gameplay::GamePlayManager::instance.get();
    gameplay::BuildingInfo* b = gm ? gm->buildingInfo.get() : nullptr;
    gameplay::PlayerInfo* player = gm ? gm->playerInfo.get() : nullptr;
    gameplay::AI_Info* ai = gm ? gm->currentAI.get() : nullptr;
    if (!b || !player || !ai || !ai->activeAI) {
        d.error = "no client at the counter";
        return d;
    }
    // The client's shirt comes off (the guard could have taken it), so there is room for one.
    auto* slotRef = ai->Slot(StaticVariables::ItemType::Shirt);
    gameplay::ItemsSelection* slot = slotRef ? slotRef->get() : nullptr;
    if (!slot) {
        d.error = "the client has no shirt slot";
        return d;
    }
    if (slot->haveItem) slot->Remove_Item(true);

    // The first shirt of the client's range, bought and taken off the display.
    store.SetInt("Shirt0", 1);
    b->OpenShopPanel(3);
    GameObject* range = b->selectedShopPanel.get();
    if (!range || range->childCount() == 0) {
        d.error = "the shirts panel shows no range";
        return d;
    }
    GameObject& shelfShirt = range->GetChild(0);
    AimAt(*player, shelfShirt);
    Run(w, 0.1);
    if (player->myObject.get() != &shelfShirt) {
        d.error = "the guard cannot aim at the shop shirt";
        return d;
    }
    player->GrabFunction();
    Run(w, 1.0);
    GameObject* carried = player->pickedPropsObject.get();
    if (!carried) {
        d.error = "the shop shirt did not reach the guard's hand";
        return d;
    }
    d.shirt = carried->GetComponent<gameplay::Triggers>();

    // Aimed at the client's chest, the shirt goes on; slowed right down, it stays on its way.
    GameObject* anchor = slot->parentObject.get();
    AimAt(*player, *anchor);
    Run(w, 0.1);
    d.chest = anchor->GetComponent<gameplay::Triggers>();
    if (player->myObject.get() != anchor || !d.chest) {
        d.error = "the guard cannot aim at the client's chest";
        return d;
    }
    player->WearFunction();
    if (!d.shirt->wear) {
        d.error = "the shirt did not set off";
        return d;
    }
    d.chest->speed = 0.0001f;
    // The guard keeps looking at the client while the shirt flies.
    player->Start_RayCast(true);

    // Three nails drifting up from above the desk, clear of each other and of everybody.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 from{-1.0f + 1.0f * static_cast<float>(i), 3.0f, 0.8f};
        GameObject& nail = w.Instantiate(player->nailPrefab, from, engine::Euler(-90, 0, 0));
        for (auto* capsule : nail.GetComponents<engine::CapsuleCollider>())
            capsule->isTrigger = false;
        auto* body = nail.GetComponent<engine::Rigidbody>();
        if (!body) body = &nail.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->velocity = {0, 0.5f, 0};
        d.nails.push_back(engine::RefOf(nail));
    }
    Run(w, 0.1);
    return d;
}

// Still the step we mean to measure: the flight under way, the ray on the client, the nails
// flying free.
std::string StillBusy(const BusyDesk& d, const gameplay::PlayerInfo& player) {
    if (!d.shirt->wear) return "the shirt landed";
    if (player.myObject.get() != &d.chest->gameObject()) return "the guard's aim left the client";
    if (!player.startRayCast) return "the guard's targeting stopped";
    for (const auto& n : d.nails) {
        const GameObject* nail = n.get();
        if (!nail) return "a nail was removed";
        const auto* body = nail->GetComponent<engine::Rigidbody>();
        if (!body || body->isKinematic) return "a nail struck something";
    }
    return {};
}

void BM_PlayerStep(benchmark::State& state) {
    {
        // Long enough for the queue to fill and the first client to be greeted.
        LevelBenchScene scene("player", 20);
        engine::World& world = scene.world();
        engine::PreferenceStore& store = scene.store();

        BusyDesk desk = SetUpBusyDesk(world, store);
        const auto* gm = gameplay::GamePlayManager::instance.get();
        if (desk.error.empty()) desk.error = StillBusy(desk, *gm->playerInfo);
        if (!desk.error.empty()) {
            state.SkipWithError(desk.error.c_str());
        } else {
            state.counters["objects"] = static_cast<double>(world.objects().size());
            // One frame of exactly one fixed step.
            for (auto _ : state) world.Step(kFixedStep);
            if (const std::string after = StillBusy(desk, *gm->playerInfo); !after.empty())
                state.SkipWithError(("during the run " + after).c_str());
        }
    }
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
