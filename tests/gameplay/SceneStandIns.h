// The kit every gameplay test scene is built from: a stand-in ad facade that records what the
// level sends it, a sound controller with silent sources and voice banks whose clips say their
// names, animator controllers of looping states, the rules panel, the action buttons, the guard,
// the shopkeeper, and test clients: their description (look and item slots) and the character
// template built from it (animators, item slots with candidate items, VIP marker, hive, jet pack,
// tattoo and skin renderers, body colliders).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ads/MyAdsFunctions.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/MyLookAt.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"

namespace stand_ins {

// Records every call gameplay makes on the ad facade; can be told to throw from analytics.
class FakeAds : public ads::MyAdsFunctions {
    CHECKPOINT_COMPONENT(FakeAds)
  public:
    std::vector<std::string> events;
    int rateCalls = 0;
    int bannerCalls = 0;
    int hideNativeCalls = 0;
    bool throwFromEvents = false;

    void FirebaseEvent(const std::string& eventName) override {
        events.push_back(eventName);
        if (throwFromEvents) throw std::runtime_error("analytics is down");
    }
    void RateUSINAPP() override { ++rateCalls; }
    void ShowBannerAd() override { ++bannerCalls; }
    void ShowBannerAdmobAd_2nd() override { ++bannerCalls; }
    void HideNativeBannerAd() override { ++hideNativeCalls; }
    // What the menus ask for.
    int appOpenRequests = 0;
    int interstitialRequests = 0;
    int showNativeCalls = 0;
    std::array<bool, 6> menuAdSlots{};  // the remote switches of the six menu ad slots
    void ShowFirstAppOpenAd_Admob(float) override { ++appOpenRequests; }
    engine::Sequence ShowFirstAppOpenAd_Admob_Coroutine(float) override {
        ++appOpenRequests;
        co_return;
    }
    void ShowInterstitialAd(bool) override { ++interstitialRequests; }
    void ShowNativeBannerAd() override { ++showNativeCalls; }
    bool MainMenuAdShow(int slot) const override {
        return slot >= 0 && slot < 6 && menuAdSlots[static_cast<size_t>(slot)];
    }
    // Rewarded videos are watched to the end at once unless `completeRewarded` is off: then the
    // video is closed early (or there is none to show) and its reward waits in `heldReward`, as
    // the facade keeps it until the next request, for `FinishHeldVideo`.
    bool completeRewarded = true;
    int rewardedRequests = 0;
    std::function<void()> heldReward;

    // The player closes the video early: the failure action runs (the reward is still kept).
    bool cancelRewarded = false;
    void ShowRewardedAd(std::function<void()> success, std::function<void()> failure) override {
        ++rewardedRequests;
        heldReward = success;
        if (cancelRewarded) {
            if (failure) failure();
        } else if (completeRewarded && success) {
            success();
        }
    }
    // Runs a copy: the reward may ask for the next video, which replaces the one kept.
    void FinishHeldVideo() {
        if (auto reward = heldReward) reward();
    }
};

// The recording facade, on an object "Ads", as the ads' instance. With `completeRewarded` off no
// video is watched to the end unless the test says so.
inline FakeAds& AddFakeAds(engine::World& w, bool completeRewarded) {
    auto& ads = w.CreateObject("Ads").AddComponent<FakeAds>();
    ads.completeRewarded = completeRewarded;
    ads::MyAdsFunctions::instance = engine::RefOf(*static_cast<ads::MyAdsFunctions*>(&ads));
    return ads;
}

// The sound controller with its four sources, none of which plays on its own when it wakes.
inline gameplay::SoundController& AddSoundController(engine::World& w) {
    auto& s = w.CreateObject("SoundController");
    auto& sc = s.AddComponent<gameplay::SoundController>();
    for (auto* src : {&sc.fxAudioSource, &sc.musicAudioSource, &sc.musicAudioSource_Gameplay,
                      &sc.coinsCountAudioSource}) {
        auto& a = w.CreateObject("Source", &s).AddComponent<engine::AudioSource>();
        a.playOnAwake = false;
        *src = engine::RefOf(a);
    }
    return sc;
}

// An animator controller of looping one-second states; it starts in the first.
inline std::shared_ptr<const engine::AnimatorController> LoopingStates(
    const std::vector<std::string>& states, std::string name = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = std::move(name);
    for (const auto& s : states) c->states.push_back({.name = s, .length = 1, .loop = true});
    return c;
}

// A voice bank of `clips` clips: clip 12 * g + v is "<name>_<g>_<v>", lasting 1 + g + v / 10 s.
inline gameplay::SoundController::ClipBank VoiceBank(const std::string& name, int clips) {
    gameplay::SoundController::ClipBank bank;
    for (int i = 0; i < clips; ++i) {
        const int g = i / 12, v = i % 12;
        bank.push_back(
            engine::AudioClip::Make(name + "_" + std::to_string(g) + "_" + std::to_string(v),
                                    1.0f + static_cast<float>(g) + static_cast<float>(v) / 10));
    }
    return bank;
}

// The rules panel under `parent`: an icon per slot (child 0: the women icon) and a text row per
// slot (child 0: the label, child 2: an image whose child 0 is the cross mark).
inline void AddRulesPanel(engine::World& w, gameplay::GamePlayManager& gm,
                          engine::GameObject* iconParent, engine::GameObject* textParent) {
    for (int i = 0; i < 7; ++i) {
        auto& icon = w.CreateObject("RuleIcon_" + std::to_string(i), iconParent);
        icon.AddComponent<engine::Image>();
        w.CreateObject("Women", &icon).AddComponent<engine::Image>().color = {1, 1, 1, 1};
        auto& row = w.CreateObject("RuleText_" + std::to_string(i), textParent);
        w.CreateObject("Label", &row).AddComponent<engine::Text>();
        w.CreateObject("Bullet", &row);
        auto& mark = w.CreateObject("Mark", &row);
        mark.AddComponent<engine::Image>();
        w.CreateObject("Cross", &mark);
        gm.rulesObjects.push_back(engine::RefOf(icon));
        gm.rulesTextObjects.push_back(engine::RefOf(row));
    }
}

// The five action buttons of the level controller under `parent`, none of them wired yet.
inline void AddActionButtons(engine::World& w, gameplay::GamePlayManager& gm,
                             engine::GameObject* parent) {
    for (auto [button, name] : {std::pair{&gm.useBtn, "UseBtn"},
                                {&gm.sellBtn, "SellBtn"},
                                {&gm.grabBtn, "GrabBtn"},
                                {&gm.wearBtn, "WearBtn"},
                                {&gm.throwBtn, "ThrowBtn"}}) {
        auto& g = w.CreateObject(name, parent);
        g.AddComponent<engine::RectTransform>();
        g.AddComponent<engine::Image>();
        *button = engine::RefOf(g.AddComponent<engine::Button>());
    }
}

// The guard, "Player": the walk-and-look controller with its camera at eye height, and the
// guard's own component looking through that controller.
inline gameplay::PlayerInfo& AddGuard(engine::World& w) {
    auto& p = w.CreateObject("Player");
    auto& walker = p.AddComponent<engine::FirstPersonController>();
    auto& camera = w.CreateObject("Camera", &p);
    camera.transform().localPosition = {0, 1.6f, 0};
    walker.cameraObject = engine::RefOf(camera);
    auto& guard = p.AddComponent<gameplay::PlayerInfo>();
    guard.firstPersonController = engine::RefOf(walker);
    return guard;
}

// The shop's keeper, in the building, with the gestures it is given.
inline engine::GameObject& AddShopkeeper(engine::World& w, gameplay::BuildingInfo& building,
                                         const std::vector<std::string>& states) {
    auto& keeper = w.CreateObject("ShopPerson", &building.gameObject());
    keeper.AddComponent<engine::Animator>().SetController(LoopingStates(states));
    building.shopPerson = engine::RefOf(keeper);
    return keeper;
}

// The seventeen slots every client of a character template has; the clash rules and the level
// rules read them.
inline const std::vector<gameplay::StaticVariables::ItemType>& RequiredSlots() {
    using ItemType = gameplay::StaticVariables::ItemType;
    static const std::vector<ItemType> slots{
        ItemType::Hat,           ItemType::Hair,        ItemType::Hood,        ItemType::Shirt,
        ItemType::Leg,           ItemType::Feet,        ItemType::Weapon_L,    ItemType::Weapon_R,
        ItemType::Weapon_Hidden, ItemType::Glasses,     ItemType::Mask,        ItemType::Lollipop,
        ItemType::Earing,        ItemType::Briefcase_L, ItemType::Briefcase_R, ItemType::Headphone,
        ItemType::Vest};
    return slots;
}

// A test client: its template name and look, and its item slots.
struct ClientSpec {
    using Gender = gameplay::StaticVariables::Gender;
    using ItemType = gameplay::StaticVariables::ItemType;

    std::string name = "Client";
    Gender gender = Gender::Male;
    // Slots on the character and how many items each has; 0 is a slot that stays empty. Slots not
    // listed are not on the character at all. A character template places that many candidate
    // items; a client made without models just holds an item in every slot above 0.
    std::map<ItemType, int> slots;
    int bodyTemp = 97;
    int aiNum = 10;
    bool tutorialAI = false;
    bool vip = false;
    // Adds one empty entry to every slot with items, so it stays empty now and then.
    bool emptyEntries = false;
    float walkSpeed = 25;

    ClientSpec& With(ItemType t, int count = 1) {
        slots[t] = count;
        return *this;
    }
    ClientSpec& Without(ItemType t) {
        slots.erase(t);
        return *this;
    }
    // Every required slot, all empty: a plain client that carries nothing.
    static ClientSpec Plain(std::string name = "Client", Gender g = Gender::Male) {
        ClientSpec s;
        s.name = std::move(name);
        s.gender = g;
        for (ItemType t : RequiredSlots()) s.slots[t] = 0;
        return s;
    }
};

inline std::shared_ptr<const engine::AnimatorController> BodyController() {
    return LoopingStates({"Idle",
                          "Walk",
                          "Battle_0",
                          "Battle_1",
                          "Battle_2",
                          "Idle_Trick_1",
                          "Idle_Trick_2",
                          "Idle_Trick_3",
                          "Idle_Trick_4",
                          "Idle_Trick_5",
                          "Idle_Trick_6",
                          "Thinking_1",
                          "Thinking_2",
                          "Talk_1",
                          "Talk_2",
                          "Talk_3",
                          "Talk_4",
                          "Talk_Happy",
                          "Talk_Angry",
                          "Reaction_Positive",
                          "Reaction_Negative",
                          "Fall",
                          "Hit"},
                         "ClientBody");
}

inline std::shared_ptr<const engine::AnimatorController> FaceController() {
    return LoopingStates({"Idle", "Talking", "Happy", "Angry"}, "ClientFace");
}

// An item slot of the client `root`: its anchor "<kind>_Anchor" and `count` items on it, each a
// box the guard can aim at, named "<kind>_<i>" unless `names` names it.
inline gameplay::ItemsSelection& AddItemSlot(engine::GameObject& root,
                                             gameplay::StaticVariables::ItemType type, int count,
                                             const std::vector<std::string>& names = {}) {
    auto& w = root.world();
    const std::string kind = gameplay::StaticVariables::Name(type);
    auto& slot = root.AddComponent<gameplay::ItemsSelection>();
    slot.itemType = type;
    auto& anchor = w.CreateObject(kind + "_Anchor", &root);
    slot.parentObject = engine::RefOf(anchor);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(i);
        auto& item =
            w.CreateObject(at < names.size() ? names[at] : kind + "_" + std::to_string(i), &anchor);
        item.AddComponent<engine::BoxCollider>();
        auto& t = item.AddComponent<gameplay::Triggers>();
        t.triggerType = gameplay::StaticVariables::TriggerType::AI_Trigger;
        t.itemType = type;
        slot.items.push_back(engine::RefOf(item));
    }
    return slot;
}

// Builds the client `wanted` describes under `root`, as a character template does.
inline void BuildClient(engine::GameObject& root, const ClientSpec& wanted) {
    auto& w = root.world();
    w.CreateObject("From_" + wanted.name, &root);  // lets a test tell which template made a client
    auto& ai = root.AddComponent<gameplay::AI_Info>();
    ai.gender = wanted.gender;
    ai.VIPClient =
        wanted.vip ? gameplay::LevelInfo::FunObjects::Yes : gameplay::LevelInfo::FunObjects::No;
    auto& body = root.AddComponent<engine::Animator>();
    body.SetController(BodyController());
    auto& walker = root.AddComponent<engine::PathFollower>();
    walker.speed = wanted.walkSpeed;
    walker.onPathEnd.operation = "GoTo_Observation_Postion";
    walker.onMoveStart.operation = "Walk";
    root.AddComponent<engine::BoxCollider>().isTrigger = true;

    auto& head = w.CreateObject("Head", &root);
    head.transform().localPosition = {0, 1.7f, 0};
    auto& face = head.AddComponent<engine::Animator>();
    face.SetController(FaceController());
    ai.headAnimator = engine::RefOf(face);

    auto& skin = w.CreateObject("Skin", &root);
    skin.AddComponent<engine::SkinnedMesh>().materials = {"skin_default", "eyes_default"};
    ai.bodyMaterialInfo.push_back({0, engine::RefOf(skin)});
    ai.eyeMaterialInfo.push_back({1, engine::RefOf(skin)});
    ai.bodyMaterials = {"skin_light", "skin_tan", "skin_dark"};
    ai.eyeMaterials = {"eyes_blue", "eyes_brown"};

    auto& tattoo = w.CreateObject("Tattoo", &head);
    tattoo.AddComponent<engine::MeshRenderer>().materials = {"tattoo_none"};
    ai.tattooMaterialInfo.push_back({0, engine::RefOf(tattoo)});
    ai.tattooMaterials = {"tattoo_star", "tattoo_rose"};

    auto& vip = w.CreateObject("VIP", &root);
    vip.AddComponent<gameplay::MyLookAt>();  // the marker itself does not turn
    auto& vipArrow = w.CreateObject("VIP_Arrow", &vip);
    vipArrow.AddComponent<gameplay::MyLookAt>();
    ai.vipObject = engine::RefOf(vip);

    auto& hive = w.CreateObject("Hive", &head);
    hive.SetActive(false);
    ai.hive = engine::RefOf(hive);
    auto& pack = w.CreateObject("JetPack", &root);
    ai.jetPack = engine::RefOf(pack);

    auto& spine = w.CreateObject("Spine", &root);
    spine.AddComponent<engine::CapsuleCollider>();
    spine.AddComponent<gameplay::Triggers>().triggerType =
        gameplay::StaticVariables::TriggerType::AI_Trigger;
    ai.bodyColliders.push_back(engine::RefOf(*spine.GetComponent<engine::CapsuleCollider>()));

    for (const auto& [type, count] : wanted.slots) {
        auto& slot = AddItemSlot(root, type, count);
        slot.parentObject->AddComponent<engine::BoxCollider>();
        if (wanted.emptyEntries && count > 0) slot.items.push_back({});
    }
}

inline engine::ObjectTemplate ClientTemplate(const ClientSpec& wanted) {
    return {wanted.name, [wanted](engine::GameObject& root) { BuildClient(root, wanted); }};
}

}  // namespace stand_ins
