// The game's shared vocabulary: the enumerations every gameplay component names, the saved
// key and scene names, and the two process-wide flags. Numbers are fixed: scenes and saved
// state hold these values by number.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/RunState.h"

namespace gameplay {

struct StaticVariables {
    enum class Gender { Male = 0, Female = 1 };
    enum class TriggerType {
        None = 0,
        PlayerDestination_Trigger = 1,
        PickableObject_Trigger = 2,
        AI_Trigger = 3,
        Shop_Trigger = 4,
        ShopBtn_Trigger = 5,
        Bullet_Trigger = 6,
        ShopPanelBtn_Trigger = 7,
        Animal_Trigger = 8,
        Nail_Trigger = 9,
        Banana_Trigger = 10,
        Egg_Trigger = 11,
        Rocket_Trigger = 12,
        Crow_Trigger = 13,
    };
    enum class ShopBtnType {
        None = 0,
        Sell = 1,
        Hat = 2,
        Hair = 3,
        Shirt = 4,
        Leg = 5,
        Feet = 6,
        Glasses = 7
    };
    enum class ShopPanelBtnNum { None = 0, _1, _2, _3, _4, _5, _6, _7, _8, _9 };
    enum class UseableObjectType {
        None = 0,
        Hands = 1,
        Scanner = 2,
        MetalDetector = 3,
        Thermometer = 4,
        Hammer = 5,
        WaterGun = 6,
        StampAccept = 7,
        StampReject = 8,
        Breatheliser = 9,
        BaseballBat = 10,
        BoxingGlove = 11,
        JetPack = 12,
        FullScanner = 13,
        FlameThrower = 14,
        NailGun = 15,
        Shower = 16,
        BananaPeel = 17,
        SprayCan = 18,
        Bazooka = 19,
        Crow = 20,
        BullDog = 21,
        Camera = 22,
        EggsTray = 23,
        TattooRemover = 24,
    };
    enum class UseableObjectByVideo { No = 0, Yes = 1 };
    enum class ItemType {
        None = 0,
        Hat = 1,
        Hair = 2,
        Jacket = 3,
        Hood = 4,
        Shirt = 5,
        Leg = 6,
        Feet = 7,
        Weapon_L = 8,
        Weapon_R = 9,
        Weapon_Hidden = 10,
        Animal = 11,
        Animal_Hidden = 12,
        Glasses = 13,
        Mask = 14,
        Lollipop = 15,
        Earing = 16,
        Teeth = 17,
        Necklace = 18,
        Ring_L = 19,
        Ring_R = 20,
        Vest = 21,
        Bracelet_L = 22,
        Bracelet_R = 23,
        Briefcase_L = 24,
        Briefcase_R = 25,
        Headphone = 26,
    };
    enum class ItemMaterialType { None = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };
    enum class WeaponType { None = 0, Gun = 1, Bat = 2, Umbrella = 3, Knife = 4, Grenade = 5 };
    enum class AnimalType { None = 0, Bee = 1 };

    // A renderer's material slot: which material of which object's renderer.
    struct ChangeableMaterialInfo {
        int matIndex = 0;
        engine::Ref<engine::GameObject> renderer;
    };

    // A group's placement, captured so that it can be put back.
    struct TransformValues {
        std::vector<glm::vec3> scales;
        std::vector<glm::vec3> positions;
        std::vector<glm::quat> rotations;
    };

    // Process-wide flags; they start over at every app start.
    static inline bool ToGamePlay = false;
    static inline bool InTutorial = true;
    static inline int CoinsForReward = 0;
    static inline int TotalNormalLevels = 0;

    // Saved key names.
    static inline const std::string FirstGame = "FirstGame";
    static inline const std::string ShowAdAfterFirst = "ShowAdAfterFirst";
    static inline const std::string PeopleChecked = "PeopleChecked";
    static inline const std::string FirstSoundSet = "FirstSoundSet";
    static inline const std::string FXSoundEnable = "FXSoundEnable";
    static inline const std::string FXSoundVolume = "FXSoundVolume";
    static inline const std::string VibrationEnable = "VibrationEnable";
    static inline const std::string MusicSoundEnable = "MusicSoundEnable";
    static inline const std::string MusicSoundVolume = "MusicSoundVolume";
    static inline const std::string TutorialComplete = "TutorialComplete";
    static inline const std::string ModeNum = "ModeNum";
    static inline const std::string SelectedLevel = "SelectedLevel";
    static inline const std::string NormalLevelLockFrom = "NormalLevelLockFrom";
    // The older sound manager's switches: it plays nothing while "Sound" is 1, and writes the
    // other two, which nothing reads.
    static inline const std::string Sound = "Sound";
    static inline const std::string SoundStatus = "SoundStatus";
    static inline const std::string MusicStatus = "MusicStatus";

    // Scene names.
    static inline const std::string SplashScene = "SplashScene";
    static inline const std::string LoadingScene = "NewLoadingScene";
    static inline const std::string MainMenuScene = "MainMenu";
    static inline const std::string GamePlayScene = "GamePlay";

    // Member names as the game writes them into saved keys ("Hat" + 0) and analytics.
    static std::string Name(ItemType t);
    static std::string Name(UseableObjectType t);
    static std::string Name(ShopBtnType t);
};

// How the two records show in `inspect`: as objects with their members' names.
inline nlohmann::json ToField(const StaticVariables::ChangeableMaterialInfo& i) {
    return {{"matIndex", i.matIndex}, {"renderer", engine::ToField(i.renderer)}};
}
inline nlohmann::json ToField(const StaticVariables::TransformValues& v) {
    return {{"scales", engine::ToField(v.scales)},
            {"positions", engine::ToField(v.positions)},
            {"rotations", engine::ToField(v.rotations)}};
}

}  // namespace gameplay
