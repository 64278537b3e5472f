// The objects the guard aims at and throws: how they set themselves up, how shop stock and worn
// items take their colours, and what projectiles and thrown weapons do when they strike the
// client at the desk, a wall or the floor. Strikes fly through the real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "content/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "gameplay/AI_Info.h"
#include "gameplay/AnimationEvents.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"

namespace {

using engine::GameObject;
using engine::Ref;
using gameplay::AI_Info;
using gameplay::PlayerInfo;
using gameplay::StaticVariables;
using gameplay::Triggers;
using ItemType = StaticVariables::ItemType;
using Family = StaticVariables::ItemMaterialType;
using TriggerType = StaticVariables::TriggerType;
using WeaponType = StaticVariables::WeaponType;
using Yes_No = StaticVariables::UseableObjectByVideo;

struct WarningLog {
    std::vector<std::string> lines;
    engine::Log::SubscriberId id;
    WarningLog() {
        id = engine::Log::Main().Subscribe([this](engine::LogLevel level, const std::string& l) {
            if (level != engine::LogLevel::Log) lines.push_back(l);
        });
    }
    ~WarningLog() { engine::Log::Main().Unsubscribe(id); }
    bool Has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// Every object carrying the given name, destroyed ones left out.
int CountNamed(engine::World& w, const std::string& name) {
    int n = 0;
    for (const auto& g : w.objects())
        if (!g->destroyPending() && g->name == name) ++n;
    return n;
}

// A client as the strikes need one: its own trigger box, a solid spine one metre up that
// carries the body's Triggers, and a body animator with the states the hit rules play.
AI_Info& BuildClient(GameObject& root) {
    auto& w = root.world();
    auto& ai = root.AddComponent<AI_Info>();
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* s : {"Idle", "Hit", "Fall", "Battle_0", "Battle_1", "Battle_2", "Walk"})
        controller->states.push_back({.name = s, .length = 1, .loop = true});
    controller->defaultState = "Idle";
    root.AddComponent<engine::Animator>().SetController(controller);
    root.AddComponent<engine::BoxCollider>().isTrigger = true;
    auto& spine = w.CreateObject("Spine", &root);
    spine.transform().localPosition = {0, 1, 0};
    auto& capsule = spine.AddComponent<engine::CapsuleCollider>();
    spine.AddComponent<Triggers>().triggerType = TriggerType::AI_Trigger;
    ai.bodyColliders.push_back(engine::RefOf(capsule));
    return ai;
}

// ---------------------------------------------------------------- set-up and colours

class TriggersSetUpTest : public GameplayFixture {
  protected:
    // An object with Triggers, created in a batch so that `configure` runs before set-up.
    Triggers& Make(const std::string& name,
                   const std::function<void(GameObject&, Triggers&)>& configure = {}) {
        world->BeginBuild();
        auto& g = world->CreateObject(name);
        auto& t = g.AddComponent<Triggers>();
        if (configure) configure(g, t);
        world->EndBuild();
        return t;
    }
};

TEST_F(TriggersSetUpTest, APriceLeftAtZeroIsDrawnFromTheFourShopPricesAndASetPriceStays) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Make("Item_" + std::to_string(i)).price);
    EXPECT_EQ(seen, (std::set<int>{30, 50, 70, 80}));

    EXPECT_EQ(Make("Priced", [](GameObject&, Triggers& t) { t.price = 45; }).price, 45);
}

TEST_F(TriggersSetUpTest, FillsWhatTheDesignerLeftEmptyFromItsOwnObject) {
    // A desk tool with everything on its own object.
    auto& tool = Make("Scanner", [](GameObject& g, Triggers& t) {
        t.triggerType = TriggerType::PickableObject_Trigger;
        g.AddComponent<engine::Animator>();
        g.AddComponent<engine::BoxCollider>();
        g.AddComponent<engine::Outline>();
    });
    GameObject& g = tool.gameObject();
    EXPECT_EQ(tool.animator.get(), g.GetComponent<engine::Animator>());
    EXPECT_EQ(tool.boxCollider.get(), g.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(tool.outline.get(), g.GetComponent<engine::Outline>());
    EXPECT_EQ(tool.targetTrigger.get(), &tool);
    EXPECT_FLOAT_EQ(tool.speed, 10);
    // No speaker of its own: one is added that stays quiet until asked.
    ASSERT_TRUE(tool.audioSource);
    EXPECT_EQ(tool.audioSource.get(), g.GetComponent<engine::AudioSource>());
    EXPECT_FALSE(tool.audioSource->playOnAwake);
    EXPECT_FALSE(tool.audioSource->isPlaying());

    // The client's own collider finds its client; a speaker already there is taken, not doubled.
    auto& own = Make("AI_1", [](GameObject& g, Triggers& t) {
        t.triggerType = TriggerType::AI_Trigger;
        g.AddComponent<AI_Info>();
        g.AddComponent<engine::AudioSource>().playOnAwake = true;
    });
    EXPECT_EQ(own.aiInfo.get(), own.gameObject().GetComponent<AI_Info>());
    EXPECT_EQ(own.gameObject().GetComponents<engine::AudioSource>().size(), 1u);
    EXPECT_TRUE(own.audioSource->playOnAwake);

    // Designer references and a designer speed are kept.
    Triggers* stand_in = &Make("StandIn");
    auto& worn = Make("Cap", [&](GameObject& g, Triggers& t) {
        t.targetTrigger = engine::RefOf(*stand_in);
        t.speed = 4;
        g.AddComponent<engine::BoxCollider>();
        t.boxCollider =
            engine::RefOf(world->CreateObject("OtherBox").AddComponent<engine::BoxCollider>());
    });
    EXPECT_EQ(worn.targetTrigger.get(), stand_in);
    EXPECT_FLOAT_EQ(worn.speed, 4);
    EXPECT_EQ(worn.boxCollider->gameObject().name, "OtherBox");

    // A speed of 0 would never land a flight.
    EXPECT_FLOAT_EQ(Make("Stuck", [](GameObject&, Triggers& t) { t.speed = 0; }).speed, 10);
}

TEST_F(TriggersSetUpTest, ShopStockTakesItsColourFromTheCharacterTemplateOfItsGender) {
    auto client = [](const std::string& kind) {
        return engine::ObjectTemplate{
            kind, [kind](GameObject& root) {
                auto& ai = root.AddComponent<AI_Info>();
                ai.shirtMaterials = {kind + "_shirt_0", kind + "_shirt_1"};
                ai.legMaterials = {kind + "_leg_0", kind + "_leg_1"};
                ai.hat_A_Materials = {kind + "_hat_0", kind + "_hat_1"};
                ai.glasses_A_Materials = {kind + "_glasses_0", kind + "_glasses_1"};
            }};
    };
    struct Case {
        ItemType type;
        Family family;
        StaticVariables::Gender gender;
        bool slotGiven;
        std::string colour;
    } cases[] = {
        {ItemType::Shirt, Family::None, StaticVariables::Gender::Male, true, "Boy_shirt_1"},
        {ItemType::Shirt, Family::None, StaticVariables::Gender::Female, true, "Girl_shirt_1"},
        {ItemType::Leg, Family::None, StaticVariables::Gender::Female, false, "Girl_leg_1"},
        // Hats and glasses on the shelf keep the colours they were made with.
        {ItemType::Hat, Family::A, StaticVariables::Gender::Male, true, "shelf"},
        {ItemType::Glasses, Family::A, StaticVariables::Gender::Female, true, "shelf"},
    };

    world->BeginBuild();
    auto& b = world->CreateObject("Building").AddComponent<gameplay::BuildingInfo>();
    b.aiCharacters = {client("Boy"), client("Girl")};
    std::vector<Triggers*> stock;
    for (const auto& c : cases) {
        auto& item = world->CreateObject("Shop_" + StaticVariables::Name(c.type));
        auto& model = world->CreateObject("Model", &item);
        model.AddComponent<engine::MeshRenderer>().materials = {"shelf"};
        auto& t = item.AddComponent<Triggers>();
        t.triggerType = TriggerType::AI_Trigger;
        t.itemFromShop = Yes_No::Yes;
        t.itemType = c.type;
        t.itemMaterialType = c.family;
        t.gender = c.gender;
        t.matNum = 1;
        if (c.slotGiven) t.changeableMaterialInfos = {{0, {}}};
        stock.push_back(&t);
    }
    world->EndBuild();
    world->Step(1.0 / 60);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& model = stock[i]->gameObject().GetChild(0);
        EXPECT_EQ(model.GetComponent<engine::MeshRenderer>()->materials[0], cases[i].colour)
            << StaticVariables::Name(cases[i].type) << " " << static_cast<int>(cases[i].gender);
    }
    // The shelf models' first child is where the colour goes.
    EXPECT_EQ(stock[0]->changeableMaterialInfos[0].renderer.get(),
              &stock[0]->gameObject().GetChild(0));
    // The template copies read for their colours never became clients.
    EXPECT_TRUE(world->FindObjectsOfType<AI_Info>(true).empty());
    EXPECT_EQ(CountNamed(*world, "Boy") + CountNamed(*world, "Girl"), 0);
}

TEST_F(TriggersSetUpTest, ShopStockWithoutATemplateOrModelStaysAsItIs) {
    WarningLog log;
    world->BeginBuild();
    world->CreateObject("Building").AddComponent<gameplay::BuildingInfo>();  // no templates
    auto& item = world->CreateObject("Shop_Shirt");
    auto& model = world->CreateObject("Model", &item);
    model.AddComponent<engine::MeshRenderer>().materials = {"shelf"};
    auto& t = item.AddComponent<Triggers>();
    t.itemFromShop = Yes_No::Yes;
    t.itemType = ItemType::Shirt;
    auto& bare = world->CreateObject("Shop_Leg").AddComponent<Triggers>();
    bare.itemFromShop = Yes_No::Yes;
    bare.itemType = ItemType::Leg;
    world->EndBuild();

    EXPECT_EQ(model.GetComponent<engine::MeshRenderer>()->materials[0], "shelf");
    EXPECT_TRUE(log.Has("no character template"));
    EXPECT_TRUE(log.Has("no model child"));
}

// Every item kind and palette family: which of the client's palettes colours it.
TEST_F(TriggersSetUpTest, ItemsAreColouredFromThePaletteOfTheirKindAndFamily) {
    world->BeginBuild();
    auto& ai = world->CreateObject("AI_1").AddComponent<AI_Info>();
    world->EndBuild();
    auto two = [](const std::string& n) { return AI_Info::Materials{n + "_0", n + "_1"}; };
    ai.hat_A_Materials = two("hat_A");
    ai.hat_B_Materials = two("hat_B");
    ai.hair_A_Materials = two("hair_A");
    ai.hair_B_Materials = two("hair_B");
    ai.hair_C_Materials = two("hair_C");
    ai.hair_D_Materials = two("hair_D");
    ai.hair_E_Materials = two("hair_E");
    ai.hair_F_Materials = two("hair_F");
    ai.jacketMaterials = two("jacket");
    ai.hoodMaterials = two("hood");
    ai.shirtMaterials = two("shirt");
    ai.sweaterMaterials = two("sweater");
    ai.legMaterials = two("leg");
    ai.foot_A_Materials = two("foot_A");
    ai.foot_B_Materials = two("foot_B");
    ai.foot_C_Materials = two("foot_C");
    ai.glasses_A_Materials = two("glasses_A");
    ai.glasses_B_Materials = two("glasses_B");
    ai.glasses_C_Materials = two("glasses_C");
    ai.glasses_D_Materials = two("glasses_D");
    ai.glasses_E_Materials = two("glasses_E");
    // Also palettes no table entry names, which must never be used.
    ai.hatMaterials = two("WRONG");
    ai.hairMaterials = two("WRONG");
    ai.footMaterials = two("WRONG");
    ai.glassesMaterials = two("WRONG");

    // By family None, A … F: the colour expected; "own" is the designer's palette, "-" is no
    // colouring at all.
    const std::map<ItemType, std::vector<std::string>> table = {
        {ItemType::Hat, {"-", "hat_A", "hat_B", "own", "own", "own", "own"}},
        {ItemType::Hair, {"own", "hair_A", "hair_B", "hair_C", "hair_D", "hair_E", "hair_F"}},
        {ItemType::Jacket, {"jacket", "own", "own", "own", "own", "own", "own"}},
        {ItemType::Hood, {"hood", "own", "own", "own", "own", "own", "own"}},
        {ItemType::Shirt, {"shirt", "sweater", "own", "own", "own", "own", "own"}},
        {ItemType::Leg, {"leg", "own", "own", "own", "own", "own", "own"}},
        {ItemType::Feet, {"own", "foot_A", "foot_B", "foot_C", "own", "own", "own"}},
        {ItemType::Glasses,
         {"own", "glasses_A", "glasses_B", "glasses_C", "glasses_D", "glasses_E", "own"}},
        {ItemType::Necklace, {"-", "-", "-", "-", "-", "-", "-"}},
        {ItemType::Weapon_L, {"-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const auto& [type, row] : table)
        for (int family = 0; family <= 6; ++family) {
            auto& g = world->CreateObject("Item");
            g.AddComponent<engine::MeshRenderer>().materials = {"designer", "lining"};
            auto& t = g.AddComponent<Triggers>();
            t.itemType = type;
            t.itemMaterialType = static_cast<Family>(family);
            t.itemMaterials = two("own");
            t.matNum = 1;
            t.changeableMaterialInfos = {{0, engine::RefOf(g)}};
            t.Change_Item_Material(ai, false);
            const std::string& expected = row[static_cast<size_t>(family)];
            const auto& mats = g.GetComponent<engine::MeshRenderer>()->materials;
            EXPECT_EQ(mats[0], expected == "-" ? "designer" : expected + "_1")
                << StaticVariables::Name(type) << " family " << family;
            EXPECT_EQ(mats[1], "lining");
        }
}

TEST_F(TriggersSetUpTest, ARandomColourIsSharedWithTheStandInAndABadIndexChangesNothing) {
    world->BeginBuild();
    auto& ai = world->CreateObject("AI_1").AddComponent<AI_Info>();
    world->EndBuild();
    ai.shirtMaterials = {"red", "blue", "green", "white"};

    auto& stand_in = world->CreateObject("StandIn").AddComponent<Triggers>();
    auto& g = world->CreateObject("Shirt");
    g.AddComponent<engine::MeshRenderer>().materials = {"designer"};
    auto& t = g.AddComponent<Triggers>();
    t.itemType = ItemType::Shirt;
    t.changeableMaterialInfos = {{0, engine::RefOf(g)}};
    t.targetTrigger = engine::RefOf(stand_in);
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        t.Change_Item_Material(ai, true);
        drawn.insert(t.matNum);
        EXPECT_EQ(stand_in.matNum, t.matNum);
        EXPECT_EQ(g.GetComponent<engine::MeshRenderer>()->materials[0],
                  ai.shirtMaterials[static_cast<size_t>(t.matNum)]);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));

    // A colour number from a longer palette leaves the item as it is.
    WarningLog log;
    g.GetComponent<engine::MeshRenderer>()->materials[0] = "kept";
    t.matNum = 9;
    t.Change_Item_Material(ai, false);
    EXPECT_EQ(g.GetComponent<engine::MeshRenderer>()->materials[0], "kept");
    EXPECT_TRUE(log.Has("colour 9 is not in its palette of 4"));
}

// ---------------------------------------------------------------- strikes

// The guard at the origin looking along +Z, the client at the desk 2 m ahead (its spine
// collider reaches from z = 1.5), a wall off to the side at x = 5 and the floor below it.
class TriggersStrikeTest : public GameplayFixture {
  protected:
    gameplay::GamePlayManager* gm = nullptr;
    PlayerInfo* player = nullptr;
    AI_Info* client = nullptr;
    GameObject* spine = nullptr;
    GameObject* wall = nullptr;
    GameObject* floor = nullptr;
    gameplay::SoundController* sound = nullptr;

    void SetUp() override {
        gameplay::GamePlayManager::instance.reset();
        gameplay::SoundController::instance.reset();
        world->BeginBuild();
        auto& s = world->CreateObject("SoundController");
        sound = &s.AddComponent<gameplay::SoundController>();
        auto& fx = world->CreateObject("Fx", &s).AddComponent<engine::AudioSource>();
        fx.playOnAwake = false;
        sound->fxAudioSource = engine::RefOf(fx);
        sound->bananaHitAudioClip = engine::AudioClip::Make("banana_splat", 0.6f);

        gm = &world->CreateObject("GamePlayManager").AddComponent<gameplay::GamePlayManager>();
        auto& p = world->CreateObject("Player");
        player = &p.AddComponent<PlayerInfo>();
        player->tools = content::Tools();
        auto effect = [](const std::string& name) {
            return engine::ObjectTemplate{name, [](GameObject&) {}};
        };
        player->nailHitParticles = effect("NailHit");
        player->bulletHitParticles = effect("BulletHit");
        player->eggHitParticles = effect("EggHit");
        player->rocketHitParticles = effect("RocketHit");
        player->crowHitParticles = effect("CrowHit");
        auto& carry = world->CreateObject("PickedProps_Pos", &p);
        carry.transform().localPosition = {0, 1.5f, 0.6f};
        player->pickedProps_Pos = engine::RefOf(carry);
        gm->playerInfo = engine::RefOf(*player);

        auto& c = world->CreateObject("AI_1");
        c.transform().SetPosition({0, 0, 2});
        client = &BuildClient(c);
        spine = c.FindChild("Spine").get();

        wall = &world->CreateObject("Wall");
        wall->transform().SetPosition({5, 1, 2});
        wall->AddComponent<engine::BoxCollider>().size = {0.2f, 4, 4};
        floor = &world->CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>().size = {40, 1, 40};
        world->EndBuild();
        world->Step(1.0 / 60);
        gm->currentAI = engine::RefOf(*client);
        client->activeAI = true;
        client->Enable_Body_Colliders(true);
    }
    void TearDown() override {
        gameplay::GamePlayManager::instance.reset();
        gameplay::SoundController::instance.reset();
    }

    // A projectile with a model child, already flying from `from` toward `to` at 6 m/s.
    Triggers& Launch(const std::string& name, TriggerType type, glm::vec3 from, glm::vec3 to,
                     const std::function<void(GameObject&, Triggers&)>& configure = {}) {
        world->BeginBuild();
        auto& g = world->CreateObject(name);
        g.transform().SetPosition(from);
        world->CreateObject("Model", &g);
        auto& t = g.AddComponent<Triggers>();
        t.triggerType = type;
        auto& capsule = g.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.05f;
        capsule.height = 0.3f;
        capsule.direction = 2;
        auto& body = g.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        if (configure) configure(g, t);
        world->EndBuild();
        body.AddForce(glm::normalize(to - from) * 6.0f, engine::ForceMode::VelocityChange);
        return t;
    }
    // Steps frames until the projectile has stuck (at most a second); the frame it stuck in
    // has just ended.
    bool RunUntilStruck(Triggers& t) {
        auto* body = t.gameObject().GetComponent<engine::Rigidbody>();
        return RunUntil([&] { return !body || body->isKinematic; }, 1);
    }
    Triggers& AtClient(const std::string& name, TriggerType type) {
        return Launch(name, type, {0, 1, 0}, {0, 1, 2});
    }
    Triggers& AtWall(const std::string& name, TriggerType type) {
        return Launch(name, type, {4, 1, 2}, {5, 1, 2});
    }

    // The guard carries a weapon of the client's whose copy has just been thrown: its model is
    // hidden until the guard lets go of it.
    GameObject& CarryWeapon(const std::string& name, WeaponType type, bool copyInFlight = true) {
        world->BeginBuild();
        auto& w = world->CreateObject(name, player->pickedProps_Pos.get());
        auto& model = world->CreateObject("Model", &w);
        auto& t = w.AddComponent<Triggers>();
        t.triggerType = TriggerType::AI_Trigger;
        t.itemType = ItemType::Weapon_R;
        t.weaponType = type;
        world->EndBuild();
        model.SetActive(!copyInFlight);
        player->pickedPropsObject = engine::RefOf(w);
        return w;
    }
};

// What each projectile does on the client and on a wall: where it sticks, what it shows, how
// long it and its effect stay, and whether the client takes a hit.
TEST_F(TriggersStrikeTest, EachProjectileSticksWhereItHitsShowsItsEffectAndIsCleanedUp) {
    struct Case {
        TriggerType type;
        std::string effect;   // empty: no impact effect
        bool modelShown;      // after the hit
        float lifetime;       // the projectile's, after the hit
        bool effectStays;     // the effect outlives the projectile
        bool effectOnClient;  // the effect rides along with the client
    } cases[] = {
        {TriggerType::Nail_Trigger, "NailHit", true, 1, false, true},
        {TriggerType::Bullet_Trigger, "BulletHit", false, 1, false, true},
        {TriggerType::Egg_Trigger, "EggHit", false, 1, true, true},
        {TriggerType::Rocket_Trigger, "RocketHit", false, 1, false, false},
        {TriggerType::Crow_Trigger, "CrowHit", false, 1, false, false},
        {TriggerType::Banana_Trigger, "", true, 5, false, false},
    };
    for (const auto& c : cases) {
        for (bool onClient : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) +
                         (onClient ? " client" : " wall"));
            const int hitsBefore = client->hits;
            const std::string name = "Shot_" + std::to_string(static_cast<int>(c.type));
            Triggers& t = onClient ? AtClient(name, c.type) : AtWall(name, c.type);
            const Ref<GameObject> shot = engine::RefOf(t.gameObject());
            ASSERT_TRUE(RunUntilStruck(t));
            Run(0.1);

            ASSERT_TRUE(shot);
            EXPECT_TRUE(shot->GetComponent<engine::Rigidbody>()->isKinematic);
            EXPECT_FALSE(shot->GetComponent<engine::CapsuleCollider>()->enabled());
            EXPECT_EQ(shot->GetChild(0).activeSelf(), c.modelShown);
            EXPECT_EQ(shot->parent(), onClient ? spine : nullptr);
            const Ref<GameObject> effect = t.hitParticles;
            if (c.effect.empty()) {
                EXPECT_FALSE(effect);
            } else {
                ASSERT_TRUE(effect);
                EXPECT_EQ(effect->name, c.effect);
                EXPECT_EQ(effect->parent(), onClient && c.effectOnClient ? spine : nullptr);
            }
            EXPECT_EQ(client->hits, hitsBefore + (onClient ? 1 : 0));

            Run(c.lifetime - 0.2);
            EXPECT_TRUE(shot) << "removed too early";
            Run(0.2);
            EXPECT_FALSE(shot);
            if (!c.effect.empty()) {
                EXPECT_EQ(static_cast<bool>(effect), c.effectStays);
            }
            if (effect) world->Destroy(*effect);
            Run(0.5);  // the client gets over the hit before the next shot
        }
    }
}

TEST_F(TriggersStrikeTest, ABananaPeelSplatsOnItsOwnSpeaker) {
    Triggers& peel = AtWall("Banana", TriggerType::Banana_Trigger);
    Run(0.5);
    ASSERT_TRUE(peel.audioSource);
    EXPECT_EQ(peel.audioSource->lastClipName(), "banana_splat");
}

TEST_F(TriggersStrikeTest, AProjectileStrikesOnceHoweverOftenItIsTouched) {
    Triggers& nail = AtClient("Nail", TriggerType::Nail_Trigger);
    ASSERT_TRUE(RunUntilStruck(nail));
    Run(0.5);
    ASSERT_EQ(client->hits, 1);
    ASSERT_FALSE(player->hitting);
    // Brushed again while it sticks in the client (a thrown hat, the client falling on it).
    engine::Collision again;
    again.gameObject = engine::RefOf(*spine);
    again.collider = engine::RefOf(
        *static_cast<engine::Collider*>(spine->GetComponent<engine::CapsuleCollider>()));
    nail.OnCollisionEnter(again);
    nail.OnCollisionEnter(again);
    EXPECT_EQ(CountNamed(*world, "NailHit"), 1);
    Run(0.3);
    EXPECT_EQ(client->hits, 1);
}

TEST_F(TriggersStrikeTest, AShotLeavingTheGuardsOwnBodyFliesOn) {
    // The guard has a body of its own, and the muzzle sits inside it.
    auto& body = player->gameObject().AddComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 2;
    body.center = {0, 1, 0};
    player->gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
    Triggers& nail = Launch("Nail", TriggerType::Nail_Trigger, {0, 1, 0.2f}, {0, 1, 2});
    ASSERT_TRUE(RunUntilStruck(nail));
    EXPECT_EQ(nail.gameObject().parent(), spine);
    EXPECT_GT(nail.transform().position().z, 1.2f);
    Run(0.1);
    EXPECT_EQ(client->hits, 1);
}

TEST_F(TriggersStrikeTest, OnlyTheClientAtTheDeskTakesTheHit) {
    // A shirt on the shop shelf, and a client still in the queue.
    world->BeginBuild();
    auto& shelf = world->CreateObject("Shop_Shirt");
    shelf.transform().SetPosition({-3, 1, 2});
    shelf.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& stock = shelf.AddComponent<Triggers>();
    stock.triggerType = TriggerType::AI_Trigger;
    stock.itemType = ItemType::Shirt;
    stock.itemFromShop = Yes_No::Yes;
    auto& q = world->CreateObject("AI_2");
    q.transform().SetPosition({0, 0, 8});
    BuildClient(q);
    world->EndBuild();
    GameObject* queueSpine = q.FindChild("Spine").get();
    q.GetComponent<AI_Info>()->Enable_Body_Colliders(true);
    world->Step(1.0 / 60);

    Triggers& intoShelf = Launch("NailA", TriggerType::Nail_Trigger, {-3, 1, 0}, {-3, 1, 2});
    Triggers& intoQueue = Launch("NailB", TriggerType::Nail_Trigger, {0.8f, 1, 7}, {0, 1, 8});
    Run(0.5);
    // Both stick and burst; the one in the queue client rides along with it.
    EXPECT_TRUE(intoShelf.gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(intoShelf.gameObject().parent(), nullptr);
    EXPECT_TRUE(intoQueue.gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(intoQueue.gameObject().parent(), queueSpine);
    EXPECT_EQ(client->hits, 0);
    EXPECT_EQ(q.GetComponent<AI_Info>()->hits, 0);
}

TEST_F(TriggersStrikeTest, ThrownWeaponCopiesHitTheClientOrMakeTheGuardLetGo) {
    struct Case {
        const char* name;
        WeaponType type;
        bool atClient;
        bool modelHidden;     // of the copy, after it struck
        bool boxOff;          // the copy's box collider after it struck
        const char* effect;   // what it left behind
        bool removedAfter1s;  // the copy itself
    } cases[] = {
        {"Umbrella", WeaponType::Umbrella, true, false, false, nullptr, false},
        {"Umbrella", WeaponType::Umbrella, false, false, false, nullptr, false},
        {"Grenade", WeaponType::Grenade, true, true, true, "RocketHit", true},
        {"Grenade", WeaponType::Grenade, false, true, true, "RocketHit", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.atClient ? " at the client" : " on the floor"));
        const int hitsBefore = client->hits;
        // Carrying a client's weapon keeps the client's body solid; letting go switches it off.
        client->Enable_Body_Colliders(true);
        GameObject& carried = CarryWeapon(std::string("Weapon_") + c.name, c.type);
        const glm::vec3 from = c.atClient ? glm::vec3{0, 1, 0.5f} : glm::vec3{3, 1.0f, 3};
        const glm::vec3 to = c.atClient ? glm::vec3{0, 1, 2} : glm::vec3{3, -0.5f, 3};
        Triggers& copy = Launch(std::string(c.name) + "_Copy", TriggerType::AI_Trigger, from, to,
                                [&](GameObject& g, Triggers& t) {
                                    t.itemType = ItemType::Weapon_R;
                                    t.weaponType = c.type;
                                    g.AddComponent<engine::BoxCollider>().size = {0.1f, 0.1f, 0.1f};
                                    g.GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
                                });
        const Ref<GameObject> shot = engine::RefOf(copy.gameObject());
        // Step to the frame of the strike: the copy bursts or the guard is told of it.
        bool struck = false;
        for (int frame = 0; frame < 50 && !struck; ++frame) {
            world->Step(1.0 / 60);
            struck = copy.hitParticles || !player->pickedPropsObject || player->hitting;
        }
        ASSERT_TRUE(shot);
        EXPECT_EQ(!shot->GetComponent<engine::BoxCollider>()->enabled(), c.boxOff);
        Run(0.4);  // the hit rules run their course

        EXPECT_EQ(client->hits, hitsBefore + (c.atClient ? 1 : 0));
        EXPECT_EQ(!shot->GetChild(0).activeSelf(), c.modelHidden);
        if (c.effect) {
            ASSERT_TRUE(copy.hitParticles);
            EXPECT_EQ(copy.hitParticles->name, c.effect);
        } else {
            EXPECT_FALSE(copy.hitParticles);
        }
        if (c.atClient && c.type == WeaponType::Grenade) {
            EXPECT_EQ(shot->parent(), spine);
        }
        // Either way the guard ends up with empty hands: the hit rules let go of a weapon that
        // struck, a copy that landed makes the guard let go itself.
        EXPECT_FALSE(player->pickedPropsObject);
        EXPECT_NE(player->pickedPropsObject.get(), &carried);
        Run(0.7);
        EXPECT_EQ(!shot, c.removedAfter1s);
        if (shot) world->Destroy(*shot);
        Run(5);  // a floored client gets up again
    }
}

TEST_F(TriggersStrikeTest, SomethingLandingElsewhereDoesNotTakeWhatTheGuardHolds) {
    // A hat thrown a moment ago comes down on the floor while the guard already carries a knife
    // (its own model in sight: nothing of it is in flight).
    GameObject& knife = CarryWeapon("Weapon_5", WeaponType::Knife, false);
    Triggers& hat = Launch("Hat_0", TriggerType::AI_Trigger, {3, 1, 3}, {3, -0.5f, 3},
                           [](GameObject& g, Triggers& t) {
                               t.itemType = ItemType::Hat;
                               g.AddComponent<engine::BoxCollider>().size = {0.2f, 0.1f, 0.2f};
                           });
    Run(0.5);
    ASSERT_TRUE(hat.gameObject().GetComponent<engine::Rigidbody>());
    EXPECT_EQ(player->pickedPropsObject.get(), &knife);
    EXPECT_EQ(client->hits, 0);
    // And the hat itself lies where it fell, untouched.
    EXPECT_FALSE(hat.gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(hat.gameObject().GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(TriggersStrikeTest, AThrownItemThatHitsTheClientCountsAsAHit) {
    Triggers& hat = Launch("Hat_0", TriggerType::AI_Trigger, {0, 1, 0.5f}, {0, 1, 2},
                           [](GameObject& g, Triggers& t) {
                               t.itemType = ItemType::Hat;
                               g.AddComponent<engine::BoxCollider>().size = {0.2f, 0.1f, 0.2f};
                           });
    Run(0.5);
    EXPECT_EQ(client->hits, 1);
    // A thrown item is no projectile: it bounces off and stays about.
    EXPECT_FALSE(hat.gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(hat.gameObject().parent(), nullptr);
}

TEST_F(TriggersStrikeTest, WithoutAGuardAProjectileStillSticksAndGoes) {
    gm->playerInfo.reset();
    world->Destroy(player->gameObject());
    world->Step(1.0 / 60);
    Triggers& egg = AtClient("Egg", TriggerType::Egg_Trigger);
    const Ref<GameObject> shot = engine::RefOf(egg.gameObject());
    Run(0.5);
    EXPECT_TRUE(egg.gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(shot->parent(), spine);
    EXPECT_FALSE(egg.hitParticles);  // the effect templates live on the guard
    EXPECT_EQ(client->hits, 0);
    Run(1);
    EXPECT_FALSE(shot);
}

TEST_F(TriggersStrikeTest, TheRemovalsWaitInGameTimeAndCanBeCalledByName) {
    world->BeginBuild();
    auto& holder = world->CreateObject("Holder");
    auto& t = holder.AddComponent<Triggers>();
    auto& a = world->CreateObject("Splinter");
    auto& b = world->CreateObject("Shell");
    auto& splash = world->CreateObject("Splash");
    world->EndBuild();
    t.hitParticles = engine::RefOf(splash);
    const Ref<GameObject> splinter = engine::RefOf(a), shell = engine::RefOf(b),
                          effect = engine::RefOf(splash);

    ASSERT_EQ(engine::SendMessage(holder, "Destroy_Egg_After_Time", {std::string("Shell"), 1.0f}),
              1);
    world->time().timeScale = 0;  // a paused game holds them
    Run(3);
    EXPECT_TRUE(shell);
    world->time().timeScale = 1;
    Run(1.1);
    EXPECT_FALSE(shell);
    EXPECT_TRUE(effect);  // the egg's removal leaves the splash

    ASSERT_EQ(
        engine::SendMessage(holder, "Destroy_Bullet_After_Time", {std::string("Splinter"), 0.5f}),
        1);
    Run(0.6);
    EXPECT_FALSE(splinter);
    EXPECT_FALSE(effect);

    // An empty name is the object itself; an unknown one is refused.
    WarningLog log;
    engine::SendMessage(holder, "Destroy_Egg_After_Time", {std::string("Nobody"), 0.1f});
    EXPECT_TRUE(log.Has("no object 'Nobody'"));
    const Ref<GameObject> self = engine::RefOf(holder);
    engine::SendMessage(holder, "Destroy_Egg_After_Time", {std::string(), 0.1f});
    Run(0.2);
    EXPECT_FALSE(self);
}

// ---------------------------------------------------------------- animation events

TEST_F(TriggersStrikeTest, AnimationEventsPassTheBlowAndTheGrabOnToTheGuard) {
    world->BeginBuild();
    auto& hammer = world->CreateObject("Hammer_Model");
    hammer.AddComponent<gameplay::AnimationEvents>();
    world->EndBuild();

    // The frame where the blow lands.
    ASSERT_EQ(engine::SendMessage(hammer, "Hit_AI"), 1);
    Run(0.5);
    EXPECT_EQ(client->hits, 1);

    // The frame of the reach: the guard takes the item the buttons act on.
    world->BeginBuild();
    auto& cap = world->CreateObject("Cap");
    cap.transform().SetPosition({0, 1.8f, 2});
    cap.AddComponent<engine::BoxCollider>();
    auto& t = cap.AddComponent<Triggers>();
    t.triggerType = TriggerType::AI_Trigger;
    t.itemType = ItemType::Hat;
    world->EndBuild();
    player->triggers_AfterBtn = engine::RefOf(t);
    ASSERT_EQ(engine::SendMessage(hammer, "ShowRewardedAdFor_UseableObjectByVideo"), 1);
    EXPECT_TRUE(t.picked);
    EXPECT_EQ(cap.layer(), 2);
}

TEST_F(TriggersSetUpTest, AnimationEventsWithoutAGuardDoNothing) {
    auto& g = world->CreateObject("Bat_Model");
    auto& events = g.AddComponent<gameplay::AnimationEvents>();
    events.Hit_AI();
    events.ShowRewardedAdFor_UseableObjectByVideo();
    world->Step(1.0 / 60);
    SUCCEED();
}

TEST_F(TriggersSetUpTest, InspectShowsEveryField) {
    auto& t = Make("Nail", [](GameObject&, Triggers& tr) {
        tr.triggerType = TriggerType::Nail_Trigger;
        tr.info = "Nail Gun";
        tr.price = 70;
    });
    nlohmann::json f;
    t.InspectFields(f);
    for (const char* name : {"gender",
                             "triggerType",
                             "itemType",
                             "weaponType",
                             "animalType",
                             "useableObjectType",
                             "useableObjectByVideo",
                             "itemFromShop",
                             "itemWore",
                             "parentObject",
                             "shopBtnType",
                             "shopPanelBtnNum",
                             "itemMaterialType",
                             "animator",
                             "audioSource",
                             "boxCollider",
                             "itemsSelection",
                             "itemMaterials",
                             "targetTrigger",
                             "num",
                             "matNum",
                             "shopNum",
                             "outline",
                             "speed",
                             "changeableMaterialInfos",
                             "cashParticles",
                             "aiInfo",
                             "bulletPoint",
                             "info",
                             "price",
                             "picked",
                             "droped",
                             "wear",
                             "hitParticles"})
        EXPECT_TRUE(f.contains(name)) << name;
    EXPECT_EQ(f["triggerType"], 9);
    EXPECT_EQ(f["info"], "Nail Gun");
    EXPECT_EQ(f["targetTrigger"], "Nail");
    EXPECT_EQ(f["audioSource"], "Nail");
}

}  // namespace
