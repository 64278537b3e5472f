// The checkpoint building: filling the queue, the judgement at the counter, the walk into or
// out of the bank, the new client at the back and everybody moving up, and the shopkeeper.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameplayFixture.h"
#include "QueueScene.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using namespace queue_scene;
using gameplay::BuildingInfo;

// Shared set-up and look-ups for the queue tests. A test picks its templates, sets the mode,
// builds a level into the fixture's world, then advances simulated time with Run or RunUntil and
// reads the building, the clients and the counters.
class BuildingInfoTest : public GameplayFixture {
  protected:
    // Names are T0, T1, T2 and so on, with even numbers male and odd ones female. Zero gives an
    // empty list, which the empty-building test relies on.
    static std::vector<ClientSpec> Templates(int n = 4) {
        std::vector<ClientSpec> specs;
        for (int i = 0; i < n; ++i)
            specs.push_back(
                ClientSpec::Plain("T" + std::to_string(i), i % 2 ? Gender::Female : Gender::Male));
        return specs;
    }
    // Builds into the current world, so a test that loops calls Restart before this. The queue is
    // already filled on return, so anything that influences it, such as the seed or the stored
    // mode, has to be set first.
    Checkpoint Level(std::vector<ClientSpec> specs, LevelOptions o = {}) {
        std::vector<engine::ObjectTemplate> templates;
        for (auto& s : specs) templates.push_back(ClientTemplate(s));
        return BuildLevel(*world, std::move(templates), o);
    }
    // The flag lives in the preferences, which outlast Restart: a looping test sets it once, and a
    // test that wants the tutorial back has to clear the store.
    void NormalMode() { engine::Prefs().SetInt(StaticVariables::TutorialComplete, 1); }
    // The aiChecked test matters after a stamp: the judged client stays current while it talks,
    // and without this condition the wait would end at once on that old client instead of on the
    // next one.
    bool AtCounter(const Checkpoint& cp) {
        return RunUntil(
            [&] { return cp.Current() && cp.Current()->activeAI && !cp.Current()->aiChecked; });
    }
    // Each client carries a child named after its template, so a child "From_T2" gives "T2"; 5 is
    // the length of "From_".
    static std::string TemplateOf(const AI_Info& ai) {
        for (auto* c : ai.gameObject().children())
            if (c->name.rfind("From_", 0) == 0) return c->name.substr(5);
        return "?";
    }
    // Gives an empty string for a client that has no path, so that comparisons fail with a
    // readable message instead of crashing.
    static std::string PathOf(const AI_Info& ai) {
        auto* p = ai.pathFollower->pathContainer.get();
        return p ? p->name : "";
    }
};

TEST_F(BuildingInfoTest, TutorialQueueStartsWithTheTwoScriptedClients) {
    // The first two places are fixed and the third is drawn at random, so the rule about the last
    // template is tried over several seeds. Seeding comes before Level because the draw happens
    // while the level is built.
    for (uint64_t seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE(seed);
        Restart();
        world->random().Seed(seed);
        Checkpoint cp = Level(Templates());
        ASSERT_EQ(cp.Queue(), (std::vector<std::string>{"AI_1", "AI_2", "AI_3"}));
        EXPECT_EQ(cp.building->aiCount, 3);
        const AI_Info& a1 = *cp.Client("AI_1");
        const AI_Info& a2 = *cp.Client("AI_2");
        const AI_Info& a3 = *cp.Client("AI_3");
        EXPECT_EQ(TemplateOf(a1), "T0");
        EXPECT_EQ(TemplateOf(a2), "T1");
        EXPECT_NE(TemplateOf(a3), "T3") << "the last template never joins a tutorial queue";
        EXPECT_TRUE(a1.tutorialAI);
        EXPECT_TRUE(a2.tutorialAI);
        EXPECT_FALSE(a3.tutorialAI);
        // Client numbers start at 1 while queue places and paths start at 0: AI_1 stands at index
        // 0 on Path_0.
        for (int i = 0; i < 3; ++i) {
            const AI_Info& a = *cp.building->ai[static_cast<size_t>(i)];
            EXPECT_EQ(a.aiNum, i + 1);
            EXPECT_FALSE(a.activeAI);
            EXPECT_EQ(PathOf(a), "Path_" + std::to_string(i));
            EXPECT_TRUE(a.pathFollower->isMoving());
            EXPECT_EQ(a.gameObject().parent()->name, "AI_Objects");
        }
        EXPECT_EQ(cp.Current(), &a1);
        // instantiateAI holds on to the client created last, here the third.
        EXPECT_EQ(cp.building->instantiateAI.get(), &a3.gameObject());
    }
}

TEST_F(BuildingInfoTest, QueueWalksUpAndOnlyTheHeadArrivesAtTheCounter) {
    Checkpoint cp = Level(Templates());
    ASSERT_TRUE(AtCounter(cp));
    EXPECT_EQ(cp.Current()->gameObject().name, "AI_1");
    // The head has arrived by now; the extra second lets the two behind it finish their shorter
    // moves before their positions are read.
    Run(1);
    for (int i = 1; i < 3; ++i) {
        const AI_Info& a = *cp.building->ai[static_cast<size_t>(i)];
        EXPECT_FALSE(a.activeAI);
        EXPECT_FALSE(a.pathFollower->isMoving());
        // Places are 2 units apart: index 1 stands at z = 4 and index 2 at z = 6.
        EXPECT_NEAR(a.transform().position().z, 2.0f + 2.0f * static_cast<float>(i), 1e-3)
            << "stands at its place";
    }
}

TEST_F(BuildingInfoTest, OnlyTheFirstNormalQueueMayHoldTheLastTemplate) {
    NormalMode();
    bool lastInFirstQueue = false;
    // One seed that puts T3 in the queue is enough to prove it possible, so the loop stops at the
    // first hit.
    for (uint64_t seed = 1; seed <= 12 && !lastInFirstQueue; ++seed) {
        Restart();
        world->random().Seed(seed);
        Checkpoint cp = Level(Templates());
        for (const auto& a : cp.building->ai) {
            EXPECT_FALSE(a->tutorialAI);
            lastInFirstQueue |= TemplateOf(*a) == "T3";
        }
    }
    EXPECT_TRUE(lastInFirstQueue);
}

// One row of the stamp against acceptability table. A penalty is due exactly when the two
// disagree, while voice, face, reaction and exit path follow the stamp alone.
struct JudgementCase {
    const char* what;
    bool stamp;  // true: ACCEPT
    bool acceptable;
    bool penalty;
    // Prefix of the voice clip's name: "accepted" matches any clip that starts with "accepted_".
    const char* bank;
    const char* face;
    const char* reaction;
    const char* path;
};

TEST_F(BuildingInfoTest, JudgementSendsTheClientOffAndRefillsTheQueue) {
    const std::vector<JudgementCase> cases{
        {"accepting an acceptable client", true, true, false, "accepted", "Happy",
         "Reaction_Positive", "Into_Bank"},
        {"rejecting an acceptable client", false, true, true, "rejected", "Angry",
         "Reaction_Negative", "Out_Of_Bank"},
        {"accepting an unacceptable client", true, false, true, "accepted", "Happy",
         "Reaction_Positive", "Into_Bank"},
        {"rejecting an unacceptable client", false, false, false, "rejected", "Angry",
         "Reaction_Negative", "Out_Of_Bank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        store->DeleteAll();  // a fresh game each time: the first tutorial client at the counter
        // Tutorial client 1 must come without a weapon; this one brings a hidden one when the
        // case wants an unacceptable client.
        std::vector<ClientSpec> specs = Templates();
        // T0 always becomes the first tutorial client, so changing the first template is enough to
        // change who stands at the counter.
        if (!c.acceptable) specs[0].With(ItemType::Weapon_Hidden);
        Checkpoint cp = Level(specs);
        ASSERT_TRUE(AtCounter(cp));
        AI_Info& judged = *cp.Current();
        ASSERT_EQ(judged.acceptableAI, c.acceptable);

        // The verdict, the counters and the queue change within this call; the reaction, the walk
        // and the refill wait for the spoken line to end.
        cp.building->Go_To_Bank(c.stamp);
        EXPECT_TRUE(judged.aiChecked);
        EXPECT_EQ(cp.gm->checkedAI.get(), &judged);
        EXPECT_EQ(cp.gm->peopleChecked, 1);
        EXPECT_EQ(cp.level->penalties, c.penalty ? 1 : 0);
        EXPECT_EQ(cp.level->goodJudjment, c.penalty ? 0 : 1);
        EXPECT_EQ(cp.Queue(), (std::vector<std::string>{"AI_2", "AI_3"}))
            << "one short while the client talks";
        // The judged client has left the queue list but remains the current one until its
        // replacement arrives.
        EXPECT_EQ(cp.Current(), &judged);
        EXPECT_EQ(judged.audioSource->lastClipName().rfind(std::string(c.bank) + "_", 0), 0u)
            << judged.audioSource->lastClipName();
        EXPECT_EQ(judged.headAnimator->currentStateName(), "Talking");
        EXPECT_FALSE(judged.gameObject().GetComponent<engine::BoxCollider>()->enabled());

        // Read after the stamp, when the line has been chosen. The runs stop 0.05 s before its end
        // and then 0.05 s after it, to bracket the moment the client turns away.
        const float line = judged.dialogueLength;
        Run(line - 0.05);
        EXPECT_EQ(PathOf(judged), "Path_0") << "still in front of the guard while talking";
        Run(0.1);
        EXPECT_EQ(judged.headAnimator->currentStateName(), c.face);
        EXPECT_EQ(judged.animator->currentStateName(), c.reaction);
        EXPECT_EQ(PathOf(judged), c.path);
        EXPECT_EQ(cp.building->aiCount, 3) << "the next client comes 0.25 s after the line";

        // Now 0.3 s past the end of the line, so the 0.25 s delay has run out. Everybody has moved
        // up one path and AI_4 takes the last one.
        Run(0.25);
        EXPECT_EQ(cp.building->aiCount, 4);
        EXPECT_EQ(cp.Queue(), (std::vector<std::string>{"AI_2", "AI_3", "AI_4"}));
        const AI_Info& newest = *cp.Client("AI_4");
        EXPECT_FALSE(newest.tutorialAI);
        EXPECT_EQ(newest.aiNum, 4);
        EXPECT_EQ(cp.Current()->gameObject().name, "AI_2");
        EXPECT_EQ(PathOf(*cp.Client("AI_2")), "Path_0");
        EXPECT_EQ(PathOf(*cp.Client("AI_3")), "Path_1");
        EXPECT_EQ(PathOf(newest), "Path_2");
        EXPECT_TRUE(judged.pathFollower->isMoving()) << "walks off along " << c.path;

        // At the end of the walk the client leaves the scene for good: released, it reads as
        // empty wherever it was held.
        const engine::Ref<AI_Info> gone = engine::RefOf(judged);
        const engine::Ref<engine::GameObject> goneObject = engine::RefOf(judged.gameObject());
        // The plain reference to the judged client is dead once this wait succeeds; from here on
        // only the Refs may be asked about it.
        ASSERT_TRUE(RunUntil([&] { return !gone; }))
            << "judged clients leave at the end of their walk";
        EXPECT_FALSE(goneObject);
        EXPECT_FALSE(cp.gm->checkedAI);
        EXPECT_EQ(world->FindIncludingInactive("AI_1"), nullptr) << "not found by name either";
        ASSERT_TRUE(AtCounter(cp));
        EXPECT_EQ(cp.Current()->gameObject().name, "AI_2");
        EXPECT_EQ(cp.ads->events.back(), "Level_Num_2_Start_MyEvent");
    }
}

TEST_F(BuildingInfoTest, AcceptabilityIsTakenAgainAtTheStamp) {
    // The first tutorial client must carry no weapon; this one has one in the left hand.
    std::vector<ClientSpec> specs = Templates();
    specs[0].With(ItemType::Weapon_L, 2);
    Checkpoint cp = Level(specs);
    ASSERT_TRUE(AtCounter(cp));
    AI_Info& client = *cp.Current();
    ASSERT_FALSE(client.acceptableAI);
    // The flag was false on arrival. Accepting now earns a good judgement only because the stamp
    // works acceptability out afresh from what the client still carries.
    client.weaponLeft_ItemSelection->Remove_Item(true);  // the guard takes the weapon off
    cp.building->Go_To_Bank(true);
    EXPECT_TRUE(client.acceptableAI);
    EXPECT_EQ(cp.level->goodJudjment, 1);
    EXPECT_EQ(cp.level->penalties, 0);
}

TEST_F(BuildingInfoTest, SecondStampOnTheJudgedClientIsIgnored) {
    Checkpoint cp = Level(Templates());
    ASSERT_TRUE(AtCounter(cp));
    cp.building->Go_To_Bank(true);
    Run(0.5);
    // The opposite stamp is used so that a second verdict would show up in the counters.
    cp.building->Go_To_Bank(false);
    EXPECT_EQ(cp.gm->peopleChecked, 1);
    EXPECT_EQ(cp.level->goodJudjment + cp.level->penalties, 1);
    Run(5);
    EXPECT_EQ(cp.Queue(), (std::vector<std::string>{"AI_2", "AI_3", "AI_4"}));
    // One replacement only: a second stamp that got through would have brought the count to 5.
    EXPECT_EQ(cp.building->aiCount, 4);
}

TEST_F(BuildingInfoTest, NoClientAtTheCounterMeansNoJudgement) {
    Checkpoint cp = Level(Templates());
    // Only the current client is cleared; the three in the queue stay, so the size check shows
    // that the stamp did not take one of them instead.
    cp.gm->currentAI.reset();
    cp.building->Go_To_Bank(true);
    EXPECT_EQ(cp.gm->peopleChecked, 0);
    EXPECT_EQ(cp.building->ai.size(), 3u);
}

TEST_F(BuildingInfoTest, TwentyJudgementsKeepTheQueueFullAndNumberTheClients) {
    NormalMode();
    Checkpoint cp = Level(Templates());
    std::set<std::string> firstQueue;
    for (const auto& a : cp.building->ai) firstQueue.insert(a->gameObject().name);
    // Held as Refs because the clients are released during the test; a Ref then reads as empty
    // where a pointer would dangle.
    std::vector<engine::Ref<AI_Info>> judged;
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(AtCounter(cp));
        judged.push_back(engine::RefOf(*cp.Current()));
        EXPECT_EQ(cp.ads->events.back(), "Level_Num_" + std::to_string(n) + "_Start_MyEvent");
        // Every third client is rejected, 6 of the 20, so that both exits are used.
        cp.building->Go_To_Bank(n % 3 != 0);
        // Three clients exist at the start and each judgement adds one, so the count after
        // judgement n is 3 + n, ending at AI_23. Waiting for it guarantees that the queue is full
        // again before its size is checked.
        ASSERT_TRUE(RunUntil([&] { return cp.building->aiCount == 3 + n; }));
        EXPECT_EQ(cp.building->ai.size(), 3u);
        const AI_Info& newest = *cp.building->ai.back();
        EXPECT_EQ(newest.gameObject().name, "AI_" + std::to_string(3 + n));
        EXPECT_NE(TemplateOf(newest), "T3") << "later clients never use the last template";
    }
    EXPECT_EQ(cp.building->ai.back()->gameObject().name, "AI_23");
    EXPECT_EQ(engine::Prefs().GetInt(StaticVariables::PeopleChecked), 20);
    // Leaves the last judged client time to finish its walk.
    Run(20);
    // Everybody judged has walked off and been released; only the queue is left.
    for (size_t i = 0; i < judged.size(); ++i) EXPECT_FALSE(judged[i]) << "judgement " << i + 1;
    EXPECT_EQ(cp.building->aiObjects->childCount(), 3);
}

TEST_F(BuildingInfoTest, ClientOnAJetPackIsNotPutBackOnAPath) {
    Checkpoint cp = Level(Templates());
    ASSERT_TRUE(AtCounter(cp));
    Run(1);  // everybody at their place
    AI_Info& second = *cp.Client("AI_2");
    AI_Info& judged = *cp.Current();
    // Both jet packs go on before the stamp, so they are already active when the queue moves up
    // and the judged client would walk off.
    second.jetPack->SetActive(true);
    judged.jetPack->SetActive(true);
    cp.building->Go_To_Bank(false);
    ASSERT_TRUE(RunUntil([&] { return cp.building->aiCount == 4; }));
    // The place in the queue still moves up, so the path is assigned, but the follower is not
    // started. AI_3, without a jet pack, shows that the others do walk.
    EXPECT_EQ(PathOf(second), "Path_0");
    EXPECT_FALSE(second.pathFollower->isMoving());
    EXPECT_FALSE(judged.pathFollower->isMoving());
    EXPECT_TRUE(cp.Client("AI_3")->pathFollower->isMoving());
}

TEST_F(BuildingInfoTest, ShopkeeperPlaysAGestureAndGoesBackToIdleTwoSecondsLater) {
    Checkpoint cp = Level(Templates());
    auto* keeper = cp.shopPerson->GetComponent<engine::Animator>();
    std::set<std::string> gestures;
    // The gesture is drawn at random; 40 rounds are plenty for all four to turn up in the set.
    for (int i = 0; i < 40; ++i) {
        cp.building->Change_ShopPerson_Idle_Animation();
        gestures.insert(keeper->currentStateName());
        // The checks at 1.9 s and 2.1 s bracket the return to idle, and each round ends in idle
        // before the next gesture starts.
        Run(1.9);
        EXPECT_NE(keeper->currentStateName(), "Idle");
        Run(0.2);
        EXPECT_EQ(keeper->currentStateName(), "Idle");
    }
    EXPECT_EQ(gestures, (std::set<std::string>{"Angry", "Beckon", "Wave", "LookAround"}));
}

TEST_F(BuildingInfoTest, BuildingWithoutTemplatesOrPathsStaysEmpty) {
    struct Case {
        const char* what;
        int templates;
        int paths;
    };
    for (const Case& c : {Case{"no templates", 0, 3}, Case{"no paths", 4, 0}}) {
        SCOPED_TRACE(c.what);
        Restart();
        int errors = 0;
        // Subscribed before the level is built, since the errors are logged during the build. The
        // handler refers to the local counter, so it has to be removed before that counter goes
        // out of scope.
        const auto id = engine::Log::Main().Subscribe([&](engine::LogLevel l, const std::string&) {
            if (l == engine::LogLevel::Error) ++errors;
        });
        Checkpoint cp = Level(Templates(c.templates), {.paths = c.paths});
        engine::Log::Main().Unsubscribe(id);
        EXPECT_TRUE(cp.building->ai.empty());
        EXPECT_FALSE(cp.gm->currentAI);
        EXPECT_GE(errors, 1);
        // Neither a stamp nor a direct request may create a client here. The second that follows
        // would reveal one that arrives late.
        cp.building->Go_To_Bank(true);
        cp.building->Create_AI();
        Run(1);
        EXPECT_EQ(cp.building->aiCount, 0);
    }
}

// Calls the operations by name with loosely typed arguments, as a script would, and reads the
// fields as the inspector reports them.
TEST_F(BuildingInfoTest, OperationsAreBoundForScriptsAndDesigners) {
    Checkpoint cp = Level(Templates());
    ASSERT_TRUE(AtCounter(cp));
    EXPECT_EQ(engine::SendMessage(cp.building->gameObject(), "Go_To_Bank", {true}), 1);
    EXPECT_EQ(cp.gm->peopleChecked, 1);
    EXPECT_EQ(engine::SendMessage(cp.building->gameObject(), "Change_ShopPerson_Animation",
                                  {0.5f, std::string("Beckon")}),
              1);
    // Outlasts the 0.5 passed with the message, after which the gesture has to be showing.
    Run(0.6);
    EXPECT_EQ(cp.shopPerson->GetComponent<engine::Animator>()->currentStateName(), "Beckon");
    nlohmann::json f;
    cp.building->InspectFields(f);
    // The first client is still speaking its line, so the queue is one short and the count has not
    // yet risen to 4.
    EXPECT_EQ(f["ai"], (nlohmann::json{"AI_2", "AI_3"}));
    EXPECT_EQ(f["aiCount"], 3);
    EXPECT_EQ(f["pathManagers"], (nlohmann::json{"Path_0", "Path_1", "Path_2"}));
    EXPECT_EQ(f["aiCharacters"], (nlohmann::json{"T0", "T1", "T2", "T3"}));
}

}  // namespace
