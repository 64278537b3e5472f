// The main menu as the designers built it: a new player's first coins, the settings toggles,
// buying and unlocking guards, the menu ad icons, and that every button a script presses is
// there and bound.
#include <gtest/gtest.h>

#include "ads/LoadingAd.h"
#include "content/MenuTuning.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameplay/Data.h"
#include "menus/MainMenuManager.h"
#include "tests/content/ContentFixture.h"
#include "tests/gameplay/SceneStandIns.h"

namespace {

// Plays the main menu through its buttons and checks what it saves, shows and asks of advertising.
// OpenMenu builds a new world and loads the scene, while the preference store carries over, so
// calling it twice in one test stands for a later visit by the same player. Tests then press
// objects by name and read back texts, panel states and saved keys. A test that needs advertising
// must have it installed by OpenMenu before the scene loads.
class MainMenuSceneTest : public ContentFixture {
  protected:
    // A fresh start of the menu, with the stand-in ad facade when `slots` are given.
    stand_ins::FakeAds* OpenMenu(const std::array<bool, 6>* slots = nullptr, bool withAds = false) {
        NewWorld(1);
        stand_ins::FakeAds* ads = nullptr;
        // Giving slots implies advertising. With neither argument the result is null, so only
        // tests that pass one of them may dereference it.
        if (slots || withAds) {
            ads = &AddAds();
            if (slots) ads->menuAdSlots = *slots;
        }
        Load("MainMenu");
        return ads;
    }
    stand_ins::FakeAds& AddAds() {
        auto& g = world->CreateObject("Ads");
        // The facade is created before the scene is loaded, so it has to be marked to survive that
        // load.
        world->DontDestroyOnLoad(g);
        auto& ads = g.AddComponent<stand_ins::FakeAds>();
        ads::MyAdsFunctions::instance = engine::RefOf<ads::MyAdsFunctions>(ads);
        return ads;
    }
    bool Press(const std::string& name) {
        // Find skips inactive objects, so a button on a hidden page gives false here, just like a
        // missing one or one that refuses the press.
        auto* g = world->Find(name);
        return g && g->GetComponent<engine::Button>() && g->GetComponent<engine::Button>()->Press();
    }
    std::string TextOf(const std::string& name) {
        return world->FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
    }
    // This reads the object's own flag only: a panel switched on under a hidden parent still
    // counts as shown.
    bool Shown(const std::string& name) { return world->FindIncludingInactive(name)->activeSelf(); }
    int Coins() { return store->GetInt("SoftCurrency", 0); }
    menus::MainMenuManager& Menu() { return *menus::MainMenuManager::instance; }

    engine::FakeDevice device;
};

TEST_F(MainMenuSceneTest, TheMenuBuildsWithEveryRequiredFieldSet) {
    OpenMenu();
    // One failure per problem, so a single run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(MainMenuSceneTest, ANewPlayerGetsTheFirstCoinsOnceInBothDisplays) {
    OpenMenu();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(TextOf("CoinsText"), "100");
    EXPECT_EQ(TextOf("CoinsShortText"), "100");
    OpenMenu();
    // Switching the menu object off and on is a second way of coming back, besides the full reload
    // above; neither may pay the 100 again.
    Menu().gameObject().SetActive(false);
    Menu().gameObject().SetActive(true);
    EXPECT_EQ(Coins(), 100) << "coming back to the menu gives nothing more";
}

TEST_F(MainMenuSceneTest, SettingsTogglesFlipTheirSavedSwitchAndVibrateOnlyWhenSwitchedOn) {
    OpenMenu();
    ASSERT_TRUE(Press("SettingsPanelEnable"));
    auto* music = world->Find("Music_Btn_Function")->GetComponent<engine::Image>();
    const std::string first = music->sprite.name;
    ASSERT_TRUE(Press("Music_Btn_Function"));
    // The fallback of -1 tells a switch saved as off (0) from one that was never saved.
    EXPECT_EQ(store->GetInt("MusicSoundEnable", -1), 0);
    EXPECT_NE(music->sprite.name, first);
    ASSERT_TRUE(Press("Music_Btn_Function"));
    EXPECT_EQ(store->GetInt("MusicSoundEnable", -1), 1);
    EXPECT_EQ(music->sprite.name, first);

    ASSERT_TRUE(Press("Vibration_Btn_Function"));  // on (the default) to off
    // The list also covers the two music presses above, so switching music back on must not
    // vibrate either.
    EXPECT_TRUE(device.vibrations.empty());
    ASSERT_TRUE(Press("Vibration_Btn_Function"));
    EXPECT_EQ(device.vibrations, std::vector<int64_t>{250});
    ASSERT_TRUE(Press("SettingsPanelClose"));
    EXPECT_FALSE(Shown("SettingsPanel"));
}

TEST_F(MainMenuSceneTest, BuyingTakesThePriceOnceAndNeverMoreThanTheBalance) {
    OpenMenu();
    ASSERT_TRUE(Press("OnMainMenuPlayButton"));
    ASSERT_TRUE(Press("CharacterTile_1"));
    const int price = content::menu_tuning::kCharacterPrices[1];
    ASSERT_TRUE(Press("OnCharacterSelectionBuyButton"));
    EXPECT_EQ(Coins(), 100) << "too few coins take nothing";
    EXPECT_TRUE(Shown("NotEnoughCoinsMessage"));
    EXPECT_FALSE(menus::MainMenuManager::Unlocked(1));

    // One coin short is the edge case: the purchase must be refused and the balance left at price
    // - 1.
    store->SetInt("SoftCurrency", price - 1);
    Menu().OnCharacterSelectionBuyButton();
    EXPECT_EQ(Coins(), price - 1);
    store->SetInt("SoftCurrency", price);
    Menu().OnCharacterSelectionBuyButton();
    // The first call already brought the balance to exactly 0, so charging again would show up as
    // a negative balance.
    Menu().OnCharacterSelectionBuyButton();  // a double tap
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(menus::MainMenuManager::Unlocked(1));
    EXPECT_EQ(store->GetInt("SelectedCharacter", -1), 1);
    EXPECT_EQ(store->GetInt("unlockCharacter_1", 0), 1);
    EXPECT_TRUE(Shown("OnCharacterSelectionPlayButton"));
}

TEST_F(MainMenuSceneTest, AGuardUnlocksForAWatchedVideoAndNotForOneClosedEarly) {
    auto& ads = *OpenMenu(nullptr, true);
    ASSERT_TRUE(Press("OnMainMenuPlayButton"));
    ASSERT_TRUE(Press("CharacterTile_3"));
    ads.cancelRewarded = true;
    ASSERT_TRUE(Press("GiveRewardForCharacter"));
    EXPECT_FALSE(menus::MainMenuManager::Unlocked(3));
    // The reward callback arrives after the cancellation, so the menu must already have let go of
    // it; otherwise guard 3 would unlock here.
    ads.FinishHeldVideo();  // the facade hands over the old reward late
    EXPECT_FALSE(menus::MainMenuManager::Unlocked(3)) << "a cancelled video never unlocks";
    EXPECT_EQ(store->GetInt("SelectedCharacter", 0), 0);

    ads.cancelRewarded = false;
    ASSERT_TRUE(Press("GiveRewardForCharacter"));
    EXPECT_TRUE(menus::MainMenuManager::Unlocked(3));
    EXPECT_EQ(store->GetInt("SelectedCharacter", 0), 3);
    EXPECT_EQ(Coins(), 100) << "a video costs no coins";
}

TEST_F(MainMenuSceneTest, FreeCoinsArriveOnlyForAWatchedVideo) {
    auto& ads = *OpenMenu(nullptr, true);
    ads.cancelRewarded = true;
    ASSERT_TRUE(Press("GiveRewardForCoins"));
    EXPECT_EQ(Coins(), 100);
    ads.cancelRewarded = false;
    ASSERT_TRUE(Press("GiveRewardForCoins"));
    // The 100 starting coins plus 100000 for the video; the short display rounds 100100 to 100.1K.
    EXPECT_EQ(Coins(), 100100);
    EXPECT_EQ(TextOf("CoinsShortText"), "100.1K");
}

TEST_F(MainMenuSceneTest, MenuAdIconsShowExactlyTheSlotsAdvertisingSwitchesOn) {
    const std::array<bool, 6> slots{true, false, true, false, false, true};
    auto& ads = *OpenMenu(&slots);
    // Icon names count from 1 and slots from 0, so slots 0, 2 and 5 light MenuAdIcon_1, _3 and _6.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Shown("MenuAdIcon_" + std::to_string(i + 1)), slots[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(ads.adTimerStart);
    EXPECT_EQ(ads.bannerCalls, 2) << "both banners of the second network";
    // Without advertising no icon shows.
    OpenMenu();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown("MenuAdIcon_" + std::to_string(i + 1)));
}

TEST_F(MainMenuSceneTest, TheNameTypedIsKeptForTheNextVisit) {
    OpenMenu();
    auto* field = world->Find("PlayerNameField")->GetComponent<engine::InputField>();
    ASSERT_TRUE(field->SetTextAndEndEdit("Olga"));
    // The second visit has a new field object, so its text has to come from what ending the edit
    // saved.
    OpenMenu();
    EXPECT_EQ(world->Find("PlayerNameField")->GetComponent<engine::InputField>()->text, "Olga");
}

TEST_F(MainMenuSceneTest, BackFromTheMissionPageAlwaysShowsItsAdBreakAndPagesWaitForATile) {
    OpenMenu();
    ASSERT_TRUE(Press("OnMainMenuPlayButton"));
    ASSERT_TRUE(Press("CharacterTile_0"));
    ASSERT_TRUE(Press("OnCharacterSelectionPlayButton"));
    EXPECT_FALSE(Shown("AdLoading_0")) << "slot 1 is off without advertising";
    // No airport tile has been picked yet, so Next must not respond. The loop below then picks a
    // tile before each Next.
    EXPECT_FALSE(Press("OnAirportNextButton"));
    for (const char* tile : {"AirportTile_0", "OnAirportNextButton", "AircraftTile_0",
                             "OnAircraftNextButton", "DifficultyTile_0", "OnDifficultyNextButton"})
        ASSERT_TRUE(Press(tile)) << tile;
    ASSERT_TRUE(Press("OnMissionSelectionBackButton"));
    // Unlike the break on the way forward, this one shows even though no advertising is installed.
    EXPECT_TRUE(Shown("AdLoading_3"));
    EXPECT_TRUE(Shown("DifficultySelectionPanel"));
}

TEST_F(MainMenuSceneTest, EachSetUpPageAdBreakServesItsOwnSlot) {
    const std::array<bool, 6> slots{true, false, false, false, false, false};
    auto& ads = *OpenMenu(&slots);
    for (int k = 0; k < 6; ++k) {
        auto* slot = world->FindIncludingInactive("AdLoading_" + std::to_string(k))
                         ->GetComponent<ads::LoadingAd>();
        ASSERT_TRUE(slot) << k;
        const std::array<bool, 6> flags{slot->FirstAd, slot->SecondAd, slot->thirdAd,
                                        slot->forthAd, slot->fifthAd,  slot->sixthAd};
        // Break k must carry flag k and no other: AdLoading_2, for example, has only thirdAd set.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(flags[static_cast<size_t>(i)], i == k) << k;
    }
    ASSERT_TRUE(Press("OnMainMenuPlayButton"));
    ASSERT_TRUE(Press("CharacterTile_0"));
    // Loading the menu may already have asked for rectangles, so the count is compared with this
    // starting value.
    const int rectangles = ads.showNativeCalls;
    ASSERT_TRUE(Press("OnCharacterSelectionPlayButton"));
    Run(0.1);
    EXPECT_TRUE(Shown("AdLoading_0"));
    EXPECT_EQ(ads.showNativeCalls, rectangles + 1) << "the medium rectangle";
    // Only 0.1 s has passed, so the interstitial must not have been requested yet.
    EXPECT_EQ(ads.interstitialRequests, 0);
    Run(3);
    EXPECT_EQ(ads.interstitialRequests, 1) << "the slot's interstitial after 3 s";
    // This brings the total to 5.2 s after the press, by which time the break must have closed
    // itself.
    Run(2.1);
    EXPECT_FALSE(Shown("AdLoading_0")) << "and the screen given back";
    EXPECT_TRUE(Shown("AirportSelectionPanel"));
}

}  // namespace
