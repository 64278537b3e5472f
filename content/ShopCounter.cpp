#include "content/ShopCounter.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "content/AnimatorControllers.h"
#include "content/ClientTemplates.h"
#include "content/Tuning.h"
#include "content/Wardrobes.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Triggers.h"

namespace content {

namespace {

using engine::GameObject;
using gameplay::StaticVariables;
using ItemType = StaticVariables::ItemType;
using Gender = StaticVariables::Gender;
using Templates = std::vector<engine::ObjectTemplate>;
using Items = std::vector<engine::Ref<GameObject>>;

// The counter stands on the guard's left; he turns to face it (along -X). Seen from there the
// display wall is behind the counter, its places in three rows of three, left to right.
constexpr float kWall = -3.45f;        // the items hang here
constexpr float kTagsAt = -3.38f;      // the price tags sit a little in front of them
constexpr float kTagBelow = 0.16f;     // and this far under their item
constexpr float kSwitchesAt = -2.55f;  // the switches sit on the counter top, along its edge
const glm::quat kFacingGuard = engine::Euler(0, 90, 0);

glm::vec3 PlaceOnWall(int i) {
    const int row = i / 3, column = i % 3;
    return {kWall, 2.05f - 0.35f * static_cast<float>(row),
            -1.05f + 0.55f * static_cast<float>(column)};
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

GameObject& Placed(engine::World& w, const std::string& name, GameObject& parent, glm::vec3 at) {
    auto& g = w.CreateObject(name, &parent);
    g.transform().SetPosition(at);
    g.transform().SetRotation(kFacingGuard);
    return g;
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

// What a shelf item is on the wall and in the game: a box to aim at, its model (the first
// child, which the shop's colours go on), its kind, range and colour.
engine::ObjectTemplate ShelfItem(std::string name, ItemType type, Gender gender,
                                 ShelfItemDesign d) {
    return {std::move(name), [type, gender, d](GameObject& root) {
                engine::World& w = root.world();
                root.AddComponent<engine::BoxCollider>().size = glm::vec3(0.22f);
                auto& model = w.CreateObject("Model", &root);
                model.AddComponent<engine::MeshRenderer>().materials = {Lower(d.model) + "_shop_" +
                                                                        std::to_string(d.matNum)};
                auto& t = root.AddComponent<gameplay::Triggers>();
                t.triggerType = StaticVariables::TriggerType::AI_Trigger;
                t.itemType = type;
                t.gender = gender;
                t.itemFromShop = StaticVariables::UseableObjectByVideo::Yes;
                t.itemMaterialType = d.family;
                t.num = d.num;
                t.matNum = d.matNum;
                t.price = tuning::kShopStockSalePrice;
                t.changeableMaterialInfos = {{0, engine::RefOf(model)}};
                root.AddComponent<engine::Outline>();
            }};
}

// One range: its templates, and the items made from them hung on the wall under `group`.
void Stock(engine::World& w, GameObject& group, ItemType type, Gender gender,
           const std::string& prefix, Templates& templates, Items& live) {
    templates.clear();
    live.clear();
    const std::vector<ShelfItemDesign> designs = ShelfDesign(type, gender);
    for (size_t i = 0; i < designs.size(); ++i) {
        templates.push_back(ShelfItem(prefix + std::to_string(i), type, gender, designs[i]));
        GameObject& item =
            w.Instantiate(templates.back(), PlaceOnWall(static_cast<int>(i)), kFacingGuard, &group);
        live.push_back(engine::RefOf(item));
    }
}

// A button on the counter top that opens a panel or closes the display.
GameObject& Switch(engine::World& w, GameObject& parent, StaticVariables::ShopBtnType type, float z,
                   const std::string& material, const char* caption) {
    auto& g = Placed(w, "ShopBtn_" + StaticVariables::Name(type), parent, {kSwitchesAt, 1.04f, z});
    g.AddComponent<engine::BoxCollider>().size = {0.2f, 0.08f, 0.16f};
    g.AddComponent<engine::MeshRenderer>().materials = {material};
    auto& t = g.AddComponent<gameplay::Triggers>();
    t.triggerType = StaticVariables::TriggerType::ShopBtn_Trigger;
    t.shopBtnType = type;
    t.price = tuning::kNotForSalePrice;
    g.AddComponent<engine::Outline>();
    auto& label = w.CreateObject("Label", &g);
    label.transform().localPosition = {0, 0.05f, 0};
    auto& text = label.AddComponent<engine::Text>();
    text.text = caption;
    text.fontSize = 18;
    return g;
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
    // The counter the guard sells to.
    auto& shop = w.CreateObject("Shop", &parent);
    shop.transform().SetPosition({-3.0f, 0.5f, -0.5f});
    shop.AddComponent<engine::BoxCollider>().size = {1.2f, 1.0f, 2.0f};
    shop.AddComponent<engine::MeshRenderer>().materials = {"shop_counter"};
    auto& counter = shop.AddComponent<gameplay::Triggers>();
    counter.triggerType = StaticVariables::TriggerType::Shop_Trigger;
    counter.price = tuning::kNotForSalePrice;
    shop.AddComponent<engine::Outline>();
    auto& cash = w.CreateObject("CashParticles", &shop);
    cash.transform().SetPosition({-3.0f, 1.3f, -0.5f});
    auto& cashFx = cash.AddComponent<engine::ParticleSystem>();
    cashFx.loop = false;
    cashFx.duration = 1.5f;
    cash.SetActive(false);
    counter.cashParticles = engine::RefOf(cash);
    b.shop = engine::RefOf(shop);
    // Sold things land in the middle of the counter and are taken away.
    auto& sold = w.CreateObject("propsSell_Pos", &parent);
    sold.transform().SetPosition({-2.95f, 1.1f, -0.5f});
    b.propsSell_Pos = engine::RefOf(sold);

    // The shopkeeper, behind the counter facing the guard, while the display is closed.
    auto& keeper = w.CreateObject("ShopPerson", &parent);
    keeper.transform().SetPosition({-3.7f, 0, -0.5f});
    keeper.transform().SetRotation(kFacingGuard);
    keeper.AddComponent<engine::MeshRenderer>().materials = {"shopkeeper_apron"};
    keeper.AddComponent<engine::Animator>().SetController(ShopkeeperController());
    b.shopPerson = engine::RefOf(keeper);
    b.shopPerson_Gesture_State = kShopkeeperGesture;

    // The display.
    auto& display = w.CreateObject("ShopPanels", &parent);
    b.shopPanelsObject = engine::RefOf(display);
    const char* kPanelNames[6] = {"ShopPanel_Hats", "ShopPanel_Hair", "ShopPanel_Shirts",
                                  "ShopPanel_Legs", "ShopPanel_Feet", "ShopPanel_Glasses"};
    const char* kKinds[6] = {"Hat", "Hair", "Shirt", "Leg", "Feet", "Glasses"};
    struct Range {
        Templates* templates;
        Items* live;
    };
    const Range girls[6] = {{nullptr, nullptr},
                            {&b.shopGirlHairs, &b.myShopGirlHairs},
                            {&b.shopGirlShirts, &b.myShopGirlShirts},
                            {&b.shopGirlLegs, &b.myShopGirlLegs},
                            {&b.shopGirlFeet, &b.myShopGirlFeet},
                            {nullptr, nullptr}};
    const Range boys[6] = {
        {&b.shopHats, &b.myShopHats},           {&b.shopBoyHairs, &b.myShopBoyHairs},
        {&b.shopBoyShirts, &b.myShopBoyShirts}, {&b.shopBoyLegs, &b.myShopBoyLegs},
        {&b.shopBoyFeet, &b.myShopBoyFeet},     {&b.shopGlasses, &b.myShopGlasses}};
    b.shopPanels.clear();
    for (int p = 0; p < 6; ++p) {
        auto& panel = w.CreateObject(kPanelNames[p], &display);
        b.shopPanels.push_back(engine::RefOf(panel));
        const ItemType type = kShelfTypes[p];
        const std::string kind = std::string("Shop") + kKinds[p] + "_";
        if (OneRangeForEverybody(type)) {
            Stock(w, panel, type, Gender::Male, kind, *boys[p].templates, *boys[p].live);
        } else {
            // The girls' range first, then the boys'.
            auto& g = w.CreateObject("Girls", &panel);
            Stock(w, g, type, Gender::Female, kind + "Girl_", *girls[p].templates, *girls[p].live);
            auto& m = w.CreateObject("Boys", &panel);
            Stock(w, m, type, Gender::Male, kind + "Boy_", *boys[p].templates, *boys[p].live);
        }
        panel.SetActive(false);
    }

    // A price tag under every place, and the sparkle over it when its item is bought.
    auto& tags = w.CreateObject("ShopPriceTags", &display);
    auto& sparkles = w.CreateObject("ShopSparkles", &display);
    for (int i = 0; i < kShelfPlaces; ++i) {
        const std::string n = std::to_string(i + 1);
        const glm::vec3 item = PlaceOnWall(i);
        const glm::vec3 at{kTagsAt, item.y - kTagBelow, item.z};
        auto& tag = Placed(w, "ShopPanelBtn_" + n, tags, at);
        tag.AddComponent<engine::BoxCollider>().size = {0.22f, 0.08f, 0.04f};
        tag.AddComponent<engine::MeshRenderer>().materials = {"shop_price_tag"};
        auto& t = tag.AddComponent<gameplay::Triggers>();
        t.triggerType = StaticVariables::TriggerType::ShopPanelBtn_Trigger;
        t.shopPanelBtnNum = static_cast<StaticVariables::ShopPanelBtnNum>(i + 1);
        t.price = tuning::kNotForSalePrice;
        tag.AddComponent<engine::Outline>();
        // Tag > Face > the price.
        auto& face = w.CreateObject("Face", &tag);
        auto& price = w.CreateObject("Price", &face).AddComponent<engine::Text>();
        price.fontSize = 20;
        price.color = {1.0f, 0.84f, 0.2f, 1};

        auto& sparkle = Placed(w, "Sparkle_" + n, sparkles, at + glm::vec3(0.05f, 0.1f, 0));
        auto& fx = sparkle.AddComponent<engine::ParticleSystem>();
        fx.loop = false;
        fx.playOnAwake = false;
        fx.duration = 1.0f;
    }
    b.shopBtnsObject = engine::RefOf(tags);
    b.shopBtnsParticlesObject = engine::RefOf(sparkles);
    b.shopPrices.assign(tuning::kShopPrices.begin(), tuning::kShopPrices.end());
    display.SetActive(false);

    // The switches: six that open a panel (in panel order, so switch i opens panel i), and the
    // one that closes the display again.
    using Btn = StaticVariables::ShopBtnType;
    b.blueBtnMat = "shop_switch_blue";
    b.greenBtnMat = "shop_switch_green";
    Switch(w, shop, Btn::Sell, 0.3f, "shop_switch_red", "CLOSE");
    auto& switches = w.CreateObject("ShopPanelBtns", &shop);
    const Btn kOpens[6] = {Btn::Hat, Btn::Hair, Btn::Shirt, Btn::Leg, Btn::Feet, Btn::Glasses};
    const char* kCaptions[6] = {"HATS", "HAIR", "SHIRTS", "LEGS", "SHOES", "GLASSES"};
    for (int p = 0; p < 6; ++p)
        Switch(w, switches, kOpens[p], 0.0f - 0.28f * static_cast<float>(p), b.blueBtnMat,
               kCaptions[p]);
    b.shopPanelBtns = engine::RefOf(switches);
}

}  // namespace content
