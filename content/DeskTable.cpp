#include "content/DeskTable.h"

#include <string>

#include "content/SceneBuilder.h"
#include "content/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Outline.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Triggers.h"

namespace content {

namespace {

using gameplay::StaticVariables;
using Tool = StaticVariables::UseableObjectType;

// The desk top is 0.9 m high; objects lie on it in two rows, the working tools in front where
// the guard reaches them first, the fun objects behind. Seen from his eyes every object shows
// over the ones in front of it.
constexpr float kOnDesk = 0.95f;
// The desk reaches from z = 0.45 to 1.05. With colliders 0.18 deep, the front row covers 0.49 to
// 0.67 and the back row 0.83 to 1.01, so both fit without touching.
constexpr float kFrontRow = 0.58f;
constexpr float kBackRow = 0.92f;

glm::vec3 Front(float x) { return {x, kOnDesk, kFrontRow}; }
// Place `n` of the back row, left to right as the guard sees it.
glm::vec3 Back(int n) { return {-1.3f + 0.2f * static_cast<float>(n), kOnDesk, kBackRow}; }

// The order sets each object's index on the building's table, so moving or inserting an entry
// shifts those after it. The back row is full in width: places 0 to 13 run from x = -1.3 to 1.3 on
// a desk that ends at 1.5, with 0.04 between neighbouring colliders.
std::vector<DeskObjectDesign> MakeDesigns() {
    return {
        // The working tools, always on the desk: the stamps in the middle, the inspection tools
        // to either side.
        {Tool::Scanner, "Scanner", Front(0.95f), false},
        {Tool::MetalDetector, "Metal Detector", Front(1.3f), false},
        {Tool::Thermometer, "Thermometer", Front(-0.95f), false},
        {Tool::Hammer, "Hammer", Front(-1.3f), false},
        {Tool::WaterGun, "Water Gun", Front(-0.6f), false},
        {Tool::StampAccept, "Accept Stamp", Front(0.25f), false},
        {Tool::StampReject, "Reject Stamp", Front(-0.25f), false},
        {Tool::Breatheliser, "Breathalyser", Front(0.6f), false},
        // The fun objects, three of them out at a time.
        {Tool::BaseballBat, "Baseball Bat", Back(0), false},
        {Tool::BoxingGlove, "Boxing Glove", Back(1), false},
        {Tool::JetPack, "Jet Pack", Back(2), true},
        {Tool::FullScanner, "Full Scanner", Back(3), false},
        {Tool::FlameThrower, "Flame Thrower", Back(4), false},
        {Tool::NailGun, "Nail Gun", Back(5), false},
        {Tool::Shower, "Shower", Back(6), false},
        {Tool::BananaPeel, "Banana Peel", Back(7), false},
        {Tool::SprayCan, "Spray Can", Back(8), false},
        {Tool::Bazooka, "Bazooka", Back(9), true},
        {Tool::Crow, "Crow", Back(10), false},
        {Tool::BullDog, "Bull Dog", Back(11), true},
        {Tool::Camera, "Camera", Back(12), false},
        {Tool::EggsTray, "Eggs Tray", Back(13), false},
    };
}

engine::GameObject& DeskObject(engine::World& w, engine::GameObject& desk,
                               const DeskObjectDesign& d) {
    const std::string name = StaticVariables::Name(d.tool);
    auto& g = w.CreateObject(name, &desk);
    g.transform().SetPosition(d.at);
    g.AddComponent<engine::BoxCollider>().size = {0.16f, 0.1f, 0.18f};
    auto& look = g.AddComponent<engine::MeshRenderer>();
    look.materials = DeskObjectMaterials("desk_" + Lower(name));
    look.shape = DeskObjectShape(d.tool);
    auto& t = g.AddComponent<gameplay::Triggers>();
    t.triggerType = StaticVariables::TriggerType::PickableObject_Trigger;
    t.useableObjectType = d.tool;
    t.info = d.caption;
    t.price = tuning::kNotForSalePrice;
    t.useableObjectByVideo = d.byVideo ? StaticVariables::UseableObjectByVideo::Yes
                                       : StaticVariables::UseableObjectByVideo::No;
    g.AddComponent<engine::Outline>();
    return g;
}

}  // namespace

std::vector<std::string> DeskObjectMaterials(const std::string& own) {
    return {own,
            "tool_part_grip",
            "tool_part_steel",
            "tool_part_wood",
            "tool_part_white",
            "tool_part_red",
            "tool_part_green",
            "tool_part_carton"};
}

namespace {

using engine::MeshPrimitive;
using engine::MeshShape;
using P = MeshPrimitive;
using namespace tool_part;

// Builds a shape part by part: a part's offset is its centre, the desk top 0.05 below the
// object's own centre, its front (+Z) away from the guard.
struct Parts {
    MeshShape shape;
    Parts& operator()(P kind, glm::vec3 size, glm::vec3 at, Slot slot = kOwn, float roll = 0) {
        shape.Add(kind, size, at, slot);
        shape.parts.back().roll = roll;
        return *this;
    }
};

MeshShape Stamp() {  // the coloured block on its rubber, the wooden neck, the knob on top
    return Parts{}(P::RoundedBox, {0.12f, 0.035f, 0.08f}, {0, -0.028f, 0})(
               P::Box, {0.11f, 0.008f, 0.07f}, {0, -0.046f, 0}, kGrip)(
               P::Cylinder, {0.032f, 0.07f, 0.032f}, {0, 0.02f, 0}, kWood)(
               P::Sphere, {0.065f, 0.055f, 0.065f}, {0, 0.075f, 0})
        .shape;
}

MeshShape ScannerWand() {  // the black grip, the loop it sweeps with, its ready light
    Parts p;
    p(P::RoundedBox, {0.035f, 0.035f, 0.11f}, {0, -0.032f, -0.065f}, kGrip);
    for (float x : {-0.04f, 0.04f}) p(P::RoundedBox, {0.018f, 0.025f, 0.11f}, {x, -0.037f, 0.05f});
    for (float z : {-0.004f, 0.104f}) p(P::RoundedBox, {0.098f, 0.025f, 0.018f}, {0, -0.037f, z});
    p(P::Sphere, glm::vec3(0.02f), {0, -0.012f, -0.04f}, kGreen);
    return p.shape;
}

MeshShape MetalDetector() {  // the coil on its shaft, the control box and its lamp
    return Parts{}(P::Cylinder, {0.11f, 0.014f, 0.11f}, {0, -0.043f, 0.05f})(
               P::Cylinder, {0.07f, 0.016f, 0.07f}, {0, -0.042f, 0.05f}, kGrip)(
               P::RoundedBox, {0.02f, 0.02f, 0.15f}, {0, -0.035f, -0.04f}, kSteel)(
               P::RoundedBox, {0.045f, 0.04f, 0.065f}, {0, -0.03f, -0.09f}, kGrip)(
               P::Sphere, glm::vec3(0.016f), {0, -0.008f, -0.08f}, kRed)
        .shape;
}

MeshShape Thermometer() {  // the white stick, its steel tip and the red column in it
    return Parts{}(P::RoundedBox, {0.032f, 0.024f, 0.16f}, {0, -0.038f, 0})(
               P::Sphere, {0.022f, 0.02f, 0.032f}, {0, -0.038f, 0.085f}, kSteel)(
               P::Box, {0.008f, 0.004f, 0.1f}, {0, -0.025f, -0.01f}, kRed)(
               P::Sphere, glm::vec3(0.014f), {0, -0.028f, 0.05f}, kRed)
        .shape;
}

MeshShape Breathalyser() {  // the handset, its screen and button, the white mouthpiece
    return Parts{}(P::RoundedBox, {0.055f, 0.032f, 0.11f}, {0, -0.034f, -0.01f})(
               P::Box, {0.036f, 0.004f, 0.032f}, {0, -0.017f, -0.03f}, kGrip)(
               P::Sphere, glm::vec3(0.013f), {0, -0.018f, 0.015f}, kWhite)(
               P::RoundedBox, {0.02f, 0.02f, 0.05f}, {0, -0.034f, 0.065f}, kWhite)
        .shape;
}

MeshShape SprayCan() {  // the can standing, its shoulder, the cap and the nozzle
    return Parts{}(P::Cylinder, {0.05f, 0.12f, 0.05f}, {0, 0.01f, 0})(
               P::Sphere, {0.05f, 0.03f, 0.05f}, {0, 0.07f, 0}, kSteel)(
               P::Cylinder, {0.028f, 0.025f, 0.028f}, {0, 0.09f, 0}, kWhite)(
               P::Box, {0.008f, 0.008f, 0.014f}, {0, 0.096f, 0.016f}, kGrip)
        .shape;
}

MeshShape Hammer() {  // the handle with its grip, the steel head with its striking face
    return Parts{}(P::RoundedBox, {0.028f, 0.028f, 0.2f}, {0, -0.036f, -0.01f})(
               P::RoundedBox, {0.033f, 0.033f, 0.07f}, {0, -0.034f, -0.08f}, kGrip)(
               P::Box, {0.12f, 0.04f, 0.04f}, {0, -0.03f, 0.09f}, kSteel)(
               P::Cylinder, {0.048f, 0.03f, 0.048f}, {0.065f, -0.026f, 0.09f}, kSteel, 90)
        .shape;
}

MeshShape BaseballBat() {  // the thin taped handle and its knob, the thick barrel
    return Parts{}(P::RoundedBox, {0.026f, 0.026f, 0.14f}, {0, -0.037f, -0.09f})(
               P::RoundedBox, {0.03f, 0.03f, 0.06f}, {0, -0.037f, -0.12f}, kGrip)(
               P::Sphere, {0.042f, 0.042f, 0.016f}, {0, -0.037f, -0.155f})(
               P::Sphere, {0.065f, 0.065f, 0.24f}, {0, -0.018f, 0.06f})
        .shape;
}

MeshShape BoxingGlove() {  // the mitt and its thumb, the white cuff and its lace
    return Parts{}(P::Sphere, {0.1f, 0.09f, 0.12f}, {0, -0.005f, 0.02f})(
               P::Sphere, {0.045f, 0.05f, 0.075f}, {0.05f, -0.01f, 0.03f})(
               P::RoundedBox, {0.085f, 0.08f, 0.05f}, {0, -0.01f, -0.06f}, kWhite)(
               P::Box, {0.01f, 0.006f, 0.04f}, {0, 0.031f, -0.06f}, kGrip)
        .shape;
}

MeshShape JetPack() {  // two tanks with red caps and black nozzles, the straps
    Parts p;
    for (float x : {-0.026f, 0.026f}) {
        p(P::Cylinder, {0.045f, 0.11f, 0.045f}, {x, 0.01f, 0});
        p(P::Sphere, {0.045f, 0.03f, 0.045f}, {x, 0.065f, 0}, kRed);
        p(P::Cylinder, {0.03f, 0.02f, 0.03f}, {x, -0.04f, 0}, kGrip);
        p(P::Box, {0.012f, 0.09f, 0.012f}, {x, 0.01f, -0.028f}, kGrip);
    }
    return p.shape;
}

MeshShape FullScanner() {  // the case with its dark screen, the carrying bar and a light
    return Parts{}(P::RoundedBox, {0.14f, 0.04f, 0.1f}, {0, -0.03f, 0})(
               P::Box, {0.1f, 0.004f, 0.06f}, {0, -0.009f, 0.005f}, kGrip)(
               P::RoundedBox, {0.1f, 0.02f, 0.02f}, {0, -0.03f, -0.062f}, kGrip)(
               P::Sphere, glm::vec3(0.015f), {0.055f, -0.008f, 0.035f}, kGreen)
        .shape;
}

MeshShape FlameThrower() {  // the fuel tank, the grip, the long nozzle and its pilot light
    return Parts{}(P::Cylinder, {0.07f, 0.09f, 0.07f}, {0, -0.005f, -0.05f})(
               P::RoundedBox, {0.025f, 0.045f, 0.03f}, {0, -0.027f, 0.03f}, kGrip)(
               P::RoundedBox, {0.025f, 0.025f, 0.16f}, {0, 0, 0.06f}, kSteel)(
               P::Sphere, {0.035f, 0.035f, 0.02f}, {0, 0, 0.14f}, kGrip)(
               P::Sphere, glm::vec3(0.015f), {0, 0.018f, 0.14f}, kRed)
        .shape;
}

MeshShape NailGun() {  // the yellow body, its black nose and grip, the nail magazine
    return Parts{}(P::RoundedBox, {0.045f, 0.06f, 0.14f}, {0, -0.005f, 0})(
               P::RoundedBox, {0.025f, 0.025f, 0.04f}, {0, -0.02f, 0.085f}, kGrip)(
               P::Box, {0.02f, 0.02f, 0.1f}, {0, -0.04f, 0.02f}, kSteel)(
               P::RoundedBox, {0.036f, 0.03f, 0.05f}, {0, 0.03f, -0.04f}, kGrip)
        .shape;
}

MeshShape WaterGun() {  // the bright pistol, the white tank on top, the barrel and trigger
    return Parts{}(P::RoundedBox, {0.04f, 0.045f, 0.12f}, {0, -0.01f, 0})(
               P::Sphere, {0.055f, 0.05f, 0.06f}, {0, 0.035f, -0.01f}, kWhite)(
               P::RoundedBox, {0.018f, 0.018f, 0.05f}, {0, -0.005f, 0.08f})(
               P::Box, {0.008f, 0.02f, 0.01f}, {0, -0.04f, 0.02f}, kGrip)(
               P::RoundedBox, {0.035f, 0.05f, 0.035f}, {0, -0.025f, -0.05f})
        .shape;
}

MeshShape Shower() {  // the steel head and its face of holes, the handle, the hose's end
    return Parts{}(P::Cylinder, {0.08f, 0.02f, 0.08f}, {0, -0.04f, 0.06f}, kSteel)(
               P::Cylinder, {0.064f, 0.004f, 0.064f}, {0, -0.029f, 0.06f})(
               P::RoundedBox, {0.028f, 0.022f, 0.12f}, {0, -0.039f, -0.04f})(
               P::RoundedBox, {0.014f, 0.014f, 0.04f}, {0, -0.04f, -0.115f}, kSteel)
        .shape;
}

MeshShape BananaPeel() {  // the flesh-less middle, four flaps lying open, the stalk
    return Parts{}(P::Sphere, {0.05f, 0.03f, 0.05f}, {0, -0.035f, 0})(
               P::RoundedBox, {0.08f, 0.01f, 0.032f}, {-0.05f, -0.045f, 0.01f}, kOwn, -8)(
               P::RoundedBox, {0.08f, 0.01f, 0.032f}, {0.05f, -0.045f, -0.01f}, kOwn, 8)(
               P::RoundedBox, {0.032f, 0.01f, 0.08f}, {0.005f, -0.045f, 0.055f})(
               P::RoundedBox, {0.032f, 0.01f, 0.07f}, {-0.005f, -0.045f, -0.05f})(
               P::Box, {0.014f, 0.014f, 0.03f}, {0, -0.024f, -0.012f}, kWood)
        .shape;
}

MeshShape Bazooka() {  // the olive tube with black ends and its sight
    return Parts{}(P::RoundedBox, {0.06f, 0.06f, 0.3f}, {0, -0.02f, 0})(
               P::RoundedBox, {0.074f, 0.074f, 0.03f}, {0, -0.013f, 0.15f}, kGrip)(
               P::RoundedBox, {0.07f, 0.07f, 0.03f}, {0, -0.015f, -0.15f}, kGrip)(
               P::Box, {0.015f, 0.03f, 0.03f}, {0, 0.022f, 0.04f}, kGrip)
        .shape;
}

MeshShape Crow() {  // the black bird: body, head and beak, eyes, wings, tail and legs
    Parts p;
    p(P::Sphere, {0.065f, 0.06f, 0.11f}, {0, -0.005f, 0});
    p(P::Sphere, glm::vec3(0.045f), {0, 0.03f, 0.05f});
    p(P::Box, {0.012f, 0.012f, 0.032f}, {0, 0.026f, 0.085f}, kSteel);
    p(P::Box, {0.04f, 0.01f, 0.05f}, {0, 0, -0.07f});
    for (float x : {-0.02f, 0.02f}) {
        p(P::Sphere, glm::vec3(0.01f), {x, 0.038f, 0.062f}, kWhite);
        p(P::Sphere, {0.02f, 0.045f, 0.09f}, {x * 1.6f, 0, -0.005f}, kGrip);
        p(P::Box, {0.006f, 0.02f, 0.006f}, {x * 0.75f, -0.04f, 0}, kSteel);
    }
    return p.shape;
}

MeshShape BullDog() {  // the stout tan dog sitting: body, head, muzzle, nose, ears, legs, collar
    Parts p;
    p(P::Sphere, {0.08f, 0.065f, 0.12f}, {0, -0.015f, -0.01f});
    p(P::Sphere, {0.07f, 0.06f, 0.06f}, {0, 0.025f, 0.06f});
    p(P::RoundedBox, {0.045f, 0.03f, 0.025f}, {0, 0.012f, 0.09f}, kWhite);
    p(P::Sphere, glm::vec3(0.015f), {0, 0.022f, 0.103f}, kGrip);
    p(P::RoundedBox, {0.07f, 0.012f, 0.02f}, {0, 0.0f, 0.04f}, kRed);
    for (float x : {-0.025f, 0.025f}) {
        p(P::Sphere, {0.025f, 0.02f, 0.015f}, {x * 1.2f, 0.055f, 0.055f}, kGrip);
        p(P::Cylinder, {0.02f, 0.03f, 0.02f}, {x, -0.035f, 0.04f});
        p(P::Cylinder, {0.02f, 0.03f, 0.02f}, {x, -0.035f, -0.05f});
    }
    return p.shape;
}

MeshShape PhotoCamera() {  // the black body and its hump, the lens to the front, the flash
    return Parts{}(P::RoundedBox, {0.12f, 0.065f, 0.05f}, {0, -0.017f, 0})(
               P::RoundedBox, {0.04f, 0.02f, 0.035f}, {0, 0.024f, 0})(
               P::RoundedBox, {0.05f, 0.05f, 0.04f}, {0, -0.017f, 0.04f}, kSteel)(
               P::Sphere, {0.036f, 0.036f, 0.01f}, {0, -0.017f, 0.061f}, kGrip)(
               P::Box, {0.03f, 0.015f, 0.01f}, {0.035f, 0.008f, 0.026f}, kWhite)(
               P::Cylinder, {0.015f, 0.01f, 0.015f}, {-0.04f, 0.02f, 0}, kRed)
        .shape;
}

MeshShape EggsTray() {  // the carton and its six eggs
    Parts p;
    p(P::RoundedBox, {0.16f, 0.022f, 0.11f}, {0, -0.039f, 0}, kCarton);
    for (float x : {-0.05f, 0.0f, 0.05f})
        for (float z : {-0.026f, 0.026f}) p(P::Sphere, {0.036f, 0.045f, 0.036f}, {x, -0.014f, z});
    return p.shape;
}

MeshShape Hand() {  // the palm, four fingers and the thumb
    Parts p;
    p(P::RoundedBox, {0.11f, 0.05f, 0.11f}, {0, -0.025f, 0});
    for (float x : {-0.039f, -0.013f, 0.013f, 0.039f})
        p(P::Box, {0.022f, 0.033f, 0.065f}, {x, -0.03f, 0.08f});
    p(P::Box, {0.06f, 0.028f, 0.026f}, {0.07f, -0.03f, 0.015f}, kOwn, 15);
    return p.shape;
}

}  // namespace

engine::MeshShape DeskObjectShape(StaticVariables::UseableObjectType tool) {
    switch (tool) {
        case Tool::StampAccept:
        case Tool::StampReject:
            return Stamp();
        case Tool::Scanner:
            return ScannerWand();
        case Tool::MetalDetector:
            return MetalDetector();
        case Tool::Thermometer:
            return Thermometer();
        case Tool::Breatheliser:
            return Breathalyser();
        case Tool::SprayCan:
            return SprayCan();
        case Tool::Hammer:
            return Hammer();
        case Tool::BaseballBat:
            return BaseballBat();
        case Tool::BoxingGlove:
            return BoxingGlove();
        case Tool::JetPack:
            return JetPack();
        case Tool::FullScanner:
            return FullScanner();
        case Tool::FlameThrower:
            return FlameThrower();
        case Tool::NailGun:
            return NailGun();
        case Tool::WaterGun:
            return WaterGun();
        case Tool::Shower:
            return Shower();
        case Tool::BananaPeel:
            return BananaPeel();
        case Tool::Bazooka:
            return Bazooka();
        case Tool::Crow:
            return Crow();
        case Tool::BullDog:
            return BullDog();
        case Tool::Camera:
            return PhotoCamera();
        case Tool::EggsTray:
            return EggsTray();
        case Tool::Hands:
            return Hand();
        default:
            return MeshShape::Of(MeshPrimitive::Box, {0.14f, 0.08f, 0.16f}, {0, -0.01f, 0});
    }
}

const std::vector<DeskObjectDesign>& DeskObjectDesigns() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<DeskObjectDesign> designs = MakeDesigns();
    return designs;
}

engine::GameObject& BuildDeskTable(engine::World& w, engine::GameObject& parent,
                                   gameplay::BuildingInfo& b) {
    auto& desk = w.CreateObject("Desk", &parent);
    desk.transform().SetPosition({0, 0.45f, 0.75f});
    desk.AddComponent<engine::BoxCollider>().size = {3.0f, 0.9f, 0.6f};
    desk.AddComponent<engine::MeshRenderer>().materials = {"desk_wood"};
    Bevelled(desk);

    // Where the bare hands rest: a place on the table that holds nothing.
    auto& hands = w.CreateObject("Hands", &desk);
    hands.transform().SetPosition({0, kOnDesk, 0.5f});
    hands.SetActive(false);

    b.pickupObjects_OnTable = {engine::RefOf(hands)};
    for (const DeskObjectDesign& d : DeskObjectDesigns())
        b.pickupObjects_OnTable.push_back(engine::RefOf(DeskObject(w, desk, d)));
    return desk;
}

}  // namespace content
