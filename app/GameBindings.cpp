#include "app/GameBindings.h"

#include "analytics/GeoLocation.h"
#include "analytics/OdeeManager.h"
#include "analytics/VloxAnalysisManager.h"
#include "analytics/VloxByteBrewAnalyticsManager.h"
#include "analytics/VloxFacebookAnalyticsManager.h"
#include "analytics/VloxPlayTimeTracker.h"
#include "analytics/VloxSessionAnalyticsManager.h"
#include "analytics/VloxSolarEngineAnalyticsManager.h"
#include "app/AutoplayGuard.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/CapsuleCollider.h"
#include "engine/FirstPersonController.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/LegacyAnimation.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/PathFollower.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/SkinnedMesh.h"
#include "engine/SphereCollider.h"
#include "engine/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/AnimationEvents.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/FatnessLevel.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/MyLookAt.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/SoundManager.h"
#include "gameplay/Triggers.h"
#include "gameplay/VariantSelectors.h"
#include "gameplay/poses.h"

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
        SphereCollider, Text, VerticalLayoutGroup,
        // the checkpoint level
        AI_Info, AnimationEvents, BeardSelector, BraceletSelector, BriefcaseSelector, BuildingInfo,
        ChokerSelector, DressSelector, EarringSelector, FatnessLevel, GamePlayManager,
        GlassesSelector, HairSelector, HatSelector, HeadSelector, HeadphoneSelector, ItemsSelection,
        JacketSelector, LevelInfo, MyLookAt, PantSelector, Play_Audio, PlayerInfo, ShirtSelector,
        ShoeSelector, SkinSelector, SkirtSelector, SoundController, SoundManager, TieSelector,
        Triggers, WatchSelector, WeaponHiddenSelector, WeaponSelector, poses,
        // analytics and remote configuration
        analytics::GeoLocation, analytics::OdeeManager, analytics::VloxAnalysisManager,
        analytics::VloxByteBrewAnalyticsManager, analytics::VloxFacebookAnalyticsManager,
        analytics::VloxPlayTimeTracker, analytics::VloxSessionAnalyticsManager,
        analytics::VloxSolarEngineAnalyticsManager,
        // the headless runner's bot
        AutoplayGuard>();
    return types;
}

}  // namespace app
