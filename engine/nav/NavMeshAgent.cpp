/*
 * Turns a destination into a list of corners and walks the object along it. SetDestination has the
 * world's navigation mesh fill the list and starts the index of the next corner at 0; Update moves
 * that index on as it spends each frame's distance, and the distance left is measured from the
 * same two. The corners stay after the walk ends, so the agent still has a path until ResetPath or
 * a failed search clears them.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

std::string PointText(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Height is left out; SetDestination checks it separately.
float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void NavMeshAgent::RegisterBindings(BindingBuilder<NavMeshAgent>& b) {
    b.Field("speed", &NavMeshAgent::speed);
    b.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    b.Field("isStopped", &NavMeshAgent::isStopped);
    b.Field("updateRotation", &NavMeshAgent::updateRotation);
    b.Get("destination", &NavMeshAgent::destination);
    b.Get("pathEnd", &NavMeshAgent::pathEnd);
    b.Get("hasPath", &NavMeshAgent::hasPath);
    b.Get("remainingDistance", &NavMeshAgent::remainingDistance);
    b.Get("arrived", &NavMeshAgent::arrived);
    // The cast picks the three-float overload, since the name alone is ambiguous.
    b.Op("SetDestination",
         static_cast<void (NavMeshAgent::*)(float, float, float)>(&NavMeshAgent::SetDestination));
    b.Op("ResetPath", &NavMeshAgent::ResetPath);
    b.Op("Stop", &NavMeshAgent::Stop);
    b.Op("Resume", &NavMeshAgent::Resume);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // One NaN or infinite coordinate spoils the sum, so one test covers all three.
    if (!std::isfinite(target.x + target.y + target.z)) {
        LogWarning("NavMeshAgent on '" + gameObject().name + "': destination " + PointText(target) +
                   " is not a place; it stays where it was going");
        return hasPath();
    }
    // Asked for again (a patrol sends its waypoint every frame): keep the way already found.
    if (hasDestination_ && glm::length(target - destination_) < kSameDestination) return hasPath();
    // Stored before the search, so repeating a target that failed returns false at once, without a
    // second search or warning.
    destination_ = target;
    hasDestination_ = true;
    next_ = 0;
    NavMesh& mesh = NavMesh::Of(world());
    const NavMesh::PathResult result = mesh.FindPath(transform().position(), target, corners_);
    const std::string who = "NavMeshAgent on '" + gameObject().name + "': ";
    if (result == NavMesh::PathResult::None) {
        corners_.clear();
        LogWarning(who + "no way on the navigation mesh to " + PointText(target));
        return false;
    }
    // The mesh keeps the agent's radius from walls, so a point that close to one is still on it.
    const float onMesh = mesh.settings.agentRadius + 2 * mesh.settings.cellSize;
    // With the default settings onMesh is 0.4 + 2 * 0.2 = 0.8 units. Ending farther off only
    // warns: the agent still walks and the call returns true.
    if (result == NavMesh::PathResult::Partial || Across(corners_.back(), target) > onMesh ||
        std::abs(corners_.back().y - target.y) > NavMesh::kSearchUpDown)
        LogWarning(who + "destination " + PointText(target) +
                   " is off the navigation mesh; going to the nearest reachable point " +
                   PointText(corners_.back()));
    return true;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    next_ = 0;
    hasDestination_ = false;
}

float NavMeshAgent::remainingDistance() const {
    // Past the last corner nothing is left, so arrived() stays true at the end of the way.
    if (next_ >= corners_.size()) return 0;
    float d = glm::length(corners_[next_] - transform().position());
    for (size_t i = next_ + 1; i < corners_.size(); ++i)
        d += glm::length(corners_[i] - corners_[i - 1]);
    return d;
}

bool NavMeshAgent::arrived() const {
    return hasPath() && remainingDistance() <= stoppingDistance + 1e-3f;
}

void NavMeshAgent::Update() {
    if (corners_.empty() || isStopped) return;
    // Negative when already inside the stopping distance; the test below then keeps the agent
    // still rather than backing it up.
    float step = std::min(speed * world().time().deltaTime, remainingDistance() - stoppingDistance);
    if (!(step > 0)) return;
    const glm::vec3 from = transform().position();
    glm::vec3 pos = from;
    // A step of 0.5 with the corner 0.2 away reaches it and spends the other 0.3 toward the next.
    // The division is reached only when d > step > 0.
    while (step > 0 && next_ < corners_.size()) {
        const glm::vec3 to = corners_[next_];
        const float d = glm::length(to - pos);
        if (d <= step) {
            pos = to;
            step -= d;
            ++next_;
        } else {
            pos += (to - pos) * (step / d);
            step = 0;
        }
    }
    transform().SetPosition(pos);
    // Faces the whole frame's movement, +z being yaw 0 and +x yaw 90; a purely vertical move keeps
    // the heading.
    if (updateRotation && Across(pos, from) > 1e-5f)
        transform().SetRotation(
            Euler(0, glm::degrees(std::atan2(pos.x - from.x, pos.z - from.z)), 0));
}

}  // namespace engine
