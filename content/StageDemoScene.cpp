#include "content/StageDemoScene.h"

#include <memory>
#include <string>

#include "content/SceneBuilder.h"
#include "content/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSwitch.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleCamera.h"
#include "stage/ButtonPressing.h"
#include "stage/CustomEvents.h"
#include "stage/CutSceneCollision.h"
#include "stage/DisableMe.h"
#include "stage/Driver.h"
#include "stage/EnvInfo.h"
#include "stage/FieldTriggers.h"
#include "stage/FinalDestination.h"
#include "stage/HarvesterRotate.h"
#include "stage/LEvelFail.h"
#include "stage/LevelLoader.h"
#include "stage/MiscEnabler.h"
#include "stage/OpenDoor.h"
#include "stage/PlayerCarInfo.h"
#include "stage/Rotate.h"
#include "stage/RotateAnyObject.h"
#include "stage/ShakeCamera.h"
#include "stage/SpotlightController.h"
#include "stage/Test.h"
#include "stage/Tutorial_Show_Enabler.h"
#include "stage/Water.h"
#include "stage/WomanFalling.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;
using stage::CustomEvents;

// A root object of the stage at `at`.
GameObject& Place(World& w, const std::string& name, glm::vec3 at, float yaw = 0) {
    auto& g = w.CreateObject(name);
    g.transform().localPosition = at;
    g.transform().localRotation = engine::Euler(0, yaw, 0);
    return g;
}

// A trigger volume of `size` centred at `at`.
GameObject& Zone(World& w, const std::string& name, glm::vec3 at, glm::vec3 size) {
    auto& g = Place(w, name, at);
    auto& box = Box(g, size);
    box.isTrigger = true;
    return g;
}

// Something a designer's event may show or hide by name.
GameObject& Switchable(GameObject& g, bool shown) {
    g.AddComponent<engine::ObjectSwitch>();
    g.SetActive(shown);
    return g;
}

// The player: a first-person walker tagged "Player", whose kinematic body lets the stage's
// trigger volumes notice him, with a camera that shakes.
GameObject& BuildPlayer(World& w) {
    auto& player = Place(w, "Player", {0, 0, 0});
    player.tag = "Player";
    // Rays pass through him: his own body never blocks his aim.
    player.SetLayer(engine::Physics::kIgnoreRaycastLayer);
    auto& camera = Child("PlayerCamera", player, {0, 1.6f, 0});
    auto& fpc = player.AddComponent<engine::FirstPersonController>();
    fpc.cameraObject = engine::RefOf(camera);
    fpc.moveSpeed = 3;
    Capsule(player, 0.3f, 1.8f).center = {0, 0.9f, 0};
    auto& rb = player.AddComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    auto& shake = camera.AddComponent<stage::ShakeCamera>();
    shake.shakePosition = true;
    shake.shakeRotation = true;
    return player;
}

// The waypoint chain: each reveals the next as the player reaches it. The first hides the
// second when it starts; the designer hides the ones after (a hidden waypoint has not run).
void BuildWaypoints(World& w) {
    const glm::vec3 at[] = {{0, 1, 8}, {8, 1, 14}, {0, 1, 22}, {-8, 1, 28}};
    GameObject* next = nullptr;
    for (int i = 3; i >= 0; --i) {
        auto& wp = Zone(w, "Waypoint" + std::to_string(i + 1), at[i], {2, 2, 2});
        // A glowing ring on the ground and a beacon over it, with the zone left open to walk in.
        Mesh(wp, "waypoint_glow").shape =
            engine::MeshShape::Of(engine::MeshPrimitive::Cylinder, {2, 0.04f, 2}, {0, -0.98f, 0})
                .Add(engine::MeshPrimitive::Cylinder, {0.12f, 3, 0.12f}, {0, 0.5f, 0});
        auto& destination = wp.AddComponent<stage::FinalDestination>();
        if (next) destination.NextPath = engine::RefOf(*next);
        if (i >= 2) wp.SetActive(false);
        next = &wp;
    }
    // Past the last waypoint: the stage is done.
    auto& sign = Switchable(Place(w, "StageClear", {-8, 3, 30}), false);
    Mesh(sign, "sign_stage_clear");
    auto& finish = Zone(w, "FinishLine", at[3], {2, 2, 2});
    auto& hook = finish.AddComponent<CustomEvents>();
    hook.OnTriggerEnterEvent.AddBinding(sign, "SetActive", true);
    hook.OnTriggerEnter_Half_Sec_Delay_Event.AddBinding(*w.Find("Player/PlayerCamera"), "DoShake");
}

// The ground, and the markers a stage scene carries for its loader and its hazards.
void BuildEnvironment(World& w) {
    auto& env = Place(w, "Environment", {0, 0, 0});
    env.AddComponent<stage::EnvInfo>();
    Solid("Floor", env, {0, -0.5f, 10}, {80, 1, 80}, "grass");
    Place(w, "LevelLoader", {0, 0, -10}).AddComponent<stage::LevelLoader>();
    auto& hazard = Solid("Hazard", env, {24, 0.5f, -8}, {2, 1, 2}, "spikes");
    hazard.AddComponent<stage::LEvelFail>();
}

// Doors on the way: a sliding one that gives way as the player comes up to it, a hinged one
// he nudges on his way past, and a gate the director swings wide open for the car.
void BuildDoors(World& w) {
    auto& sliding = Place(w, "SlidingDoor", {0, 1, 4});
    sliding.tag = "Door";
    Box(sliding, {2, 2, 0.2f});
    Mesh(sliding, "door_glass");
    sliding.AddComponent<stage::OpenDoor>();
    auto& slidingZone = Zone(w, "SlidingDoorZone", {0, 1, 2.5f}, {3, 2, 2});
    slidingZone.AddComponent<CustomEvents>().OnTriggerEnterEvent.AddBinding(sliding,
                                                                            "OpenDoorAnimation");

    // A hinge turns a door about its own forward axis, so hinges stand with it pointing up;
    // a door hangs half its width beside its hinge and a metre up (along that axis).
    const glm::quat upright = engine::Euler(-90, 0, 0);
    auto& hinge = Place(w, "HingedDoorHinge", {4, 0, 11});
    hinge.transform().localRotation = upright;
    auto& hinged = Child("HingedDoor", hinge, {0.5f, 0, 1});
    Mesh(hinged, "door_wood");
    hinged.AddComponent<stage::OpenDoor>().isSlidingDoor = false;
    auto& lamp = Switchable(Place(w, "DoorLamp", {4, 2.5f, 11}), false);
    Mesh(lamp, "lamp_lit");
    auto& hingedZone = Zone(w, "HingedDoorZone", {4, 1, 11}, {2, 2, 2});
    auto& hook = hingedZone.AddComponent<CustomEvents>();
    hook.OnTriggerEnterEvent.AddBinding(hinged, "OpenDoorAnimation");
    hook.OnTriggerStayEvent.AddBinding(lamp, "SetActive", true);
    hook.OntriggerExitEvent.AddBinding(lamp, "SetActive", false);

    auto& gateHinge = Place(w, "GateHinge", {13, 0, 21});
    gateHinge.transform().localRotation = upright;
    auto& gate = Child("Gate", gateHinge, {2, 0, 1});
    Mesh(gate, "gate_iron");
    auto& open = gate.AddComponent<stage::OpenDoor>();
    open.isSlidingDoor = false;
    open.isOtherThenPlayer = true;
}

// Stage people: a dancer whose steps light the disco, a woman who faints, and a lady who
// walks onto the spot where she trips.
void BuildPeople(World& w) {
    auto dance = std::make_shared<engine::AnimatorController>();
    dance->name = "Dancer";
    dance->states.push_back({"Dance", 2, true, {{1, "OnAnimationEvent"}}});
    auto& dancer = Place(w, "Dancer", {-5, 0, 6});
    dancer.AddComponent<engine::Animator>().SetController(dance);
    auto& disco = Place(w, "DiscoLights", {-5, 3, 6});
    Burst(disco, 0.5f).playOnAwake = false;
    dancer.AddComponent<CustomEvents>().AnimationEvent.AddBinding(disco, "Play");

    auto clips = [](GameObject& g) {
        auto& a = g.AddComponent<engine::LegacyAnimation>();
        a.AddClip("idle", 2, engine::AnimationWrap::Loop);
        a.AddClip("walk", 1, engine::AnimationWrap::Loop);
        a.AddClip("falling", 1.5f);
        return &a;
    };
    auto& woman = Place(w, "Woman", {-4, 0, 14}, 90);
    clips(woman)->Play("idle");
    woman.AddComponent<stage::WomanFalling>();

    auto& path = Place(w, "LadyPath", {-10, 0, 0});
    Marker("LadyPath_1", path, {-10, 0, 3});
    Marker("LadyPath_2", path, {-10, 0, 8});
    auto& lady = Place(w, "Lady", {-10, 0, 0});
    lady.tag = "lady";
    Capsule(lady, 0.3f, 1.7f).center = {0, 0.85f, 0};
    auto& body = lady.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    clips(lady)->Play("walk");
    auto& walk = lady.AddComponent<engine::PathFollower>();
    walk.pathContainer = engine::RefOf(path);
    Zone(w, "CutSceneSpot", {-10, 1, 8}, {2, 2, 2}).AddComponent<stage::CutSceneCollision>();
}

// Props that move on their own: a spinning fan, a mill wheel and a swinging spotlight.
void BuildProps(World& w) {
    auto& fan = Place(w, "Fan", {6, 3, 2});
    Mesh(fan, "fan_blades");
    fan.AddComponent<stage::Rotate>();

    auto& wheel = Place(w, "MillWheel", {-6, 2, 18});
    Mesh(wheel, "mill_wheel");
    auto& turn = wheel.AddComponent<stage::RotateAnyObject>();
    turn.zz = true;
    turn.forword = true;

    auto& spot = Place(w, "Spotlight", {0, 5, 14});
    spot.transform().localRotation = engine::Euler(90, 0, 0);  // shining down
    auto& light = spot.AddComponent<engine::Light>();
    light.type = engine::LightType::Spot;
    light.spotAngle = 40;
    auto& swing = spot.AddComponent<stage::SpotlightController>();
    swing.rotationAxis = {0, 0, 1};
    swing.lightColors = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.3f, 0.3f, 1, 1}};
}

// The harvester car on its own controls, with its reel and cutter, the loads it can carry,
// the camera that follows it, the ripe wheat ahead of it and the tutorial stop after that.
GameObject& BuildCar(World& w, GameObject& transformButton) {
    auto& car = Place(w, "PlayerCar", {15, 0.5f, 0});
    car.tag = "PlayerCar";
    Box(car, {2, 1, 4});
    Mesh(car, "harvester_red");
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.mass = 800;
    car.AddComponent<engine::CarController>().maxSpeed = 6;
    car.AddComponent<stage::PlayerCarInfo>();
    car.AddComponent<stage::Driver>().Driver_obj =
        engine::RefOf(Child("DriverModel", car, {0, 1, 0}));
    Child("Reel", car, {0, 0.5f, 2.2f}).AddComponent<stage::HarvesterRotate>();
    auto& cutter = Child("Cutter", car, {0, 0.5f, 2.3f});
    cutter.tag = "PlayerGrassCutter";
    Box(cutter, {2, 0.4f, 0.4f});

    auto& machines = car.AddComponent<stage::MiscEnabler>();
    auto load = [&](const char* name, glm::vec3 at, const char* material) {
        auto& g = Child(name, car, at);
        Mesh(g, material);
        g.SetActive(false);
        return engine::RefOf(g);
    };
    machines.trailer = load("Trailer", {0, 0, -4.5f}, "trailer_wood");
    machines.sickler = load("Sickler", {0, -0.2f, 2.8f}, "sickle_bar");
    machines.sprayer = load("Sprayer", {0, 0.8f, -1.5f}, "sprayer_tank");
    auto& camera = Place(w, "VehicleCamera", {15, 3, -6});
    auto& follow = camera.AddComponent<engine::VehicleCamera>();
    follow.target = engine::RefOf(car);
    machines.vehicleCamera = engine::RefOf(follow);

    // Patches of wheat notice the cutter (a part of the car, not carried by its body) because
    // each has a still body of its own.
    const struct {
        const char* name;
        float z;
        bool ripe;
    } patches[] = {{"WheatPatch1", 7, true}, {"WheatPatch2", 10, true}, {"WheatPatch3", 13, false}};
    for (const auto& p : patches) {
        auto& patch = Zone(w, p.name, {15, 1, p.z}, {3, 1, 1.5f});
        Mesh(patch, p.ripe ? "wheat_yellow" : "wheat_green");
        auto& still = patch.AddComponent<engine::Rigidbody>();
        still.isKinematic = true;
        still.useGravity = false;
        auto& field = patch.AddComponent<stage::FieldTriggers>();
        field.yellowWheat = p.ripe;
        field.greenWheat = !p.ripe;
    }

    auto& stop = Zone(w, "TutorialStop", {15, 1, 18}, {4, 2, 2});
    auto& tutorial = stop.AddComponent<stage::Tutorial_Show_Enabler>();
    tutorial.car = engine::RefOf(car);
    tutorial.transformButton = engine::RefOf(transformButton);
    return car;
}

// Logging aids for the designers: a fountain that reports where its spray lands (the pond in
// front of it) and what lands on it (a ball dropped as the stage opens), and a mannequin that
// lists its blend shapes.
void BuildLoggingAids(World& w) {
    auto& fountain = Place(w, "Fountain", {-4, 0.5f, -3});
    Box(fountain, {2, 1, 2});
    Mesh(fountain, "stone");
    auto& spray = fountain.AddComponent<engine::ParticleSystem>();
    spray.playOnAwake = false;
    spray.collides = true;
    spray.collisionDistance = 4;
    fountain.AddComponent<stage::Water>();
    // The spray lands in the pond in front of the fountain.
    auto& pond = Place(w, "Pond", {-4, 0.5f, 0});
    pond.tag = "Water";
    Box(pond, {2, 1, 2});
    Mesh(pond, "water");
    auto& ball = Place(w, "Ball", {-4, 3, -3});
    ball.AddComponent<engine::SphereCollider>().radius = 0.3f;
    ball.AddComponent<engine::Rigidbody>();
    Mesh(ball, "ball_rubber");

    auto& mannequin = Place(w, "Mannequin", {6, 0, -3});
    mannequin.AddComponent<stage::Test>();
    Child("Body", mannequin, {0, 1, 0}).AddComponent<engine::SkinnedMesh>().blendShapes = {
        {"Fat"}, {"Thin"}};
}

// The screen: the hint that goes after a while, the welcome the director shows, the driving
// controls with their pedal, the tutorial's transform button, and a button per operation a
// player may want to try by hand.
struct Screen {
    GameObject* root;
    GameObject* welcome;
    GameObject* transformButton;
};
Screen BuildScreen(World& w) {
    auto& root = ScreenRoot(w, "StageScreen");
    auto& hint =
        Label("Hint", root, anchor::kTop, {0, -40}, {600, 60}, "Walk to the glowing markers", 32)
            .gameObject();
    auto& hide = hint.AddComponent<stage::DisableMe>();
    hide.time = 8;
    auto& welcome =
        Label("WelcomeSign", root, anchor::kCenter, {0, 100}, {600, 80}, "Welcome to the stage", 48)
            .gameObject();
    Switchable(welcome, false);

    auto& controls =
        Element("DrivingControls", root, anchor::kBottomRight, {-120, 120}, {200, 200});
    controls.AddComponent<engine::DrivingControls>();
    Button("GasPedal", controls, anchor::kCenter, {0, 0}, {120, 160}, "GAS")
        .gameObject()
        .AddComponent<stage::ButtonPressing>();
    auto pulse = std::make_shared<engine::AnimatorController>();
    pulse->name = "TransformButton";
    pulse->states.push_back({"Pulse", 1, true});
    auto& transform =
        Button("TransformButton", root, anchor::kBottomLeft, {120, 120}, {160, 80}, "TRANSFORM")
            .gameObject();
    auto& animator = transform.AddComponent<engine::Animator>();
    animator.SetController(pulse);
    animator.SetEnabled(false);
    return {&root, &welcome, &transform};
}

// The operations a player can try by hand, each on a button named after it.
void BuildOperationButtons(GameObject& root, GameObject& camera, GameObject& car,
                           GameObject& gate) {
    auto& row = Row("Operations", root, anchor::kTopRight, {-320, -40}, {600, 60}, {1, 0.5f});
    auto& g = row.gameObject();
    Button("DoShake", g, anchor::kCenter, {}, {110, 50}, "SHAKE", camera, "DoShake");
    Button("EnableTrailer", g, anchor::kCenter, {}, {110, 50}, "TRAILER", car, "EnableTrailer");
    Button("EnableMachine", g, anchor::kCenter, {}, {110, 50}, "SPRAYER", car, "EnableMachine",
           engine::BindArg(std::string("Sprayer")));
    Button("DisableAllMachines", g, anchor::kCenter, {}, {110, 50}, "UNLOAD", car,
           "DisableAllMachines");
    Button("OpenDoorAnimation", g, anchor::kCenter, {}, {110, 50}, "GATE", gate,
           "OpenDoorAnimation");
}

// The director: one hook that runs the stage's timetable from its first moments on.
void BuildDirector(World& w, const Screen& screen, GameObject& car, GameObject& camera) {
    auto& director = Place(w, "StageDirector", {0, 0, -5});
    auto& hook = director.AddComponent<CustomEvents>();
    auto& fountain = *w.Find("Fountain");
    hook.AwakeEvent.AddBinding(*screen.welcome, "SetActive", true);
    hook.OnEnableEvent.AddBinding(fountain, "Play");
    hook.OnStartEvent.AddBinding(*w.Find("Lady"), "StartMove");
    hook.EventAfter(1).AddBinding(*w.Find("PlayerCar/Reel"), "EnableRotation", true);
    hook.EventAfter(2).AddBinding(*screen.welcome, "SetActive", false);
    hook.EventAfter(5).AddBinding(car, "EnableTrailer");
    hook.EventAfter(10).AddBinding(car, "EnableMachine", std::string("Sickler"));
    hook.EventAfter(15).AddBinding(car, "DisableAllMachines");
    hook.EventAfter(20).AddBinding(*w.Find("GateHinge/Gate"), "OpenDoorAnimation");
    hook.EventAfter(25).AddBinding(camera, "DoShake");
}

}  // namespace

void BuildStageDemoScene(World& w) {
    BuildEnvironment(w);
    GameObject& player = BuildPlayer(w);
    GameObject& camera = *player.FindChild("PlayerCamera");
    BuildWaypoints(w);
    BuildDoors(w);
    BuildPeople(w);
    BuildProps(w);
    BuildLoggingAids(w);
    const Screen screen = BuildScreen(w);
    GameObject& car = BuildCar(w, *screen.transformButton);
    BuildOperationButtons(*screen.root, camera, car, *w.FindIncludingInactive("GateHinge/Gate"));
    BuildDirector(w, screen, car, camera);
}

}  // namespace content
