#include "content/GamePlayScene.h"

#include "content/CheckpointBuilding.h"
#include "content/GameplayScreen.h"
#include "content/SceneBuilder.h"
#include "content/SoundBank.h"
#include "content/ToolModels.h"
#include "content/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/firstperson/ViewKick.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PlayerInfo.h"

namespace content {

namespace {

// Rays pass through objects on this layer: the guard's own body never blocks his aim.
constexpr int kIgnoreRaycastLayer = 2;

// The guard: a first-person body with the camera at eye height, his hand with a model for
// every desk tool, and the points a picked-up tool and a carried object are held at. The level
// puts him at the desk when it starts.
gameplay::PlayerInfo& BuildGuard(engine::World& w) {
    auto& guard = w.CreateObject("Player");
    guard.SetLayer(kIgnoreRaycastLayer);
    // Not plain "Camera": that is the desk's photo camera.
    auto& camera = Child("PlayerCamera", guard, {0, 1.6f, 0});
    camera.AddComponent<engine::ViewKick>();  // a stamp coming down jolts the view
    auto& fpc = guard.AddComponent<engine::FirstPersonController>();
    fpc.cameraObject = engine::RefOf(camera);
    fpc.minPitch = tuning::kGuardMinPitch;
    fpc.maxPitch = tuning::kGuardMaxPitch;
    fpc.moveSpeed = 1.5f;
    Capsule(guard, 0.3f, 1.8f).center = {0, 0.9f, 0};
    // Kinematic, so the shop's and the desk's trigger volumes notice him.
    auto& rb = guard.AddComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;

    auto& player = guard.AddComponent<gameplay::PlayerInfo>();
    player.firstPersonController = engine::RefOf(fpc);
    player.distance = 5;
    player.pickedProps_Pos =
        engine::RefOf(Child("PickedProps_Pos", camera, tuning::kCarriedThingAt));
    player.pickedObject_Pos = engine::RefOf(Child("PickedObject_Pos", camera, tuning::kHeldToolAt));
    BuildToolModels(w, camera, player);
    return player;
}

}  // namespace

void BuildGamePlayScene(engine::World& w) {
    AddSoundController(w);
    gameplay::PlayerInfo& guard = BuildGuard(w);
    gameplay::BuildingInfo& building = BuildCheckpointBuilding(w);
    auto& rules = w.CreateObject("LevelInfo").AddComponent<gameplay::LevelInfo>();

    auto& gm = w.CreateObject("GamePlayManager").AddComponent<gameplay::GamePlayManager>();
    gm.levelInfo = engine::RefOf(rules);
    gm.buildingInfo = engine::RefOf(building);
    gm.playerInfo = engine::RefOf(guard);
    gm.Testing = false;
    gm.LevelNumForTesting = 0;
    BuildGameplayScreen(w, gm);
}

}  // namespace content
