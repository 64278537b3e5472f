#include "content/DeskTable.h"

#include <string>

#include "content/SceneBuilder.h"
#include "content/Tuning.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Outline.h"
#include "engine/World.h"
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
    g.AddComponent<engine::MeshRenderer>().materials = {"desk_" + Lower(name)};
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
