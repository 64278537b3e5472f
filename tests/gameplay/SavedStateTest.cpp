// Saved state: the facade over the preference store and the persistent manager base.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/core/GenericSingletonClass.h"
#include "gameplay/Data.h"
#include "gameplay/StaticVariables.h"

using namespace gameplay;

namespace {

// Checks that saved values go through Data into the preference store under fixed keys and come
// back after a restart, and that the persistent manager base keeps one instance. Manager has no
// behaviour of its own, so the cases see just what the base does. They reach it in two ways:
// Instance() creates or finds it, while scenes add it as a component and let world steps settle
// which copy stays.
class Manager : public engine::GenericSingletonClass<Manager> {
    CHECKPOINT_COMPONENT(Manager)
};

class SavedStateTest : public GameplayFixture {
  protected:
    // The instance reference is static, so without this reset a case could start with what an
    // earlier one left in it.
    void SetUp() override { Manager::instance.reset(); }
};

TEST_F(SavedStateTest, AFreshInstallReadsDefaults) {
    EXPECT_EQ(Data::SoftCurrency(), 0);
    EXPECT_EQ(Data::ToGameplay(), 0);
    EXPECT_EQ(store->GetInt(StaticVariables::PeopleChecked), 0);
    // The second argument is what an absent key reads as; without one, an absent key reads 0, as
    // PeopleChecked does above.
    EXPECT_EQ(store->GetInt("ADS_KEY", 1), 1);
    EXPECT_EQ(store->GetInt("RATE_KEY", 1), 1);
    EXPECT_TRUE(StaticVariables::InTutorial);
}

TEST_F(SavedStateTest, FacadePropertiesWriteStraightToTheStore) {
    Data::SetSoftCurrency(250);
    Data::SetSelectedCharacter(3);
    EXPECT_EQ(store->GetInt("SoftCurrency"), 250);
    EXPECT_EQ(store->GetInt("SelectedCharacter"), 3);
    store->SetInt("ToGameplay", 7);  // not range-checked: the loading scene sees 7
    EXPECT_EQ(Data::ToGameplay(), 7);
}

TEST_F(SavedStateTest, UnlockFlagsRoundTripThroughTheStore) {
    Data::unlockCharacter = {1, 0, 1, 0, 0, 0};
    Data::SaveData();
    // The default of -1 tells a key that was not written from a stored 0.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(store->GetInt("unlockCharacter_" + std::to_string(i), -1),
                  (i == 0 || i == 2) ? 1 : 0);
    // Clearing the array in memory means the values compared below can come only from the store.
    Data::unlockCharacter = {};
    Restart();
    Data::LoadData();
    EXPECT_EQ(Data::unlockCharacter, (std::array<int, 6>{1, 0, 1, 0, 0, 0}));
}

TEST_F(SavedStateTest, InstanceCreatesExactlyOneManager) {
    Manager& a = Manager::Instance();
    Manager& b = Manager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(world->FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(a.gameObject().name, "Manager");
}

TEST_F(SavedStateTest, ASecondCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
    world->RegisterScene("First",
                         [](engine::World& w) { w.CreateObject("M1").AddComponent<Manager>(); });
    world->RegisterScene("Second",
                         [](engine::World& w) { w.CreateObject("M2").AddComponent<Manager>(); });
    world->LoadScene("First");
    world->Step(0.01);
    Manager* first = Manager::instance.get();
    ASSERT_NE(first, nullptr);
    world->LoadScene("Second");
    world->Step(0.01);
    world->Step(0.01);
    EXPECT_EQ(Manager::instance.get(), first);
    EXPECT_NE(world->Find("M1"), nullptr);
    EXPECT_EQ(world->Find("M2"), nullptr);
}

TEST_F(SavedStateTest, AManagerClaimedBeforeItsCreationStepStays) {
    world->BeginBuild();
    auto& g = world->CreateObject("Early");
    Manager& m = g.AddComponent<Manager>();
    // The build is still open here, so Instance() has to find the component in the world instead
    // of relying on a reference set at creation.
    EXPECT_EQ(&Manager::Instance(), &m) << "found before the engine ran its creation step";
    world->EndBuild();
    world->Step(0.01);
    EXPECT_EQ(Manager::instance.get(), &m);
    EXPECT_NE(world->Find("Early"), nullptr);
}

TEST(StaticVariablesTest, MemberNamesMatchTheSavedKeys) {
    // Saved keys are the enumerator's name plus a place, so renaming Hat would lose what is stored
    // under "Hat0".
    EXPECT_EQ(StaticVariables::Name(StaticVariables::ItemType::Hat) + "0", "Hat0");
    EXPECT_EQ(StaticVariables::Name(StaticVariables::ItemType::Headphone), "Headphone");
    EXPECT_EQ(StaticVariables::Name(StaticVariables::UseableObjectType::TattooRemover),
              "TattooRemover");
    EXPECT_EQ(StaticVariables::Name(StaticVariables::ShopBtnType::Glasses), "Glasses");
}

}  // namespace
