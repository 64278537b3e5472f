#include "combat/HomingMissile_Launcher.h"

#include "combat/HealthManager.h"
#include "combat/ShellRemover_Handler.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace combat {

void HomingMissile_Launcher::RegisterBindings(engine::BindingBuilder<HomingMissile_Launcher>& b) {
    b.Field("closestTarget", &HomingMissile_Launcher::closestTarget);
    b.Field("rocketLauncher", &HomingMissile_Launcher::rocketLauncher);
    b.Field("explosiveDamage", &HomingMissile_Launcher::explosiveDamage).Required();
    b.Field("explosion", &HomingMissile_Launcher::explosion).Required();
    b.Field("noTarget", &HomingMissile_Launcher::noTarget);
    b.Field("temp", &HomingMissile_Launcher::temp);
    b.Field("enemiesInScene", &HomingMissile_Launcher::enemiesInScene);
    b.Field("enemyFound", &HomingMissile_Launcher::enemyFound);
    b.Get("exploded", &HomingMissile_Launcher::exploded);
}

void HomingMissile_Launcher::Start() {
    enemiesInScene.clear();
    for (engine::GameObject* enemy : world().FindGameObjectsWithTag("Enemy"))
        enemiesInScene.push_back(engine::RefOf(*enemy));
    if (engine::GameObject* launcher = world().FindWithTag("Launcher"))
        rocketLauncher = engine::RefOf(*launcher);
    ChooseTarget();
    checkedFrom_ = transform().position();
    glm::vec3 aim = transform().position() + transform().forward() * kBlindRange;
    if (engine::GameObject* target = closestTarget.get()) aim = engine::BodyCentre(*target);
    if (glm::length(aim - transform().position()) > 1e-4f) transform().LookAt(aim);
    engine::Ref<HomingMissile_Launcher> self = engine::RefOf(*this);
    flight_ = engine::Tween::MoveTo(gameObject(), aim, kFlightSeconds).OnComplete([self] {
        if (HomingMissile_Launcher* m = self.get()) m->EndFlight();
    });
}

void HomingMissile_Launcher::FixedUpdate() { checkedFrom_ = transform().position(); }

void HomingMissile_Launcher::Update() {
    if (!exploded_) ChooseTarget();
}

void HomingMissile_Launcher::ChooseTarget() {
    // Enemies taken out of the scene since the missile was fired are gone from the list, and
    // one already falling is no target: it leaves the scene without another missile, and
    // without the marker it may have worn as this missile's target.
    std::erase_if(enemiesInScene, [](const engine::Ref<engine::GameObject>& e) {
        if (!e || e->destroyPending()) return true;
        const auto* health = e->GetComponent<HealthManager>();
        if (!health || !health->isCallOnce) return false;
        ShowMarker(*e, false);
        return true;
    });
    const glm::vec3 from =
        rocketLauncher ? rocketLauncher->transform().position() : transform().position();
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : enemiesInScene) {
        engine::GameObject& enemy = *ref;
        const glm::vec3 d = enemy.transform().position() - from;
        const float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = &enemy;
            bestDistance = distance;
        }
    }
    if (!best) {
        closestTarget = noTarget;
        return;
    }
    closestTarget = engine::RefOf(*best);
    enemyFound = true;
    for (const auto& ref : enemiesInScene) ShowMarker(*ref, ref.get() == best);
}

void HomingMissile_Launcher::ShowMarker(engine::GameObject& enemy, bool shown) {
    if (enemy.childCount() > 0) enemy.GetChild(0).SetActive(shown);
}

namespace {

// Another missile's blast, a tutorial zone or a spent shell from the minigun is nothing to
// strike.
bool Strikes(const engine::Collider& other) {
    return !other.isTrigger && !other.gameObject().GetComponent<ShellRemover_Handler>();
}

}  // namespace

void HomingMissile_Launcher::EndFlight() {
    // The physics step looked for strikes only where the missile stood at each fixed step; the
    // last stretch of the flight, flown in frames since, is swept here. The flight ends inside
    // the body it was aimed at, so a target still standing there is always struck, wherever
    // the frame fell against the step. Otherwise it goes off where it stopped.
    engine::RaycastHit hit;
    const bool met = engine::Physics::Linecast(checkedFrom_, transform().position(), hit) &&
                     hit.collider && Strikes(*hit.collider);
    Explode(met ? hit.gameObject.get() : nullptr);
}

void HomingMissile_Launcher::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && Strikes(*collision.collider)) Explode(collision.gameObject.get());
}

void HomingMissile_Launcher::OnTriggerEnter(engine::Collider& other) {
    if (Strikes(other)) Explode(&other.gameObject());
}

void HomingMissile_Launcher::Explode(engine::GameObject* struck) {
    if (exploded_) return;
    exploded_ = true;
    flight_.Kill();
    if (struck && struck->CompareTag("Enemy"))
        if (auto* health = struck->GetComponentInParent<HealthManager>())
            health->applyDamage(kHitDamage);
    if (enemyFound)
        if (engine::GameObject* target = closestTarget.get()) ShowMarker(*target, false);
    const glm::vec3 at = transform().position();
    const glm::quat rotation = transform().rotation();
    if (explosiveDamage.build) world().Instantiate(explosiveDamage, at, rotation);
    if (explosion.build) world().Instantiate(explosion, at, rotation);
    world().Destroy(gameObject());
}

}  // namespace combat
