/*
 * Plays a combat scene by aiming and pressing its buttons. Awake records the enemies and the
 * player once and presses the fire button. Each Update then turns the view to the nearest enemy
 * still up and presses the rocket button when its interval has passed, until done() holds. A null
 * reference counts as down for an enemy and as dead for the player.
 */
#include "app/autoplay/AutoplayFighter.h"

#include <string>

#include "app/autoplay/Aiming.h"
#include "combat/HealthManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

// An object without a HealthManager counts as up for as long as it exists, so it stays a target
// and keeps cleared() false.
bool Down(const engine::Ref<engine::GameObject>& g) {
    if (!g) return true;
    const auto* health = g->GetComponent<combat::HealthManager>();
    return health && health->isCallOnce;
}

}  // namespace

void AutoplayFighter::RegisterBindings(engine::BindingBuilder<AutoplayFighter>& b) {
    b.Get("enemies", &AutoplayFighter::enemies);
    b.Get("enemiesKilled", &AutoplayFighter::enemiesKilled);
    b.Get("healthLeft", &AutoplayFighter::healthLeft);
}

// Enemies that appear later are neither targeted nor counted. With none at the start, done() holds
// at once, as 0 == 0.
void AutoplayFighter::Awake() {
    for (engine::GameObject* e : world().FindGameObjectsWithTag("Enemy"))
        enemies_.push_back(engine::RefOf(*e));
    if (engine::GameObject* p = world().FindWithTag("Player")) player_ = engine::RefOf(*p);
    Press("fireButton_State_Down");
}

int AutoplayFighter::enemiesKilled() const {
    int killed = 0;
    for (const auto& e : enemies_) killed += Down(e) ? 1 : 0;
    return killed;
}

float AutoplayFighter::healthLeft() const {
    const auto* health = player_ ? player_->GetComponent<combat::HealthManager>() : nullptr;
    return health ? health->totalHealth : 0;
}

bool AutoplayFighter::playerDead() const {
    const auto* health = player_ ? player_->GetComponent<combat::HealthManager>() : nullptr;
    return !health || health->isDead;
}

engine::GameObject* AutoplayFighter::NearestEnemy() const {
    if (!player_) return nullptr;
    const glm::vec3 from = player_->transform().position();
    engine::GameObject* nearest = nullptr;
    float best = 0;
    for (const auto& e : enemies_) {
        if (Down(e)) continue;
        const float d = glm::distance(e->transform().position(), from);
        // The first live enemy is taken at whatever distance; on a tie the earlier one stays.
        if (!nearest || d < best) {
            nearest = e.get();
            best = d;
        }
    }
    return nearest;
}

void AutoplayFighter::Update() {
    if (done()) return;
    if (engine::GameObject* enemy = NearestEnemy()) AimPlayerAt(world(), *enemy);
    // lastRocket_ starts far in the past, so the first active Update fires. The time is stored
    // before the press, so a refused press also waits: after 10.0 the next try comes at 12.5 or
    // later.
    if (world().time().time - lastRocket_ >= kRocketEvery) {
        lastRocket_ = world().time().time;
        Press("rocketLauncher_Clicked");
    }
}

void AutoplayFighter::Press(const char* button) {
    engine::GameObject* g = world().Find(button);
    auto* b = g ? g->GetComponent<engine::Button>() : nullptr;
    // Preset for a missing button, where b->Press never runs to give a reason.
    std::string whyNot = "the scene has no such button";
    if (b && b->Press(&whyNot)) return;
    engine::LogInfo(std::string("autoplay: ") + button + " did not press: " + whyNot);
}

}  // namespace app
