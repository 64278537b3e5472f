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
constexpr float kFrontRow = 0.58f;
constexpr float kBackRow = 0.92f;

glm::vec3 Front(float x) { return {x, kOnDesk, kFrontRow}; }
// Place `n` of the back row, left to right as the guard sees it.
glm::vec3 Back(int n) { return {-1.3f + 0.2f * static_cast<float>(n), kOnDesk, kBackRow}; }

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
    look.materials = {"desk_" + Lower(name)};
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

engine::MeshShape DeskObjectShape(StaticVariables::UseableObjectType tool) {
    using engine::MeshPrimitive;
    using engine::MeshShape;
    switch (tool) {
        case Tool::StampAccept:
        case Tool::StampReject:
            return MeshShape::Of(MeshPrimitive::Box, {0.12f, 0.03f, 0.08f}, {0, -0.035f, 0})
                .Add(MeshPrimitive::Cylinder, {0.04f, 0.08f, 0.04f}, {0, 0.02f, 0})
                .Add(MeshPrimitive::Sphere, glm::vec3(0.06f), {0, 0.07f, 0});
        case Tool::Scanner:
        case Tool::MetalDetector:
            return MeshShape::Of(MeshPrimitive::Box, {0.08f, 0.03f, 0.12f}, {0, -0.035f, 0.04f})
                .Add(MeshPrimitive::Cylinder, {0.035f, 0.03f, 0.035f}, {0, -0.035f, -0.06f})
                .Add(MeshPrimitive::Box, {0.03f, 0.03f, 0.1f}, {0, -0.035f, -0.08f});
        case Tool::Thermometer:
        case Tool::Breatheliser:
        case Tool::SprayCan:
            return MeshShape::Of(MeshPrimitive::Capsule, {0.05f, 0.1f, 0.05f}, {0, 0, 0});
        case Tool::Hammer:
        case Tool::BaseballBat:
            return MeshShape::Of(MeshPrimitive::Box, {0.03f, 0.03f, 0.18f}, {0, -0.035f, 0})
                .Add(MeshPrimitive::Box, {0.1f, 0.05f, 0.05f}, {0, -0.025f, 0.08f});
        case Tool::EggsTray:
            return MeshShape::Of(MeshPrimitive::Box, {0.16f, 0.02f, 0.12f}, {0, -0.04f, 0})
                .Add(MeshPrimitive::Sphere, {0.04f, 0.05f, 0.04f}, {-0.04f, -0.01f, 0.03f})
                .Add(MeshPrimitive::Sphere, {0.04f, 0.05f, 0.04f}, {0.04f, -0.01f, 0.03f})
                .Add(MeshPrimitive::Sphere, {0.04f, 0.05f, 0.04f}, {-0.04f, -0.01f, -0.03f})
                .Add(MeshPrimitive::Sphere, {0.04f, 0.05f, 0.04f}, {0.04f, -0.01f, -0.03f});
        default:
            return MeshShape::Of(MeshPrimitive::Box, {0.14f, 0.08f, 0.16f}, {0, -0.01f, 0});
    }
}

const std::vector<DeskObjectDesign>& DeskObjectDesigns() {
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
