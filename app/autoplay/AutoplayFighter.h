// The autoplay bot of the combat scenes: it stands where the player starts, keeps the view on
// the nearest living enemy (so the minigun, held down, fires whenever one is on its line) and
// fires a rocket every few seconds, until every enemy is down or the player is. It only aims
// and presses the scene's weapon buttons.
#pragma once

#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace app {

class AutoplayFighter : public engine::Component {
    CHECKPOINT_COMPONENT(AutoplayFighter)
  public:
    static constexpr float kRocketEvery = 2.5f;  // seconds of game time between rockets

    int enemies() const { return static_cast<int>(enemies_.size()); }
    int enemiesKilled() const;
    float healthLeft() const;
    bool playerDead() const;
    // Every enemy down, or the player.
    bool done() const { return enemiesKilled() == enemies() || playerDead(); }
    bool cleared() const { return enemiesKilled() == enemies() && !playerDead(); }

    void Awake() override;
    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<AutoplayFighter>& b);

  private:
    engine::GameObject* NearestEnemy() const;
    void Press(const char* button);

    std::vector<engine::Ref<engine::GameObject>> enemies_;  // as the scene began
    engine::Ref<engine::GameObject> player_;
    double lastRocket_ = -1e9;
};

}  // namespace app
