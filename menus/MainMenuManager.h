// The main menu's controller. It shows the coin balance (plain and short) and the selected
// character's profile icon, keeps the player's name, runs the settings panel (music, effects,
// vibration), the exit dialogue, the rate and more-games links and the free coins for a video,
// and gives a new player his first coins. From the play button it leads the player through the
// character page (pick, buy with coins or unlock with a video) and the five level set-up pages
// into the loading scene, which then opens the level.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "menus/RunState.h"
#include "menus/SceneNames.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine

namespace menus {

class MainMenuManager : public engine::Component {
    CHECKPOINT_COMPONENT(MainMenuManager)
  public:
    enum class ModeType { NormalMode = 0 };
    using ObjectRef = engine::Ref<engine::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    static inline engine::Ref<MainMenuManager> instance;
    static inline const std::string PlayerNameKey = "PlayerName";
    static constexpr int kCharacters = 6;

    // --- run time
    int coins = 0;
    ModeType modeType = ModeType::NormalMode;
    bool modeSelection_Btn_Clicked = false;
    bool modeSelection_PlayBtn_Clicked = false;
    bool freeCoinsReward = false;
    bool skipLevelReward = false;
    bool showRewardedAdForClicked = false;
    int globalSaveCurrentHighLightedCharacter = 0;

    // --- designer-set: the main panel
    std::vector<engine::Ref<engine::Text>> coinsTexts;
    std::vector<engine::Ref<engine::Text>> coinTextUI;
    std::vector<engine::Ref<engine::Image>> profileIconUI;
    std::vector<engine::Sprite> profileIconSprites;
    ObjectRef exitPanel, mainMenuPanel, settingsPanel;
    engine::Ref<engine::Image> FXBtn, musicBtn, vibrationBtn;
    std::vector<engine::Sprite> FXBtn_Sprites, musicBtn_Sprites, vibrationBtn_Sprites;
    ObjectList allAdIcons;
    engine::Ref<engine::InputField> playerNameField;
    ObjectList modeSelectionBtns;
    SceneNames loadingSceneName = SceneNames::NewLoadingScene;
    SceneNames gameplaySceneName = SceneNames::GamePlay;
    // Where the rate and more-games buttons lead.
    std::string rateUsLink;
    std::string moreAppsLink;
    // What the free-coins video pays.
    int freeCoinsAmount = 100000;
    // What a new player starts with.
    int firstLaunchCoins = 100;

    // --- designer-set: the character page and the level set-up pages
    ObjectRef characterSelectionPanel, airportSelectionPanel, aircraftSelectionPanel,
        difficultySelectionPanel, missionSelectionPanel, weatherSelectionPanel;
    ObjectList characterModel;
    ObjectList characterSelectionIcons, characterSelectionOutlines, characterSelectionUnlockImage;
    std::vector<int> characterPrices;
    ObjectRef characterSelectionWatchAdButton, characterSelectionBuyButton,
        characterSelectionPlayButton;
    engine::Ref<engine::Text> characterSelectionBuyTextUI;
    ObjectRef notEnoughCoinsMessage;
    ObjectList airportSelectionIcons, aircraftSelectionIcons, difficultySelectionIcons,
        missionSelectionIcons, weatherSelectionIcons;
    ObjectList airportOutlines, aircraftOutlines, difficultyOutlines, missionOutlines,
        weatherOutlines;
    ObjectRef airportSelectionNextBtn, aircraftSelectionNextBtn, difficultySelectionNextBtn,
        missionSelectionNextBtn, weatherSelectionNextBtn;
    ObjectRef ad_loading_0, ad_loading_1, ad_loading_2, ad_loading_3, ad_loading_4, ad_loading_5;

    // --- coins, icon, name
    void UpdateCoinsText(int coinsToAdd);
    void UpdateTheSoftCurrency();
    void UpdateTheProfileIcon();
    void UpdateTheProfileIcon(int specificCharNo);
    // The short coin form: 1500 -> "1.5K", 2500000 -> "2.5M", cut (never rounded) to two
    // decimals.
    static std::string FormatNumber(int num);
    void LoadPlayerName();
    void SavePlayerName(const std::string& name);
    void PlayClickSound(int SoundNum);
    void AdjustVolumes();

    // --- main panel buttons
    void SettingsPanelEnable(bool enable);
    void Music_Btn_Function();
    void FX_Btn_Function();
    void Vibration_Btn_Function();
    void ExitPanel(bool enable);
    void OnExitButton();
    void OnExitNoButton();
    void OnExitYesButton();
    void ExitGame();
    void RateUsBtn();
    void MoreAppsBtn();
    void OnMainMenuProfileButton();
    void OnMainMenuProfileBackButton();
    void OnMainMenuPlayButton();
    void MainMenuPlay(bool play);
    void SelectMode(int num);
    void ModeSelectionPlay(bool play);
    void GiveRewardForCoins();
    void OnMainMenuRewardADCoins();
    void GiveRewardForGloves();
    void GiveRewardAfterRewardedAd(bool give);
    void ShowAdAfterFirst();
    void LoadtheLoadingScene();
    void LoadMyLoadingScene();
    void LoadMyGameplayScene();
    engine::SequenceHandle LoadLoadingScene(float waitSec, bool toGameplay);

    // --- the character page
    void OnHighkightTheCharacter(int charNo);
    void CheckTheUnlockedCharacter(int charNo);
    void OnCharacterSelectionBuyButton();
    void GiveRewardForCharacter();
    void OnCharacterSelectionUnlockAdButton();
    void OnCharacterSelectionBackButton();
    void OnCharacterSelectionPlayButton();
    engine::SequenceHandle ShowTheNotEnoughMessage();

    // --- the level set-up pages
    void OnHighlightAirport(int n);
    void OnHighlightAircraft(int n);
    void OnHighlightDifficulty(int n);
    void OnHighlightMission(int n);
    void OnHighlightWeather(int n);
    void OnAirportNextButton();
    void OnAircraftNextButton();
    void OnDifficultyNextButton();
    void OnMissionNextButton();
    void OnWeatherNextButton();
    void OnAirportSelectionBackButton();
    void OnAircraftSelectionBackButton();
    void OnDifficultySelectionBackButton();
    void OnMissionSelectionBackButton();
    void OnWeatherSelectionBackButton();
    void ResetTheCharacterSelectionUI();
    void ResetTheAirportSelectionUI();
    void ResetTheAircraftSelectionUI();
    void ResetTheDifficultySelectionUI();
    void ResetTheMissionSelectionUI();
    void ResetTheWeatherSelectionUI();

    // Whether character `n` is unlocked (in memory, as the tiles show it).
    static bool Unlocked(int n);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void RegisterBindings(engine::BindingBuilder<MainMenuManager>& b);

  private:
    // One of the five set-up pages after the character page.
    struct Page {
        ObjectList MainMenuManager::*outlines;
        ObjectList MainMenuManager::*icons;
        ObjectRef MainMenuManager::*nextBtn;
        std::vector<engine::Tween> tweens;
    };
    enum PageIndex { kAirport, kAircraft, kDifficulty, kMission, kWeather, kPages };
    Page pages_[kPages] = {
        {&MainMenuManager::airportOutlines,
         &MainMenuManager::airportSelectionIcons,
         &MainMenuManager::airportSelectionNextBtn,
         {}},
        {&MainMenuManager::aircraftOutlines,
         &MainMenuManager::aircraftSelectionIcons,
         &MainMenuManager::aircraftSelectionNextBtn,
         {}},
        {&MainMenuManager::difficultyOutlines,
         &MainMenuManager::difficultySelectionIcons,
         &MainMenuManager::difficultySelectionNextBtn,
         {}},
        {&MainMenuManager::missionOutlines,
         &MainMenuManager::missionSelectionIcons,
         &MainMenuManager::missionSelectionNextBtn,
         {}},
        {&MainMenuManager::weatherOutlines,
         &MainMenuManager::weatherSelectionIcons,
         &MainMenuManager::weatherSelectionNextBtn,
         {}},
    };
    std::vector<engine::Tween> characterScaleTweens_;
    // What a rewarded video is for: the character it unlocks, or kFreeCoinsVideo.
    static constexpr int kFreeCoinsVideo = 100;

    int SavedSelectedCharacter();
    void SetToggleImage(const engine::Ref<engine::Image>& image,
                        const std::vector<engine::Sprite>& sprites, int value);
    void HighlightPage(PageIndex page, int n);
    void ResetPage(PageIndex page);
    void ShowAdLoading(int k, bool always);
    void ModeSequenceStart(bool play, float wait);
    engine::Sequence ModeSequence(bool play, float wait);
    engine::Sequence LoadLoadingSceneSequence(float waitSec);
    engine::Sequence NotEnoughMessageSequence();
    void AskForVideo(int forWhat, const char* what);
    void VideoWatched(int forWhat);
};

}  // namespace menus
