#include "content/ShopCounter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/AnimatorControllers.h"
#include "content/ClientTemplates.h"
#include "content/ItemShapes.h"
#include "content/SceneBuilder.h"
#include "content/Tuning.h"
#include "content/UiBuilder.h"
#include "content/Wardrobes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Triggers.h"

namespace content {

namespace {

using engine::GameObject;
using gameplay::StaticVariables;
using ItemType = StaticVariables::ItemType;
using Gender = StaticVariables::Gender;

// The counter stands on the guard's left; he turns to face it (along -X). Seen from there the
// display wall is behind the counter, its places in three rows of three, left to right.
constexpr float kWall = -3.45f;        // the items hang here
constexpr float kTagsAt = -3.38f;      // the price tags sit a little in front of them
constexpr float kTagBelow = 0.16f;     // and this far under their item
constexpr float kSwitchesAt = -2.55f;  // the switches sit on the counter top, along its edge
constexpr float kFacingGuardYaw = 90;
const glm::quat kFacingGuard = engine::Euler(0, kFacingGuardYaw, 0);

glm::vec3 PlaceOnWall(int i) {
    const int row = i / 3, column = i % 3;
    return {kWall, 2.05f - 0.35f * static_cast<float>(row),
            -1.05f + 0.55f * static_cast<float>(column)};
}

bool OneRangeForEverybody(ItemType type) {
    return type == ItemType::Hat || type == ItemType::Glasses;
}

std::vector<ItemDesign> ModelsOf(const SlotDesign* slot) {
    std::vector<ItemDesign> models;
    if (slot)
        for (const ItemDesign& d : slot->items)
            if (!d.empty()) models.push_back(d);
    return models;
}

// A client's item made small enough for its place on the wall (never larger), centred there:
// clear of its neighbours (places are 0.55 apart across) and of the price tags under it and
// under the place above it.
engine::MeshShape OnShelf(engine::MeshShape shape) {
    constexpr glm::vec3 kLargest{0.45f, 0.22f, 0.3f};
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& part : shape.parts) {
        low = glm::min(low, part.offset - part.size / 2.0f);
        high = glm::max(high, part.offset + part.size / 2.0f);
    }
    const glm::vec3 fits = kLargest / (high - low);
    const float scale = std::min({1.0f, fits.x, fits.y, fits.z});
    const glm::vec3 centre = (low + high) / 2.0f;
    for (auto& part : shape.parts) {
        part.size *= scale;
        part.offset = (part.offset - centre) * scale;
    }
    return shape;
}

// What a shelf item is on the wall and in the game: a box to aim at, its model (the first
// child, which the shop's colours go on), its kind, range and colour.
engine::ObjectTemplate ShelfItem(std::string name, ItemType type, Gender gender,
                                 ShelfItemDesign d) {
    return {std::move(name), [type, gender, d](GameObject& root) {
                Box(root, glm::vec3(0.22f));
                auto& model = Child("Model", root);
                ItemLook look = LookOf(type, d.model);
                look.shape = OnShelf(std::move(look.shape));
                WearLook(model, Lower(d.model) + "_shop_" + std::to_string(d.matNum),
                         std::move(look));
                auto& t = Aimable(root, StaticVariables::TriggerType::AI_Trigger,
                                  tuning::kShopStockSalePrice);
                t.itemType = type;
                t.gender = gender;
                t.itemFromShop = StaticVariables::UseableObjectByVideo::Yes;
                t.itemMaterialType = d.family;
                t.num = d.num;
                t.matNum = d.matNum;
                t.changeableMaterialInfos = {{0, engine::RefOf(model)}};
            }};
}

// One range: its templates, and the items made from them hung on the wall under `group`.
void Stock(GameObject& group, ItemType type, Gender gender, const std::string& prefix,
           gameplay::ShopShelf& shelf) {
    std::vector<engine::ObjectTemplate>& templates = shelf.templates;
    std::vector<engine::Ref<GameObject>>& live = shelf.items;
    templates.clear();
    live.clear();
    const std::vector<ShelfItemDesign> designs = ShelfDesign(type, gender);
    for (size_t i = 0; i < designs.size(); ++i) {
        templates.push_back(ShelfItem(prefix + std::to_string(i), type, gender, designs[i]));
        GameObject& item = group.world().Instantiate(
            templates.back(), PlaceOnWall(static_cast<int>(i)), kFacingGuard, &group);
        live.push_back(engine::RefOf(item));
    }
}

// A button on the counter top that opens a panel or closes the display.
GameObject& Switch(GameObject& parent, StaticVariables::ShopBtnType type, float z,
                   const std::string& material, const char* caption) {
    auto& g = Marker("ShopBtn_" + StaticVariables::Name(type), parent, {kSwitchesAt, 1.04f, z},
                     kFacingGuardYaw);
    Box(g, {0.2f, 0.08f, 0.16f});
    Mesh(g, material);
    Aimable(g, StaticVariables::TriggerType::ShopBtn_Trigger).shopBtnType = type;
    // Printed on the switch's front, the side the guard faces.
    auto& text = Child("Label", g, {0, 0, 0.085f}).AddComponent<engine::Text>();
    text.text = caption;
    text.fontSize = 18;
    return g;
}

// The counter the guard sells to, with the cash effect over it, and the place sold things land
// on in its middle before they are taken away.
GameObject& BuildCounter(GameObject& parent, gameplay::BuildingInfo& b) {
    auto& shop =
        Bevelled(Solid("Shop", parent, {-3.0f, 0.5f, -0.5f}, {1.2f, 1.0f, 2.0f}, "shop_counter"));
    auto& counter = Aimable(shop, StaticVariables::TriggerType::Shop_Trigger);
    auto& cash = Marker("CashParticles", shop, {-3.0f, 1.3f, -0.5f});
    Burst(cash, 1.5f);
    cash.SetActive(false);
    counter.cashParticles = engine::RefOf(cash);
    b.shop = engine::RefOf(shop);
    b.propsSell_Pos = engine::RefOf(Marker("propsSell_Pos", parent, {-2.95f, 1.1f, -0.5f}));
    return shop;
}

// The stall round the counter: four posts, a board behind the display and a striped awning
// sloping down toward the guard with a sign over its front edge, all above the line he sees
// the top row of the display along.
void BuildStall(GameObject& parent) {
    using engine::MeshPrimitive;
    enum Slot { kWood, kRed, kWhite, kSign };
    auto& look = Mesh(Marker("ShopStall", parent, {-3.1f, 0, -0.5f}), "stall_wood");
    look.materials = {"stall_wood", "stall_awning_red", "stall_awning_white", "stall_sign"};
    auto& s = look.shape;
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.15f, 1.15f})
            s.Add(MeshPrimitive::RoundedBox, {0.1f, 2.5f, 0.1f}, {x, 1.25f, z}, kWood);
    s.Add(MeshPrimitive::RoundedBox, {0.06f, 2.3f, 2.3f}, {-0.9f, 1.25f, 0}, kWood);
    constexpr int kStripes = 6;
    constexpr float kStripe = 2.4f / kStripes;
    constexpr float kSlope = -12;  // degrees, its front edge lowest
    for (int i = 0; i < kStripes; ++i) {
        const float z = -1.2f + kStripe * (0.5f + static_cast<float>(i));
        const int colour = i % 2 ? kWhite : kRed;
        s.Add(MeshPrimitive::Box, {2.0f, 0.04f, kStripe}, {0, 2.5f, z}, colour);
        s.parts.back().roll = kSlope;
        s.Add(MeshPrimitive::Box, {0.03f, 0.14f, kStripe}, {0.98f, 2.22f, z}, colour);
    }
    s.Add(MeshPrimitive::RoundedBox, {0.06f, 0.32f, 1.5f}, {1.02f, 2.58f, 0}, kSign);
}

// The shopkeeper, behind the counter facing the guard, while the display is closed.
void BuildShopkeeper(GameObject& parent, gameplay::BuildingInfo& b) {
    auto& keeper = Marker("ShopPerson", parent, {-3.7f, 0, -0.5f}, kFacingGuardYaw);
    Mesh(keeper, "shopkeeper_apron").shape = StandingFigure();
    keeper.AddComponent<engine::Animator>().SetController(ShopkeeperController());
    b.shopPerson = engine::RefOf(keeper);
    b.shopPerson_Gesture_State = kShopkeeperGesture;
}

// The six panels of the display in panel order, each hung with its range, or with its girls'
// range and then its boys'.
void BuildShopPanels(GameObject& display, gameplay::BuildingInfo& b) {
    const char* kPanelNames[6] = {"ShopPanel_Hats", "ShopPanel_Hair", "ShopPanel_Shirts",
                                  "ShopPanel_Legs", "ShopPanel_Feet", "ShopPanel_Glasses"};
    const char* kKinds[6] = {"Hat", "Hair", "Shirt", "Leg", "Feet", "Glasses"};
    b.shopPanels.clear();
    for (int p = 0; p < 6; ++p) {
        auto& panel = Child(kPanelNames[p], display);
        b.shopPanels.push_back(engine::RefOf(panel));
        const ItemType type = kShelfTypes[p];
        const std::string kind = std::string("Shop") + kKinds[p] + "_";
        if (OneRangeForEverybody(type)) {
            Stock(panel, type, Gender::Male, kind, b.shelves.At(p, Gender::Male));
        } else {
            Stock(Child("Girls", panel), type, Gender::Female, kind + "Girl_",
                  b.shelves.At(p, Gender::Female));
            Stock(Child("Boys", panel), type, Gender::Male, kind + "Boy_",
                  b.shelves.At(p, Gender::Male));
        }
        panel.SetActive(false);
    }
}

// A price tag under every place, and the sparkle over it when its item is bought.
void BuildPriceTags(GameObject& display, gameplay::BuildingInfo& b) {
    auto& tags = Child("ShopPriceTags", display);
    auto& sparkles = Child("ShopSparkles", display);
    for (int i = 0; i < kShelfPlaces; ++i) {
        const std::string n = std::to_string(i + 1);
        const glm::vec3 item = PlaceOnWall(i);
        const glm::vec3 at{kTagsAt, item.y - kTagBelow, item.z};
        auto& tag = Marker("ShopPanelBtn_" + n, tags, at, kFacingGuardYaw);
        Box(tag, {0.22f, 0.08f, 0.04f});
        Mesh(tag, "shop_price_tag");
        Aimable(tag, StaticVariables::TriggerType::ShopPanelBtn_Trigger).shopPanelBtnNum =
            static_cast<StaticVariables::ShopPanelBtnNum>(i + 1);
        // Tag > Face > the price, on the tag's front.
        auto& price =
            Child("Price", Child("Face", tag, {0, 0, 0.025f})).AddComponent<engine::Text>();
        price.fontSize = 20;
        price.color = kGold;

        auto& sparkle =
            Marker("Sparkle_" + n, sparkles, at + glm::vec3(0.05f, 0.1f, 0), kFacingGuardYaw);
        Burst(sparkle, 1.0f).playOnAwake = false;
    }
    b.shopBtnsObject = engine::RefOf(tags);
    b.shopBtnsParticlesObject = engine::RefOf(sparkles);
}

// The switches: six that open a panel (in panel order, so switch i opens panel i), and the one
// that closes the display again.
void BuildSwitches(GameObject& shop, gameplay::BuildingInfo& b) {
    using Btn = StaticVariables::ShopBtnType;
    b.blueBtnMat = "shop_switch_blue";
    b.greenBtnMat = "shop_switch_green";
    Switch(shop, Btn::Sell, 0.3f, "shop_switch_red", "CLOSE");
    auto& switches = Child("ShopPanelBtns", shop);
    const Btn kOpens[6] = {Btn::Hat, Btn::Hair, Btn::Shirt, Btn::Leg, Btn::Feet, Btn::Glasses};
    const char* kCaptions[6] = {"HATS", "HAIR", "SHIRTS", "LEGS", "SHOES", "GLASSES"};
    for (int p = 0; p < 6; ++p)
        Switch(switches, kOpens[p], 0.0f - 0.28f * static_cast<float>(p), b.blueBtnMat,
               kCaptions[p]);
    b.shopPanelBtns = engine::RefOf(switches);
}

}  // namespace

std::vector<ShelfItemDesign> ShelfDesign(ItemType type, Gender gender) {
    const bool everybody = OneRangeForEverybody(type);
    const Gender range = everybody ? Gender::Male : gender;
    std::vector<SlotDesign> wardrobe = range == Gender::Male ? MensWardrobe() : WomensWardrobe();
    const auto slot = std::find_if(wardrobe.begin(), wardrobe.end(),
                                   [type](const SlotDesign& s) { return s.type == type; });
    const std::vector<ItemDesign> models = ModelsOf(slot == wardrobe.end() ? nullptr : &*slot);

    // Only the models every client of the range has can be offered.
    size_t shared = models.size();
    for (const ClientDesign& d : ClientDesigns())
        if (everybody || d.gender == range)
            shared = std::min(shared, ModelsOf(d.Slot(type)).size());
    if (shared == 0) return {};

    // The shared models in turn, each in a first and then a second colour (every palette of
    // the wardrobes has at least two).
    std::vector<ShelfItemDesign> shelf;
    for (int i = 0; i < kShelfPlaces; ++i) {
        const int num = i % static_cast<int>(shared);
        const ItemDesign& m = models[static_cast<size_t>(num)];
        shelf.push_back({m.model, m.family, num, (i / static_cast<int>(shared)) % 2});
    }
    return shelf;
}

void BuildShopCounter(engine::World& w, GameObject& parent, gameplay::BuildingInfo& b) {
    GameObject& shop = BuildCounter(parent, b);
    BuildStall(parent);
    BuildShopkeeper(parent, b);
    // The display.
    auto& display = w.CreateObject("ShopPanels", &parent);
    b.shopPanelsObject = engine::RefOf(display);
    BuildShopPanels(display, b);
    BuildPriceTags(display, b);
    b.shopPrices.assign(tuning::kShopPrices.begin(), tuning::kShopPrices.end());
    display.SetActive(false);
    BuildSwitches(shop, b);
}

}  // namespace content
