// The stage scene as designers left it: it loads without complaint, carries every stage
// component, and every action its event hooks are bound to reaches something that takes it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bindings.h"
#include "stage/CustomEvents.h"
#include "tests/content/ContentFixture.h"

namespace {

// Each test loads StageDemo for itself through the shared content fixture and looks at it from
// another side: the problems collected while it runs, the type names of the components on its
// objects, and the targets of its event bindings. The last two only inspect the loaded scene and
// fire no event themselves, so they check wiring, not behaviour.
class StageDemoScene : public ContentFixture {};

TEST_F(StageDemoScene, LoadsAndRunsWithOnlyTheModelChecksWords) {
    Load("StageDemo");
    // The run comes before the count, so a complaint raised well after loading fails the test too.
    driver->RunFor(30);
    // The mannequin's model check greets and lists its shapes, as warnings: that is its job.
    ASSERT_EQ(problems.size(), 2u) << (problems.empty() ? "" : problems.back());
    EXPECT_EQ(problems[0], "hello");
    // The match is exact, down to the indents and the final newline, so renaming, adding or
    // reordering a shape means changing this string.
    EXPECT_EQ(problems[1], "Body\n    Fat\n    Thin\n");
}

TEST_F(StageDemoScene, CarriesEveryStageComponent) {
    Load("StageDemo");
    // The set holds views, not copies, so the names must outlive it. Duplicates collapse: one
    // instance anywhere in the scene is enough.
    std::set<std::string_view> present;
    for (const auto& g : world->objects())
        for (const auto& c : g->components()) present.insert(c->TypeName());
    // Names are compared as spelt, capitals included. The check runs one way: a type missing from
    // this list goes unnoticed.
    for (std::string_view type : {"CustomEvents",
                                  "DisableMe",
                                  "FinalDestination",
                                  "Tutorial_Show_Enabler",
                                  "WomanFalling",
                                  "CutSceneCollision",
                                  "OpenDoor",
                                  "ShakeCamera",
                                  "Rotate",
                                  "RotateAnyObject",
                                  "SpotlightController",
                                  "ButtonPressing",
                                  "FieldTriggers",
                                  "HarvesterRotate",
                                  "MiscEnabler",
                                  "Water",
                                  "Test",
                                  "Driver",
                                  "EnvInfo",
                                  "LevelLoader",
                                  "PlayerCarInfo",
                                  "LEvelFail",
                                  "CarController",
                                  "DrivingControls",
                                  "VehicleCamera"})
        EXPECT_TRUE(present.contains(type)) << type;
}

TEST_F(StageDemoScene, EveryHookActionReachesAComponentThatTakesIt) {
    Load("StageDemo");
    int bindings = 0;
    for (auto* hook : world->FindObjectsOfType<stage::CustomEvents>(true)) {
        // These point at the hook's own lists. A new untimed list in CustomEvents has to be added
        // here, or its bindings go unchecked.
        std::vector<const stage::CustomEvents::EventList*> lists = {
            &hook->AwakeEvent,
            &hook->OnEnableEvent,
            &hook->OnStartEvent,
            &hook->OnDisableEvent,
            &hook->OnDestroyEvent,
            &hook->OnTriggerEnterEvent,
            &hook->OntriggerExitEvent,
            &hook->OnTriggerStayEvent,
            &hook->AnimationEvent,
            &hook->OnTriggerEnter_Half_Sec_Delay_Event,
            &hook->OnTriggerEnter_One_Sec_Delay_Event};
        // Timed lists are numbered from 1, and kTimedLists itself is included.
        for (int n = 1; n <= stage::CustomEvents::kTimedLists; ++n)
            lists.push_back(&hook->EventAfter(n));
        for (const auto* list : lists)
            for (const auto& b : list->bindings()) {
                ++bindings;
                // Stops the test here, since the loop below dereferences the target.
                ASSERT_TRUE(b.target) << hook->gameObject().name << ": " << b.Describe();
                bool offered = false;
                // The target is an object, so one component whose type has the operation
                // registered is enough.
                for (const auto& c : b.target->components())
                    if (engine::BindingTable::Global().Find(c->TypeName(), b.operation))
                        offered = true;
                EXPECT_TRUE(offered) << hook->gameObject().name << ": " << b.Describe();
            }
    }
    // Without this floor, a scene with no hooks or only empty lists would pass, as the loops would
    // check nothing.
    EXPECT_GE(bindings, 15);
}

}  // namespace
