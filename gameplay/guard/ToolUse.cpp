#include "gameplay/guard/ToolUse.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/ToolTable.h"
#include "gameplay/Triggers.h"
#include "gameplay/guard/GuardHelpers.h"

namespace gameplay {

using namespace guard;

namespace {

// How many blows put a client on the floor.
constexpr int kMaxHits = 6;

// One shot at a time: the next can leave this long after the last.
constexpr float kShotSeconds = 0.5f;

constexpr glm::vec4 kBarBlack{0, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
// The inspection card: how long it shows, and its words for good and for bad news.
constexpr double kFindingSeconds = 2.5;
constexpr glm::vec4 kFindingGood{0.5f, 1, 0.55f, 1};
constexpr glm::vec4 kFindingBad{1, 0.4f, 0.35f, 1};

// A part of a tool model by its name path below the model ("" is the model itself).
Ref<GameObject> Part(GameObject* model, const std::string& path) {
    return model ? model->FindChild(path) : Ref<GameObject>();
}

// An empty state name plays nothing.
void PlayState(GameObject* g, const std::string& state) {
    if (!g || state.empty()) return;
    if (auto* a = g->GetComponent<engine::Animator>()) a->Play(state);
}

void PlayState(const Ref<engine::Animator>& animator, const char* state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

Play_Audio* AudioOf(GameObject* g) { return g ? g->GetComponent<Play_Audio>() : nullptr; }

// The bullet a client's gun fires, by the gun model's name.
const engine::ObjectTemplate* BulletFor(const PlayerInfo& p, std::string_view gunName) {
    if (gunName == "Weapon_1") return &p.bulletPrefab;
    if (gunName == "Weapon_2") return &p.bullet_AK47_Prefab;
    return nullptr;
}

// Which thrown copy stands for a client's weapon, by the weapon model's name; -1 for none.
int ThrownCopyFor(std::string_view weaponName) {
    static constexpr std::array<std::string_view, 7> kNames{
        "Umbrella_1", "Umbrella_2", "Weapon_3", "Weapon_4", "Weapon_5", "Weapon_6", "Weapon_7"};
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == weaponName) return static_cast<int>(i);
    return -1;
}

// Seconds for each bar of the full scanner to fill.
constexpr float kBarSeconds = 0.5f;

// The full scanner's screen: its "Bars" and the "Verdict" underneath.
struct ScannerScreen {
    GameObject* screen = nullptr;
    std::vector<GameObject*> bars;
    GameObject* verdict = nullptr;

    ScannerScreen(GameObject* model, const std::string& screenPath) {
        screen = Part(model, screenPath).get();
        if (!screen) return;
        if (GameObject* row = screen->FindChild("Bars").get())
            for (GameObject* bar : row->children()) bars.push_back(bar);
        verdict = screen->FindChild("Verdict").get();
    }
    // Every bar hidden and black, ready for a scan.
    void ClearBars() const {
        for (GameObject* bar : bars) {
            bar->SetActive(false);
            if (auto* img = bar->GetComponent<engine::Image>()) img->color = kBarBlack;
        }
    }
    void Colour(const glm::vec4& colour) const {
        for (GameObject* bar : bars)
            if (auto* img = bar->GetComponent<engine::Image>()) img->color = colour;
    }
    void Verdict(const char* text, const glm::vec4& colour) const {
        if (!verdict) return;
        verdict->SetActive(true);
        if (auto* t = verdict->GetComponent<engine::Text>()) {
            t->text = text;
            t->color = colour;
        }
    }
};

void SpeakLine(AI_Info* ai, ClientLine line) {
    SoundController* sc = SoundController::instance.get();
    if (!ai || !sc || !line) return;
    ai->Play_Dialogue(sc->*line, "Idle");
}

}  // namespace

// ---------------------------------------------------------------- freezing the guard

// ---------------------------------------------------------------- the use button

void ToolUse::UseFunction() {
    Triggers* T = nullptr;
    if (Triggers* hit = p_.triggers_AfterBtn.get()) T = hit->targetTrigger.get();

    const Tool tool = p_.pickedObjectType;
    // Whether this press already set off what is in the hand.
    bool used = false;

    if (T) {
        GamePlayManager* gm = Manager();
        if (gm) {
            gm->PlayClickSound(0);
            p_.Set_Button_Interactable(gm->useBtn, false);
            p_.Set_Button_Interactable(gm->grabBtn, false);
        }
        switch (T->triggerType) {
            case TriggerType::ShopPanelBtn_Trigger:
                BuyFromShop(*T);
                break;
            case TriggerType::ShopBtn_Trigger:
                OpenShopFromButton(*T);
                break;
            case TriggerType::AI_Trigger:
                // The client's body: what is in the hand is used on the person.
                if (T->itemType != ItemType::None) break;
                if (p_.ToolInHand()) {
                    Action();
                    used = true;
                } else if (p_.CarryingUsableProp()) {
                    PaidUse();
                    used = true;
                }
                break;
            default:
                break;
        }
    }
    if (used) return;
    // Anything aimed at that is not the client: a launcher or a client's weapon still goes off.
    if (p_.ToolInHand()) {
        if (p_.tools.For(tool).worksAtAnything) Action();
    } else if (p_.CarryingUsableProp()) {
        PaidUse();
    }
}

void ToolUse::BuyFromShop(const Triggers& T) {
    GamePlayManager* gm = Manager();
    BuildingInfo* b = p_.Building();
    if (!gm || !b) return;
    const int i = std::max(0, static_cast<int>(T.shopPanelBtnNum) - 1);
    if (i >= static_cast<int>(b->shopPrices.size())) {
        engine::LogWarning("shop price button " + std::to_string(i + 1) + " has no price");
        return;
    }
    // A price button with no item behind it on the open shelf sells nothing: no coins are
    // taken and no purchase is recorded for an item that is not there.
    Triggers* item = nullptr;
    if (GameObject* shelf = b->selectedShopPanel.get())
        if (GameObject* c = Child(shelf, i)) item = c->GetComponent<Triggers>();
    if (!item) {
        engine::LogWarning("shop price button " + std::to_string(i + 1) +
                           " has no item on the open shelf");
        return;
    }
    const std::string key = StaticVariables::Name(item->itemType) + std::to_string(i);
    auto& prefs = engine::Prefs();
    // Bought once, kept for good: a second press must not charge for it again.
    if (prefs.GetInt(key, 0) == 1) return;
    const int price = b->shopPrices[static_cast<size_t>(i)];
    if (gm->coins < price) {
        gm->Show_Not_Enough_Coins(1);
        return;
    }
    prefs.SetInt(key, 1);
    if (GameObject* fx = Child(b->shopBtnsParticlesObject.get(), i))
        if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
    gm->UpdateCoinsText(-price);
    b->CheckShopBtns();
}

void ToolUse::OpenShopFromButton(const Triggers& T) {
    SpeakLine(p_.CurrentAI(), &SoundController::shopPoint);
    if (T.shopBtnType == StaticVariables::ShopBtnType::None) return;
    // Sell closes the shop (panel 0); the others open panels 1 (hats) to 6 (glasses).
    if (BuildingInfo* b = p_.Building()) b->OpenShopPanel(static_cast<int>(T.shopBtnType) - 1);
}

// ---------------------------------------------------------------- a client's own weapon or bees

void ToolUse::PaidUse() {
    AI_Info* ai = p_.CurrentAI();
    GameObject* prop = p_.pickedPropsObject.get();
    if (!ai || !prop) return;
    if (ai->VIPClient == LevelInfo::FunObjects::Yes) {
        Action();
        return;
    }
    const Triggers* t = prop->GetComponent<Triggers>();
    const bool bees = t && p_.IsBeeSwarm(*t);
    switch (engine::Prefs().GetInt(ai->gameObject().name + prop->name, 0)) {
        case 0:
            // Paid for with a rewarded video; the level controller records the unlock.
            if (GamePlayManager* gm = Manager()) {
                if (bees)
                    gm->Get_Bee_Reward();
                else
                    gm->Get_Gun_Reward();
            }
            break;
        case 1:
            Action();
            break;
        default:
            break;
    }
}

void ToolUse::CarriedPropAction() {
    GameObject* prop = p_.pickedPropsObject.get();
    Triggers* t = prop ? prop->GetComponent<Triggers>() : nullptr;
    if (!t) return;
    if (p_.IsBeeSwarm(*t)) {
        // The swarm leaves the box: the resting swarm goes, the flying one comes out.
        SetActive(Child(prop, 0), false);
        SetActive(Child(prop, 1), true);
        p_.pickedPropsObject.reset();
        return;
    }
    if (!p_.IsWeapon(t->itemType) || t->weaponType == WeaponType::None) return;
    if (t->weaponType == WeaponType::Gun) {
        if (const engine::ObjectTemplate* bullet = BulletFor(p_, prop->name))
            Shoot(*bullet, t->bulletPoint.get(), 50);
        return;
    }
    const int copy = ThrownCopyFor(prop->name);
    if (copy < 0 || copy >= static_cast<int>(p_.weaponsPrefabs.size())) return;
    // While a throw is in the air the weapon stays in the hand as it is.
    if (p_.shoot) return;
    SetActive(Child(prop, 0), false);
    if (engine::BoxCollider* box = t->boxCollider.get()) box->SetEnabled(false);
    Shoot(p_.weaponsPrefabs[static_cast<size_t>(copy)], p_.pickedProps_Pos.get(), 15);
}

GameObject* ToolUse::RevealHiddenWeapon() {
    AI_Info* ai = p_.CurrentAI();
    ItemsSelection* slot = ai ? ai->weaponHidden_ItemSelection.get() : nullptr;
    GameObject* weapon = slot && slot->haveItem ? slot->selectedItem.get() : nullptr;
    if (!weapon) return nullptr;
    weapon->SetActive(true);
    engine::Outline* outline = nullptr;
    if (Triggers* t = weapon->GetComponent<Triggers>()) outline = t->outline.get();
    if (!outline) outline = weapon->GetComponent<engine::Outline>();
    if (outline) outline->SetPermanentRed();
    return weapon;
}

void ToolUse::ShowFinding(const std::string& what, glm::vec4 colour) {
    GameObject* card = p_.inspectionResult.get();
    GameObject* label = Child(card, 0);
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->text = what;
    text->color = colour;
    card->SetActive(true);
    p_.findingUntil_ = p_.world().time().time + kFindingSeconds;
}

void ToolUse::ShowSearchFinding(const GameObject* weapon) {
    if (!p_.CurrentAI()) return;
    if (!weapon) return ShowFinding("CLEAR: no hidden weapon", kFindingGood);
    std::string name = weapon->name;
    for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(std::toupper(c));
    ShowFinding("FOUND: " + name, kFindingBad);
}

// ---------------------------------------------------------------- the held object's action

ToolUse::Frozen::Frozen(PlayerInfo& player, bool* busy) : player_(&player), busy_(busy) {
    if (busy_) *busy_ = true;
    player.FreezePlayer();
}

void ToolUse::Frozen::Release() {
    if (PlayerInfo* p = std::exchange(player_, nullptr)) {
        if (busy_) *busy_ = false;
        p->ReleaseAfterTool();
    }
}

engine::SequenceHandle ToolUse::Action() {
    // A guard the level's recipe gave no tool table can hold every tool and use none: say so
    // once, rather than leave a miswired scene silent.
    if (p_.tools.empty() && !warnedNoTools_) {
        warnedNoTools_ = true;
        engine::LogWarning("PlayerInfo on '" + p_.gameObject().name +
                           "' has no tool table: the tools in his hand do nothing");
    }
    return p_.StartSequence(ActionSequence());
}

// The rows live in the guard's own table, and a sequence never outlives the guard that owns
// it: the sequences below keep a reference to their row.
engine::Sequence ToolUse::ActionSequence() {
    if (p_.pickedObjectType == Tool::Hands) {
        CarriedPropAction();
        co_return;
    }
    const ToolRow& row = p_.tools.For(p_.pickedObjectType);
    // The tool model in the hand when the action began; a tool put down mid-way is not touched
    // again through whatever the hand holds next.
    const Ref<GameObject> model = p_.pickedObject;
    switch (row.kind) {
        case ToolKind::Inspect:
            if (row.frozenFor > 0) {
                co_await InspectSequence(row, model);
            } else if (row.revealsHiddenWeapon) {
                // Works by being aimed: at once, on every step.
                ShowSearchFinding(RevealHiddenWeapon());
            }
            break;
        case ToolKind::Stamp:
            co_await StampSequence(row, model);
            break;
        case ToolKind::Swing:
            // The blow lands through the swing animation's hit event.
            if (AI_Info* ai = p_.CurrentAI(); ai && !ai->isFalling)
                co_await SwingSequence(row, model);
            break;
        case ToolKind::Spray:
            co_await SpraySequence(row, model);
            break;
        case ToolKind::Animal:
            co_await AnimalSequence(row, model);
            break;
        case ToolKind::JetPack:
            co_await JetPackSequence(row);
            break;
        case ToolKind::Scan:
            co_await ScanSequence(model);
            break;
        case ToolKind::Launch:
            LaunchFrom(row, model.get());
            break;
        case ToolKind::None:
            break;
    }
}

engine::Sequence ToolUse::InspectSequence(const ToolRow& row, Ref<GameObject> model) {
    Frozen frozen(p_);
    if (row.revealsHiddenWeapon) ShowSearchFinding(RevealHiddenWeapon());
    GameObject* m = model.get();
    Ref<GameObject> display;
    if (!row.displayPart.empty()) {
        SetActive(m, true);
        display = Part(m, row.displayPart);
        SetActive(display, true);
        ShowReading(Part(m, row.readingPart).get());
        if (Play_Audio* pa = AudioOf(m)) pa->Play_MyAudio_1();
    }
    if (!row.revealsHiddenWeapon && row.displayPart.empty())
        if (AI_Info* ai = p_.CurrentAI())  // the detector beeps at any weapon on him
            ShowFinding(ai->haveWeapon ? "BEEP! METAL FOUND" : "NO METAL",
                        ai->haveWeapon ? kFindingBad : kFindingGood);
    PlayState(m, row.animation);
    co_await engine::Wait(row.frozenFor);
    frozen.Release();
    SetActive(display, false);
    if (row.dropsTarget) p_.Remove_RayCast_Target();
    if (!row.animation.empty()) PlayState(model.get(), "Idle");
}

void ToolUse::ShowReading(GameObject* reading) {
    auto* text = reading ? reading->GetComponent<engine::Text>() : nullptr;
    AI_Info* ai = p_.CurrentAI();
    if (!text || !ai) return;
    // Tenths from 1 to 9: a reading never ends in ".0".
    text->text =
        std::to_string(ai->bodyTemp) + "." + std::to_string(p_.world().random().Range(1, 10));
    // Degrees Fahrenheit: a fever is 100 and over.
    ShowFinding(text->text + " \u00B0F", ai->bodyTemp >= 100 ? kFindingBad : kFindingGood);
}

engine::Sequence ToolUse::StampSequence(const ToolRow& row, Ref<GameObject> model) {
    // The client the stamp is aimed at, as the button saw it.
    Ref<Triggers> T;
    if (Triggers* hit = p_.triggers_AfterBtn.get()) T = hit->targetTrigger;
    Frozen frozen(p_);
    PlayState(model.get(), row.animation);
    co_await engine::Wait(row.frozenFor);
    if (AI_Info* ai = p_.ClientOfTarget(T.get())) ai->activeAI = false;
    if (BuildingInfo* b = p_.Building()) b->Go_To_Bank(row.accepts);
    frozen.Release();
    if (row.dropsTarget) p_.Remove_RayCast_Target();
    PlayState(model.get(), "Idle");
}

engine::Sequence ToolUse::SwingSequence(const ToolRow& row, Ref<GameObject> model) {
    Frozen frozen(p_);
    PlayState(model.get(), row.animation);
    co_await engine::Wait(row.frozenFor);
    frozen.Release();
    PlayState(model.get(), "Idle");
}

engine::Sequence ToolUse::SpraySequence(const ToolRow& row, Ref<GameObject> model) {
    Frozen frozen(p_);
    Play_Audio* found = AudioOf(model.get());
    const Ref<Play_Audio> audio = found ? engine::RefOf(*found) : Ref<Play_Audio>();
    if (Play_Audio* pa = audio.get()) {
        if (engine::ParticleSystem* ps = pa->particles.get()) ps->Play();
        pa->Play_MyAudio_1();
    }
    Hit_AI(0.25f);
    co_await engine::Wait(row.frozenFor);
    frozen.Release();
    if (Play_Audio* pa = audio.get()) {
        if (engine::ParticleSystem* ps = pa->particles.get()) ps->Stop();
        pa->Stop_MyAudio_1();
    }
}

engine::Sequence ToolUse::AnimalSequence(const ToolRow& row, Ref<GameObject> model) {
    // The animal's attack does not hold the guard; its bite comes from its animation.
    const Ref<GameObject> animal = Part(model.get(), row.animalPart);
    PlayState(animal.get(), row.animation);
    if (Play_Audio* pa = AudioOf(model.get())) pa->Play_MyAudio_1();
    co_await engine::Wait(row.frozenFor);
    PlayState(animal.get(), "Idle");
    if (Play_Audio* pa = AudioOf(model.get())) pa->Stop_MyAudio_1();
}

engine::Sequence ToolUse::JetPackSequence(const ToolRow& row) {
    Ref<Triggers> T;
    if (Triggers* hit = p_.triggers_AfterBtn.get()) T = hit->targetTrigger;
    AI_Info* ai = p_.ClientOfTarget(T.get());
    const Ref<AI_Info> client = ai ? engine::RefOf(*ai) : Ref<AI_Info>();
    Frozen frozen(p_);
    if (ai) SetActive(ai->jetPack.get(), true);
    // Strapped on, the client is sent off; the take-off follows a moment later.
    constexpr float kStrapOn = 0.5f;
    co_await engine::Wait(kStrapOn);
    if (BuildingInfo* b = p_.Building()) b->Go_To_Bank(false);
    co_await engine::Wait(row.frozenFor - kStrapOn);
    frozen.Release();
    p_.ThrowPickedupObject(false);
    Ref<Play_Audio> roar;
    if (AI_Info* c = client.get()) {
        c->isFlying = true;
        if (Play_Audio* pa = AudioOf(c->jetPack.get())) {
            pa->Play_MyAudio_1();
            roar = engine::RefOf(*pa);
        }
    }
    co_await engine::Wait(1.0f);
    if (Play_Audio* pa = roar.get()) pa->Stop_MyAudio_1();
}

engine::Sequence ToolUse::ScanSequence(Ref<GameObject> model) {
    // One scan per pick-up; putting the scanner down allows the next.
    if (p_.fullScannerStarted) co_return;
    p_.fullScannerStarted = true;
    const ToolRow& row = p_.tools.For(Tool::FullScanner);
    auto stillHeld = [this, &model] {
        return p_.pickedObjectType == Tool::FullScanner && model && p_.pickedObject == model;
    };
    ClearScanner(model.get());
    co_await engine::Wait(kBarSeconds);
    if (!stillHeld()) co_return;
    if (BuildingInfo* b = p_.Building()) p_.RotatePlayerView(b->playerPos_Facing_AI.get());
    co_await engine::Wait(kBarSeconds);
    if (!stillHeld()) co_return;
    Frozen frozen(p_);
    ClearScanner(model.get());
    SetActive(Part(model.get(), row.screenPart), true);
    const size_t barCount = ScannerScreen(model.get(), row.screenPart).bars.size();
    for (size_t i = 0; i < barCount; ++i) {
        co_await engine::Wait(kBarSeconds);
        // Put down mid-scan: the scanner has been cleared; stop and hand the guard back.
        if (!stillHeld()) co_return;
        const ScannerScreen s(model.get(), row.screenPart);
        if (i < s.bars.size()) s.bars[i]->SetActive(true);
    }
    if (AI_Info* ai = p_.CurrentAI()) {
        const ScannerScreen s(model.get(), row.screenPart);
        if (ai->acceptableAI) {
            s.Colour(kGreen);
            s.Verdict("ACCEPT", kGreen);
            ShowFinding("SCAN: ACCEPT", kFindingGood);
        } else {
            s.Colour(kRed);
            s.Verdict("REJECT", kRed);
            ShowFinding("SCAN: REJECT", kFindingBad);
        }
    }
}

void ToolUse::ClearScanner(GameObject* model) const {
    const ScannerScreen s(model, p_.tools.For(Tool::FullScanner).screenPart);
    s.ClearBars();
    SetActive(s.screen, false);
    SetActive(s.verdict, false);
}

void ToolUse::LaunchFrom(const ToolRow& row, GameObject* model) {
    Play_Audio* pa = AudioOf(model);
    if (!row.projectile || !pa) return;
    if (row.reloads) {
        // What shows loaded goes with the shot, and only one goes at a time.
        if (p_.shoot || !pa->bulletPoint) return;
        SetActive(Part(model, row.loadedPart), false);
    }
    Shoot(p_.*row.projectile, pa->bulletPoint.get(), row.force);
}

// ---------------------------------------------------------------- projectiles

engine::SequenceHandle ToolUse::Shoot(const engine::ObjectTemplate& Obj, GameObject* origin,
                                      float force) {
    return p_.StartSequence(
        ShootSequence(Obj, origin ? engine::RefOf(*origin) : Ref<GameObject>(), force));
}

engine::Sequence ToolUse::ShootSequence(engine::ObjectTemplate Obj, Ref<GameObject> origin,
                                        float force) {
    if (p_.shoot) co_return;
    GameObject* from = origin.get();
    if (!from) {
        engine::LogWarning("'" + p_.gameObject().name + "' has nowhere to shoot '" + Obj.name +
                           "' from");
        co_return;
    }
    Frozen frozen(p_, &p_.shoot);
    const Tool tool = p_.pickedObjectType;

    const glm::vec3 start = from->transform().position();
    const glm::vec3 muzzleAxis = from->transform().forward();
    const glm::vec3 forward = AimedDirection(start, muzzleAxis);
    // Turned from the muzzle's axis onto the line of flight, so a rocket flies nose first.
    GameObject& shot = p_.world().Instantiate(
        Obj, start, glm::quat(muzzleAxis, forward) * from->transform().rotation());
    // Projectiles hit things: their shapes are solid whatever the template says.
    for (auto* box : shot.GetComponents<engine::BoxCollider>()) box->isTrigger = false;
    for (auto* capsule : shot.GetComponents<engine::CapsuleCollider>()) capsule->isTrigger = false;
    auto* body = shot.GetComponent<engine::Rigidbody>();
    if (!body) body = &shot.AddComponent<engine::Rigidbody>();
    body->AddForce(forward * force, engine::ForceMode::Impulse);

    co_await engine::Wait(kShotSeconds);
    frozen.Release();
    // Reload what was launched, unless the launcher left the hand in the meantime.
    const ToolRow& row = p_.tools.For(tool);
    if (p_.pickedObjectType == tool && row.reloads)
        SetActive(Part(p_.pickedObject.get(), row.loadedPart), true);
}

glm::vec3 ToolUse::AimedDirection(const glm::vec3& from, const glm::vec3& muzzleAxis) const {
    // Triggers stand aside: the client's own box is an aiming aid a shot flies through, and
    // the shot is meant for the body behind it.
    const PlayerInfo::Ray ray = p_.CrosshairRay();
    engine::RaycastHit hit;
    const glm::vec3 aim = engine::Physics::RaycastSolid(ray.origin, ray.direction, p_.maxDistance,
                                                        p_.layersToCheck, hit)
                              ? hit.point
                              : ray.origin + ray.direction * p_.maxDistance;
    const glm::vec3 toAim = aim - from;
    // What the crosshair is on lies behind the muzzle (the guard with his nose to a wall): the
    // muzzle's own aim is all there is.
    if (glm::dot(toAim, muzzleAxis) <= 0) return muzzleAxis;
    return glm::normalize(toAim);
}

// ---------------------------------------------------------------- the client takes a hit

engine::SequenceHandle ToolUse::Hit_AI(float startDelay) {
    return p_.StartSequence(Hit_AI_Sequence(startDelay));
}

engine::Sequence ToolUse::Hit_AI_Sequence(float startDelay) {
    if (p_.hitting) co_return;
    p_.hitting = true;
    co_await engine::Wait(startDelay);

    AI_Info* current = p_.CurrentAI();
    if (!current) {
        // Nobody at the counter to take it; the next hit must not find the guard still busy.
        p_.hitting = false;
        co_return;
    }
    const Ref<AI_Info> client = engine::RefOf(*current);
    PlayState(current->animator, "Hit");
    current->hits += 1;
    co_await engine::Wait(0.25f);

    AI_Info* ai = client.get();
    if (!ai) {
        p_.hitting = false;
        co_return;
    }
    const ToolRow& row = p_.tools.For(p_.pickedObjectType);
    if (p_.ToolInHand())
        TakeToolHit(*ai, row.hitReaction);
    else
        TakeCarriedHit(*ai);
    SpeakLine(ai, row.hitLine);
}

namespace {

// Below six hits: a client already fighting strikes back; the third hit starts the fight.
void ReactBelowMax(AI_Info& c) {
    if (c.inBattle) {
        c.Hit_Player(2.0f);
    } else if (c.hits <= 3) {
        if (c.hits == 3) c.inBattle = true;
        c.Idle();
    }
}

}  // namespace

void ToolUse::TakeToolHit(AI_Info& ai, HitReaction reaction) {
    switch (reaction) {
        case HitReaction::Shrug:
            p_.hitting = false;
            return;
        case HitReaction::KnocksDown:
            // A rocket or a crow always floors the client; the fall frees the guard.
            if (ai.hits == 2) ai.inBattle = true;
            ai.Fall();
            return;
        case HitReaction::Blows:
        case HitReaction::Soaks:
            if (ai.hits < kMaxHits) {
                p_.hitting = false;
                ReactBelowMax(ai);
            } else if (reaction == HitReaction::Soaks) {
                // Water never knocks anybody down.
                p_.hitting = false;
                if (ai.inBattle) ai.Hit_Player(2.0f);
            } else {
                ai.Fall();
            }
            return;
    }
}

void ToolUse::TakeCarriedHit(AI_Info& ai) {
    GameObject* prop = p_.pickedPropsObject.get();
    Triggers* t = prop ? prop->GetComponent<Triggers>() : nullptr;
    if (!prop) {
        p_.hitting = false;
        ai.Idle();
        return;
    }
    if (!t || !p_.IsWeapon(t->itemType)) {
        p_.hitting = false;
        return;
    }
    if (t->weaponType != WeaponType::Gun) {
        // A thrown weapon knocks the client over; a grenade always starts a fight.
        if (t->weaponType == WeaponType::Grenade || ai.hits == 2) ai.inBattle = true;
        ai.Fall();
        p_.ThrowPickedupObject(false);
    }
    p_.hitting = false;
    // A client on the floor neither strikes back nor falls a second time.
    if (ai.isFalling) return;
    if (ai.hits >= kMaxHits)
        ai.Fall();
    else
        ReactBelowMax(ai);
}

// ---------------------------------------------------------------- bindings

}  // namespace gameplay
