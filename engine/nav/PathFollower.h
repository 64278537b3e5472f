// Walks a scene object along a designer-drawn path: the clients' queue places and their walks
// into and out of the bank. A path is a plain scene object whose children are its waypoints,
// in order. When the walker reaches the last waypoint it raises its end-of-path event, a
// designer-bound operation called by name on the walker's own object (the client's arrival),
// and then its C++ callback.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A designer-bound operation raised by a path follower, with its optional argument.
struct PathEvent {
    std::string operation;  // empty: no event
    std::optional<BindArg> argument;
};

class PathFollower : public Component {
    CHECKPOINT_COMPONENT(PathFollower)
  public:
    Ref<GameObject> pathContainer;  // the path to follow; its children are the waypoints
    float speed = 1.5f;             // units per second of scaled time
    bool rotateTowards = true;      // turn (yaw only) to face the way the walker goes
    // Join the path where it passes closest to the walker, instead of heading for the first
    // waypoint; a client moving up the queue carries on from where it stands.
    bool startFromClosest = true;
    PathEvent onMoveStart;  // raised by every StartMove that sets the walker going
    PathEvent onPathEnd;    // raised on reaching the last waypoint
    std::function<void()> onArrived;

    static void RegisterBindings(BindingBuilder<PathFollower>& b);

    // Sets off along `pathContainer` from the current position; a later change of
    // `pathContainer` takes effect with the next StartMove. A missing or empty path is logged
    // and leaves the walker standing.
    void StartMove();
    // Stops where it is, without raising the end-of-path event.
    void Stop();
    bool isMoving() const { return moving_; }
    // Index of the waypoint being walked to (the last one after arriving).
    int currentWaypoint() const { return waypoint_; }

    void Update() override;

  private:
    int ClosestEntryWaypoint(const GameObject& path) const;
    void FaceTowards(const glm::vec3& direction);
    void Arrive();
    void Raise(const PathEvent& e, const char* which);

    Ref<GameObject> path_;  // the path being walked, fixed at StartMove
    int waypoint_ = 0;
    bool moving_ = false;
    // The last heading worked out, and what it came from: a walk along a straight stretch asks
    // for the same heading frame after frame.
    struct Facing {
        float yaw = 0;
        glm::quat parentRotation{0.0f, 0.0f, 0.0f, 0.0f};  // matches no real parent
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Facing facing_;
};

}  // namespace engine
