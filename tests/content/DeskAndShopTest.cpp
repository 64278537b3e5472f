// The guard's desk and the shop counter as the designers built them: a desk object for every
// tool at the table index the guard's hand maps it to, held models with the parts their tools
// work with, six shop panels of nine items each that fit every client of their range, price
// tags and switches where the shop looks for them, and every one of these where the guard's
// crosshair can reach it from his place at the desk.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/ClientTemplates.h"
#include "content/DeskTable.h"
#include "content/ShopCounter.h"
#include "content/Tuning.h"
#include "engine/anim/Animator.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/AnimationEvents.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/Triggers.h"

namespace {

using engine::GameObject;
using gameplay::AI_Info;
using gameplay::ItemsSelection;
using gameplay::StaticVariables;
using gameplay::Triggers;
using Tool = StaticVariables::UseableObjectType;
using ItemType = StaticVariables::ItemType;
using Gender = StaticVariables::Gender;
using TriggerType = StaticVariables::TriggerType;
using Yes_No = StaticVariables::UseableObjectByVideo;

class DeskAndShop : public ContentFixture {
  protected:
    gameplay::BuildingInfo& Building() { return *Gm().buildingInfo; }
    gameplay::PlayerInfo& Guard() { return *Gm().playerInfo; }

    // Whether the guard's crosshair ray, from his eyes straight at the middle of `target`'s
    // collider, hits `target` itself; `hitName` says what it hit instead.
    bool ReachableFromDesk(GameObject& target, std::string& hitName) {
        const engine::Collider* c = target.GetComponent<engine::Collider>();
        if (!c) {
            hitName = "(no collider)";
            return false;
        }
        engine::Physics::SyncTransforms();
        const glm::vec3 eye = Guard().firstPersonController->camera().transform().position();
        const glm::vec3 at = c->transform().TransformPoint(c->center);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(eye, at - eye, Guard().maxDistance, Guard().layersToCheck,
                                      hit)) {
            hitName = "(nothing)";
            return false;
        }
        GameObject* g = hit.gameObject.get();
        hitName = g ? g->path() : "(gone)";
        return g == &target;
    }
};

// ---------------------------------------------------------------- the desk

TEST_F(DeskAndShop, TheDeskSideTableAndCounterAreBevelledOverTheirOwnColliders) {
    Load();
    struct Piece {
        const char* path;
        glm::vec3 collider;  // as the furniture always stood for the guard's aim and throws
    } pieces[] = {{"Desk", {3.0f, 0.9f, 0.6f}},
                  {"SideTable", {0.7f, 0.9f, 0.9f}},
                  {"Shop", {1.2f, 1.0f, 2.0f}}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.path);
        GameObject* g = world->Find(p.path);
        ASSERT_NE(g, nullptr);
        const auto* box = g->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size, p.collider);
        const auto& parts = g->GetComponent<engine::MeshRenderer>()->shape.parts;
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].kind, engine::MeshPrimitive::RoundedBox);
        EXPECT_EQ(parts[0].size, box->size);
        EXPECT_EQ(parts[0].offset, box->center);
    }
}

TEST_F(DeskAndShop, TheDeskHoldsEveryToolAtTheIndexTheHandMapsItTo) {
    Load();
    const auto& table = Building().pickupObjects_OnTable;
    ASSERT_EQ(table.size(), static_cast<size_t>(gameplay::PlayerInfo::kLastUseableIndex + 1));
    // The bare hands' place holds nothing the guard could take.
    ASSERT_TRUE(table[0]);
    EXPECT_FALSE(table[0]->GetComponent<Triggers>());
    EXPECT_FALSE(table[0]->GetComponent<engine::Collider>());

    std::set<std::string> names;
    for (size_t i = 1; i < table.size(); ++i) {
        ASSERT_TRUE(table[i]) << "table index " << i;
        GameObject& g = *table[i];
        const auto tool = static_cast<Tool>(i + 1);
        SCOPED_TRACE(StaticVariables::Name(tool));
        EXPECT_EQ(g.name, StaticVariables::Name(tool));
        names.insert(g.name);
        const Triggers* t = g.GetComponent<Triggers>();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->triggerType, TriggerType::PickableObject_Trigger);
        EXPECT_EQ(t->useableObjectType, tool);
        EXPECT_FALSE(t->info.empty());
        EXPECT_TRUE(g.GetComponent<engine::BoxCollider>());
        EXPECT_TRUE(g.GetComponent<engine::Outline>());
        // Only fun objects are handed out for a video, and only those whose model the hand
        // takes them to after it.
        if (t->useableObjectByVideo == Yes_No::Yes) {
            EXPECT_GE(i, 9u);
        }
        // Nothing else in the scene answers to the desk object's name.
        int sameName = 0;
        for (const auto& o : world->objects()) sameName += o->name == g.name ? 1 : 0;
        EXPECT_EQ(sameName, 1);
    }
    EXPECT_EQ(names.size(), table.size() - 1);

    // Some fun objects cost a video; the working tools never do.
    int byVideo = 0;
    for (const content::DeskObjectDesign& d : content::DeskObjectDesigns()) byVideo += d.byVideo;
    EXPECT_GE(byVideo, 1);
    // The tattoo remover has no model in the hand, and an object without a tool could never
    // be put down again: neither is on the desk.
    for (const auto& o : world->objects()) {
        const Triggers* t = o->GetComponent<Triggers>();
        if (!t || t->triggerType != TriggerType::PickableObject_Trigger) continue;
        EXPECT_NE(t->useableObjectType, Tool::TattooRemover) << o->name;
        EXPECT_NE(t->useableObjectType, Tool::None) << o->name;
        EXPECT_NE(t->useableObjectType, Tool::Hands) << o->name;
    }
    EXPECT_EQ(Problems(), "");
}

// What a held model must carry for its tool to work.
enum class Needs { Nothing, Swing, Press, Spray, Launcher, Thermometer, FullScanner, Dog };

struct HeldCase {
    Tool tool;
    Needs needs;
};

class HeldModels : public DeskAndShop, public ::testing::WithParamInterface<HeldCase> {};

// The state `name` of the model's animator and the first moment it calls `op`, if any.
std::optional<float> EventTime(const engine::Animator& a, const char* state, const char* op) {
    const auto& c = a.controller();
    const int s = c ? c->FindState(state) : -1;
    if (s < 0) return std::nullopt;
    for (const auto& e : c->states[static_cast<size_t>(s)].events)
        if (e.op == op) return e.time;
    return std::nullopt;
}

TEST_P(HeldModels, CarryWhatTheirToolWorksWith) {
    const HeldCase& c = GetParam();
    Load();
    const size_t index = static_cast<size_t>(c.tool) - 1;
    ASSERT_LT(index, Guard().useableObjects.size());
    ASSERT_TRUE(Guard().useableObjects[index]);
    GameObject& m = *Guard().useableObjects[index];
    EXPECT_EQ(m.name, "Held_" + StaticVariables::Name(c.tool));
    // The guard starts with bare hands; only the model of what is in the hand shows.
    EXPECT_EQ(m.activeSelf(), c.tool == Tool::Hands);
    auto* audio = m.GetComponent<gameplay::Play_Audio>();
    ASSERT_TRUE(audio);
    // The tool's row reaches the model's parts by name.
    const gameplay::ToolRow& row = Guard().tools.For(c.tool);
    auto part = [&m](const std::string& path) { return m.FindChild(path).get(); };
    for (const std::string* path :
         {&row.displayPart, &row.readingPart, &row.screenPart, &row.animalPart, &row.loadedPart})
        if (!path->empty()) {
            EXPECT_TRUE(part(*path)) << "no part " << *path;
        }

    switch (c.needs) {
        case Needs::Nothing:
            break;
        case Needs::Swing: {
            // The blow lands through the swing's hit event, before the swing is over.
            auto* a = m.GetComponent<engine::Animator>();
            ASSERT_TRUE(a);
            EXPECT_TRUE(m.GetComponent<gameplay::AnimationEvents>());
            const auto hit = EventTime(*a, "Hit", "Hit_AI");
            ASSERT_TRUE(hit);
            EXPECT_LT(*hit, 0.5f);
            EXPECT_GE(a->controller()->FindState("Idle"), 0);
            break;
        }
        case Needs::Press: {
            auto* a = m.GetComponent<engine::Animator>();
            ASSERT_TRUE(a);
            EXPECT_GE(a->controller()->FindState("Hit"), 0);
            EXPECT_GE(a->controller()->FindState("Idle"), 0);
            // Stamps and the detector never hurt anybody.
            EXPECT_FALSE(EventTime(*a, "Hit", "Hit_AI"));
            break;
        }
        case Needs::Spray:
            EXPECT_TRUE(audio->particles);
            EXPECT_TRUE(audio->audioClip_1);
            if (audio->particles) {
                EXPECT_FALSE(audio->particles->playOnAwake);
            }
            break;
        case Needs::Launcher:
            ASSERT_TRUE(audio->bulletPoint);
            // Shots leave along the guard's view.
            EXPECT_GT(glm::dot(audio->bulletPoint->transform().forward(),
                               Guard().firstPersonController->camera().transform().forward()),
                      0.99f);
            EXPECT_TRUE(row.projectile);
            // What shows loaded: the crow on the arm, the rocket in the tube.
            if (c.tool == Tool::Crow || c.tool == Tool::Bazooka) {
                EXPECT_TRUE(row.reloads);
                EXPECT_NE(row.loadedPart, "");
            }
            break;
        case Needs::Thermometer: {
            GameObject* display = part(row.displayPart);
            ASSERT_TRUE(display);
            EXPECT_FALSE(display->activeSelf());
            GameObject* reading = part(row.readingPart);
            ASSERT_TRUE(reading);
            EXPECT_TRUE(reading->GetComponent<engine::Text>());
            EXPECT_TRUE(audio->audioClip_1);
            break;
        }
        case Needs::FullScanner: {
            GameObject* screen = part(row.screenPart);
            ASSERT_TRUE(screen);
            EXPECT_FALSE(screen->activeSelf());
            GameObject* bars = screen->FindChild("Bars").get();
            ASSERT_TRUE(bars);
            ASSERT_GE(bars->childCount(), 3);
            for (GameObject* bar : bars->children()) {
                ASSERT_TRUE(bar->GetComponent<engine::Image>());
                EXPECT_FALSE(bar->activeSelf());
            }
            GameObject* verdict = screen->FindChild("Verdict").get();
            ASSERT_TRUE(verdict);
            EXPECT_TRUE(verdict->GetComponent<engine::Text>());
            break;
        }
        case Needs::Dog: {
            GameObject* dog = part(row.animalPart);
            ASSERT_TRUE(dog);
            auto* a = dog->GetComponent<engine::Animator>();
            ASSERT_TRUE(a);
            EXPECT_TRUE(dog->GetComponent<gameplay::AnimationEvents>());
            const auto bite = EventTime(*a, "Attack", "Hit_AI");
            ASSERT_TRUE(bite);
            EXPECT_LT(*bite, 2.0f);  // the attack is called off after 2 s
            EXPECT_GE(a->controller()->FindState("Idle"), 0);
            EXPECT_TRUE(audio->audioClip_1);
            break;
        }
    }
    EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, HeldModels,
    ::testing::Values(
        HeldCase{Tool::Hands, Needs::Nothing}, HeldCase{Tool::Scanner, Needs::Nothing},
        HeldCase{Tool::MetalDetector, Needs::Press},
        HeldCase{Tool::Thermometer, Needs::Thermometer}, HeldCase{Tool::Hammer, Needs::Swing},
        HeldCase{Tool::WaterGun, Needs::Spray}, HeldCase{Tool::StampAccept, Needs::Press},
        HeldCase{Tool::StampReject, Needs::Press}, HeldCase{Tool::Breatheliser, Needs::Nothing},
        HeldCase{Tool::BaseballBat, Needs::Swing}, HeldCase{Tool::BoxingGlove, Needs::Swing},
        HeldCase{Tool::JetPack, Needs::Nothing}, HeldCase{Tool::FullScanner, Needs::FullScanner},
        HeldCase{Tool::FlameThrower, Needs::Spray}, HeldCase{Tool::NailGun, Needs::Launcher},
        HeldCase{Tool::Shower, Needs::Spray}, HeldCase{Tool::BananaPeel, Needs::Launcher},
        HeldCase{Tool::SprayCan, Needs::Spray}, HeldCase{Tool::Bazooka, Needs::Launcher},
        HeldCase{Tool::Crow, Needs::Launcher}, HeldCase{Tool::BullDog, Needs::Dog},
        HeldCase{Tool::Camera, Needs::Nothing}, HeldCase{Tool::EggsTray, Needs::Launcher}),
    [](const auto& info) { return StaticVariables::Name(info.param.tool); });

// ---------------------------------------------------------------- the shop

TEST_F(DeskAndShop, SixPanelsOfNineItemsWithTagsSparklesAndSwitches) {
    Load();
    gameplay::BuildingInfo& b = Building();
    ASSERT_EQ(b.shopPanels.size(), 6u);
    auto checkRange = [&](GameObject& group, ItemType type, std::optional<Gender> gender,
                          const gameplay::ShopShelf& r) {
        SCOPED_TRACE(group.path());
        ASSERT_EQ(group.childCount(), content::kShelfPlaces);
        ASSERT_EQ(r.templates.size(), 9u);
        ASSERT_EQ(r.items.size(), 9u);
        for (int i = 0; i < group.childCount(); ++i) {
            GameObject& item = group.GetChild(i);
            SCOPED_TRACE(item.name);
            EXPECT_EQ(r.items[static_cast<size_t>(i)].get(), &item);
            EXPECT_EQ(r.templates[static_cast<size_t>(i)].name, item.name);
            const Triggers* t = item.GetComponent<Triggers>();
            ASSERT_TRUE(t);
            EXPECT_EQ(t->triggerType, TriggerType::AI_Trigger);
            EXPECT_EQ(t->itemType, type);
            EXPECT_EQ(t->itemFromShop, Yes_No::Yes);
            EXPECT_EQ(t->shopNum, i);
            if (gender) {
                EXPECT_EQ(t->gender, *gender);
            }
            EXPECT_GT(t->price, 0);
            EXPECT_TRUE(item.GetComponent<engine::Outline>());
            EXPECT_TRUE(item.GetComponent<engine::BoxCollider>());
        }
    };
    for (int p = 0; p < 6; ++p) {
        GameObject& panel = *b.shopPanels[static_cast<size_t>(p)];
        const ItemType type = content::kShelfTypes[p];
        if (p == 0 || p == 5) {
            checkRange(panel, type, std::nullopt, b.shelves.At(p, Gender::Male));
        } else {
            ASSERT_EQ(panel.childCount(), 2) << panel.name;
            checkRange(panel.GetChild(0), type, Gender::Female, b.shelves.At(p, Gender::Female));
            checkRange(panel.GetChild(1), type, Gender::Male, b.shelves.At(p, Gender::Male));
        }
    }

    // Nine price tags with their price labels, nine sparkles, nine prices.
    ASSERT_EQ(b.shopPrices.size(), 9u);
    EXPECT_TRUE(std::is_sorted(b.shopPrices.begin(), b.shopPrices.end()));
    EXPECT_GT(b.shopPrices.front(), 0);
    ASSERT_TRUE(b.shopBtnsObject && b.shopBtnsParticlesObject);
    ASSERT_EQ(b.shopBtnsObject->childCount(), 9);
    ASSERT_EQ(b.shopBtnsParticlesObject->childCount(), 9);
    for (int i = 0; i < 9; ++i) {
        GameObject& tag = b.shopBtnsObject->GetChild(i);
        EXPECT_EQ(tag.name, "ShopPanelBtn_" + std::to_string(i + 1));
        const Triggers* t = tag.GetComponent<Triggers>();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->triggerType, TriggerType::ShopPanelBtn_Trigger);
        EXPECT_EQ(static_cast<int>(t->shopPanelBtnNum), i + 1);
        ASSERT_GE(tag.childCount(), 1);
        ASSERT_GE(tag.GetChild(0).childCount(), 1);
        EXPECT_TRUE(tag.GetChild(0).GetChild(0).GetComponent<engine::Text>());
        auto* fx =
            b.shopBtnsParticlesObject->GetChild(i).GetComponentInChildren<engine::ParticleSystem>(
                true);
        ASSERT_TRUE(fx);
        EXPECT_FALSE(fx->loop);
    }

    // Switch i opens panel i; the sell switch closes the display.
    using Btn = StaticVariables::ShopBtnType;
    const Btn opens[6] = {Btn::Hat, Btn::Hair, Btn::Shirt, Btn::Leg, Btn::Feet, Btn::Glasses};
    ASSERT_TRUE(b.shopPanelBtns);
    ASSERT_EQ(b.shopPanelBtns->childCount(), 6);
    for (int p = 0; p < 6; ++p) {
        GameObject& s = b.shopPanelBtns->GetChild(p);
        EXPECT_EQ(s.name, "ShopBtn_" + StaticVariables::Name(opens[p]));
        ASSERT_TRUE(s.GetComponent<Triggers>());
        EXPECT_EQ(s.GetComponent<Triggers>()->triggerType, TriggerType::ShopBtn_Trigger);
        EXPECT_EQ(s.GetComponent<Triggers>()->shopBtnType, opens[p]);
        ASSERT_TRUE(s.GetComponent<engine::MeshRenderer>());
        EXPECT_EQ(s.GetComponent<engine::MeshRenderer>()->material(), b.blueBtnMat);
    }
    EXPECT_NE(b.blueBtnMat, b.greenBtnMat);
    GameObject& sell = Object("ShopBtn_Sell");
    EXPECT_EQ(sell.GetComponent<Triggers>()->shopBtnType, Btn::Sell);

    // The counter: closed at the start with the shopkeeper serving; a sale shows the cash.
    ASSERT_TRUE(b.shop && b.shopPerson && b.shopPanelsObject && b.propsSell_Pos);
    EXPECT_FALSE(b.shopPanelsObject->activeSelf());
    EXPECT_TRUE(b.shopPerson->activeSelf());
    EXPECT_TRUE(b.shop->GetComponent<engine::BoxCollider>()->enabled());
    const Triggers* counter = b.shop->GetComponent<Triggers>();
    ASSERT_TRUE(counter && counter->cashParticles);
    EXPECT_FALSE(counter->cashParticles->activeSelf());
    // Let-go things go back to one of several places.
    ASSERT_TRUE(b.propsDrop_Pos);
    EXPECT_GE(b.propsDrop_Pos->childCount(), 2);
    EXPECT_EQ(Problems(), "");
}

// A shelf item put on a client shows the client's own model of its number in the shelf item's
// colour; every item of every range must find that model on every client of the range, or it
// would vanish from the guard's hand onto nothing.
TEST_F(DeskAndShop, EveryShelfItemFitsEveryClientOfItsRange) {
    Load();
    const auto templates = content::ClientTemplates();
    const auto& designs = content::ClientDesigns();
    for (size_t d = 0; d < designs.size(); ++d) {
        SCOPED_TRACE(designs[d].name);
        GameObject& g = world->Instantiate(templates[d]);
        g.name = "Fitting_" + std::to_string(d);
        AI_Info& ai = *g.GetComponent<AI_Info>();
        ai.Check_Customization();
        for (ItemType type : content::kShelfTypes) {
            const bool everybody = type == ItemType::Hat || type == ItemType::Glasses;
            for (Gender range : {Gender::Male, Gender::Female}) {
                if (!everybody && range != ai.gender) continue;
                const auto shelf = content::ShelfDesign(type, range);
                ASSERT_EQ(shelf.size(), 9u) << StaticVariables::Name(type);
                const auto* slotRef = ai.Slot(type);
                ASSERT_TRUE(slotRef && *slotRef);
                ItemsSelection& slot = **slotRef;
                for (const content::ShelfItemDesign& item : shelf) {
                    SCOPED_TRACE(StaticVariables::Name(type) + " " + item.model + " num " +
                                 std::to_string(item.num));
                    // Stands in for the carried shelf item.
                    auto& probe = world->CreateObject("Carried").AddComponent<Triggers>();
                    probe.itemType = type;
                    probe.num = item.num;
                    probe.matNum = item.matNum;
                    ASSERT_LT(item.num, static_cast<int>(slot.itemsList.size()));
                    slot.Add_Item(probe);
                    EXPECT_EQ(slot.selectedItem.get(),
                              slot.itemsList[static_cast<size_t>(item.num)].get());
                }
            }
        }
        world->Destroy(g);
        world->Step(1.0 / 60);
    }
    EXPECT_EQ(Problems(), "");
}

// ---------------------------------------------------------------- the guard's reach

TEST_F(DeskAndShop, EverythingTheGuardUsesCanBeAimedAtFromHisPlace) {
    Load();
    // A client at the counter, so that the shop shows a range.
    Run(16);
    ASSERT_TRUE(Gm().currentAI);
    gameplay::BuildingInfo& b = Building();
    std::string hit;
    // Every desk object, the fun objects too, whichever happen to be out.
    for (size_t i = 1; i < b.pickupObjects_OnTable.size(); ++i)
        b.pickupObjects_OnTable[i]->SetActive(true);
    for (size_t i = 1; i < b.pickupObjects_OnTable.size(); ++i) {
        GameObject& g = *b.pickupObjects_OnTable[i];
        EXPECT_TRUE(ReachableFromDesk(g, hit)) << g.name << " is hidden behind " << hit;
    }
    // The counter and its switches.
    EXPECT_TRUE(ReachableFromDesk(*b.shop, hit)) << "the counter is hidden behind " << hit;
    EXPECT_TRUE(ReachableFromDesk(Object("ShopBtn_Sell"), hit)) << hit;
    for (GameObject* s : b.shopPanelBtns->children())
        EXPECT_TRUE(ReachableFromDesk(*s, hit)) << s->name << " is hidden behind " << hit;
    // Every panel open in turn: the price tags, and the items once bought.
    for (int p = 1; p <= 6; ++p) {
        b.OpenShopPanel(p);
        GameObject& group = *b.selectedShopPanel;
        ASSERT_EQ(group.childCount(), 9) << group.path();
        for (int i = 0; i < group.childCount(); ++i) {
            GameObject& tag = b.shopBtnsObject->GetChild(i);
            // A fresh install: every tag shows its price and nothing can be taken yet.
            EXPECT_TRUE(tag.activeInHierarchy()) << tag.name;
            EXPECT_EQ(tag.GetChild(0).GetChild(0).GetComponent<engine::Text>()->text,
                      std::to_string(b.shopPrices[static_cast<size_t>(i)]));
            EXPECT_FALSE(group.GetChild(i).GetComponent<engine::BoxCollider>()->enabled());
            EXPECT_TRUE(ReachableFromDesk(tag, hit)) << tag.name << " is hidden behind " << hit;
            group.GetChild(i).GetComponent<engine::BoxCollider>()->SetEnabled(true);
            EXPECT_TRUE(ReachableFromDesk(group.GetChild(i), hit))
                << group.GetChild(i).name << " is hidden behind " << hit;
        }
    }
    b.OpenShopPanel(0);
    EXPECT_EQ(Problems(), "");
}

TEST_F(DeskAndShop, AimingAtTheClientAtTheCounterFindsTheClientHimself) {
    Load();
    Run(16);
    AI_Info* ai = Gm().currentAI.get();
    ASSERT_TRUE(ai && ai->activeAI);
    // Straight at the middle of the client, as a guard aims a stamp: whatever the ray meets
    // first must be the client's own body, not an item or a place to dress him.
    GameObject& client = ai->gameObject();
    auto* box = client.GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    engine::Physics::SyncTransforms();
    const glm::vec3 eye = Guard().firstPersonController->camera().transform().position();
    const glm::vec3 at = client.transform().TransformPoint(box->center);
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Raycast(eye, at - eye, Guard().maxDistance, Guard().layersToCheck, hit));
    ASSERT_TRUE(hit.gameObject);
    const Triggers* t = hit.gameObject->GetComponent<Triggers>();
    ASSERT_TRUE(t) << hit.gameObject->path();
    EXPECT_EQ(t->triggerType, TriggerType::AI_Trigger) << hit.gameObject->path();
    EXPECT_EQ(t->itemType, ItemType::None) << hit.gameObject->path();
    EXPECT_EQ(hit.gameObject->GetComponentInParent<AI_Info>(), ai) << hit.gameObject->path();
}

// Whatever the guard throws away lands on one of the places on the side table, where he can
// reach it again.
TEST_F(DeskAndShop, WhatTheGuardThrowsAwayIsPutBackOnTheSideTable) {
    Load();
    Run(16);
    AI_Info* ai = Gm().currentAI.get();
    ASSERT_TRUE(ai && ai->activeAI);
    // The tutorial's first client always has a bat in his right hand.
    const auto* slot = ai->Slot(ItemType::Weapon_R);
    ASSERT_TRUE(slot && *slot && (*slot)->selectedItem);
    GameObject& bat = *(*slot)->selectedItem;
    AimAt(bat);
    Run(0.1);
    ASSERT_EQ(Guard().myObject.get(), &bat);
    Guard().GrabFunction();
    Run(1);
    ASSERT_EQ(Guard().pickedPropsObject.get(), &bat);

    Guard().ThrowFunction();
    Run(2.1);
    const GameObject& drops = *Building().propsDrop_Pos;
    auto nearestPlace = [&] {
        float best = 1e9f;
        for (const GameObject* place : drops.children())
            best = std::min(
                best, glm::distance(place->transform().position(), bat.transform().position()));
        return best;
    };
    EXPECT_LT(nearestPlace(), 0.1f);
    EXPECT_TRUE(Guard().droppedObjects.empty());
    // It stays there, and the guard can take it again.
    Run(2);
    EXPECT_LT(nearestPlace(), 0.1f);
    std::string hit;
    EXPECT_TRUE(ReachableFromDesk(bat, hit)) << "hidden behind " << hit;
    AimAt(bat);
    Run(0.1);
    EXPECT_EQ(Guard().myObject.get(), &bat);
    EXPECT_TRUE(Gm().grabBtn->gameObject().activeSelf());
}

// A client's weapons and bees as the guard carries them off: a weapon's model is its first
// child (it leaves the hand when the weapon is thrown), a gun has a muzzle to fire from, and
// a swarm rests as the first child and flies out as the second.
TEST_F(DeskAndShop, ClientsWeaponsAndBeesHaveThePartsTheGuardUses) {
    Load();
    const auto templates = content::ClientTemplates();
    int guns = 0, thrown = 0, swarms = 0;
    for (size_t d = 0; d < templates.size(); ++d) {
        GameObject& g = world->Instantiate(templates[d]);
        for (ItemsSelection* slot : g.GetComponents<ItemsSelection>())
            for (const auto& entry : slot->items) {
                if (!entry) continue;
                const Triggers& t = *entry->GetComponent<Triggers>();
                SCOPED_TRACE(entry->path());
                if (t.weaponType != StaticVariables::WeaponType::None) {
                    ASSERT_GE(entry->childCount(), 1);
                    EXPECT_TRUE(entry->GetChild(0).GetComponent<engine::MeshRenderer>());
                    EXPECT_FALSE(entry->GetComponent<engine::MeshRenderer>());
                    if (t.weaponType == StaticVariables::WeaponType::Gun) {
                        ++guns;
                        EXPECT_TRUE(t.bulletPoint);
                    } else {
                        ++thrown;
                    }
                }
                if (t.animalType == StaticVariables::AnimalType::Bee) {
                    ++swarms;
                    ASSERT_GE(entry->childCount(), 2);
                    EXPECT_TRUE(entry->GetChild(1).GetComponent<engine::ParticleSystem>());
                    EXPECT_FALSE(entry->GetChild(1).activeSelf());
                }
            }
        world->Destroy(g);
    }
    EXPECT_GT(guns, 0);
    EXPECT_GT(thrown, 0);
    EXPECT_GT(swarms, 0);
}

}  // namespace
