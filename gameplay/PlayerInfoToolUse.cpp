// The guard using what he holds on the client at the counter: the use button, every desk
// tool's action, the projectiles, and the rules that decide how a client takes a hit.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/FirstPersonController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/Rigidbody.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/Triggers.h"

namespace gameplay {

using engine::GameObject;
using engine::Ref;
using Tool = StaticVariables::UseableObjectType;
using ItemType = StaticVariables::ItemType;
using TriggerType = StaticVariables::TriggerType;
using WeaponType = StaticVariables::WeaponType;

namespace {

// How many blows put a client on the floor.
constexpr int kMaxHits = 6;

constexpr glm::vec4 kBarBlack{0, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

bool HoldsTool(Tool t) { return t != Tool::Hands && t != Tool::None; }

bool IsWeaponSlot(ItemType t) {
    return t == ItemType::Weapon_L || t == ItemType::Weapon_R || t == ItemType::Weapon_Hidden;
}

bool IsBeeSwarm(const Triggers& t) {
    return (t.itemType == ItemType::Animal || t.itemType == ItemType::Animal_Hidden) &&
           t.animalType == StaticVariables::AnimalType::Bee;
}

// Child `i` of `g`, or null when `g` is missing or has fewer children.
GameObject* Child(GameObject* g, int i) {
    return g && i >= 0 && i < g->childCount() ? &g->GetChild(i) : nullptr;
}

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void PlayState(GameObject* g, const char* state) {
    if (!g) return;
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

// The full scanner's screen: a row of bars and the verdict underneath.
struct ScannerScreen {
    GameObject* screen = nullptr;
    std::vector<GameObject*> bars;
    GameObject* verdict = nullptr;

    explicit ScannerScreen(GameObject* model) {
        screen = Child(Child(model, 0), 0);
        if (GameObject* row = Child(screen, 0))
            for (GameObject* bar : row->children()) bars.push_back(bar);
        verdict = Child(screen, 1);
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

void SpeakLine(AI_Info* ai, const SoundController::ClipBank SoundController::*bank) {
    SoundController* sc = SoundController::instance.get();
    if (!ai || !sc) return;
    ai->Play_Dialogue(sc->*bank, "Idle");
}

}  // namespace

// ---------------------------------------------------------------- freezing the guard

void PlayerInfo::FreezeForTool() {
    startRayCast = false;
    if (engine::FirstPersonController* c = Controller()) c->controllerOn = false;
}

void PlayerInfo::ReleaseAfterTool() {
    startRayCast = true;
    if (engine::FirstPersonController* c = Controller()) c->controllerOn = true;
}

// ---------------------------------------------------------------- the use button

void PlayerInfo::UseFunction() {
    Triggers* T = nullptr;
    if (Triggers* hit = triggers_AfterBtn.get()) T = hit->targetTrigger.get();

    const Tool tool = pickedObjectType;
    // Whether this press already set off what is in the hand.
    bool used = false;

    if (T) {
        GamePlayManager* gm = Manager();
        if (gm) {
            gm->PlayClickSound(0);
            Set_Button_Interactable(gm->useBtn, false);
            Set_Button_Interactable(gm->grabBtn, false);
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
                if (HoldsTool(tool)) {
                    Action();
                    used = true;
                } else if (CarryingUsableProp()) {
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
    if (HoldsTool(tool)) {
        if (FiresOrThrows(tool)) Action();
    } else if (CarryingUsableProp()) {
        PaidUse();
    }
}

void PlayerInfo::BuyFromShop(const Triggers& T) {
    GamePlayManager* gm = Manager();
    BuildingInfo* b = Building();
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

void PlayerInfo::OpenShopFromButton(const Triggers& T) {
    SpeakLine(CurrentAI(), &SoundController::shopPoint);
    if (T.shopBtnType == StaticVariables::ShopBtnType::None) return;
    // Sell closes the shop (panel 0); the others open panels 1 (hats) to 6 (glasses).
    if (BuildingInfo* b = Building()) b->OpenShopPanel(static_cast<int>(T.shopBtnType) - 1);
}

// ---------------------------------------------------------------- a client's own weapon or bees

void PlayerInfo::PaidUse() {
    AI_Info* ai = CurrentAI();
    GameObject* prop = pickedPropsObject.get();
    if (!ai || !prop) return;
    if (ai->VIPClient == LevelInfo::FunObjects::Yes) {
        Action();
        return;
    }
    const Triggers* t = prop->GetComponent<Triggers>();
    const bool bees = t && IsBeeSwarm(*t);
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

void PlayerInfo::CarriedPropAction() {
    GameObject* prop = pickedPropsObject.get();
    Triggers* t = prop ? prop->GetComponent<Triggers>() : nullptr;
    if (!t) return;
    if (IsBeeSwarm(*t)) {
        // The swarm leaves the box: the resting swarm goes, the flying one comes out.
        Show(Child(prop, 0), false);
        Show(Child(prop, 1), true);
        pickedPropsObject.reset();
        return;
    }
    if (!IsWeaponSlot(t->itemType) || t->weaponType == WeaponType::None) return;
    if (t->weaponType == WeaponType::Gun) {
        if (const engine::ObjectTemplate* bullet = BulletFor(*this, prop->name))
            Shoot(*bullet, t->bulletPoint.get(), 50);
        return;
    }
    const int copy = ThrownCopyFor(prop->name);
    if (copy < 0 || copy >= static_cast<int>(weaponsPrefabs.size())) return;
    // While a throw is in the air the weapon stays in the hand as it is.
    if (shoot) return;
    Show(Child(prop, 0), false);
    if (engine::BoxCollider* box = t->boxCollider.get()) box->SetEnabled(false);
    Shoot(weaponsPrefabs[static_cast<size_t>(copy)], pickedProps_Pos.get(), 15);
}

void PlayerInfo::RevealHiddenWeapon() {
    AI_Info* ai = CurrentAI();
    ItemsSelection* slot = ai ? ai->weaponHidden_ItemSelection.get() : nullptr;
    GameObject* weapon = slot && slot->haveItem ? slot->selectedItem.get() : nullptr;
    if (!weapon) return;
    weapon->SetActive(true);
    engine::Outline* outline = nullptr;
    if (Triggers* t = weapon->GetComponent<Triggers>()) outline = t->outline.get();
    if (!outline) outline = weapon->GetComponent<engine::Outline>();
    if (outline) outline->SetPermanentRed();
}

// ---------------------------------------------------------------- the held object's action

engine::SequenceHandle PlayerInfo::Action() { return StartSequence(ActionSequence()); }

engine::Sequence PlayerInfo::ActionSequence() {
    // The client the action is aimed at, as the button saw it.
    Ref<Triggers> T;
    if (Triggers* hit = triggers_AfterBtn.get()) T = hit->targetTrigger;
    // The tool model in the hand when the action began; a tool put down mid-way is not touched
    // again through whatever the hand holds next.
    const Ref<GameObject> model = pickedObject;
    GameObject* m = model.get();
    auto clientOfTarget = [&T]() -> AI_Info* {
        if (Triggers* t = T.get())
            if (AI_Info* ai = t->aiInfo.get()) return ai;
        return CurrentAI();
    };

    switch (pickedObjectType) {
        case Tool::Hands:
            CarriedPropAction();
            break;

        case Tool::Scanner:
            RevealHiddenWeapon();
            break;

        case Tool::Thermometer: {
            FreezeForTool();
            RevealHiddenWeapon();
            Show(m, true);
            GameObject* display = Child(Child(m, 0), 0);
            Show(display, true);
            if (GameObject* reading = Child(Child(Child(m, 0), 1), 0))
                if (auto* text = reading->GetComponent<engine::Text>())
                    if (AI_Info* ai = CurrentAI())
                        // Tenths from 1 to 9: a reading never ends in ".0".
                        text->text = std::to_string(ai->bodyTemp) + "." +
                                     std::to_string(world().random().Range(1, 10));
            if (Play_Audio* pa = AudioOf(m)) pa->Play_MyAudio_1();
            const Ref<GameObject> shown = display ? engine::RefOf(*display) : Ref<GameObject>();
            co_await engine::Wait(1.0f);
            ReleaseAfterTool();
            Show(shown.get(), false);
            break;
        }

        case Tool::MetalDetector:
            FreezeForTool();
            PlayState(m, "Hit");
            co_await engine::Wait(2.5f);
            ReleaseAfterTool();
            Remove_RayCast_Target();
            PlayState(model.get(), "Idle");
            break;

        case Tool::StampAccept:
        case Tool::StampReject: {
            const bool go = pickedObjectType == Tool::StampAccept;
            FreezeForTool();
            PlayState(m, "Hit");
            co_await engine::Wait(0.5f);
            if (AI_Info* ai = clientOfTarget()) ai->activeAI = false;
            if (BuildingInfo* b = Building()) b->Go_To_Bank(go);
            ReleaseAfterTool();
            Remove_RayCast_Target();
            PlayState(model.get(), "Idle");
            break;
        }

        case Tool::Hammer:
        case Tool::BaseballBat:
        case Tool::BoxingGlove: {
            // The swing; the blow lands through the swing animation's hit event.
            AI_Info* ai = CurrentAI();
            if (!ai || ai->isFalling) break;
            FreezeForTool();
            PlayState(m, "Hit");
            co_await engine::Wait(0.5f);
            ReleaseAfterTool();
            PlayState(model.get(), "Idle");
            break;
        }

        case Tool::WaterGun:
        case Tool::FlameThrower:
        case Tool::Shower:
        case Tool::SprayCan: {
            FreezeForTool();
            const Ref<Play_Audio> audio =
                AudioOf(m) ? engine::RefOf(*AudioOf(m)) : Ref<Play_Audio>();
            if (Play_Audio* pa = audio.get()) {
                if (engine::ParticleSystem* ps = pa->particles.get()) ps->Play();
                pa->Play_MyAudio_1();
            }
            Hit_AI(0.25f);
            co_await engine::Wait(0.5f);
            ReleaseAfterTool();
            if (Play_Audio* pa = audio.get()) {
                if (engine::ParticleSystem* ps = pa->particles.get()) ps->Stop();
                pa->Stop_MyAudio_1();
            }
            break;
        }

        case Tool::JetPack: {
            AI_Info* ai = clientOfTarget();
            const Ref<AI_Info> client = ai ? engine::RefOf(*ai) : Ref<AI_Info>();
            FreezeForTool();
            if (ai) Show(ai->jetPack.get(), true);
            co_await engine::Wait(0.5f);
            if (BuildingInfo* b = Building()) b->Go_To_Bank(false);
            co_await engine::Wait(1.0f);
            ReleaseAfterTool();
            ThrowPickedupObject(false);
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
            break;
        }

        case Tool::FullScanner: {
            // One scan per pick-up; putting the scanner down allows the next.
            if (fullScannerStarted) break;
            fullScannerStarted = true;
            auto stillHeld = [this, &model] {
                return pickedObjectType == Tool::FullScanner && model && pickedObject == model;
            };
            {
                const ScannerScreen s(m);
                s.ClearBars();
                Show(s.screen, false);
                Show(s.verdict, false);
            }
            co_await engine::Wait(0.5f);
            if (!stillHeld()) break;
            if (BuildingInfo* b = Building()) RotatePlayerView(b->playerPos_Facing_AI.get());
            co_await engine::Wait(0.5f);
            if (!stillHeld()) break;
            FreezeForTool();
            {
                const ScannerScreen s(model.get());
                s.ClearBars();
                Show(s.screen, true);
            }
            const size_t barCount = ScannerScreen(model.get()).bars.size();
            for (size_t i = 0; i < barCount; ++i) {
                co_await engine::Wait(0.5f);
                // Put down mid-scan: the scanner has been cleared; stop and hand the guard back.
                if (!stillHeld()) {
                    ReleaseAfterTool();
                    co_return;
                }
                const ScannerScreen s(model.get());
                if (i < s.bars.size()) s.bars[i]->SetActive(true);
            }
            if (AI_Info* ai = CurrentAI()) {
                const ScannerScreen s(model.get());
                if (ai->acceptableAI) {
                    s.Colour(kGreen);
                    s.Verdict("ACCEPT", kGreen);
                } else {
                    s.Colour(kRed);
                    s.Verdict("REJECT", kRed);
                }
            }
            ReleaseAfterTool();
            break;
        }

        case Tool::NailGun:
            if (Play_Audio* pa = AudioOf(m)) Shoot(nailPrefab, pa->bulletPoint.get(), 50);
            break;

        case Tool::BananaPeel:
            if (shoot) break;
            if (Play_Audio* pa = AudioOf(m); pa && pa->bulletPoint) {
                Show(m, false);
                Shoot(bananaPrefab, pa->bulletPoint.get(), 25);
            }
            break;

        case Tool::Bazooka:
            if (shoot) break;
            if (Play_Audio* pa = AudioOf(m); pa && pa->bulletPoint) {
                Show(Child(Child(m, 0), 0), false);
                Shoot(rocketPrefab, pa->bulletPoint.get(), 50);
            }
            break;

        case Tool::Crow:
            if (shoot) break;
            if (Play_Audio* pa = AudioOf(m); pa && pa->bulletPoint) {
                Show(Child(m, 0), false);
                Shoot(crowPrefab, pa->bulletPoint.get(), 15);
            }
            break;

        case Tool::BullDog: {
            // The bite itself comes from the dog's animation, as a swung tool's blow does.
            const Ref<GameObject> dog =
                Child(m, 0) ? engine::RefOf(*Child(m, 0)) : Ref<GameObject>();
            PlayState(dog.get(), "Attack");
            if (Play_Audio* pa = AudioOf(m)) pa->Play_MyAudio_1();
            co_await engine::Wait(2.0f);
            PlayState(dog.get(), "Idle");
            if (Play_Audio* pa = AudioOf(model.get())) pa->Stop_MyAudio_1();
            break;
        }

        case Tool::EggsTray:
            if (Play_Audio* pa = AudioOf(m)) Shoot(eggPrefab, pa->bulletPoint.get(), 25);
            break;

        // What the breathaliser and the camera show is the models' business; the tattoo
        // remover has no model in the hand at all.
        case Tool::Breatheliser:
        case Tool::Camera:
        case Tool::TattooRemover:
        case Tool::None:
            break;
    }
}

// ---------------------------------------------------------------- projectiles

engine::SequenceHandle PlayerInfo::Shoot(const engine::ObjectTemplate& Obj, GameObject* origin,
                                         float force) {
    return StartSequence(
        ShootSequence(Obj, origin ? engine::RefOf(*origin) : Ref<GameObject>(), force));
}

engine::Sequence PlayerInfo::ShootSequence(engine::ObjectTemplate Obj, Ref<GameObject> origin,
                                           float force) {
    if (shoot) co_return;
    GameObject* from = origin.get();
    if (!from) {
        engine::LogWarning("'" + gameObject().name + "' has nowhere to shoot '" + Obj.name +
                           "' from");
        co_return;
    }
    FreezeForTool();
    shoot = true;
    const Tool tool = pickedObjectType;

    const glm::vec3 start = from->transform().position();
    const glm::vec3 muzzleAxis = from->transform().forward();
    const glm::vec3 forward = AimedDirection(start, muzzleAxis);
    // Turned from the muzzle's axis onto the line of flight, so a rocket flies nose first.
    GameObject& shot = world().Instantiate(
        Obj, start, glm::quat(muzzleAxis, forward) * from->transform().rotation());
    // Projectiles hit things: their shapes are solid whatever the template says.
    for (auto* box : shot.GetComponents<engine::BoxCollider>()) box->isTrigger = false;
    for (auto* capsule : shot.GetComponents<engine::CapsuleCollider>()) capsule->isTrigger = false;
    auto* body = shot.GetComponent<engine::Rigidbody>();
    if (!body) body = &shot.AddComponent<engine::Rigidbody>();
    body->AddForce(forward * force, engine::ForceMode::Impulse);

    co_await engine::Wait(0.5f);
    shoot = false;
    ReleaseAfterTool();
    // Reload what was launched, unless the launcher left the hand in the meantime.
    if (pickedObjectType != tool) co_return;
    GameObject* m = pickedObject.get();
    switch (tool) {
        case Tool::Crow:
            Show(Child(m, 0), true);
            break;
        case Tool::Bazooka:
            Show(Child(Child(m, 0), 0), true);
            break;
        case Tool::BananaPeel:
            Show(m, true);
            break;
        default:
            break;
    }
}

glm::vec3 PlayerInfo::AimedDirection(const glm::vec3& from, const glm::vec3& muzzleAxis) const {
    // Triggers stand aside: the client's own box is an aiming aid a shot flies through, and
    // the shot is meant for the body behind it.
    const Ray ray = CrosshairRay();
    engine::RaycastHit hit;
    const glm::vec3 aim =
        engine::Physics::RaycastSolid(ray.origin, ray.direction, maxDistance, layersToCheck, hit)
            ? hit.point
            : ray.origin + ray.direction * maxDistance;
    const glm::vec3 toAim = aim - from;
    // What the crosshair is on lies behind the muzzle (the guard with his nose to a wall): the
    // muzzle's own aim is all there is.
    if (glm::dot(toAim, muzzleAxis) <= 0) return muzzleAxis;
    return glm::normalize(toAim);
}

// ---------------------------------------------------------------- the client takes a hit

engine::SequenceHandle PlayerInfo::Hit_AI(float startDelay) {
    return StartSequence(Hit_AI_Sequence(startDelay));
}

engine::Sequence PlayerInfo::Hit_AI_Sequence(float startDelay) {
    if (hitting) co_return;
    hitting = true;
    co_await engine::Wait(startDelay);

    AI_Info* current = CurrentAI();
    if (!current) {
        // Nobody at the counter to take it; the next hit must not find the guard still busy.
        hitting = false;
        co_return;
    }
    const Ref<AI_Info> client = engine::RefOf(*current);
    PlayState(current->animator, "Hit");
    current->hits += 1;
    co_await engine::Wait(0.25f);

    AI_Info* ai = client.get();
    if (!ai) {
        hitting = false;
        co_return;
    }
    // Below six hits: a client already fighting strikes back; the third hit starts the fight.
    auto reactBelowMax = [](AI_Info& c) {
        if (c.inBattle) {
            c.Hit_Player(2.0f);
        } else if (c.hits <= 3) {
            if (c.hits == 3) c.inBattle = true;
            c.Idle();
        }
    };

    const Tool tool = pickedObjectType;
    if (HoldsTool(tool)) {
        switch (tool) {
            case Tool::MetalDetector:
            case Tool::StampAccept:
            case Tool::StampReject:
                hitting = false;
                break;
            case Tool::Bazooka:
            case Tool::Crow:
                // A rocket or a crow always floors the client; the fall frees the guard.
                if (ai->hits == 2) ai->inBattle = true;
                ai->Fall();
                break;
            default:
                if (ai->hits < kMaxHits) {
                    hitting = false;
                    reactBelowMax(*ai);
                } else if (tool == Tool::WaterGun) {
                    // Water never knocks anybody down.
                    hitting = false;
                    if (ai->inBattle) ai->Hit_Player(2.0f);
                } else {
                    ai->Fall();
                }
                break;
        }
    } else {
        GameObject* prop = pickedPropsObject.get();
        Triggers* t = prop ? prop->GetComponent<Triggers>() : nullptr;
        if (!prop) {
            hitting = false;
            ai->Idle();
        } else if (t && IsWeaponSlot(t->itemType)) {
            if (t->weaponType != WeaponType::Gun) {
                // A thrown weapon knocks the client over; a grenade always starts a fight.
                if (t->weaponType == WeaponType::Grenade || ai->hits == 2) ai->inBattle = true;
                ai->Fall();
                ThrowPickedupObject(false);
            }
            hitting = false;
            // A client on the floor neither strikes back nor falls a second time.
            if (!ai->isFalling) {
                if (ai->hits >= kMaxHits)
                    ai->Fall();
                else
                    reactBelowMax(*ai);
            }
        } else {
            hitting = false;
        }
    }

    switch (tool) {
        case Tool::Hammer:
            SpeakLine(ai, &SoundController::hammerAction);
            break;
        case Tool::WaterGun:
            SpeakLine(ai, &SoundController::waterGunAction);
            break;
        case Tool::BoxingGlove:
            SpeakLine(ai, &SoundController::boxingGloveAction);
            break;
        case Tool::BaseballBat:
            SpeakLine(ai, &SoundController::baseballBatAction);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- bindings

void PlayerInfo::RegisterToolUseBindings(engine::BindingBuilder<PlayerInfo>& b) {
    b.Op("UseFunction", &PlayerInfo::UseFunction)
        .Op("Action", &PlayerInfo::Action)
        .Op("Hit_AI", &PlayerInfo::Hit_AI);
}

}  // namespace gameplay
