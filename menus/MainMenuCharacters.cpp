// The character page and the level set-up pages of the main menu controller.
#include <string>

#include "ads/MyAdsFunctions.h"
#include "engine/core/Log.h"
#include "engine/core/NullSafe.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameplay/Data.h"
#include "menus/MainMenuManager.h"

namespace menus {

using gameplay::Data;

namespace {

// The callers below pass their references on untested; what happens with an empty one is left to
// engine::SetActive.
void Show(const MainMenuManager::ObjectRef& g, bool on) { engine::SetActive(g, on); }

// Gives null for an index outside the list as well as for an empty slot, so lists of different
// lengths can be walked with one index. With six icons and four outlines, At(outlines, 5) is null
// and the caller skips it.
engine::GameObject* At(const MainMenuManager::ObjectList& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                       : nullptr;
}

// The tween lists get their size in Start. Before that they are empty, and this does nothing.
void Kill(std::vector<engine::Tween>& tweens, size_t i) {
    if (i < tweens.size()) tweens[i].Kill();
}

// Starts the tile at 0.9 and swings it to 1 and back, half a second each way. The -1 means it
// loops without end, so the caller has to keep the returned tween in order to kill it later.
engine::Tween Breathe(engine::GameObject& tile) {
    tile.transform().localScale = glm::vec3(0.9f);
    return engine::Tween::ScaleTo(tile, glm::vec3(1), 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Guards the indexing of the unlock table: numbers run from 0 up to, but not including,
// kCharacters.
bool ValidCharacter(int n) { return n >= 0 && n < MainMenuManager::kCharacters; }

}  // namespace

// The range test comes first, so a bad number counts as locked and is not used as an index. A flag
// has to be exactly 1 to count as unlocked.
bool MainMenuManager::Unlocked(int n) {
    return ValidCharacter(n) && Data::unlockCharacter[static_cast<size_t>(n)] == 1;
}

// --- the character page

void MainMenuManager::OnHighkightTheCharacter(int charNo) {
    // A bad number leaves the page and the remembered highlight as they were.
    if (!ValidCharacter(charNo)) {
        engine::LogWarning("MainMenuManager: there is no character " + std::to_string(charNo));
        return;
    }
    // The buy button and the video request take no argument; they act on the number remembered
    // here.
    globalSaveCurrentHighLightedCharacter = charNo;
    for (int i = 0; i < static_cast<int>(characterSelectionIcons.size()); ++i) {
        const auto slot = static_cast<size_t>(i);
        // The old tween has to stop before the scale is set below. Left running, it would go on
        // writing its own scale over the 1.
        Kill(characterScaleTweens_, slot);
        engine::GameObject* tile = At(characterSelectionIcons, i);
        const bool chosen = i == charNo;
        if (auto* outline = At(characterSelectionOutlines, i)) outline->SetActive(chosen);
        if (auto* model = At(characterModel, i)) model->SetActive(chosen);
        if (chosen) {
            // The icon follows the highlight even for a locked character; the saved selection is
            // not changed by this call.
            UpdateTheProfileIcon(charNo);
            // Without a slot to keep it in, the endless tween could not be stopped later, so such
            // a tile does not pulse.
            if (tile && slot < characterScaleTweens_.size())
                characterScaleTweens_[slot] = Breathe(*tile);
        } else if (tile) {
            tile->transform().localScale = glm::vec3(1);
        }
    }
    // A character without a price entry leaves the text alone. With prices 0, 500 and 1000,
    // character 2 shows "1000".
    if (charNo < static_cast<int>(characterPrices.size()))
        engine::SetText(characterSelectionBuyTextUI,
                        std::to_string(characterPrices[static_cast<size_t>(charNo)]));
    // Comes after the highlight is remembered and sets the buttons for it, saving the character as
    // selected if it is owned.
    CheckTheUnlockedCharacter(charNo);
    PlayClickSound(0);
}

// Matches the lock picture and the three buttons to the saved unlock flag. Highlighting an owned
// character also selects it, so the play button has no selection left to make.
void MainMenuManager::CheckTheUnlockedCharacter(int charNo) {
    if (!ValidCharacter(charNo)) return;
    const bool unlocked = Unlocked(charNo);
    if (auto* lock = At(characterSelectionUnlockImage, charNo)) lock->SetActive(!unlocked);
    Show(characterSelectionWatchAdButton, !unlocked);
    Show(characterSelectionBuyButton, !unlocked);
    Show(characterSelectionPlayButton, unlocked);
    if (!unlocked) return;
    // Compared before the write below, which would make the two equal. Highlighting the selected
    // character again therefore leaves no second trace.
    const bool changed = Data::SelectedCharacter() != charNo;
    Data::SetSelectedCharacter(charNo);
    if (changed) TraceMenu(world(), "select_character", {{"character", charNo}});
}

// Buys the highlighted character. The coins go first, then the selection and the unlock flag are
// set and saved, and the buttons are refreshed last because they are worked out from that flag.
void MainMenuManager::OnCharacterSelectionBuyButton() {
    const int h = globalSaveCurrentHighLightedCharacter;
    // A second tap on buy, or a tap for a character already owned, must not take coins again.
    if (!ValidCharacter(h) || Unlocked(h) || h >= static_cast<int>(characterPrices.size())) {
        // A refused tap still brings the buttons in line with the flag; for a number out of range
        // this call returns at once.
        CheckTheUnlockedCharacter(h);
        PlayClickSound(0);
        return;
    }
    const int price = characterPrices[static_cast<size_t>(h)];
    // A negative price is refused like a short balance, since subtracting it would pay coins out.
    // With a price of 500, a balance of 300 gets the message and a balance of 500 buys and leaves
    // 0.
    if (Data::SoftCurrency() < price || price < 0) {
        ShowTheNotEnoughMessage();
    } else {
        // This changes the balance and the plain coin texts; the short-form texts need the
        // separate UpdateTheSoftCurrency call below.
        UpdateCoinsText(-price);
        // Set before CheckTheUnlockedCharacter runs, which then sees no change and writes no
        // trace. The select_character trace at the end of this branch would otherwise appear
        // twice.
        Data::SetSelectedCharacter(h);
        UpdateTheSoftCurrency();
        // The form without an argument reads the saved selection, so it has to follow
        // SetSelectedCharacter.
        UpdateTheProfileIcon();
        // Set ahead of SaveData, so that the save takes place with the new flag in the table.
        Data::unlockCharacter[static_cast<size_t>(h)] = 1;
        Data::SaveData();
        CheckTheUnlockedCharacter(h);
        // The coins member was renewed by UpdateCoinsText, so the balance traced here is the one
        // after the purchase.
        TraceMenu(world(), "purchase", {{"character", h}, {"price", price}, {"balance", coins}});
        TraceMenu(world(), "select_character", {{"character", h}});
    }
    PlayClickSound(0);
}

// The highlighted number is copied into the request. Moving the highlight while the video plays
// does not change which character it pays for.
void MainMenuManager::GiveRewardForCharacter() {
    AskForVideo(globalSaveCurrentHighLightedCharacter, "Character video");
}

// Pays out a watched video: VideoWatched puts the requested number back as the highlight and then
// calls this. It follows the purchase steps without taking coins.
void MainMenuManager::OnCharacterSelectionUnlockAdButton() {
    const int h = globalSaveCurrentHighLightedCharacter;
    // A character that was bought while the video was out is already owned, so nothing is saved or
    // traced again.
    if (!ValidCharacter(h) || Unlocked(h)) return;
    Data::unlockCharacter[static_cast<size_t>(h)] = 1;
    // As in a purchase, selecting before the check below keeps that check from adding its own
    // select_character trace.
    Data::SetSelectedCharacter(h);
    Data::SaveData();
    CheckTheUnlockedCharacter(h);
    TraceMenu(world(), "unlock_character", {{"character", h}});
    TraceMenu(world(), "select_character", {{"character", h}});
    PlayClickSound(0);
}

// Returns as soon as the sequence is started; the message is taken down later by the sequence, not
// by the caller.
engine::SequenceHandle MainMenuManager::ShowTheNotEnoughMessage() {
    return StartSequence(NotEnoughMessageSequence());
}

engine::Sequence MainMenuManager::NotEnoughMessageSequence() {
    Show(notEnoughCoinsMessage, true);
    co_await engine::Wait(1);
    Show(notEnoughCoinsMessage, false);
}

// Brings the page to its state before any choice: first model on view, no outline, tiles at full
// size and no action buttons. The saved selection stays as it is.
void MainMenuManager::ResetTheCharacterSelectionUI() {
    // Model 0 is merely the default picture here; showing it neither highlights nor selects that
    // character.
    for (int i = 0; i < static_cast<int>(characterModel.size()); ++i)
        if (auto* model = At(characterModel, i)) model->SetActive(i == 0);
    for (auto& outline : characterSelectionOutlines) Show(outline, false);
    for (size_t i = 0; i < characterSelectionIcons.size(); ++i) {
        // As with a new highlight, the tween has to end before the scale goes back to 1.
        Kill(characterScaleTweens_, i);
        if (auto* tile = characterSelectionIcons[i].get())
            tile->transform().localScale = glm::vec3(1);
    }
    // With nothing highlighted there is nothing to buy, unlock or play. CheckTheUnlockedCharacter
    // brings back the buttons that fit once a tile is chosen.
    Show(characterSelectionBuyButton, false);
    Show(characterSelectionWatchAdButton, false);
    Show(characterSelectionPlayButton, false);
}

// --- the level set-up pages

void MainMenuManager::HighlightPage(PageIndex index, int n) {
    // A page row holds member pointers to the outlines, the icons and the next button, along with
    // the running tweens. Applying them to this menu lets one method serve all the set-up pages.
    Page& page = pages_[index];
    const ObjectList& outlines = this->*page.outlines;
    const ObjectList& icons = this->*page.icons;
    // The outlines set the length of the loop, just as Start sizes the tweens by them. With four
    // outlines and n = 2, tiles 0, 1 and 3 rest at scale 1 while tile 2 is outlined and pulses.
    for (int i = 0; i < static_cast<int>(outlines.size()); ++i) {
        const auto slot = static_cast<size_t>(i);
        Kill(page.tweens, slot);
        if (auto* outline = At(outlines, i)) outline->SetActive(i == n);
        engine::GameObject* tile = At(icons, i);
        if (!tile) continue;
        // Every tile goes back to full size first; Breathe then puts the chosen one at 0.9 to
        // begin its swing.
        tile->transform().localScale = glm::vec3(1);
        if (i == n && slot < page.tweens.size()) page.tweens[slot] = Breathe(*tile);
    }
    // ResetPage hides this button, so after a reset the player has to pick a tile before going on.
    Show(this->*page.nextBtn, true);
    PlayClickSound(0);
}

void MainMenuManager::ResetPage(PageIndex index) {
    Page& page = pages_[index];
    for (auto& outline : this->*page.outlines) Show(outline, false);
    Show(this->*page.nextBtn, false);
}

// Shows the loading overlay of one ad slot if that slot is switched on. Passing true for the last
// argument shows it without asking the setting.
void MainMenuManager::ShowAdLoading(int k, bool always) {
    // Listed in slot order, because k is used both as the index here and as the slot number given
    // to MainMenuAdShow.
    ObjectRef* overlays[] = {&ad_loading_0, &ad_loading_1, &ad_loading_2,
                             &ad_loading_3, &ad_loading_4, &ad_loading_5};
    // Has to come before the indexing below, as the array ends at slot 5.
    if (k < 0 || k >= 6) return;
    ads::MyAdsFunctions* facade = ads::MyAdsFunctions::instance.get();
    // Without a facade the slot counts as off, unless the overlay is asked for regardless. The
    // null test also protects the call after it.
    if (always || (facade && facade->MainMenuAdShow(k))) Show(*overlays[k], true);
}

// These give each page its own one-argument op; the enum value picks the row in pages_.
void MainMenuManager::OnHighlightAirport(int n) { HighlightPage(kAirport, n); }
void MainMenuManager::OnHighlightAircraft(int n) { HighlightPage(kAircraft, n); }
void MainMenuManager::OnHighlightDifficulty(int n) { HighlightPage(kDifficulty, n); }
void MainMenuManager::OnHighlightMission(int n) { HighlightPage(kMission, n); }
void MainMenuManager::OnHighlightWeather(int n) { HighlightPage(kWeather, n); }

// The matching argument-free ops for clearing a page.
void MainMenuManager::ResetTheAirportSelectionUI() { ResetPage(kAirport); }
void MainMenuManager::ResetTheAircraftSelectionUI() { ResetPage(kAircraft); }
void MainMenuManager::ResetTheDifficultySelectionUI() { ResetPage(kDifficulty); }
void MainMenuManager::ResetTheMissionSelectionUI() { ResetPage(kMission); }
void MainMenuManager::ResetTheWeatherSelectionUI() { ResetPage(kWeather); }

// The first of the forward steps, each of which swaps two panels and tries an overlay. Their slot
// numbers rise from 0 here to 5 at the weather page.
void MainMenuManager::OnCharacterSelectionPlayButton() {
    Show(characterSelectionPanel, false);
    Show(airportSelectionPanel, true);
    ResetTheAirportSelectionUI();
    ShowAdLoading(0, false);
    PlayClickSound(0);
}

void MainMenuManager::OnAirportNextButton() {
    Show(airportSelectionPanel, false);
    Show(aircraftSelectionPanel, true);
    // The page being left is cleared, so stepping back to it finds the next button hidden until an
    // airport is picked again.
    ResetTheAirportSelectionUI();
    ShowAdLoading(1, false);
    PlayClickSound(0);
}

void MainMenuManager::OnAircraftNextButton() {
    Show(aircraftSelectionPanel, false);
    Show(difficultySelectionPanel, true);
    ResetTheWeatherSelectionUI();
    ShowAdLoading(2, false);
    PlayClickSound(0);
}

// Neither page is reset here. Coming back from the mission page therefore shows the difficulty
// still marked and its next button still up.
void MainMenuManager::OnDifficultyNextButton() {
    Show(difficultySelectionPanel, false);
    Show(missionSelectionPanel, true);
    ShowAdLoading(3, false);
    PlayClickSound(0);
}

// As with the difficulty, the mission stays marked for a player who comes back from the weather
// page.
void MainMenuManager::OnMissionNextButton() {
    Show(missionSelectionPanel, false);
    Show(weatherSelectionPanel, true);
    ShowAdLoading(4, false);
    PlayClickSound(0);
}

// The last set-up step leaves the menu, so it swaps no panels.
void MainMenuManager::OnWeatherNextButton() {
    // Has to be saved before the load: LoadingScene reads this value and opens the level for 1,
    // but the menu for 0.
    Data::SetToGameplay(1);
    LoadtheLoadingScene();
    ShowAdLoading(5, false);
    PlayClickSound(0);
}

void MainMenuManager::OnCharacterSelectionBackButton() {
    Show(characterSelectionPanel, false);
    Show(mainMenuPanel, true);
    // A full reset on the way out also stops the pulsing tile, which would otherwise go on behind
    // the closed page.
    ResetTheCharacterSelectionUI();
    PlayClickSound(0);
}

// The backward steps clear the page being left and keep the choice on the page they return to, if
// it is still marked there.
void MainMenuManager::OnAirportSelectionBackButton() {
    Show(airportSelectionPanel, false);
    Show(characterSelectionPanel, true);
    ResetTheAirportSelectionUI();
    PlayClickSound(0);
}

void MainMenuManager::OnAircraftSelectionBackButton() {
    Show(aircraftSelectionPanel, false);
    Show(airportSelectionPanel, true);
    ResetTheAircraftSelectionUI();
    PlayClickSound(0);
}

void MainMenuManager::OnDifficultySelectionBackButton() {
    Show(difficultySelectionPanel, false);
    Show(aircraftSelectionPanel, true);
    ResetTheDifficultySelectionUI();
    PlayClickSound(0);
}

void MainMenuManager::OnMissionSelectionBackButton() {
    Show(missionSelectionPanel, false);
    Show(difficultySelectionPanel, true);
    ResetTheMissionSelectionUI();
    // Shown whatever the setting of slot 3 says, unlike the forward step to the mission page,
    // which asks first.
    ShowAdLoading(3, true);
    PlayClickSound(0);
}

// Clears the weather choice, so the player has to pick one again before the next button returns.
void MainMenuManager::OnWeatherSelectionBackButton() {
    Show(weatherSelectionPanel, false);
    Show(missionSelectionPanel, true);
    ResetTheWeatherSelectionUI();
    PlayClickSound(0);
}

// --- bindings

void MainMenuManager::RegisterBindings(engine::BindingBuilder<MainMenuManager>& b) {
    using M = MainMenuManager;
    // The strings are the ops' outward names, so renaming a method does not rename its op.
    // UpdateTheProfileIcon is overloaded, and the cast picks the form without an argument.
    b.Op("SettingsPanelEnable", &M::SettingsPanelEnable)
        .Op("Music_Btn_Function", &M::Music_Btn_Function)
        .Op("FX_Btn_Function", &M::FX_Btn_Function)
        .Op("Vibration_Btn_Function", &M::Vibration_Btn_Function)
        .Op("ExitPanel", &M::ExitPanel)
        .Op("OnExitButton", &M::OnExitButton)
        .Op("OnExitNoButton", &M::OnExitNoButton)
        .Op("OnExitYesButton", &M::OnExitYesButton)
        .Op("ExitGame", &M::ExitGame)
        .Op("RateUsBtn", &M::RateUsBtn)
        .Op("MoreAppsBtn", &M::MoreAppsBtn)
        .Op("OnMainMenuProfileButton", &M::OnMainMenuProfileButton)
        .Op("OnMainMenuProfileBackButton", &M::OnMainMenuProfileBackButton)
        .Op("OnMainMenuPlayButton", &M::OnMainMenuPlayButton)
        .Op("MainMenuPlay", &M::MainMenuPlay)
        .Op("SelectMode", &M::SelectMode)
        .Op("ModeSelectionPlay", &M::ModeSelectionPlay)
        .Op("GiveRewardForCoins", &M::GiveRewardForCoins)
        .Op("OnMainMenuRewardADCoins", &M::OnMainMenuRewardADCoins)
        .Op("GiveRewardForGloves", &M::GiveRewardForGloves)
        .Op("GiveRewardAfterRewardedAd", &M::GiveRewardAfterRewardedAd)
        .Op("ShowAdAfterFirst", &M::ShowAdAfterFirst)
        .Op("LoadtheLoadingScene", &M::LoadtheLoadingScene)
        .Op("LoadMyLoadingScene", &M::LoadMyLoadingScene)
        .Op("LoadMyGameplayScene", &M::LoadMyGameplayScene)
        .Op("LoadLoadingScene", &M::LoadLoadingScene)
        .Op("UpdateCoinsText", &M::UpdateCoinsText)
        .Op("UpdateTheSoftCurrency", &M::UpdateTheSoftCurrency)
        .Op("UpdateTheProfileIcon", static_cast<void (M::*)()>(&M::UpdateTheProfileIcon))
        .Op("PlayClickSound", &M::PlayClickSound)
        .Op("AdjustVolumes", &M::AdjustVolumes)
        .Op("LoadPlayerName", &M::LoadPlayerName)
        .Op("OnHighkightTheCharacter", &M::OnHighkightTheCharacter)
        .Op("CheckTheUnlockedCharacter", &M::CheckTheUnlockedCharacter)
        .Op("OnCharacterSelectionBuyButton", &M::OnCharacterSelectionBuyButton)
        .Op("GiveRewardForCharacter", &M::GiveRewardForCharacter)
        .Op("OnCharacterSelectionUnlockAdButton", &M::OnCharacterSelectionUnlockAdButton)
        .Op("OnCharacterSelectionBackButton", &M::OnCharacterSelectionBackButton)
        .Op("OnCharacterSelectionPlayButton", &M::OnCharacterSelectionPlayButton)
        .Op("ShowTheNotEnoughMessage", &M::ShowTheNotEnoughMessage)
        .Op("OnHighlightAirport", &M::OnHighlightAirport)
        .Op("OnHighlightAircraft", &M::OnHighlightAircraft)
        .Op("OnHighlightDifficulty", &M::OnHighlightDifficulty)
        .Op("OnHighlightMission", &M::OnHighlightMission)
        .Op("OnHighlightWeather", &M::OnHighlightWeather)
        .Op("OnAirportNextButton", &M::OnAirportNextButton)
        .Op("OnAircraftNextButton", &M::OnAircraftNextButton)
        .Op("OnDifficultyNextButton", &M::OnDifficultyNextButton)
        .Op("OnMissionNextButton", &M::OnMissionNextButton)
        .Op("OnWeatherNextButton", &M::OnWeatherNextButton)
        .Op("OnAirportSelectionBackButton", &M::OnAirportSelectionBackButton)
        .Op("OnAircraftSelectionBackButton", &M::OnAircraftSelectionBackButton)
        .Op("OnDifficultySelectionBackButton", &M::OnDifficultySelectionBackButton)
        .Op("OnMissionSelectionBackButton", &M::OnMissionSelectionBackButton)
        .Op("OnWeatherSelectionBackButton", &M::OnWeatherSelectionBackButton)
        .Op("ResetTheCharacterSelectionUI", &M::ResetTheCharacterSelectionUI)
        .Op("ResetTheAirportSelectionUI", &M::ResetTheAirportSelectionUI)
        .Op("ResetTheAircraftSelectionUI", &M::ResetTheAircraftSelectionUI)
        .Op("ResetTheDifficultySelectionUI", &M::ResetTheDifficultySelectionUI)
        .Op("ResetTheMissionSelectionUI", &M::ResetTheMissionSelectionUI)
        .Op("ResetTheWeatherSelectionUI", &M::ResetTheWeatherSelectionUI);
    // Required() belongs to the Field just ahead of it in the chain, so a new field must not be
    // put between the two. For example, profileIconUI is required and profileIconSprites is not.
    b.Field("coins", &M::coins)
        .Field("modeType", &M::modeType)
        .Field("modeSelection_Btn_Clicked", &M::modeSelection_Btn_Clicked)
        .Field("modeSelection_PlayBtn_Clicked", &M::modeSelection_PlayBtn_Clicked)
        .Field("freeCoinsReward", &M::freeCoinsReward)
        .Field("skipLevelReward", &M::skipLevelReward)
        .Field("showRewardedAdForClicked", &M::showRewardedAdForClicked)
        .Field("globalSaveCurrentHighLightedCharacter", &M::globalSaveCurrentHighLightedCharacter)
        .Field("coinsTexts", &M::coinsTexts)
        .Required()
        .Field("coinTextUI", &M::coinTextUI)
        .Required()
        .Field("profileIconUI", &M::profileIconUI)
        .Required()
        .Field("profileIconSprites", &M::profileIconSprites)
        .Field("exitPanel", &M::exitPanel)
        .Required()
        .Field("mainMenuPanel", &M::mainMenuPanel)
        .Required()
        .Field("settingsPanel", &M::settingsPanel)
        .Required()
        .Field("FXBtn", &M::FXBtn)
        .Field("musicBtn", &M::musicBtn)
        .Field("vibrationBtn", &M::vibrationBtn)
        .Field("FXBtn_Sprites", &M::FXBtn_Sprites)
        .Field("musicBtn_Sprites", &M::musicBtn_Sprites)
        .Field("vibrationBtn_Sprites", &M::vibrationBtn_Sprites)
        .Field("allAdIcons", &M::allAdIcons)
        .Field("playerNameField", &M::playerNameField)
        .Required()
        .Field("modeSelectionBtns", &M::modeSelectionBtns)
        .Field("loadingSceneName", &M::loadingSceneName)
        .Field("gameplaySceneName", &M::gameplaySceneName)
        .Field("rateUsLink", &M::rateUsLink)
        .Field("moreAppsLink", &M::moreAppsLink)
        .Field("freeCoinsAmount", &M::freeCoinsAmount)
        .Field("firstLaunchCoins", &M::firstLaunchCoins)
        .Field("characterSelectionPanel", &M::characterSelectionPanel)
        .Required()
        .Field("airportSelectionPanel", &M::airportSelectionPanel)
        .Required()
        .Field("aircraftSelectionPanel", &M::aircraftSelectionPanel)
        .Required()
        .Field("difficultySelectionPanel", &M::difficultySelectionPanel)
        .Required()
        .Field("missionSelectionPanel", &M::missionSelectionPanel)
        .Required()
        .Field("weatherSelectionPanel", &M::weatherSelectionPanel)
        .Required()
        .Field("characterModel", &M::characterModel)
        .Required()
        .Field("characterSelectionIcons", &M::characterSelectionIcons)
        .Required()
        .Field("characterSelectionOutlines", &M::characterSelectionOutlines)
        .Field("characterSelectionUnlockImage", &M::characterSelectionUnlockImage)
        .Field("characterPrices", &M::characterPrices)
        .Required()
        .Field("characterSelectionWatchAdButton", &M::characterSelectionWatchAdButton)
        .Field("characterSelectionBuyButton", &M::characterSelectionBuyButton)
        .Field("characterSelectionPlayButton", &M::characterSelectionPlayButton)
        .Field("characterSelectionBuyTextUI", &M::characterSelectionBuyTextUI)
        .Field("notEnoughCoinsMessage", &M::notEnoughCoinsMessage)
        .Field("airportSelectionIcons", &M::airportSelectionIcons)
        .Field("aircraftSelectionIcons", &M::aircraftSelectionIcons)
        .Field("difficultySelectionIcons", &M::difficultySelectionIcons)
        .Field("missionSelectionIcons", &M::missionSelectionIcons)
        .Field("weatherSelectionIcons", &M::weatherSelectionIcons)
        .Field("airportOutlines", &M::airportOutlines)
        .Field("aircraftOutlines", &M::aircraftOutlines)
        .Field("difficultyOutlines", &M::difficultyOutlines)
        .Field("missionOutlines", &M::missionOutlines)
        .Field("weatherOutlines", &M::weatherOutlines)
        .Field("airportSelectionNextBtn", &M::airportSelectionNextBtn)
        .Field("aircraftSelectionNextBtn", &M::aircraftSelectionNextBtn)
        .Field("difficultySelectionNextBtn", &M::difficultySelectionNextBtn)
        .Field("missionSelectionNextBtn", &M::missionSelectionNextBtn)
        .Field("weatherSelectionNextBtn", &M::weatherSelectionNextBtn)
        .Field("ad_loading_0", &M::ad_loading_0)
        .Field("ad_loading_1", &M::ad_loading_1)
        .Field("ad_loading_2", &M::ad_loading_2)
        .Field("ad_loading_3", &M::ad_loading_3)
        .Field("ad_loading_4", &M::ad_loading_4)
        .Field("ad_loading_5", &M::ad_loading_5);
}

}  // namespace menus
