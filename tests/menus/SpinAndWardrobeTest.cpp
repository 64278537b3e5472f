// The prize wheel (a spin, its payout, its daily turn) and the wardrobe's preview character.
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/CharacterCustomizationManager.h"
#include "menus/FortuneSpinWheel.h"
#include "menus/MainMenuManager.h"
#include "menus/UI_CusomizationManager.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Plays the prize wheel and the preview character in a small MainMenu scene and checks what they
// show, pay and save. Each fixture builds its component with just the parts it drives, runs one
// frame and hands back a reference into that world. A spin goes from StartSpin through slowing
// down to a stop, where the sector is fixed and the coins are paid, and then by way of the result
// panel to a reset that allows the next spin. A wardrobe choice switches models at once, and the
// choices are found in the store after the object is switched off.
class SpinWheelTest : public MenuFixture {
  protected:
    menus::FortuneSpinWheel& Wheel(std::vector<menus::RewardData> prizes, bool daily = false) {
        // Both values are captured by copy because the world keeps the recipe after this call has
        // returned.
        Restart({{"MainMenu", [prizes, daily](engine::World& w) {
                      w.CreateObject("Menu").AddComponent<menus::MainMenuManager>();
                      auto& wheel = w.CreateObject("Wheel").AddComponent<menus::FortuneSpinWheel>();
                      wheel.m_RewardData = prizes;
                      wheel.dailySpin = daily;
                      wheel.m_CircleBase =
                          engine::RefOf(w.CreateObject("Disc").AddComponent<engine::Image>());
                      wheel.m_SpinButton =
                          engine::RefOf(w.CreateObject("Spin").AddComponent<engine::Image>());
                      auto& panel = w.CreateObject("Result");
                      wheel.m_RewardPanel = engine::RefOf(panel);
                      wheel.m_RewardFinalText = engine::RefOf(
                          w.CreateObject("Amount", &panel).AddComponent<engine::Text>());
                      // One picture and one count text for each prize, in the same order, so an
                      // index means the same sector in all three lists.
                      for (size_t i = 0; i < prizes.size(); ++i) {
                          wheel.m_RewardPictures.push_back(
                              engine::RefOf(w.CreateObject("Picture" + std::to_string(i))
                                                .AddComponent<engine::Image>()));
                          wheel.m_RewardCounts.push_back(
                              engine::RefOf(w.CreateObject("Count" + std::to_string(i))
                                                .AddComponent<engine::Text>()));
                      }
                  }}});
        Load("MainMenu");
        return *world->FindObjectOfType<menus::FortuneSpinWheel>();
    }
    // One prize for each sixty-degree sector. With all six alike, the result does not depend on
    // where the wheel stops.
    static std::vector<menus::RewardData> Six(menus::RewardData prize) {
        return std::vector(6, prize);
    }
    int Coins() { return store->GetInt("SoftCurrency", 0); }
};

TEST_F(SpinWheelTest, ASpinSlowsDownStopsInTheSectorOfItsAngleAndPaysItsCoins) {
    auto prizes = Six({"coin", 10, {}});
    // The amounts differ, from 100 in sector 0 to 600 in sector 5, so the coins paid tell which
    // sector was used.
    for (int i = 0; i < 6; ++i) prizes[static_cast<size_t>(i)].m_Count = 100 * (i + 1);
    auto& wheel = Wheel(prizes);
    const int before = Coins();
    wheel.StartSpin();
    const float speed = wheel.m_SpinSpeed;
    // The starting speed is not a fixed number, so the test checks its range and later asks the
    // wheel where it stopped.
    EXPECT_GE(speed, 4);
    EXPECT_LE(speed, 14);
    EXPECT_FALSE(wheel.m_SpinButton->gameObject().activeSelf());
    wheel.StartSpin();
    EXPECT_EQ(wheel.m_SpinSpeed, speed) << "a tap while it turns changes nothing";
    // Waits only until the wheel stops, with 11 as the limit. The ASSERT ends the test if it is
    // still turning, since the sector would mean nothing then.
    ASSERT_TRUE(RunUntil([&] { return !wheel.m_IsSpinning; }, 11));
    // Kept in a local because the reset puts m_RewardNumber back to -1 before the test ends.
    const int sector = wheel.m_RewardNumber;
    EXPECT_EQ(sector, menus::FortuneSpinWheel::SectorAt(wheel.m_Rotation));
    // The coins are there as soon as the wheel stops, before the panel shows: a stop in sector 2
    // adds 300.
    EXPECT_EQ(Coins(), before + 100 * (sector + 1));
    Run(1.05);
    EXPECT_TRUE(wheel.m_RewardPanel->activeSelf());
    EXPECT_EQ(wheel.m_RewardFinalText->text,
              menus::FortuneSpinWheel::FormatNumber(100 * (sector + 1)));
    // Together with the 1.05 seconds above this is 3.25 seconds after the stop, enough for the
    // panel to show, close and leave the wheel ready again.
    Run(2.2);
    EXPECT_EQ(wheel.m_RewardNumber, -1);
    EXPECT_EQ(wheel.m_Rotation, 0);
    EXPECT_FALSE(wheel.m_RewardPanel->activeSelf());
    EXPECT_TRUE(wheel.m_SpinButton->gameObject().activeSelf());
}

TEST_F(SpinWheelTest, AnEmptySectorShowsNoPanelAndResetsSoonAfterStopping) {
    auto& wheel = Wheel(Six({"nothing", 0, {}}));
    EXPECT_FALSE(wheel.m_RewardCounts[0]->gameObject().activeSelf()) << "no amount to show";
    const int before = Coins();
    wheel.StartSpin();
    ASSERT_TRUE(RunUntil([&] { return !wheel.m_IsSpinning; }, 11));
    // At this moment a paying sector would have its panel up. A tenth of a second later the wheel
    // has already reset, since there is no panel to keep on show.
    Run(1.05);
    EXPECT_FALSE(wheel.m_RewardPanel->activeSelf());
    Run(0.1);
    EXPECT_EQ(wheel.m_RewardNumber, -1);
    EXPECT_EQ(Coins(), before);
}

TEST_F(SpinWheelTest, TheDailyTurnComesOnceADayByTheWallClock) {
    auto& wheel = Wheel(Six({"coin", 5, {}}), true);
    EXPECT_TRUE(wheel.SpinAvailable());
    wheel.StartSpin();
    // A stopped wheel is not enough; the number must be negative as well, which means the reset is
    // done. Otherwise the refusal below could come from an unfinished spin and not from the
    // used-up daily turn.
    ASSERT_TRUE(RunUntil([&] { return wheel.m_RewardNumber < 0 && !wheel.m_IsSpinning; }, 20));
    const int after = Coins();
    wheel.StartSpin();
    EXPECT_FALSE(wheel.m_IsSpinning);
    device.AdvanceWallClock(-86400);
    EXPECT_FALSE(wheel.SpinAvailable()) << "a clock set back gives no extra turn";
    // Two days forward from one day before the spin ends exactly one day after it, when the next
    // turn is due.
    device.AdvanceWallClock(2 * 86400);
    EXPECT_TRUE(wheel.SpinAvailable());
    EXPECT_EQ(Coins(), after);
}

class WardrobeTest : public MenuFixture {
  protected:
    // Two categories; in "Top" two options share an id.
    menus::CharacterCustomizationManager& Open() {
        Restart(
            {{"MainMenu", [](engine::World& w) {
                  auto& m = w.CreateObject("Preview")
                                .AddComponent<menus::CharacterCustomizationManager>();
                  auto category = [&](const char* id,
                                      std::vector<std::pair<const char*, const char*>> options) {
                      menus::CharacterCustomizationCategory c;
                      c.id = c.name = id;
                      for (auto [optionId, model] : options) {
                          menus::CharacterCustomizationOption o;
                          o.id = optionId;
                          o.model = engine::RefOf(w.CreateObject(model));
                          c.options.push_back(o);
                      }
                      // push_back stores a copy, so the category has to be complete at this point;
                      // options added to `c` later would not reach the manager.
                      m.categories.push_back(c);
                  };
                  category("Hair", {{"Hair_1", "Short"}, {"Hair_2", "Long"}});
                  // The two Top_2 options have models with different names, so Shown can tell them
                  // apart although their ids are equal.
                  category("Top", {{"Top_1", "Shirt"}, {"Top_2", "Vest"}, {"Top_2", "VestBadge"}});
              }}});
        Load("MainMenu");
        return *world->FindObjectOfType<menus::CharacterCustomizationManager>();
    }
    // Options that are not chosen are switched off, so the lookup must include inactive objects;
    // the result is used without a null check and needs a name that exists in the scene.
    bool Shown(const char* model) { return world->FindIncludingInactive(model)->activeSelf(); }
};

TEST_F(WardrobeTest, EachCategoryStartsOnItsFirstOptionAndAChoiceLeavesTheOthersAlone) {
    auto& m = Open();
    EXPECT_TRUE(Shown("Short"));
    EXPECT_FALSE(Shown("Long"));
    EXPECT_TRUE(Shown("Shirt"));
    EXPECT_FALSE(Shown("Vest"));
    m.SelectOption("Top", "Top_2");
    EXPECT_TRUE(Shown("Short")) << "the hair stays as it was";
    EXPECT_FALSE(Shown("Shirt"));
    EXPECT_TRUE(Shown("Vest"));
    EXPECT_TRUE(Shown("VestBadge")) << "options sharing an id show together";
}

TEST_F(WardrobeTest, TheChoicesAreSavedAsJsonWhenTheWardrobeCloses) {
    auto& m = Open();
    m.SelectOption("Hair", "Hair_2");
    m.gameObject().SetActive(false);
    const std::string saved = store->GetString("CharacterCustomization", "");
    menus::CharacterCustomization read;
    ASSERT_TRUE(read.FromJson(saved)) << saved;
    EXPECT_EQ(read.selectedOptions["Hair"], "Hair_2");
    // Nobody picked a top, so the option the category started on has to be in the saved text too.
    EXPECT_EQ(read.selectedOptions["Top"], "Top_1");
    // Valid JSON of the wrong shape: a list stands where pairs of category and option belong. It
    // must be refused without touching the selection read before.
    EXPECT_FALSE(read.FromJson("{\"selectedOptions\": [1, 2]}"));
    EXPECT_EQ(read.selectedOptions["Hair"], "Hair_2") << "a broken text changes nothing";
}

TEST_F(WardrobeTest, AuthoringHelpersNameOptionsAfterTheirModels) {
    auto& m = Open();
    // Gives the model a name unlike the option's id, so the texts below can only come from the
    // model. Underscores become spaces in the name and the description but stay in the icon's
    // path.
    m.categories[0].options[1].model->name = "Long_Pony_Tail";
    m.SetNames();
    m.SetIcons();
    const auto& o = m.categories[0].options[1];
    EXPECT_EQ(o.name, "Long Pony Tail");
    EXPECT_EQ(o.description, "Long Pony Tail");
    // The id must come through unchanged, because saved choices refer to options by id.
    EXPECT_EQ(o.id, "Hair_2");
    EXPECT_EQ(o.icon.name, "Sprites/Long_Pony_Tail");
}

}  // namespace
