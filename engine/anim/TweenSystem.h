// Steps the running tweens of one world, after the frame's Update and timed sequences, so a
// tween started by a sequence or a button shows its first motion on the next frame. Created
// by the first tween of a world.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/World.h"

namespace engine {

// One running tween, as the system keeps it; game code holds a Tween handle instead.
struct TweenState {
    enum class Property { Scale, Position, Rotation };

    std::weak_ptr<GameObject> target;
    Property property = Property::Scale;
    glm::vec3 from{0.0f};  // scale or world position at the start of a run
    glm::vec3 to{0.0f};    // scale or world position at the end; for rotations, Euler degrees
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float duration = 0;
    double elapsed = 0;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    std::function<void()> onComplete;
    uint64_t createdFrame = 0;
    bool done = false;
};

class TweenSystem : public EngineSystem {
  public:
    explicit TweenSystem(World& world) : world_(world) {}

    // The world's tween system, created on first use.
    static TweenSystem& Of(World& world);

    Tween Add(TweenState state);
    // Ends every tween of `target` (without completion); returns how many were running.
    int KillAll(const GameObject& target);
    int activeCount() const;

    void AfterUpdate() override;

  private:
    void Advance(TweenState& t);
    static void Apply(TweenState& t, GameObject& g, float fraction);

    World& world_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
