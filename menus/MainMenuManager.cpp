/*
 * Runs the main menu as a single live controller found through instance. Awake claims that place
 * and loads the saved data, OnEnable books the first-launch coins, and Start fills the texts,
 * icons and tween slots. Button handlers then switch panels, store settings, ask for rewarded
 * videos and load scenes. The balance lives in Data; coins is a copy that UpdateCoinsText renews.
 * The character and set-up pages of the same class rely on the tween lists sized in Start.
 */
#include "menus/MainMenuManager.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "ads/MyAdsFunctions.h"
#include "engine/core/Log.h"
#include "engine/core/NullSafe.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameplay/Data.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/VibratePhone.h"

namespace menus {

using gameplay::Data;
using gameplay::StaticVariables;

namespace {

void Show(const MainMenuManager::ObjectRef& g, bool on) { engine::SetActive(g, on); }

// Accepts null, so a lookup that found no button can be passed straight in.
void SetScale(engine::GameObject* g, float s) {
    if (g) g->transform().localScale = glm::vec3(s);
}

// A saved switch that a damaged store may hand back as anything: 1 is on, everything else off.
int SavedSwitch(const std::string& key, int def) {
    const int v = engine::Prefs().GetInt(key, def);
    if (v == 0 || v == 1) return v;
    engine::LogWarning("Saved " + key + " is " + std::to_string(v) +
                       ", neither 0 nor 1; read as 0");
    return 0;
}

}  // namespace

// --- lifecycle

void MainMenuManager::Awake() {
    // The first controller keeps its place and a later one removes itself. OnEnable and Start
    // repeat the test, so a surplus controller does no work there either.
    if (instance && instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = engine::RefOf(*this);
    Data::LoadData();
    for (size_t i = 0; i < Data::unlockCharacter.size(); ++i) {
        // A reference, so that writing 0 below repairs the table itself and not a copy.
        int& flag = Data::unlockCharacter[i];
        if (flag == 0 || flag == 1) continue;
        engine::LogWarning("Saved unlockCharacter_" + std::to_string(i) + " is " +
                           std::to_string(flag) + ", neither 0 nor 1; the character stays locked");
        flag = 0;
    }
}

void MainMenuManager::OnEnable() {
    if (instance.get() != this) return;
    // Adding 0 leaves the balance alone but fills coins and the plain texts from the saved value.
    UpdateCoinsText(0);
    StaticVariables::TotalNormalLevels = 20;
    if (auto* sound = gameplay::SoundController::instance.get()) sound->CheckSounds();
    auto& prefs = engine::Prefs();
    // OnEnable can run many times. The mark is stored along with the first payment, so later runs
    // find 1 and pay nothing.
    if (prefs.GetInt(StaticVariables::FirstGame, 0) == 0) {
        prefs.SetInt(StaticVariables::FirstGame, 1);
        UpdateCoinsText(firstLaunchCoins);
    }
    const int tutorial = prefs.GetInt(StaticVariables::TutorialComplete, 0);
    // Values other than 0 and 1 leave InTutorial as it was.
    if (tutorial == 0) StaticVariables::InTutorial = true;
    if (tutorial == 1) StaticVariables::InTutorial = false;
    prefs.SetInt(StaticVariables::SelectedLevel, 0);
}

void MainMenuManager::Start() {
    if (instance.get() != this) return;
    // The first character is owned from the start. This has to come before the lock pictures below
    // are set from the flags.
    Data::unlockCharacter[0] = 1;
    LoadPlayerName();
    if (auto* field = playerNameField.get())
        field->onEndEdit.AddListener([ref = engine::RefOf(*this)](const std::string& name) {
            // The field may outlive the menu; the Ref is then empty and the name is not saved.
            if (auto* menu = ref.get()) menu->SavePlayerName(name);
        });
    UpdateTheSoftCurrency();
    UpdateTheProfileIcon();
    for (int i = 0; i < static_cast<int>(characterSelectionUnlockImage.size()); ++i)
        Show(characterSelectionUnlockImage[static_cast<size_t>(i)], !Unlocked(i));
    // One empty slot per tile, and for the set-up pages one per outline. The highlight code checks
    // these sizes and starts no tween where there is no slot.
    characterScaleTweens_.assign(characterSelectionIcons.size(), {});
    for (auto& page : pages_) page.tweens.assign((this->*page.outlines).size(), {});
    // The six slot switches are remote settings, read here through the facade.
    ads::MyAdsFunctions* facade = ads::MyAdsFunctions::instance.get();
    for (size_t i = 0; i < allAdIcons.size(); ++i)
        Show(allAdIcons[i], facade && facade->MainMenuAdShow(static_cast<int>(i)));
    ads::CallAds("Menu banners", [](ads::MyAdsFunctions& f) {
        f.ShowBannerAd();
        f.ShowBannerAdmobAd_2nd();
        f.HideNativeBannerAd();
        f.adTimerStart = false;
    });
}

void MainMenuManager::OnDestroy() {
    // A surplus controller is destroyed too, and it must not clear the reference to the live one.
    if (instance.get() == this) instance.reset();
}

// --- coins, icon, name

// The menu changes coins by the same rule as a level: a balance a level left below 0 (a penalty
// booked after a purchase) is the player's, not damage, and the sum stops at the ends of int.
void MainMenuManager::UpdateCoinsText(int coinsToAdd) {
    // The returned sum is the new balance. The short-form texts are not touched here, so callers
    // that change coins also call UpdateTheSoftCurrency where those should follow.
    coins = Data::AddSoftCurrency(coinsToAdd);
    for (auto& t : coinsTexts) engine::SetText(t, std::to_string(coins));
}

// The short form shows the same balance as the plain one, a debt included.
void MainMenuManager::UpdateTheSoftCurrency() {
    const std::string shown = FormatNumber(Data::SoftCurrency());
    for (auto& t : coinTextUI) engine::SetText(t, shown);
}

// Shortens from a thousand up and cuts instead of rounding: 1500 gives "1.5K", 999999 gives
// "999.99K" and 2000000 gives "2M". Smaller numbers, negative ones included, are written in full,
// so -1500 stays "-1500".
std::string MainMenuManager::FormatNumber(int num) {
    auto cut = [](int n, float unit, const char* suffix) {
        // Single precision as the displays have always worked it out, cut to two decimals.
        const float v = std::floor(static_cast<float>(n) / unit * 100.0f) / 100.0f;
        char buf[32];
        // Two decimals are printed every time, so the zero-stripping loop stops at the point at
        // the latest. 100000 goes from "100.00" to "100." and then "100", keeping the zeros before
        // the point.
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
        std::string s = buf;
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s + suffix;
    };
    if (num >= 1000000) return cut(num, 1000000.0f, "M");
    if (num >= 1000) return cut(num, 1000.0f, "K");
    return std::to_string(num);
}

int MainMenuManager::SavedSelectedCharacter() {
    const int n = Data::SelectedCharacter();
    if (n >= 0 && n < kCharacters) return n;
    engine::LogWarning("Saved SelectedCharacter is " + std::to_string(n) +
                       ", not one of the six characters; character 1 is selected");
    // Writing 0 back repairs the store, so the next read passes without a warning. The log counts
    // from one, which makes index 0 its character 1.
    Data::SetSelectedCharacter(0);
    return 0;
}

void MainMenuManager::UpdateTheProfileIcon() { UpdateTheProfileIcon(SavedSelectedCharacter()); }

// A number without a sprite leaves the icons unchanged.
void MainMenuManager::UpdateTheProfileIcon(int specificCharNo) {
    if (specificCharNo < 0 || specificCharNo >= static_cast<int>(profileIconSprites.size())) return;
    for (auto& icon : profileIconUI)
        if (auto* image = icon.get())
            image->sprite = profileIconSprites[static_cast<size_t>(specificCharNo)];
}

void MainMenuManager::LoadPlayerName() {
    if (auto* field = playerNameField.get())
        field->text = engine::Prefs().GetString(PlayerNameKey, "");
}

void MainMenuManager::SavePlayerName(const std::string& name) {
    auto& prefs = engine::Prefs();
    prefs.SetString(PlayerNameKey, name);
    // Flushed right away, so the name does not wait for a later write.
    prefs.Flush();
}

void MainMenuManager::PlayClickSound(int SoundNum) {
    if (auto* sound = gameplay::SoundController::instance.get()) sound->PlayBtnSound(SoundNum);
}

void MainMenuManager::AdjustVolumes() {
    if (auto* sound = gameplay::SoundController::instance.get()) sound->CheckVolumes();
}

// --- settings

void MainMenuManager::SetToggleImage(const engine::Ref<engine::Image>& image,
                                     const std::vector<engine::Sprite>& sprites, int value) {
    // The switch value is itself the sprite index: 0 picks the picture for off, 1 the one for on.
    // A missing picture leaves the button as it is.
    if (auto* i = image.get(); i && value >= 0 && value < static_cast<int>(sprites.size()))
        i->sprite = sprites[static_cast<size_t>(value)];
}

// Closing runs the same steps as opening, so the buttons are matched to the saved switches both
// times.
void MainMenuManager::SettingsPanelEnable(bool enable) {
    PlayClickSound(0);
    Show(settingsPanel, enable);
    SetToggleImage(musicBtn, musicBtn_Sprites, SavedSwitch(StaticVariables::MusicSoundEnable, 1));
    SetToggleImage(FXBtn, FXBtn_Sprites, SavedSwitch(StaticVariables::FXSoundEnable, 1));
    SetToggleImage(vibrationBtn, vibrationBtn_Sprites,
                   SavedSwitch(StaticVariables::VibrationEnable, 1));
    AdjustVolumes();
}

void MainMenuManager::Music_Btn_Function() {
    PlayClickSound(0);
    // A switch that was not saved yet counts as on, so the first tap turns it off.
    const int now = engine::Prefs().GetInt(StaticVariables::MusicSoundEnable, 1) == 0 ? 1 : 0;
    engine::Prefs().SetInt(StaticVariables::MusicSoundEnable, now);
    SetToggleImage(musicBtn, musicBtn_Sprites, now);
    // Called after the new value is stored, so that it is there to be read.
    if (auto* sound = gameplay::SoundController::instance.get()) sound->CheckSounds();
    TraceMenu(world(), "settings", {{"key", StaticVariables::MusicSoundEnable}, {"value", now}});
}

void MainMenuManager::FX_Btn_Function() {
    PlayClickSound(0);
    const int now = engine::Prefs().GetInt(StaticVariables::FXSoundEnable, 1) == 0 ? 1 : 0;
    engine::Prefs().SetInt(StaticVariables::FXSoundEnable, now);
    SetToggleImage(FXBtn, FXBtn_Sprites, now);
    if (auto* sound = gameplay::SoundController::instance.get()) sound->CheckSounds();
    TraceMenu(world(), "settings", {{"key", StaticVariables::FXSoundEnable}, {"value", now}});
}

void MainMenuManager::Vibration_Btn_Function() {
    PlayClickSound(0);
    int now = 0;
    // The phone buzzes when the switch goes from off to on, and stays still the other way.
    if (engine::Prefs().GetInt(StaticVariables::VibrationEnable, 1) == 0) {
        gameplay::VibratePhone::Vibrate(250);
        now = 1;
    }
    engine::Prefs().SetInt(StaticVariables::VibrationEnable, now);
    SetToggleImage(vibrationBtn, vibrationBtn_Sprites, now);
    TraceMenu(world(), "settings", {{"key", StaticVariables::VibrationEnable}, {"value", now}});
}

// --- exit, links, panels

void MainMenuManager::ExitPanel(bool enable) {
    PlayClickSound(0);
    Show(exitPanel, enable);
}

// The native banner goes up together with the exit panel; the handlers for both answers hide it
// again.
void MainMenuManager::OnExitButton() {
    Show(exitPanel, true);
    Show(mainMenuPanel, false);
    PlayClickSound(0);
    ads::CallAds("Native banner", [](ads::MyAdsFunctions& f) { f.ShowNativeBannerAd(); });
}

void MainMenuManager::OnExitNoButton() {
    Show(exitPanel, false);
    Show(mainMenuPanel, true);
    PlayClickSound(0);
    ads::CallAds("Native banner", [](ads::MyAdsFunctions& f) { f.HideNativeBannerAd(); });
}

void MainMenuManager::OnExitYesButton() {
    world().Quit();
    PlayClickSound(0);
    ads::CallAds("Native banner", [](ads::MyAdsFunctions& f) { f.HideNativeBannerAd(); });
}

void MainMenuManager::ExitGame() {
    PlayClickSound(0);
    world().Quit();
    ads::CallAds("Native banner", [](ads::MyAdsFunctions& f) { f.HideNativeBannerAd(); });
}

void MainMenuManager::RateUsBtn() {
    PlayClickSound(0);
    engine::DeviceServices::Current().OpenURL(rateUsLink);
}

void MainMenuManager::MoreAppsBtn() {
    PlayClickSound(0);
    engine::DeviceServices::Current().OpenURL(moreAppsLink);
}

void MainMenuManager::OnMainMenuProfileButton() {
    Show(characterSelectionPanel, true);
    PlayClickSound(0);
}

void MainMenuManager::OnMainMenuProfileBackButton() {
    Show(characterSelectionPanel, false);
    PlayClickSound(0);
}

void MainMenuManager::OnMainMenuPlayButton() {
    Show(mainMenuPanel, false);
    Show(characterSelectionPanel, true);
    ResetTheCharacterSelectionUI();
    PlayClickSound(0);
}

// The false case is not a cancel: it opens the exit panel.
void MainMenuManager::MainMenuPlay(bool play) {
    PlayClickSound(0);
    if (play)
        LoadLoadingScene(0, true);
    else
        ExitPanel(true);
}

// --- modes

void MainMenuManager::SelectMode(int num) {
    // The first choice holds: the flag set below makes further taps return before they change
    // anything.
    if (modeSelection_Btn_Clicked) return;
    PlayClickSound(0);
    modeSelection_Btn_Clicked = true;
    // All buttons grow to 1.1 first, and then the chosen one to 1.25; the other way round the loop
    // would undo the larger size.
    for (auto& b : modeSelectionBtns) SetScale(b.get(), 1.1f);
    SetScale(engine::At(modeSelectionBtns, num), 1.25f);
    engine::Prefs().SetInt(StaticVariables::ModeNum, num);
    if (num <= 1) modeType = ModeType::NormalMode;
    ModeSequenceStart(true, 1);
}

void MainMenuManager::ModeSelectionPlay(bool play) { ModeSequenceStart(play, 0); }

void MainMenuManager::ModeSequenceStart(bool play, float wait) {
    StartSequence(ModeSequence(play, wait));
}

engine::Sequence MainMenuManager::ModeSequence(bool play, float wait) {
    co_await engine::Wait(wait);
    // Tested after the wait, because two sequences can be under way. If ModeSelectionPlay comes
    // during the second that SelectMode waits, it goes ahead and the older sequence ends here.
    if (modeSelection_PlayBtn_Clicked) co_return;
    PlayClickSound(0);
    modeSelection_PlayBtn_Clicked = true;
    if (play)
        LoadLoadingScene(0, true);
    else
        Show(mainMenuPanel, true);
}

// --- rewarded videos

void MainMenuManager::AskForVideo(int forWhat, const char* what) {
    ads::MyAdsFunctions* facade = ads::MyAdsFunctions::instance.get();
    if (!facade) return;
    // What a video pays is fixed when it is asked for, and only this request's own answer
    // counts: a video closed early, or an answer that comes again later, gives nothing, and a
    // second request (which the facade ignores while this one is out) changes nothing here.
    auto answered = std::make_shared<bool>(false);
    ads::CallAds(what, [forWhat, answered, ref = engine::RefOf(*this)](ads::MyAdsFunctions& f) {
        f.ShowRewardedAd(
            [ref, forWhat, answered] {
                // exchange hands back the old value while setting true: the first answer sees
                // false and goes on, a repeated one sees true and stops.
                if (std::exchange(*answered, true)) return;
                if (auto* menu = ref.get()) menu->VideoWatched(forWhat);
            },
            [answered] { *answered = true; });
    });
}

// The request number is either the free-coins mark or a character, so that mark must not equal a
// character number.
void MainMenuManager::VideoWatched(int forWhat) {
    if (forWhat == kFreeCoinsVideo) {
        OnMainMenuRewardADCoins();
    } else {
        globalSaveCurrentHighLightedCharacter = forWhat;
        OnCharacterSelectionUnlockAdButton();
    }
}

void MainMenuManager::GiveRewardForCoins() { AskForVideo(kFreeCoinsVideo, "Free coins video"); }

void MainMenuManager::OnMainMenuRewardADCoins() {
    // Both balance displays are renewed before the trace, which reads the new total from coins.
    UpdateCoinsText(freeCoinsAmount);
    UpdateTheSoftCurrency();
    PlayClickSound(0);
    TraceMenu(world(), "free_coins", {{"coins", freeCoinsAmount}, {"balance", coins}});
}

void MainMenuManager::GiveRewardForGloves() {
    ads::CallAds("Gloves video", [](ads::MyAdsFunctions& f) {
        f.ShowRewardedAd([] { engine::LogInfo("glove ad"); }, {});
    });
}

// The flags set beforehand tell which reward is due; both can be paid in one call.
void MainMenuManager::GiveRewardAfterRewardedAd(bool give) {
    if (give) {
        if (freeCoinsReward) {
            UpdateCoinsText(StaticVariables::CoinsForReward);
            // An empty clip list has to be ruled out, since the random number indexes straight
            // into it.
            if (auto* sound = gameplay::SoundController::instance.get();
                sound && !sound->levelWinAudioClips.empty()) {
                const int n = static_cast<int>(sound->levelWinAudioClips.size());
                sound->PlaySound(
                    sound->coinsCountAudioSource,
                    sound->levelWinAudioClips[static_cast<size_t>(world().random().Range(0, n))],
                    false, true);
            }
        }
        if (skipLevelReward && modeType == ModeType::NormalMode) {
            engine::Prefs().AddToCounter(StaticVariables::SelectedLevel, 1);
            engine::Prefs().AddToCounter(StaticVariables::NormalLevelLockFrom, 1);
        }
    }
    // Cleared on a refusal as well, so a later call cannot pay for an earlier request.
    freeCoinsReward = skipLevelReward = showRewardedAdForClicked = false;
}

void MainMenuManager::ShowAdAfterFirst() {
    auto& prefs = engine::Prefs();
    if (prefs.GetInt(StaticVariables::ShowAdAfterFirst, 0) == 1)
        prefs.SetInt(StaticVariables::ShowAdAfterFirst, 0);
}

// --- scene loads

void MainMenuManager::LoadtheLoadingScene() {
    LoadSceneByName(world(), SceneName(loadingSceneName), "MainMenuManager");
}

void MainMenuManager::LoadMyLoadingScene() { LoadtheLoadingScene(); }

void MainMenuManager::LoadMyGameplayScene() {
    LoadSceneByName(world(), SceneName(gameplaySceneName), "MainMenuManager");
}

// Stores the destination at once, even when the load itself waits.
engine::SequenceHandle MainMenuManager::LoadLoadingScene(float waitSec, bool toGameplay) {
    StaticVariables::ToGamePlay = toGameplay;
    return StartSequence(LoadLoadingSceneSequence(waitSec));
}

// Opens the fixed StaticVariables::LoadingScene, whereas LoadtheLoadingScene goes by the
// loadingSceneName field; changing that field has no effect here.
engine::Sequence MainMenuManager::LoadLoadingSceneSequence(float waitSec) {
    co_await engine::Wait(waitSec);
    LoadSceneByName(world(), StaticVariables::LoadingScene, "MainMenuManager");
}

}  // namespace menus
