#include "app/GameBindings.h"

#include "ads/AdController.h"
#include "ads/AdmobAdController.h"
#include "ads/AdmobInitlizationManager.h"
#include "ads/AppOpenAdLauncher.h"
#include "ads/GoogleAppTracking.h"
#include "ads/InappReviewManager.h"
#include "ads/LoadingAd.h"
#include "ads/MyAdsFunctions.h"
#include "ads/NativeAndroidRateDialogListener.h"
#include "ads/PluginCallbacksTest.h"
#include "ads/PreemptANRs.h"
#include "ads/RewardedAdAvailability.h"
#include "ads/ShowAd.h"
#include "ads/ShowAdInGameplay.h"
#include "ads/TestingAds.h"
#include "analytics/GeoLocation.h"
#include "analytics/OdeeManager.h"
#include "analytics/VloxAnalysisManager.h"
#include "analytics/VloxByteBrewAnalyticsManager.h"
#include "analytics/VloxFacebookAnalyticsManager.h"
#include "analytics/VloxPlayTimeTracker.h"
#include "analytics/VloxSessionAnalyticsManager.h"
#include "analytics/VloxSolarEngineAnalyticsManager.h"
#include "app/AutoplayAds.h"
#include "app/AutoplayFighter.h"
#include "app/AutoplayGuard.h"
#include "app/AutoplayMenus.h"
#include "combat/EnemyShooting_AI.h"
#include "combat/Fight_Tutorial.h"
#include "combat/HealthManager.h"
#include "combat/HitParticles_Enabler.h"
#include "combat/HomingMissile_Launcher.h"
#include "combat/LauncherMechanics_Handler.h"
#include "combat/MiniGun_FireScript_Handler.h"
#include "combat/RocketDamage_AreaHandler.h"
#include "combat/ShellRemover_Handler.h"
#include "combat/TrailEffectManager.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/CapsuleCollider.h"
#include "engine/CarController.h"
#include "engine/DrivingControls.h"
#include "engine/FirstPersonController.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/LegacyAnimation.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/ObjectSwitch.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/PathFollower.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/SkinnedMesh.h"
#include "engine/SphereCollider.h"
#include "engine/Subtitles.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"
#include "engine/VehicleCamera.h"
#include "engine/ViewKick.h"
#include "gameplay/AI_Info.h"
#include "gameplay/AnimationEvents.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/FaceExpression.h"
#include "gameplay/FatnessLevel.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/HeldToolBadge.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/MyLookAt.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/RuleLine.h"
#include "gameplay/SoundController.h"
#include "gameplay/SoundManager.h"
#include "gameplay/ToolPress.h"
#include "gameplay/Triggers.h"
#include "gameplay/TutorialCard.h"
#include "gameplay/VariantSelectors.h"
#include "gameplay/poses.h"
#include "menus/AnimationLooperWithDelay.h"
#include "menus/BrightUp.h"
#include "menus/ButtonAnimation.h"
#include "menus/CharType.h"
#include "menus/CharacterCustomizationManager.h"
#include "menus/Confetti.h"
#include "menus/DailyRewardManager.h"
#include "menus/DialogAnimation.h"
#include "menus/FortuneSpinWheel.h"
#include "menus/FullScreenMovie.h"
#include "menus/GameSplash.h"
#include "menus/IgnoreImageAlpha.h"
#include "menus/InAppLoadingMenu.h"
#include "menus/LoadSceneManager.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuAnimation.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuPanel.h"
#include "menus/MySafeArea.h"
#include "menus/MySplashScene.h"
#include "menus/SafeAreaGame.h"
#include "menus/SmoothFollowMainMenu.h"
#include "menus/SplashScene.h"
#include "menus/UI_CategoryButton.h"
#include "menus/UI_CusomizationManager.h"
#include "menus/UI_OptionButton.h"
#include "menus/UI_OptionsPanel.h"
#include "menus/UI_PlayAnimationButton.h"
#include "sdk/SandboxAppStateListener.h"
#include "sdk/SandboxOverlay.h"
#include "stage/ButtonPressing.h"
#include "stage/CustomEvents.h"
#include "stage/CutSceneCollision.h"
#include "stage/DisableMe.h"
#include "stage/Driver.h"
#include "stage/EnvInfo.h"
#include "stage/FieldTriggers.h"
#include "stage/FinalDestination.h"
#include "stage/HarvesterRotate.h"
#include "stage/LEvelFail.h"
#include "stage/LevelLoader.h"
#include "stage/MiscEnabler.h"
#include "stage/OpenDoor.h"
#include "stage/PlayerCarInfo.h"
#include "stage/Rotate.h"
#include "stage/RotateAnyObject.h"
#include "stage/ShakeCamera.h"
#include "stage/SpotlightController.h"
#include "stage/Test.h"
#include "stage/Tutorial_Show_Enabler.h"
#include "stage/Water.h"
#include "stage/WomanFalling.h"

namespace app {

namespace {
template <class... T>
std::vector<std::string_view> RegisterAll() {
    (engine::EnsureBindingsRegistered<T>(), ...);
    return {T::StaticTypeName()...};
}
}  // namespace

const std::vector<std::string_view>& RegisterGameBindings() {
    using namespace engine;
    using namespace gameplay;
    static const auto types = RegisterAll<
        // engine
        Animator, AudioSource, BoxCollider, Button, CanvasGroup, CapsuleCollider,
        FirstPersonController, HorizontalLayoutGroup, Image, InputField, LegacyAnimation, Light,
        MeshRenderer, Outline, ParticleSystem, PathFollower, RectTransform, Rigidbody, SkinnedMesh,
        SphereCollider, Subtitles, Text, VerticalLayoutGroup, NavMeshAgent, TrailRenderer, ViewKick,
        // the combat set pieces
        combat::EnemyShooting_AI, combat::Fight_Tutorial, combat::HealthManager,
        combat::HitParticles_Enabler, combat::HomingMissile_Launcher,
        combat::LauncherMechanics_Handler, combat::MiniGun_FireScript_Handler,
        combat::RocketDamage_AreaHandler, combat::ShellRemover_Handler, combat::TrailEffectManager,
        // the checkpoint level
        AI_Info, AnimationEvents, BeardSelector, BraceletSelector, BriefcaseSelector, BuildingInfo,
        ChokerSelector, DressSelector, EarringSelector, FaceExpression, FatnessLevel,
        GamePlayManager, GlassesSelector, HairSelector, HatSelector, HeadSelector,
        HeadphoneSelector, HeldToolBadge, ItemsSelection, JacketSelector, LevelInfo, MyLookAt,
        PantSelector, Play_Audio, PlayerInfo, RuleLine, ShirtSelector, ShoeSelector, SkinSelector,
        SkirtSelector, SoundController, SoundManager, TieSelector, ToolPress, Triggers,
        TutorialCard, WatchSelector, WeaponHiddenSelector, WeaponSelector, poses,
        // advertising
        ads::AdController, ads::AdmobAdController, ads::AdmobInitlizationManager,
        ads::AppOpenAdLauncher, ads::GoogleAppTracking, ads::InappReviewManager, ads::LoadingAd,
        ads::MyAdsFunctions, ads::NativeAndroidRateDialogListener, ads::PluginCallbacksTest,
        ads::PreemptANRs, ads::RewardedAdAvailability, ads::ShowAd, ads::ShowAdInGameplay,
        ads::TestingAds,
        // the designer's event hook and the stage scripts
        CarController, DrivingControls, ObjectSwitch, VehicleCamera, stage::ButtonPressing,
        stage::CustomEvents, stage::CutSceneCollision, stage::DisableMe, stage::Driver,
        stage::EnvInfo, stage::FieldTriggers, stage::FinalDestination, stage::HarvesterRotate,
        stage::LEvelFail, stage::LevelLoader, stage::MiscEnabler, stage::OpenDoor,
        stage::PlayerCarInfo, stage::Rotate, stage::RotateAnyObject, stage::ShakeCamera,
        stage::SpotlightController, stage::Test, stage::Tutorial_Show_Enabler, stage::Water,
        stage::WomanFalling,
        // the way in: splash, loading and the main menu
        menus::AnimationLooperWithDelay, menus::BrightUp, menus::ButtonAnimation, menus::CharType,
        menus::Confetti, menus::CharacterCustomizationManager, menus::DailyRewardManager,
        menus::DialogAnimation, menus::FortuneSpinWheel, menus::FullScreenMovie, menus::GameSplash,
        menus::IgnoreImageAlpha, menus::InAppLoadingMenu, menus::LoadSceneManager,
        menus::LoadingScene, menus::MainMenuAnimation, menus::MainMenuManager, menus::MenuPanel,
        menus::MySafeArea, menus::MySplashScene, menus::SafeAreaGame, menus::SmoothFollowMainMenu,
        menus::SplashScene, menus::UI_CategoryButton, menus::UI_CusomizationManager,
        menus::UI_OptionButton, menus::UI_OptionsPanel, menus::UI_PlayAnimationButton,
        // analytics and remote configuration
        analytics::GeoLocation, analytics::OdeeManager, analytics::VloxAnalysisManager,
        analytics::VloxByteBrewAnalyticsManager, analytics::VloxFacebookAnalyticsManager,
        analytics::VloxPlayTimeTracker, analytics::VloxSessionAnalyticsManager,
        analytics::VloxSolarEngineAnalyticsManager,
        // the sandbox ad networks' own objects
        sdk::SandboxAppStateListener, sdk::SandboxOverlay,
        // the headless runner's bots
        AutoplayFighter, AutoplayGuard, AutoplayMenus>();
    return types;
}

}  // namespace app
