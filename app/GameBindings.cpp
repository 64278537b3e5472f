/*
 * Names the component types in one template argument list and turns that list into two results at
 * once: a registration call per type and a vector of the types' names. RegisterGameBindings holds
 * the list and caches the names in a function-local static; RegisterAll expands it. The first call
 * does the work, and later calls hand back the same vector. The long run of includes is part of
 * the mechanism, since a listed type must be complete before its static name function can be
 * called. A new component needs its declaration included here as well as an entry in the list.
 */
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
#include "app/autoplay/AutoplayAds.h"
#include "app/autoplay/AutoplayFighter.h"
#include "app/autoplay/AutoplayGuard.h"
#include "app/autoplay/AutoplayMenus.h"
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
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/PoseRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Subtitles.h"
#include "engine/core/ObjectSwitch.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/firstperson/ViewKick.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleCamera.h"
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
#include "gameplay/QueueSpacing.h"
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
#include "sdk/sandbox/SandboxAppStateListener.h"
#include "sdk/sandbox/SandboxOverlay.h"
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
// Expands the pack twice, in list order. The fold over the comma operator calls
// EnsureBindingsRegistered once per list entry from left to right, so for a list A, B, C the calls
// run A, then B, then C, and they finish before the first name is collected. The types cannot be
// deduced, as there are no function arguments, so the caller has to spell them out. An empty list
// would compile as well: the fold becomes a void expression and the result an empty vector.
template <class... T>
std::vector<std::string_view> RegisterAll() {
    (engine::EnsureBindingsRegistered<T>(), ...);
    // The braced list fills the vector in the same order, so element i belongs to the i-th type of
    // the argument list, and a type listed twice would give its name twice. The elements are views
    // and own no characters: the text behind StaticTypeName() has to outlive the vector, which the
    // caller below keeps until the program ends. A name built in a temporary string would leave a
    // dangling view here.
    return {T::StaticTypeName()...};
}
}  // namespace

// The returned reference stays good for the rest of the run, because it names a static that is not
// rebuilt; callers need not copy the vector. The two using-directives let engine and gameplay
// types stand unqualified in the list, while AutoplayFighter and its neighbours are found in the
// enclosing app namespace. Types from combat, ads, stage, menus, analytics and sdk keep their
// prefix. A new type whose short name exists in both engine and gameplay would be ambiguous and
// needs a prefix too.
const std::vector<std::string_view>& RegisterGameBindings() {
    using namespace engine;
    using namespace gameplay;
    // Initialised on the first call; if two threads arrive together, one runs the list and the
    // other waits. Should a registration throw, the static still counts as uninitialised and the
    // next call starts again at Animator. No registration may call RegisterGameBindings itself,
    // since entering the function again while this static is being initialised is undefined
    // behaviour. The grouping is for readers: moving a type changes the order of the calls and
    // names, not what is registered. Leaving a type out still compiles, but this call then neither
    // registers it nor returns its name.
    static const auto types = RegisterAll<
        // engine
        Animator, AudioSource, BoxCollider, Button, CanvasGroup, CapsuleCollider, ColliderGroup,
        FirstPersonController, HorizontalLayoutGroup, Image, InputField, LegacyAnimation, Light,
        MeshRenderer, Outline, ParticleSystem, PathFollower, RectTransform, Rigidbody, SkinnedMesh,
        SphereCollider, Subtitles, Text, VerticalLayoutGroup, NavMeshAgent, TrailRenderer, ViewKick,
        PoseRig,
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
        PantSelector, Play_Audio, PlayerInfo, QueueSpacing, RuleLine, ShirtSelector, ShoeSelector,
        SkinSelector, SkirtSelector, SoundController, SoundManager, TieSelector, ToolPress,
        Triggers, TutorialCard, WatchSelector, WeaponHiddenSelector, WeaponSelector, poses,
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
    // By this point the list has run to completion, so a caller holding the result can rely on
    // each named type having been through registration. The vector is const, so a type cannot be
    // added through it at run time; the list above is the place for that.
    return types;
}

}  // namespace app
