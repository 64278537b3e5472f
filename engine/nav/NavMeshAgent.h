// A character who finds its own way on the scene's navigation mesh: a patrolling enemy. Given a
// destination it takes the shortest way there at `speed` and stops `stoppingDistance` short of
// the end, turning to face where it walks. A destination off the mesh is taken to the nearest
// point it can reach, with a warning. It moves in Update, on scaled time.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class NavMeshAgent : public Component {
    CHECKPOINT_COMPONENT(NavMeshAgent)
  public:
    // A destination this close to the one being walked to is the same one: callers may send
    // the same point every frame without the way being searched again.
    static constexpr float kSameDestination = 1e-3f;

    float speed = 3.5f;          // units per second
    float stoppingDistance = 0;  // stops this far (along the way) short of the end
    bool isStopped = false;      // holds where it stands, keeping its way
    bool updateRotation = true;  // turns to face where it walks

    // Finds the way to `target` from where the agent stands. False when there is no way (no
    // mesh, or no walkable ground near the agent or the target), with a warning.
    bool SetDestination(const glm::vec3& target);
    void SetDestination(float x, float y, float z) { SetDestination(glm::vec3(x, y, z)); }
    // Forgets the way; the agent stands.
    void ResetPath();
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    bool hasPath() const { return !corners_.empty(); }
    // The point asked for last, and the end of the way actually taken (the nearest reachable
    // point to it).
    const glm::vec3& destination() const { return destination_; }
    glm::vec3 pathEnd() const { return corners_.empty() ? destination_ : corners_.back(); }
    // Along the way, from where the agent stands to its end; 0 without a way.
    float remainingDistance() const;
    // Has a way and stands within the stopping distance of its end.
    bool arrived() const;

    void Update() override;
    static void RegisterBindings(BindingBuilder<NavMeshAgent>& b);

  private:
    std::vector<glm::vec3> corners_;  // the way still to go; corners_[next_] is the next one
    size_t next_ = 0;
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
};

}  // namespace engine
