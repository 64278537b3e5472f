// The guard using what he holds on the client at the desk: the use button, each tool's action,
// the projectiles and how a client takes a hit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LevelTestScene.h"
#include "content/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/AnimationEvents.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"
#include "tests/LogCapture.h"

namespace {

using engine::GameObject;
using engine::RefOf;
using gameplay::AI_Info;
using gameplay::PlayerInfo;
using gameplay::Triggers;
using SV = gameplay::StaticVariables;
using Tool = SV::UseableObjectType;
using ItemType = SV::ItemType;
using WeaponType = SV::WeaponType;

// Builds a controller with one state per name, each a second long, of which "Idle" alone loops.
// `hitEvents` go to the state called "Hit" and are dropped when no such state is listed. With the
// default empty list a swing plays without landing a blow, which is how every model but the hammer
// is set up.
std::shared_ptr<engine::AnimatorController> Controller(
    std::vector<std::string> states, std::vector<engine::AnimationEvent> hitEvents = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "test";
    for (auto& s : states) {
        // At length 1 a "Hit" clip is still playing when the hammer test looks for "Idle" 0.55 s
        // after the press, so that return to idle has to come from the tool's sequence and not
        // from the clip running out.
        engine::AnimatorState st{.name = s, .length = 1, .loop = s == "Idle"};
        if (s == "Hit") st.events = hitEvents;
        c->states.push_back(st);
    }
    return c;
}

// A projectile template: a capsule the designer left as a trigger, to be made solid when fired.
engine::ObjectTemplate Projectile(const std::string& name) {
    // The name given here is what Count and FindLive search for once a shot is in the world. The
    // capsule starts as a trigger so that the nail gun test can tell firing made it solid. No
    // Rigidbody is added, so the one the tests read the velocity from has to come with the firing.
    return {name, [](GameObject& root) {
                auto& capsule = root.AddComponent<engine::CapsuleCollider>();
                capsule.isTrigger = true;
                capsule.radius = 0.05f;
                capsule.height = 0.2f;
            }};
}

// Fixture shared by the tool, projectile and shop tests. Cases drive the guard through Hold or
// Carry, then AimAt, then Action, UseFunction or Hit_AI, and step time with Run. The raw pointers
// at the end are filled during SetUp, so the helpers work only after it.
class ToolUse : public leveltest::LevelScene {
  protected:
    void SetUp() override {
        LevelScene::SetUp();
        // Building and guard are made inside the callback because the manager is handed references
        // to both there. BuildClient has to wait until afterwards: it writes `gm->currentAI` and
        // so needs a finished manager.
        BuildLevel([this](gameplay::GamePlayManager& g) {
            BuildBuilding();
            BuildPlayer();
            g.buildingInfo = RefOf(*building);
            g.playerInfo = RefOf(*player);
            g.useBtnSprites = {{"Use", {96, 96}}, {"UseAfterVideo", {128, 96}}};
        });
        BuildClient();
        // The guard stands at the desk looking into the empty hall: nothing is targeted unless
        // a case aims him.
        player->startRayCast = true;
        // Lets the first steps pass before a case starts, so that expectations are measured from a
        // settled level.
        Run(0.1);
    }

    void BuildBuilding() {
        auto& b = world->CreateObject("Building");
        building = &b.AddComponent<gameplay::BuildingInfo>();
        auto& facing = world->CreateObject("PlayerPos_Facing_AI");
        // The 90 degree yaw is the number the full scanner test looks for: starting from yaw 0,
        // the guard's view must have turned to 90 by 0.55 s after the press. The pitch of 10 sits
        // on a child, apart from the yaw.
        facing.transform().SetRotation(engine::Euler(0, 90, 0));
        world->CreateObject("Pitch", &facing).transform().localRotation = engine::Euler(10, 0, 0);
        building->playerPos_Facing_AI = RefOf(facing);
        auto& observation = world->CreateObject("AiPos_Observation");
        // The same spot where BuildClient stands the client, five units behind the guard. The
        // fly-away point is fifty units straight above it.
        observation.transform().SetPosition({0, 0, -5});
        building->aiPos_Observation = RefOf(observation);
        auto& flyAway = world->CreateObject("AiPos_FlyAway");
        flyAway.transform().SetPosition({0, 50, -5});
        building->aiPos_FlyAway = RefOf(flyAway);
    }

    // One in-hand model per desk tool, with the children the tool actions rely on.
    GameObject& Model(Tool t, GameObject& parent) {
        auto& m = world->CreateObject(SV::Name(t), &parent);
        // The hammer is the one model whose "Hit" clip carries an event. The event's op names
        // Hit_AI, and AnimationEvents on the same object takes part in passing it on. The baseball
        // bat falls into the other branch, and its test relies on that to show that a swing
        // without the event hits nobody.
        if (t == Tool::Hammer) {
            // The swing's clip lands the blow a quarter second in.
            m.AddComponent<engine::Animator>().SetController(
                Controller({"Idle", "Hit"}, {{.time = 0.25f, .op = "Hit_AI"}}));
            m.AddComponent<gameplay::AnimationEvents>();
        } else {
            m.AddComponent<engine::Animator>().SetController(Controller({"Idle", "Hit"}));
        }
        auto& audio = m.AddComponent<gameplay::Play_Audio>();
        // Tests reach the parts below by child index and not by name, so the nesting and the order
        // of creation here are part of the contract. Adding a child before an existing one would
        // make them pick up the wrong object.
        switch (t) {
            case Tool::Thermometer: {
                // The reading is written on the display, and goes with it.
                auto& display = world->CreateObject("Display", &world->CreateObject("Body", &m));
                world->CreateObject("Reading", &display).AddComponent<engine::Text>();
                // Starts hidden, and the reading below it is hidden along with it. The thermometer
                // test expects the display to be on straight after Action and off again 1.05 s
                // later.
                display.SetActive(false);
                break;
            }
            case Tool::FullScanner: {
                // The full scanner test walks Frame, then Screen, and under the screen takes child
                // 0 as the bars and child 1 as the verdict. Bars must therefore be created before
                // Verdict.
                auto& frame = world->CreateObject("Frame", &m);
                auto& screen = world->CreateObject("Screen", &frame);
                auto& bars = world->CreateObject("Bars", &screen);
                for (int i = 0; i < 5; ++i)
                    world->CreateObject("Bar_" + std::to_string(i), &bars)
                        .AddComponent<engine::Image>();
                world->CreateObject("Verdict", &screen).AddComponent<engine::Text>();
                break;
            }
            case Tool::Bazooka:
                // The round is nested one level deeper than the crow's bird. The launcher test
                // expects the inner Round to vanish with a bazooka shot, but the outer Loaded
                // object to vanish with a crow shot.
                world->CreateObject("Round", &world->CreateObject("Loaded", &m));
                break;
            case Tool::Crow:
                world->CreateObject("Loaded", &m);
                break;
            case Tool::BullDog:
                world->CreateObject("Dog", &m).AddComponent<engine::Animator>().SetController(
                    Controller({"Idle", "Attack"}));
                break;
            case Tool::WaterGun:
            case Tool::FlameThrower:
            case Tool::Shower:
            case Tool::SprayCan: {
                auto& spray =
                    world->CreateObject("Spray", &m).AddComponent<engine::ParticleSystem>();
                // With play-on-awake off, a playing spray can be put down to the press. Otherwise
                // the particles could already be running when the spray test checks them.
                spray.playOnAwake = false;
                audio.particles = RefOf(spray);
                break;
            }
            default:
                break;
        }
        // Added last so that it never takes child 0 from a tool with parts of its own. Tools that
        // fall to the default case have no other child, so for the nail gun the muzzle is itself
        // child 0, and the shot test fetches it that way.
        auto& muzzle = world->CreateObject("Muzzle", &m);
        muzzle.transform().localPosition = {0, 0, 0.5f};
        audio.bulletPoint = RefOf(muzzle);
        return m;
    }

    void BuildPlayer() {
        player = &stand_ins::AddGuard(*world);
        GameObject& cam = player->firstPersonController->camera();
        player->tools = content::Tools();
        // Models are pushed in type order from 1 to 23, so the model of a type sits at index type
        // minus one. Hold and ModelOf both subtract one for this reason; skipping or reordering a
        // type would put the wrong model in the hand.
        for (int type = 1; type <= 23; ++type)
            player->useableObjects.push_back(RefOf(Model(static_cast<Tool>(type), cam)));
        // Carried props hang here, 0.8 in front of the camera. Thrown weapons are expected to
        // start from this point, while bullets start at the gun's own muzzle.
        auto& carry = world->CreateObject("PickedProps_Pos", &cam);
        carry.transform().localPosition = {0, 0, 0.8f};
        player->pickedProps_Pos = RefOf(carry);
        player->pickedObject_Pos = RefOf(world->CreateObject("PickedObject_Pos", &cam));
        player->nailPrefab = Projectile("Nail");
        player->bulletPrefab = Projectile("GunBullet");
        player->bullet_AK47_Prefab = Projectile("BulletAK");
        player->bananaPrefab = Projectile("Banana");
        player->eggPrefab = Projectile("Egg");
        player->rocketPrefab = Projectile("Rocket");
        player->crowPrefab = Projectile("CrowShot");
        // Each name is a carried object's name with "_Copy" added: throwing "Umbrella_1" must
        // produce "Umbrella_1_Copy". Weapon_8 and Weapon_9 have no entry, and the carried weapon
        // test uses them as the names that do nothing.
        for (const char* copy :
             {"Umbrella_1_Copy", "Umbrella_2_Copy", "Weapon_3_Copy", "Weapon_4_Copy",
              "Weapon_5_Copy", "Weapon_6_Copy", "Weapon_7_Copy"})
            player->weaponsPrefabs.push_back(Projectile(copy));
    }

    // The client at the desk, standing behind the guard's back so his ray misses it: a body
    // part to aim at, a hidden knife, a jet pack.
    void BuildClient() {
        world->BeginBuild();
        // The object's name matters beyond this function: the unlock preference is the client's
        // name followed by the prop's name, as in "AI_10Weapon_1". Renaming the client breaks the
        // tests that read or write those keys.
        auto& g = world->CreateObject("AI_10");
        g.transform().SetPosition({0, 0, -5});
        auto& anim = g.AddComponent<engine::Animator>();
        anim.SetController(
            Controller({"Idle", "Hit", "Fall", "Battle_0", "Battle_1", "Battle_2", "Walk"}));
        client = &g.AddComponent<AI_Info>();
        client->animator = RefOf(anim);
        auto& bodyPart = world->CreateObject("Body", &g);
        bodyPart.transform().localPosition = {0, 1.2f, 0};
        // The client's target for the ray. It is a trigger, tall and wide enough (height 3.4,
        // radius 0.4) to be met when a test turns the guard round by 180 degrees without aiming at
        // an exact height.
        auto& capsule = bodyPart.AddComponent<engine::CapsuleCollider>();
        capsule.isTrigger = true;
        capsule.radius = 0.4f;
        capsule.height = 3.4f;
        body = &bodyPart.AddComponent<Triggers>();
        body->triggerType = SV::TriggerType::AI_Trigger;
        client->bodyColliders = {RefOf(capsule)};

        // A second trigger on the same client, of the same trigger type as the body but with an
        // item type set. The use button test needs it to show that a body tool such as the hammer
        // ignores a worn item.
        auto& hat = world->CreateObject("Hat_1", &g);
        hatItem = &hat.AddComponent<Triggers>();
        hatItem->triggerType = SV::TriggerType::AI_Trigger;
        hatItem->itemType = ItemType::Hat;

        auto& knife = world->CreateObject("Knife", &g);
        auto& knifeTriggers = knife.AddComponent<Triggers>();
        knifeTriggers.triggerType = SV::TriggerType::AI_Trigger;
        knifeTriggers.itemType = ItemType::Weapon_Hidden;
        knifeTriggers.weaponType = WeaponType::Knife;
        knife.AddComponent<engine::Outline>();
        // Ties the knife to the client as its hidden weapon: the slot lists it as an item, later
        // marks it as the selected one, and is then handed to `weaponHidden_ItemSelection`.
        auto& slot = g.AddComponent<gameplay::ItemsSelection>();
        slot.itemType = ItemType::Weapon_Hidden;
        slot.items = {RefOf(knife)};

        auto& jet = world->CreateObject("JetPack", &g);
        jet.AddComponent<gameplay::Play_Audio>();
        jet.SetActive(false);
        client->jetPack = RefOf(jet);
        world->EndBuild();

        slot.selectedItem = RefOf(knife);
        slot.haveItem = true;
        client->weaponHidden_ItemSelection = RefOf(slot);
        hiddenKnife = &knife;
        // Puts the client at the desk: it is active and is the manager's current client. One hit
        // test clears `currentAI` again to see what a blow does with nobody there.
        client->activeAI = true;
        gm->currentAI = RefOf(*client);
    }

    // Takes desk tool `t` into the hand the way a landed pick-up does.
    void Hold(Tool t) { player->ChangePickedupObject(static_cast<int>(t) - 1); }
    // Bare hands carrying `prop`.
    void Carry(GameObject& prop) {
        // Index 0 is the bare hands entry, since indices are type minus one. The tool goes out of
        // the hand first and the prop is put in afterwards.
        player->ChangePickedupObject(0);
        player->pickedPropsObject = RefOf(prop);
    }
    // Builds a loose object a client might have brought, for Carry to put in the hand. "Model" is
    // always child 0, the part that disappears when the prop is thrown. A gun gets its muzzle as
    // child 1, while other props have no second child, which lets the bee test add its flying
    // swarm at that index.
    GameObject& Prop(const std::string& name, ItemType item, WeaponType weapon,
                     SV::AnimalType animal = SV::AnimalType::None) {
        world->BeginBuild();
        auto& g = world->CreateObject(name);
        auto& t = g.AddComponent<Triggers>();
        t.triggerType = SV::TriggerType::AI_Trigger;
        t.itemType = item;
        t.weaponType = weapon;
        t.animalType = animal;
        g.AddComponent<engine::BoxCollider>();
        world->CreateObject("Model", &g);
        if (weapon == WeaponType::Gun) t.bulletPoint = RefOf(world->CreateObject("GunMuzzle", &g));
        world->EndBuild();
        return g;
    }
    // Aims the buttons at `t` as a targeting hit on it would.
    void AimAt(Triggers* t) {
        // Sets the current target, the target kept for the button and the targeted object
        // together, so that they agree whichever one is read. Null clears all three. A finished
        // sequence may drop the target, as the stamps and the metal detector do, so cases aim
        // again before each press.
        player->triggers = t ? RefOf(*t) : engine::Ref<Triggers>();
        player->triggers_AfterBtn = player->triggers;
        player->myObject = t ? RefOf(t->gameObject()) : engine::Ref<GameObject>();
    }

    // Valid for the types that have a model. `at` throws on an index out of range, and type 0
    // would wrap round to a huge index, so a wrong type ends the test with an exception instead of
    // reading stray memory.
    GameObject& ModelOf(Tool t) { return *player->useableObjects.at(static_cast<size_t>(t) - 1); }
    // Objects already marked for destruction are skipped, so a shot that was destroyed but not yet
    // removed from the world does not count. The name must match exactly: "Umbrella_1" does not
    // count "Umbrella_1_Copy".
    int Count(const std::string& name) {
        int n = 0;
        for (auto& g : world->objects())
            if (g->name == name && !g->destroyPending()) ++n;
        return n;
    }
    // Gives the first live match in the world's order, or null. The world keeps ownership, so the
    // pointer must not be used after the object has been destroyed and time has moved on.
    GameObject* FindLive(const std::string& name) {
        for (auto& g : world->objects())
            if (g->name == name && !g->destroyPending()) return g.get();
        return nullptr;
    }
    std::string ClientState() { return client->animator->currentStateName(); }
    std::string ToolState(Tool t) {
        return ModelOf(t).GetComponent<engine::Animator>()->currentStateName();
    }

    // Borrowed pointers to objects the world owns; the fixture never deletes them.
    gameplay::BuildingInfo* building = nullptr;
    PlayerInfo* player = nullptr;
    AI_Info* client = nullptr;
    Triggers* body = nullptr;
    Triggers* hatItem = nullptr;
    GameObject* hiddenKnife = nullptr;
};

// ---------------------------------------------------------------- inspection

TEST_F(ToolUse, ScannerRevealsTheHiddenWeaponOnEveryStepWhileAimedAtTheClient) {
    // Turn the guard round to face the client.
    player->firstPersonController->SetYawPitch(180, 0);
    Hold(Tool::Scanner);
    Run(0.1);
    ASSERT_TRUE(hiddenKnife->activeSelf()) << "aiming the scanner at the client reveals the knife";
    EXPECT_TRUE(hiddenKnife->GetComponent<engine::Outline>()->fixedRed());
    // No button press is needed: hide it again and the next steps bring it straight back.
    hiddenKnife->SetActive(false);
    Run(0.05);
    EXPECT_TRUE(hiddenKnife->activeSelf());
}

TEST_F(ToolUse, WhichToolsRevealTheHiddenWeapon) {
    const struct {
        Tool tool;
        bool reveals;
    } cases[] = {{Tool::Scanner, true},
                 {Tool::Thermometer, true},
                 {Tool::MetalDetector, false},
                 {Tool::Breatheliser, false},
                 {Tool::Camera, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SV::Name(c.tool));
        // Hidden afresh for each tool, or a reveal by the scanner would carry over and make the
        // metal detector seem to reveal the knife too. The guard is left facing the empty hall, so
        // it is the Action call that is tested here and not the aimed ray of the previous test.
        hiddenKnife->SetActive(false);
        Hold(c.tool);
        player->Action();
        // Longer than the slowest sequence in the table, the metal detector's two and a half
        // seconds, so each tool has finished before the next is taken up.
        Run(3);
        EXPECT_EQ(hiddenKnife->activeSelf(), c.reveals);
        if (c.reveals) {
            // Lit red for good: targeting switching outlines off does not put it out.
            auto* outline = hiddenKnife->GetComponent<engine::Outline>();
            outline->SetOutline(false);
            EXPECT_TRUE(outline->visible());
        }
    }
}

TEST_F(ToolUse, ThermometerShowsTheBodyTemperatureWithANonZeroTenth) {
    client->bodyTemp = 98;
    Hold(Tool::Thermometer);
    GameObject& thermo = ModelOf(Tool::Thermometer);
    // Child 0 of the model is Body, and child 0 of that is Display, which in turn holds the
    // Reading text.
    GameObject& display = thermo.GetChild(0).GetChild(0);
    auto* reading = display.GetChild(0).GetComponent<engine::Text>();
    // Accepts 98.1 to 98.9 and refuses 98.0, as well as any reading with more than one decimal.
    const std::regex shape(R"(98\.[1-9])");
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        // No time is stepped between the press and the checks, so the display, the text and the
        // hold on the guard must all be in place when Action returns. The 1.05 s run then just
        // outlasts the measurement.
        player->Action();
        ASSERT_TRUE(display.activeSelf());
        ASSERT_FALSE(player->startRayCast) << "the guard holds still while measuring";
        ASSERT_TRUE(std::regex_match(reading->text, shape)) << reading->text;
        seen.insert(reading->text);
        Run(1.05);
        ASSERT_FALSE(display.activeSelf());
        ASSERT_TRUE(player->startRayCast);
    }
    // Nine tenths are possible. If each is equally likely, the chance that 40 draws show four
    // values or fewer is at most 126 times (4/9) to the 40th, about one in a trillion, so the
    // bound of five does not make the test flaky.
    EXPECT_GE(seen.size(), 5u) << "the tenth is drawn anew on every measurement";
}

// Timeline from the press: the view has turned by 0.55 s, the screen is on with no bars at 1.1 s,
// one bar shows at 1.6 s, and at 3.7 s all five bars and the verdict are up. That fits a screen
// lit at about 1 s and bars at 1.5, 2, 2.5, 3 and 3.5 s.
TEST_F(ToolUse, FullScannerVerdictFollowsTheRulesAndRunsOncePerPickUp) {
    for (bool acceptable : {true, false}) {
        SCOPED_TRACE(acceptable ? "acceptable" : "not acceptable");
        client->acceptableAI = acceptable;
        // In the second round the scanner is already in the hand, and holding it again counts as a
        // new pick-up. That is what allows a second scan, while the repeated Action at the end of
        // a round, with no new Hold, must not start one.
        Hold(Tool::FullScanner);
        GameObject& screen = ModelOf(Tool::FullScanner).GetChild(0).GetChild(0);
        GameObject& bars = screen.GetChild(0);
        GameObject& verdict = screen.GetChild(1);
        auto barsShown = [&] {
            int n = 0;
            for (auto* bar : bars.children()) n += bar->activeSelf() ? 1 : 0;
            return n;
        };
        // Undoes the turn of the previous round, so that reaching yaw 90 is again the work of this
        // press.
        player->firstPersonController->SetYawPitch(0, 0);
        player->Action();
        EXPECT_FALSE(screen.activeSelf());
        EXPECT_EQ(barsShown(), 0);
        Run(0.55);
        EXPECT_NEAR(player->firstPersonController->yaw(), 90, 0.5) << "view turned to the client";
        Run(0.55);
        EXPECT_TRUE(screen.activeSelf());
        EXPECT_FALSE(player->startRayCast);
        EXPECT_EQ(barsShown(), 0);
        Run(0.5);
        EXPECT_EQ(barsShown(), 1) << "one bar every half second";
        Run(2.1);
        EXPECT_EQ(barsShown(), 5);
        ASSERT_TRUE(verdict.activeSelf());
        const glm::vec4 colour = acceptable ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1);
        EXPECT_EQ(verdict.GetComponent<engine::Text>()->text, acceptable ? "ACCEPT" : "REJECT");
        EXPECT_EQ(verdict.GetComponent<engine::Text>()->color, colour);
        for (auto* bar : bars.children())
            EXPECT_EQ(bar->GetComponent<engine::Image>()->color, colour);
        EXPECT_TRUE(player->startRayCast);

        // Still in the hand: using it again changes nothing on the screen.
        player->Action();
        Run(1.2);
        EXPECT_TRUE(screen.activeSelf());
        EXPECT_EQ(barsShown(), 5);
        EXPECT_TRUE(player->startRayCast);
    }
}

TEST_F(ToolUse, FullScannerPutDownMidScanHandsTheGuardBack) {
    Hold(Tool::FullScanner);
    player->Action();
    // At 1.6 s the scan is under way, with one bar lit and the verdict still two seconds off. The
    // 0.6 s after putting it down covers the next half-second step, at which the sequence can
    // notice that the scanner has gone.
    Run(1.6);
    ASSERT_FALSE(player->startRayCast);
    player->ChangePickedupObject(0);
    Run(0.6);
    EXPECT_TRUE(player->startRayCast);
    EXPECT_TRUE(player->firstPersonController->controllerOn);
    GameObject& screen = ModelOf(Tool::FullScanner).GetChild(0).GetChild(0);
    EXPECT_FALSE(screen.GetChild(1).activeSelf()) << "no verdict on a scanner that was put down";
}

// Whatever stops a tool's sequence half-way (here the guard switched off mid-use), he gets his
// ray and his walk-and-look back. The nail gun comes last: its shot stays in the air.
TEST_F(ToolUse, ASequenceStoppedMidUseLeavesTheGuardReleased) {
    for (Tool t : {Tool::Thermometer, Tool::MetalDetector, Tool::StampReject, Tool::Hammer,
                   Tool::JetPack, Tool::FullScanner, Tool::WaterGun, Tool::NailGun}) {
        SCOPED_TRACE(SV::Name(t));
        // The previous pass ended with the guard switched off, so he is switched on and his ray
        // restored before the next tool is taken up.
        player->gameObject().SetActive(true);
        player->startRayCast = true;
        Hold(t);
        AimAt(body);
        player->Action();
        // The full scanner holds the guard only once it has turned him to the client.
        Run(t == Tool::FullScanner ? 1.2 : 0.1);
        ASSERT_FALSE(player->firstPersonController->controllerOn) << "frozen mid-use";
        ASSERT_FALSE(player->startRayCast);
        // The checks follow with no step in between, so the release has to happen as part of
        // switching him off. It cannot wait for a later update, since a guard who is off may not
        // get one.
        player->gameObject().SetActive(false);
        EXPECT_TRUE(player->firstPersonController->controllerOn);
        EXPECT_TRUE(player->startRayCast);
        EXPECT_FALSE(player->shoot) << "a stopped shot leaves the launcher locked";
    }
    // The stamp and the jet pack are judged later than 0.1 s after the press, so stopping them at
    // that point must leave the client undecided and still active.
    EXPECT_TRUE(client->activeAI) << "the stopped stamp judged nobody";
}

TEST_F(ToolUse, MetalDetectorSwingsForTwoAndAHalfSecondsAndDropsTheTarget) {
    Hold(Tool::MetalDetector);
    AimAt(body);
    player->Action();
    EXPECT_EQ(ToolState(Tool::MetalDetector), "Hit");
    // Stops at 2.4 s and then at 2.6 s, one on each side of the two and a half seconds. The body
    // was aimed at, so the empty `myObject` afterwards shows that the end of the swing cleared it.
    Run(2.4);
    EXPECT_FALSE(player->startRayCast);
    Run(0.2);
    EXPECT_TRUE(player->startRayCast);
    EXPECT_EQ(ToolState(Tool::MetalDetector), "Idle");
    EXPECT_FALSE(player->myObject);
    EXPECT_EQ(client->hits, 0);
}

// ---------------------------------------------------------------- decisions

TEST_F(ToolUse, StampsJudgeTheClientAgainstTheRules) {
    // A judgement is good when stamp and client agree: accepting an acceptable client or rejecting
    // an unacceptable one. The other two pairings each cost one penalty.
    const struct {
        Tool stamp;
        bool acceptable;
        bool good;
    } cases[] = {{Tool::StampAccept, true, true},
                 {Tool::StampAccept, false, false},
                 {Tool::StampReject, true, false},
                 {Tool::StampReject, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SV::Name(c.stamp) + (c.acceptable ? " / acceptable" : " / not acceptable"));
        // A women-only rule on the panel makes the (male) client unacceptable.
        rules->genderRule = c.acceptable ? gameplay::LevelInfo::GenderRule::NoRule
                                         : gameplay::LevelInfo::GenderRule::Female;
        Icon(rules->rule_Digit_Gender).SetActive(!c.acceptable);
        // A judgement marks the client as checked and makes it inactive, so both are undone and
        // the client is put back as the current one before the next stamp.
        client->aiChecked = false;
        client->activeAI = true;
        gm->currentAI = RefOf(*client);
        // The counters run on through all four cases, so each case compares the change and not the
        // total.
        const int good = rules->goodJudjment, bad = rules->penalties;
        Hold(c.stamp);
        AimAt(body);
        player->UseFunction();
        EXPECT_EQ(ToolState(c.stamp), "Hit");
        // Checks at 0.4 s and 0.6 s, to either side of the half second at which the stamp lands.
        Run(0.4);
        EXPECT_FALSE(client->aiChecked) << "the stamp lands half a second after the press";
        Run(0.2);
        EXPECT_TRUE(client->aiChecked);
        EXPECT_FALSE(client->activeAI);
        EXPECT_EQ(rules->goodJudjment - good, c.good ? 1 : 0);
        EXPECT_EQ(rules->penalties - bad, c.good ? 0 : 1);
        EXPECT_TRUE(player->startRayCast);
        EXPECT_FALSE(player->triggers_AfterBtn) << "the judged client is no longer the target";
        EXPECT_EQ(ToolState(c.stamp), "Idle");
        Run(1);
    }
}

TEST_F(ToolUse, JetPackRejectsTheClientAndSendsItFlying) {
    Hold(Tool::JetPack);
    AimAt(body);
    player->UseFunction();
    EXPECT_TRUE(client->jetPack->activeSelf());
    EXPECT_FALSE(player->startRayCast);
    // By 0.6 s the client has been judged but is still on the ground; by 1.6 s it is flying and
    // the guard is free with empty hands. No rule is broken here, so the rejection counts as a
    // wrong one.
    Run(0.6);
    EXPECT_TRUE(client->aiChecked);
    EXPECT_EQ(rules->penalties, 1) << "an acceptable client rejected is a penalty";
    EXPECT_FALSE(client->isFlying);
    Run(1.0);
    EXPECT_TRUE(client->isFlying);
    EXPECT_EQ(player->pickedObjectType, Tool::Hands) << "the jet pack is put down";
    EXPECT_TRUE(player->startRayCast);
}

// ---------------------------------------------------------------- strikes and sprays

TEST_F(ToolUse, SwungToolsLandTheirBlowThroughTheSwingAnimation) {
    Hold(Tool::Hammer);
    player->Action();
    EXPECT_EQ(ToolState(Tool::Hammer), "Hit");
    EXPECT_FALSE(player->startRayCast);
    // Covers the clip's event at 0.25 s and the end of the swing, which is expected by 0.55 s. The
    // hit count can then be checked together with the guard's release.
    Run(0.55);
    EXPECT_TRUE(player->startRayCast);
    EXPECT_EQ(client->hits, 1) << "the clip's hit event is the blow";
    EXPECT_EQ(ToolState(Tool::Hammer), "Idle");

    // A bat without a hit event in its clip swings at the air.
    Hold(Tool::BaseballBat);
    player->Action();
    Run(0.6);
    EXPECT_EQ(client->hits, 1);

    // Nobody swings at a client lying on the floor.
    client->isFalling = true;
    Hold(Tool::Hammer);
    player->Action();
    // The ray is still on straight after the press, so the swing was refused at the start and not
    // begun and broken off.
    EXPECT_TRUE(player->startRayCast);
    EXPECT_NE(ToolState(Tool::Hammer), "Hit");
}

TEST_F(ToolUse, SpraysHitOncePerPress) {
    for (Tool spray : {Tool::WaterGun, Tool::FlameThrower, Tool::Shower, Tool::SprayCan}) {
        SCOPED_TRACE(SV::Name(spray));
        // The client is shared by all four sprays, so the count restarts and each tool is expected
        // to reach exactly one.
        client->hits = 0;
        Hold(spray);
        auto* particles = ModelOf(spray).GetChild(0).GetComponent<engine::ParticleSystem>();
        player->Action();
        EXPECT_TRUE(particles->isPlaying());
        EXPECT_FALSE(player->startRayCast);
        // At 0.45 s the hit is in, by 0.55 s the spray has stopped and the guard is free, and at
        // 1.05 s there is still a single hit. The last check would catch a spray that kept on
        // hitting.
        Run(0.45);
        EXPECT_EQ(client->hits, 1);
        Run(0.1);
        EXPECT_FALSE(particles->isPlaying());
        EXPECT_TRUE(player->startRayCast);
        Run(0.5);
        EXPECT_EQ(client->hits, 1);
    }
}

// How a client answers a run of hits, blow by blow: i shrugs, b starts (or keeps) a fight,
// s strikes the guard back 2 s later, f goes down, F goes down and strikes back on getting up.
struct HitCase {
    const char* name;
    Tool tool;         // Hands: bare hands, carrying `prop` when given
    const char* prop;  // carried object's name, or null
    ItemType propItem;
    WeaponType propWeapon;
    // One letter per blow, in order. With "iibssf" the first two blows are shrugged off, the third
    // starts a fight, the fourth and fifth are answered and the sixth floors the client.
    const char* reactions;
    // One digit per blow, read at the same index as `reactions`, so the two strings must be
    // equally long. "001111" beside "iibssf" means the client fights from the third blow on and is
    // still in battle when it goes down.
    const char* battle;  // 1 where the client is fighting after the blow
    // The client's hit count after the last blow. It is 0 where the row ends in a fall that clears
    // the count, 2 for the bazooka and the crow, which keep it, and otherwise the number of blows.
    int hitsAtEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// HitCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// Adds the table rows to the ToolUse level. GoogleTest makes a new fixture for each row, so hit
// counts and fights never carry over from one row to another.
class HitRules : public ToolUse, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitRules, ClientAnswersEachBlow) {
    const HitCase& c = GetParam();
    // A prop wins over the tool: when a name is given, `tool` is not read and the hands are bare
    // apart from the prop.
    if (c.prop)
        Carry(Prop(c.prop, c.propItem, c.propWeapon));
    else
        Hold(c.tool);
    const std::string reactions = c.reactions;
    for (size_t i = 0; i < reactions.size(); ++i) {
        SCOPED_TRACE("blow " + std::to_string(i + 1));
        const char r = reactions[i];
        // Taken before each blow, as `totalHits` keeps growing. The difference after the waits is
        // the number of times the client struck back at the guard for this one blow.
        const int struck = client->totalHits;
        player->Hit_AI(0);
        // Long enough for the blow to land and free the guard's hand, yet well short of the 2 s
        // after which the client strikes back.
        Run(0.3);
        // A fall is excepted because the guard's hand stays locked while the client is on the
        // floor. For those blows the lock is checked further down, after the client has got up.
        EXPECT_FALSE(player->hitting && r != 'f' && r != 'F') << "the guard may hit again";
        EXPECT_EQ(client->inBattle, c.battle[i] == '1');
        const bool falls = r == 'f' || r == 'F';
        EXPECT_EQ(client->isFalling, falls);
        if (falls) {
            EXPECT_EQ(ClientState(), "Fall") << "on the floor, not in a fighting pose";
            // With the 0.3 s above this makes 3.9 s since the blow, by which time the client must
            // be standing again.
            Run(3.6);
            EXPECT_FALSE(client->isFalling);
            EXPECT_FALSE(player->hitting) << "getting up frees the guard's hand";
        }
        // Leaves room for the 2 s strike back. For 's' the total since the blow is 2.5 s; for 'F'
        // the strike is due after getting up, so this wait has to come after the one for the fall.
        Run(2.2);
        EXPECT_EQ(client->totalHits - struck, (r == 's' || r == 'F') ? 1 : 0);
    }
    EXPECT_EQ(client->hits, c.hitsAtEnd);
}

// Each row becomes a test of its own, such as ToolUse/HitRules.ClientAnswersEachBlow/Hammer. The
// lambda at the end takes the last part from `name`, so names must be unique and made of letters
// and digits, as GoogleTest requires for parameter names.
INSTANTIATE_TEST_SUITE_P(
    ToolUse, HitRules,
    ::testing::Values(
        // Third blow starts the fight, every further one below six is answered, the sixth floors.
        HitCase{"Hammer", Tool::Hammer, nullptr, ItemType::None, WeaponType::None, "iibssf",
                "001111", 0},
        HitCase{"BoxingGlove", Tool::BoxingGlove, nullptr, ItemType::None, WeaponType::None,
                "iibssf", "001111", 0},
        // Water never knocks anybody down.
        HitCase{"WaterGun", Tool::WaterGun, nullptr, ItemType::None, WeaponType::None, "iibssss",
                "0011111", 7},
        // A rocket or a crow floors at once and keeps the count; the second hit starts a fight.
        HitCase{"Bazooka", Tool::Bazooka, nullptr, ItemType::None, WeaponType::None, "fF", "01", 2},
        HitCase{"Crow", Tool::Crow, nullptr, ItemType::None, WeaponType::None, "fF", "01", 2},
        // Stamps and the metal detector only count.
        HitCase{"StampAccept", Tool::StampAccept, nullptr, ItemType::None, WeaponType::None,
                "iiiiiii", "0000000", 7},
        HitCase{"MetalDetector", Tool::MetalDetector, nullptr, ItemType::None, WeaponType::None,
                "iiii", "0000", 4},
        HitCase{"BareHands", Tool::Hands, nullptr, ItemType::None, WeaponType::None, "iiiiiii",
                "0000000", 7},
        // A thrown grenade always starts a fight and floors the client.
        HitCase{"Grenade", Tool::Hands, "Weapon_5", ItemType::Weapon_R, WeaponType::Grenade, "f",
                "1", 0},
        HitCase{"Umbrella", Tool::Hands, "Umbrella_1", ItemType::Weapon_L, WeaponType::Umbrella,
                "f", "0", 0},
        // A carried gun follows the tool rules.
        HitCase{"Gun", Tool::Hands, "Weapon_1", ItemType::Weapon_R, WeaponType::Gun, "iibssf",
                "001111", 0},
        HitCase{"CarriedHat", Tool::Hands, "Hat_3", ItemType::Hat, WeaponType::None, "iii", "000",
                3}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(ToolUse, ThrownWeaponThatHitsIsLetGo) {
    GameObject& umbrella = Prop("Umbrella_1", ItemType::Weapon_L, WeaponType::Umbrella);
    Carry(umbrella);
    // The blow lands through Hit_AI directly, without the weapon being thrown first, so the
    // emptied hand is the work of the hit and not of the throw.
    player->Hit_AI(0);
    Run(0.3);
    EXPECT_FALSE(player->pickedPropsObject);
}

TEST_F(ToolUse, OneHitAtATime) {
    Hold(Tool::Hammer);
    // The first call locks the hand and the next two arrive before any time has passed, so they
    // must be dropped and not queued. A queued one would show up as a second hit within the 0.5 s.
    player->Hit_AI(0);
    player->Hit_AI(0);
    player->Hit_AI(0.1f);
    Run(0.5);
    EXPECT_EQ(client->hits, 1);
    // Nobody at the desk: the hit goes nowhere and leaves the guard free to hit again.
    gm->currentAI.reset();
    player->Hit_AI(0);
    Run(0.3);
    EXPECT_FALSE(player->hitting);
}

TEST_F(ToolUse, SecondStrikeBackKnocksTheGuardOut) {
    Hold(Tool::Hammer);
    // Five hammer blows, following the "iibss" part of the hammer row: the fourth and fifth are
    // answered, which makes the two strikes that knock the guard out. Each 2.5 s wait lets the 2 s
    // strike back arrive before the next blow.
    for (int i = 0; i < 5; ++i) {
        player->Hit_AI(0);
        Run(2.5);
    }
    EXPECT_EQ(client->totalHits, 2);
    EXPECT_EQ(player->distance, 0) << "nothing can be aimed at until revived";
    EXPECT_TRUE(gm->revivePanel->activeSelf()) << "the revive countdown runs";
}

// ---------------------------------------------------------------- projectiles

TEST_F(ToolUse, OneShotPerHalfSecond) {
    Hold(Tool::NailGun);
    // Both presses come in the same instant. The second must be refused, which leaves one nail in
    // the air.
    player->Action();
    player->Action();
    EXPECT_EQ(Count("Nail"), 1);
    EXPECT_FALSE(player->startRayCast);
    GameObject* nail = FindLive("Nail");
    ASSERT_NE(nail, nullptr);
    GameObject& muzzle = ModelOf(Tool::NailGun).GetChild(0);
    // Compared before any step is run, while the nail has not moved yet, so the tolerance can be
    // very tight.
    EXPECT_LT(glm::distance(nail->transform().position(), muzzle.transform().position()), 1e-4f);
    auto* capsule = nail->GetComponent<engine::CapsuleCollider>();
    EXPECT_FALSE(capsule->isTrigger) << "a fired nail is solid";
    auto* rb = nail->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // An impulse of 50 changes the speed by 50 divided by the mass. The dot product takes the part
    // of the velocity along the muzzle's forward direction, so a nail fired sideways or backwards
    // would fail even at the right speed.
    EXPECT_NEAR(glm::dot(rb->velocity, muzzle.transform().forward()), 50.0f / rb->mass, 1.0f);
    // At 0.3 s the gun is still locked and the press adds nothing. Another 0.25 s brings the total
    // to 0.55 s, past the half second, and the next press fires again.
    Run(0.3);
    player->Action();
    EXPECT_EQ(Count("Nail"), 1);
    Run(0.25);
    EXPECT_TRUE(player->startRayCast);
    player->Action();
    EXPECT_EQ(Count("Nail"), 2);
}

TEST_F(ToolUse, LaunchersFireWhatTheyHoldAndReload) {
    using Part = std::function<GameObject&(GameObject&)>;
    // Each function picks, from a tool's model, the part expected to vanish with the shot: the
    // round inside the bazooka's Loaded object, the crow's Loaded object itself, or the whole
    // model for tools held as a single piece.
    const Part loadedRocket = [](GameObject& m) -> GameObject& {
        return m.GetChild(0).GetChild(0);
    };
    const Part bird = [](GameObject& m) -> GameObject& { return m.GetChild(0); };
    const Part wholeModel = [](GameObject& m) -> GameObject& { return m; };
    const struct {
        Tool tool;
        const char* shot;
        Part loaded;  // what leaves the hand with the shot
        // False for the tray of eggs, which stays in the hand when an egg leaves it, so its model
        // must be visible both after the shot and after the reload.
        bool hides;
        // Compared with the speed directly, without dividing by the mass as the nail test does, so
        // the numbers hold for a body of mass one.
        float force;
    } cases[] = {
        {Tool::Bazooka, "Rocket", loadedRocket, true, 50},
        {Tool::Crow, "CrowShot", bird, true, 15},
        {Tool::BananaPeel, "Banana", wholeModel, true, 25},
        {Tool::EggsTray, "Egg", wholeModel, false, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SV::Name(c.tool));
        Hold(c.tool);
        GameObject& loaded = c.loaded(ModelOf(c.tool));
        player->Action();
        ASSERT_EQ(Count(c.shot), 1);
        EXPECT_NEAR(glm::length(FindLive(c.shot)->GetComponent<engine::Rigidbody>()->velocity),
                    c.force, 1.0f);
        EXPECT_EQ(loaded.activeSelf(), !c.hides) << "what was launched has left the hand";
        Run(0.55);
        EXPECT_TRUE(loaded.activeSelf()) << "loaded again";
        // Clears the shot so that it does not fly on into the next case. Destroy marks the object
        // while the loop is walking the list, and the short run afterwards lets the world finish
        // the removal.
        for (auto& g : world->objects())
            if (g->name == c.shot) world->Destroy(*g);
        Run(0.05);
    }
}

TEST_F(ToolUse, LauncherPutDownBeforeReloadStaysOutOfTheHand) {
    Hold(Tool::BananaPeel);
    // The banana peel hides its whole model with the shot, so reloading means switching that model
    // on again. Since the hand is emptied before the half second is up, the reload must not bring
    // the peel back.
    player->Action();
    player->ChangePickedupObject(0);
    Run(0.6);
    EXPECT_FALSE(ModelOf(Tool::BananaPeel).activeSelf());
}

TEST_F(ToolUse, BullDogAttacksWithoutHittingByItself) {
    Hold(Tool::BullDog);
    // The dog has an animator of its own on child 0, separate from the one on the model that holds
    // it. ToolState would read the wrong one.
    auto* dog = ModelOf(Tool::BullDog).GetChild(0).GetComponent<engine::Animator>();
    player->Action();
    EXPECT_EQ(dog->currentStateName(), "Attack");
    Run(2.1);
    EXPECT_EQ(dog->currentStateName(), "Idle");
    EXPECT_EQ(client->hits, 0);
}

// ---------------------------------------------------------------- a client's own weapon or bees

TEST_F(ToolUse, CarriedWeaponsAndBees) {
    const struct {
        const char* name;
        ItemType item;
        WeaponType weapon;
        SV::AnimalType animal;
        // Every row expects a different name, so Count can ask for exactly one without the shots
        // of earlier rows being cleared away.
        const char* shot;  // what flies off, or null
        bool modelHidden;  // the carried model's first child goes
    } cases[] = {
        {"Weapon_1", ItemType::Weapon_R, WeaponType::Gun, SV::AnimalType::None, "GunBullet", false},
        {"Weapon_2", ItemType::Weapon_L, WeaponType::Gun, SV::AnimalType::None, "BulletAK", false},
        {"Umbrella_1", ItemType::Weapon_L, WeaponType::Umbrella, SV::AnimalType::None,
         "Umbrella_1_Copy", true},
        {"Weapon_7", ItemType::Weapon_Hidden, WeaponType::Knife, SV::AnimalType::None,
         "Weapon_7_Copy", true},
        // Names the game has no projectile for do nothing at all.
        {"Weapon_9", ItemType::Weapon_R, WeaponType::Gun, SV::AnimalType::None, nullptr, false},
        {"Weapon_8", ItemType::Weapon_R, WeaponType::Bat, SV::AnimalType::None, nullptr, false},
    };
    client->VIPClient = gameplay::LevelInfo::FunObjects::Yes;  // a VIP lets the guard use them
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& prop = Prop(c.name, c.item, c.weapon, c.animal);
        Carry(prop);
        AimAt(body);
        player->UseFunction();
        if (c.shot) {
            ASSERT_EQ(Count(c.shot), 1);
            GameObject* shot = FindLive(c.shot);
            // Bullets must leave from the gun's muzzle, child 1 of the prop, and thrown weapons
            // from the point where the hand carries them. The check runs before any step, so the
            // shot is still where it was made.
            const glm::vec3 from = c.weapon == WeaponType::Gun
                                       ? prop.GetChild(1).transform().position()
                                       : player->pickedProps_Pos->transform().position();
            EXPECT_LT(glm::distance(shot->transform().position(), from), 1e-4f);
        }
        // A thrown weapon leaves both sight and touch: its model is hidden and its collider
        // switched off together. A gun keeps both, as does a weapon that has no projectile.
        EXPECT_EQ(prop.GetChild(0).activeSelf(), !c.modelHidden);
        EXPECT_EQ(prop.GetComponent<engine::BoxCollider>()->enabled(), !c.modelHidden);
        Run(0.6);
        world->Destroy(prop);
        Run(0.05);
    }
}

TEST_F(ToolUse, ReleasedBeesLeaveTheHand) {
    GameObject& swarm = Prop("Bee", ItemType::Animal, WeaponType::None, SV::AnimalType::Bee);
    // Created after Model and so child 1, the index expected for the released swarm. It starts
    // switched off so that its appearance can only be due to the press.
    GameObject& flying = world->CreateObject("Flying", &swarm);
    flying.SetActive(false);
    client->VIPClient = gameplay::LevelInfo::FunObjects::Yes;
    Carry(swarm);
    AimAt(body);
    player->UseFunction();
    EXPECT_FALSE(swarm.GetChild(0).activeSelf());
    EXPECT_TRUE(swarm.GetChild(1).activeSelf()) << "second child: the released swarm";
    EXPECT_FALSE(player->pickedPropsObject);
}

TEST_F(ToolUse, ClientsOwnGunCostsOneVideoPerClient) {
    AddAds();  // every video is watched to the end
    GameObject& gun = Prop("Weapon_1", ItemType::Weapon_R, WeaponType::Gun);
    Carry(gun);
    AimAt(body);
    // Not paid for yet: the press asks for the video, which unlocks the gun for this client.
    player->UseFunction();
    EXPECT_EQ(Count("GunBullet"), 0);
    // The purchase is kept under the client's name joined to the weapon's, so it unlocks this gun
    // for this client and for no other pairing.
    EXPECT_EQ(engine::Prefs().GetInt("AI_10Weapon_1"), 1);
    Run(0.1);
    // Aimed afresh so that the second press does not depend on what the first one left targeted.
    AimAt(body);
    player->UseFunction();
    EXPECT_EQ(Count("GunBullet"), 1) << "watched: the same press shoots";
}

TEST_F(ToolUse, PaidUseByTheClientsUnlockFlag) {
    ads::MyAdsFunctions::instance.reset();  // no videos: a request goes nowhere
    // The use is allowed when the client is a VIP, whatever the flag says, or when the flag is
    // exactly 1. A flag of 2 does not count as paid, which rules out a plain test for non-zero.
    const struct {
        bool vip;
        int flag;  // -1: never written
        bool fires;
    } cases[] = {{false, -1, false}, {false, 0, false}, {false, 1, true},
                 {false, 2, false},  {true, -1, true},  {true, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("vip " + std::to_string(c.vip) + " flag " + std::to_string(c.flag));
        client->VIPClient =
            c.vip ? gameplay::LevelInfo::FunObjects::Yes : gameplay::LevelInfo::FunObjects::No;
        // All cases share one key, and a value of -1 stands for a key that was never written, so
        // the key is removed first and then set only when the case has a value for it.
        engine::Prefs().DeleteKey("AI_10Weapon_2");
        if (c.flag >= 0) engine::Prefs().SetInt("AI_10Weapon_2", c.flag);
        GameObject& gun = Prop("Weapon_2", ItemType::Weapon_L, WeaponType::Gun);
        Carry(gun);
        AimAt(body);
        player->UseFunction();
        EXPECT_EQ(Count("BulletAK"), c.fires ? 1 : 0);
        Run(0.6);
        // Every case fires the same "BulletAK", so a bullet left over from a case that fired would
        // spoil the count of the next one.
        for (auto& g : world->objects())
            if (g->name == "BulletAK") world->Destroy(*g);
        world->Destroy(gun);
        Run(0.05);
    }
}

// ---------------------------------------------------------------- the use button

TEST_F(ToolUse, UseButtonActsOnTheClientsBodyOrFiresAnywhere) {
    const struct {
        const char* name;
        // Tools used on the body need the body as target: a hat or empty air does nothing. The
        // nail gun fires at anything or nothing. Bare hands do nothing to a body.
        Tool tool;
        int target;  // 0 none, 1 the client's body, 2 the hat on the client
        bool acts;
    } cases[] = {
        {"hammer at the body", Tool::Hammer, 1, true},
        {"hammer at the hat", Tool::Hammer, 2, false},
        {"hammer at nothing", Tool::Hammer, 0, false},
        {"thermometer at the body", Tool::Thermometer, 1, true},
        {"nail gun at nothing", Tool::NailGun, 0, true},
        {"nail gun at the hat", Tool::NailGun, 2, true},
        {"stamp at the hat", Tool::StampReject, 2, false},
        {"bare hands at the body", Tool::Hands, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.tool);
        AimAt(c.target == 1 ? body : c.target == 2 ? hatItem : nullptr);
        gm->useBtn->gameObject().SetActive(true);
        player->UseFunction();
        // Every tool sequence holds the guard still while it runs.
        EXPECT_EQ(!player->startRayCast, c.acts);
        // With a target the button goes away even if the tool has no effect on it, as with the
        // hammer at the hat. Without a target its state is left unchecked.
        if (c.target != 0) {
            EXPECT_FALSE(gm->useBtn->gameObject().activeSelf());
        }
        // Outlasts the sequences in the table, so a stamp wrongly started at the hat would have
        // judged the client by the time of the check below.
        Run(2);
        EXPECT_FALSE(client->aiChecked);
    }
}

// ---------------------------------------------------------------- the shop counter

class ShopUse : public ToolUse {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because everything below is attached to the
        // `building` it creates.
        ToolUse::SetUp();
        // Six panels; the hats panel holds three hats, hair to feet a girls' and a boys' range.
        auto& panels = world->CreateObject("ShopPanels");
        building->shopPanelsObject = RefOf(panels);
        for (int p = 0; p < 6; ++p) {
            auto& panel = world->CreateObject("ShopPanel_" + std::to_string(p), &panels);
            building->shopPanels.push_back(RefOf(panel));
            // Panels 0 and 5 have no Girls and Boys ranges; panels 1 to 4 get both, girls as child
            // 0 and boys as child 1.
            if (p >= 1 && p <= 4) {
                world->CreateObject("Girls", &panel);
                world->CreateObject("Boys", &panel);
            }
        }
        // Three hats stand behind price buttons 1 to 3, so buttons 4 to 9 have no item while this
        // panel is open. The buying test presses button 5 for that reason.
        for (int i = 0; i < 3; ++i) {
            auto& hat =
                world->CreateObject("ShopHat_" + std::to_string(i), building->shopPanels[0].get());
            auto& t = hat.AddComponent<Triggers>();
            t.triggerType = SV::TriggerType::AI_Trigger;
            t.itemType = ItemType::Hat;
            hat.AddComponent<engine::BoxCollider>();
            building->shelves.At(0, gameplay::StaticVariables::Gender::Male)
                .items.push_back(RefOf(hat));
        }
        auto& switches = world->CreateObject("ShopPanelBtns");
        for (int p = 0; p < 6; ++p) world->CreateObject("Switch_" + std::to_string(p), &switches);
        building->shopPanelBtns = RefOf(switches);
        auto& priceRow = world->CreateObject("ShopBtns");
        auto& sparkles = world->CreateObject("ShopBtnsParticles");
        // Buttons are numbered from 1 but stored from 0, so button n is `priceButtons[n - 1]`,
        // with its sparkle and its price at the same index.
        for (int i = 1; i <= 9; ++i) {
            auto& btn = world->CreateObject("ShopPanelBtn_" + std::to_string(i), &priceRow);
            auto& t = btn.AddComponent<Triggers>();
            t.triggerType = SV::TriggerType::ShopPanelBtn_Trigger;
            t.shopPanelBtnNum = static_cast<SV::ShopPanelBtnNum>(i);
            world->CreateObject("Label", &world->CreateObject("Face", &btn))
                .AddComponent<engine::Text>();
            priceButtons.push_back(&t);
            auto& ps = world->CreateObject("Sparkle_" + std::to_string(i), &sparkles)
                           .AddComponent<engine::ParticleSystem>();
            // Does not loop and is stopped at once, so that later plays can be put down to a
            // purchase.
            ps.loop = false;
            ps.Stop();
        }
        building->shopBtnsObject = RefOf(priceRow);
        building->shopBtnsParticlesObject = RefOf(sparkles);
        // One price per button, from 100 upwards in steps of 20: button 2 costs 120 and button 9
        // costs 260.
        building->shopPrices = {100, 120, 140, 160, 180, 200, 220, 240, 260};
        auto& keeper = world->CreateObject("ShopPerson");
        building->shopPerson = RefOf(keeper);
        auto& counter = world->CreateObject("Shop");
        counter.AddComponent<engine::BoxCollider>();
        building->shop = RefOf(counter);
        // One switch for each button type from 0 to 7, pushed in that order so that a ShopBtnType
        // can be used directly as an index.
        for (int b = 0; b <= 7; ++b) {
            auto& sw = world->CreateObject("ShopBtn_" + SV::Name(static_cast<SV::ShopBtnType>(b)));
            auto& t = sw.AddComponent<Triggers>();
            t.triggerType = SV::TriggerType::ShopBtn_Trigger;
            t.shopBtnType = static_cast<SV::ShopBtnType>(b);
            shopSwitches.push_back(&t);
        }
        Run(0.05);
    }
    void SetCoins(int coins) {
        // The balance is saved first and the manager is then updated with a change of zero, so
        // that `gm->coins` and the saved balance agree before a purchase is tried.
        gameplay::Data::SetSoftCurrency(coins);
        gm->UpdateCoinsText(0);
    }
    // Takes an index from 0, not a button number. The count covers all plays so far, so callers
    // compare it before and after a press.
    int Sparkles(int i) {
        return building->shopBtnsParticlesObject->GetChild(i)
            .GetComponent<engine::ParticleSystem>()
            ->playCount();
    }
    void Press(Triggers* t) {
        // The hand is emptied first because a tool could act on the press instead: the nail gun,
        // for one, fires whatever is targeted.
        Hold(Tool::Hands);
        AimAt(t);
        player->UseFunction();
    }
    std::vector<Triggers*> priceButtons;
    std::vector<Triggers*> shopSwitches;  // by ShopBtnType
};

TEST_F(ShopUse, ShopSwitchesOpenTheirPanel) {
    // Panel numbers do not follow the order of the buttons: glasses open panel 5 and feet panel 4.
    // Row order matters at the end, as None expects to find panel 4 open, just as the Feet row
    // left it. Sell closes the panels and brings the shop person back, who is shown exactly when
    // they are closed.
    const struct {
        SV::ShopBtnType button;
        bool open;
        int panel;  // the panel shown when open
    } cases[] = {{SV::ShopBtnType::Hat, true, 0},   {SV::ShopBtnType::Glasses, true, 5},
                 {SV::ShopBtnType::Shirt, true, 2}, {SV::ShopBtnType::Sell, false, 0},
                 {SV::ShopBtnType::Feet, true, 4},  {SV::ShopBtnType::None, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SV::Name(c.button));
        Press(shopSwitches[static_cast<size_t>(c.button)]);
        EXPECT_EQ(building->shopPanelsObject->activeSelf(), c.open);
        EXPECT_EQ(building->shopPerson->activeSelf(), !c.open);
        if (c.open) {
            EXPECT_EQ(building->selectedShopPanelNum, c.panel);
            EXPECT_TRUE(building->shopPanels[static_cast<size_t>(c.panel)]->activeSelf());
        }
        Run(0.1);
    }
}

TEST_F(ShopUse, BuyingAtAPriceButton) {
    const struct {
        const char* name;
        int coins;
        int button;      // 1 … 9
        int boughtFlag;  // the item's key before the press
        bool buys;
        bool notEnough;
    } cases[] = {
        {"enough coins", 500, 1, 0, true, false},
        {"exactly the price", 120, 2, 0, true, false},
        {"too few coins", 99, 1, 0, false, true},
        // The open shelf has no fifth hat: no coins go and nothing is recorded.
        {"no item behind the button", 500, 5, 0, false, false},
        // Bought before: pressing again does not charge twice.
        {"already bought", 500, 3, 1, false, false},
    };
    // The price buttons act on the open panel, so the hats have to be opened once before any case
    // presses one.
    Press(shopSwitches[static_cast<size_t>(SV::ShopBtnType::Hat)]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = c.button - 1;
        // Clears the record of all nine possible hats, then writes the one flag the case asks for.
        // CheckShopBtns runs after that so the buttons match the records, and not those of the
        // case before.
        for (int k = 0; k < 9; ++k) engine::Prefs().DeleteKey("Hat" + std::to_string(k));
        if (c.boughtFlag) engine::Prefs().SetInt("Hat" + std::to_string(i), c.boughtFlag);
        building->CheckShopBtns();
        gm->notEnoughCoinsPanel->SetActive(false);
        SetCoins(c.coins);
        const int sparkled = Sparkles(i);
        Press(priceButtons[static_cast<size_t>(i)]);
        const int price = building->shopPrices[static_cast<size_t>(i)];
        // With 500 coins, button 1 leaves 400; with 120, button 2 leaves exactly 0, so a price
        // equal to the balance is enough. With 99 coins against a price of 100 the balance stays
        // at 99 and the panel for too few coins opens.
        EXPECT_EQ(gm->coins, c.buys ? c.coins - price : c.coins);
        EXPECT_EQ(gameplay::Data::SoftCurrency(), gm->coins) << "the balance is saved";
        // Where nothing is bought the key keeps its earlier value: 1 for the hat bought before,
        // and 0 for a key that does not exist.
        EXPECT_EQ(engine::Prefs().GetInt("Hat" + std::to_string(i)), c.buys ? 1 : c.boughtFlag);
        EXPECT_EQ(Sparkles(i) - sparkled, c.buys ? 1 : 0);
        EXPECT_EQ(gm->notEnoughCoinsPanel->activeSelf(), c.notEnough);
        if (c.buys) {
            EXPECT_FALSE(priceButtons[static_cast<size_t>(i)]->gameObject().activeSelf())
                << "a bought item shows instead of its price";
        }
        Run(1.2);
    }
}

// A guard whose scene gave him no tool table: the hammer swings nothing, and the log says why,
// once.
TEST_F(ToolUse, WithoutAToolTableToolsDoNothingAndTheLogSaysSo) {
    player->tools = {};
    LogCapture log;
    Hold(Tool::Hammer);
    AimAt(body);
    // Both ways in are tried, the tool's action and the use button, and together they may log a
    // single line. The hammer can still be held, since its model comes from `useableObjects` and
    // not from the table.
    player->Action();
    player->UseFunction();
    Run(1);
    EXPECT_EQ(ToolState(Tool::Hammer), "Idle");
    EXPECT_TRUE(player->startRayCast);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Has("has no tool table"));
}

TEST_F(ToolUse, TattooRemoverDoesNothing) {
    // It never reaches the hand through the desk; held anyway, it has no model and no action.
    player->pickedObjectType = Tool::TattooRemover;
    // The type is written straight into the field because Hold would look for a model. With the
    // model reference empty as well, the press has to cope with a tool that has nothing in the
    // hand to animate.
    player->pickedObject.reset();
    AimAt(body);
    player->UseFunction();
    Run(1);
    EXPECT_TRUE(player->startRayCast);
    EXPECT_EQ(client->hits, 0);
}

}  // namespace
