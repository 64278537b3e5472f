// The guard aiming at the client at the counter, in the level as it is built: whatever the
// desk fires or throws strikes the client wherever on the body the crosshair rests, and with
// bare hands the crosshair on a worn item takes that item rather than the person wearing it.
#include <string>
#include <tuple>
#include <vector>

#include "ContentFixture.h"
#include "content/ClientRig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/Triggers.h"

namespace {

using engine::GameObject;
using gameplay::AI_Info;
using gameplay::StaticVariables;
using ItemType = StaticVariables::ItemType;
using Tool = StaticVariables::UseableObjectType;

class AimingAtTheClient : public ContentFixture {
  protected:
    // Past the tutorial, with the first client greeted at the counter.
    AI_Info& ClientAtCounter() {
        store->SetInt("TutorialComplete", 1);
        NewWorld(1);
        Load();
        AI_Info* ai = WaitForClientAtCounter();
        if (!ai) throw std::runtime_error("nobody came to the counter");
        return *ai;
    }
    gameplay::PlayerInfo& Guard() { return *Gm().playerInfo; }

    // What the crosshair meets when the guard looks at `at` from where he stands.
    GameObject* SeenAt(const glm::vec3& at) {
        engine::Physics::SyncTransforms();
        const glm::vec3 eye = Guard().firstPersonController->camera().transform().position();
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(eye, at - eye, Guard().maxDistance, Guard().layersToCheck,
                                      hit))
            return nullptr;
        return hit.gameObject.get();
    }
    // Aims at the middle of `part`'s collider or, where the desk hides the middle (the legs),
    // at the top end of it, as a player aims at the part that shows over the desk. False when
    // the crosshair meets the client at neither.
    bool AimOnto(const AI_Info& ai, const GameObject& part) {
        const auto* c = part.GetComponent<engine::Collider>();
        if (!c) return false;
        glm::vec3 top = c->center;
        if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(c))
            top[capsule->direction] += 0.5f * capsule->height - capsule->radius;
        for (const glm::vec3& local : {c->center, top}) {
            const glm::vec3 at = c->transform().TransformPoint(local);
            const GameObject* seen = SeenAt(at);
            if (seen && seen->GetComponentInParent<AI_Info>() == &ai) {
                AimAtPoint(at);
                return true;
            }
        }
        return false;
    }
};

// ---------------------------------------------------------------- projectiles

// Every desk tool that sends something at the client, and whether its strike floors him.
struct Launcher {
    Tool tool;
    bool floors;
};
constexpr Launcher kLaunchers[] = {{Tool::NailGun, false},
                                   {Tool::BananaPeel, false},
                                   {Tool::Bazooka, true},
                                   {Tool::Crow, true},
                                   {Tool::EggsTray, false}};

// The client's own box (its name) and each of its hit volumes.
std::vector<std::string> ClientColliders() {
    std::vector<std::string> names{"BodyBox"};
    for (const char* n : content::kBodyColliderNames) names.emplace_back(n);
    return names;
}

class ProjectileAtTheClient
    : public AimingAtTheClient,
      public ::testing::WithParamInterface<std::tuple<Launcher, std::string>> {};

TEST_P(ProjectileAtTheClient, StrikesWhereverTheCrosshairRestsOnTheBody) {
    const auto& [launcher, colliderName] = GetParam();
    AI_Info& ai = ClientAtCounter();
    GameObject& root = ai.gameObject();
    GameObject* part = colliderName == "BodyBox" ? &root : root.FindChild(colliderName).get();
    ASSERT_TRUE(part) << colliderName;

    Guard().ChangePickedupObject(static_cast<int>(launcher.tool) - 1);
    ASSERT_TRUE(AimOnto(ai, *part)) << colliderName << " cannot be seen from the desk";
    Run(0.05);
    ASSERT_TRUE(Guard().myObject);
    ASSERT_EQ(Guard().myObject->GetComponentInParent<AI_Info>(), &ai)
        << "the crosshair rests on " << Guard().myObject->path();
    ASSERT_TRUE(Gm().useBtn->Press());
    Run(1);

    EXPECT_EQ(ai.hits, 1);
    EXPECT_EQ(ai.isFalling, launcher.floors);
    EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(DeskTools, ProjectileAtTheClient,
                         ::testing::Combine(::testing::ValuesIn(kLaunchers),
                                            ::testing::ValuesIn(ClientColliders())),
                         [](const auto& info) {
                             return StaticVariables::Name(std::get<0>(info.param).tool) + "_at_" +
                                    std::get<1>(info.param);
                         });

// ---------------------------------------------------------------- worn items

class WornItemInSight : public AimingAtTheClient, public ::testing::WithParamInterface<ItemType> {
  protected:
    // Dresses the client in the first item of `kind` and nothing else, so that no other item
    // stands in front of it.
    GameObject& WearOnly(AI_Info& ai, ItemType kind) {
        for (int t = 1; t <= static_cast<int>(ItemType::Headphone); ++t)
            if (auto* slot = ai.Slot(static_cast<ItemType>(t)); slot && *slot)
                (*slot)->Remove_Item(true);
        gameplay::ItemsSelection& slot = **ai.Slot(kind);
        GameObject& item = *slot.itemsList.front();
        slot.Add_Item(*item.GetComponent<gameplay::Triggers>());
        return item;
    }
};

TEST_P(WornItemInSight, TheCrosshairOnItTakesTheItemNotTheClient) {
    const ItemType kind = GetParam();
    AI_Info& ai = ClientAtCounter();
    GameObject& item = WearOnly(ai, kind);
    AimAt(item);
    Run(0.05);
    ASSERT_TRUE(Guard().myObject) << "nothing targeted";
    EXPECT_EQ(Guard().myObject.get(), &item) << "targeted " << Guard().myObject->path();
    EXPECT_TRUE(Gm().grabBtn->gameObject().activeSelf());
}

// Where no item shows, the box stands for the client: with bare hands aiming at the person
// offers nothing, and with a tool in hand (which keeps the items out of the ray's way) the
// crosshair on the hat is on the person the tool is meant for.
TEST_F(WornItemInSight, ElsewhereTheBoxStandsForTheClient) {
    AI_Info& ai = ClientAtCounter();
    GameObject& client = ai.gameObject();
    GameObject& hat = WearOnly(ai, ItemType::Hat);
    AimAt(client);
    Run(0.05);
    ASSERT_EQ(Guard().myHitInfo.gameObject.get(), &client);
    EXPECT_FALSE(Guard().myObject);
    EXPECT_FALSE(Gm().grabBtn->gameObject().activeSelf());

    Guard().ChangePickedupObject(static_cast<int>(Tool::Hammer) - 1);
    AimAt(hat);
    Run(0.05);
    EXPECT_EQ(Guard().myObject.get(), &client);
    EXPECT_TRUE(Gm().useBtn->gameObject().activeSelf());
}

// Every kind a client shows over the desk. Trousers and shoes are below the desk top, where
// the guard sees neither; the hidden weapon and animal are not shown; vests are never worn.
INSTANTIATE_TEST_SUITE_P(Kinds, WornItemInSight,
                         ::testing::Values(ItemType::Hat, ItemType::Hair, ItemType::Jacket,
                                           ItemType::Hood, ItemType::Shirt, ItemType::Weapon_L,
                                           ItemType::Weapon_R, ItemType::Animal, ItemType::Glasses,
                                           ItemType::Mask, ItemType::Lollipop, ItemType::Earing,
                                           ItemType::Teeth, ItemType::Necklace, ItemType::Ring_L,
                                           ItemType::Ring_R, ItemType::Bracelet_L,
                                           ItemType::Bracelet_R, ItemType::Briefcase_L,
                                           ItemType::Briefcase_R, ItemType::Headphone),
                         [](const auto& info) { return StaticVariables::Name(info.param); });

}  // namespace
