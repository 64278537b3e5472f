#include "engine/nav/PathFollower.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void PathFollower::RegisterBindings(BindingBuilder<PathFollower>& b) {
    b.Op("StartMove", &PathFollower::StartMove);
    b.Op("Stop", &PathFollower::Stop);
    b.Field("pathContainer", &PathFollower::pathContainer);
    b.Field("speed", &PathFollower::speed);
    b.Field("rotateTowards", &PathFollower::rotateTowards);
    b.Field("startFromClosest", &PathFollower::startFromClosest);
    b.Get("isMoving", &PathFollower::isMoving);
    b.Get("currentWaypoint", &PathFollower::currentWaypoint);
    b.Get("onMoveStart", [](const PathFollower& p) { return p.onMoveStart.operation; });
    b.Get("onPathEnd", [](const PathFollower& p) { return p.onPathEnd.operation; });
}

void PathFollower::StartMove() {
    GameObject* path = pathContainer.get();
    if (!path || path->childCount() == 0) {
        LogWarning("PathFollower on '" + gameObject().name + "': " +
                   (path ? "path '" + path->name + "' has no waypoints" : "no path to follow"));
        moving_ = false;
        return;
    }
    path_ = pathContainer;
    waypoint_ = startFromClosest ? ClosestEntryWaypoint(*path) : 0;
    moving_ = true;
    Raise(onMoveStart, "move-start");
}

void PathFollower::Stop() { moving_ = false; }

int PathFollower::ClosestEntryWaypoint(const GameObject& path) const {
    // The walker joins the path at the point of the polyline nearest to it and heads for the
    // end of that stretch. Nearest to the first waypoint itself (or a one-point path): go
    // there first. Ties keep the earlier stretch, so no part of the path is skipped.
    const glm::vec3 at = transform().position();
    const int n = path.childCount();
    int best = 0;
    float bestDistance = glm::length(path.GetChild(0).transform().position() - at);
    for (int k = 0; k + 1 < n; ++k) {
        const glm::vec3 a = path.GetChild(k).transform().position();
        const glm::vec3 b = path.GetChild(k + 1).transform().position();
        const glm::vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? glm::clamp(glm::dot(at - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(a + ab * t - at);
        if (d < bestDistance - 1e-5f) {
            bestDistance = d;
            best = t > 1e-5f ? k + 1 : k;
        }
    }
    return best;
}

void PathFollower::Update() {
    if (!moving_) return;
    GameObject* path = path_.get();
    if (!path) {
        LogWarning("PathFollower on '" + gameObject().name + "': its path was destroyed");
        moving_ = false;
        return;
    }
    if (speed <= 0) return;
    // Spend this frame's distance along the path; what is left after reaching a waypoint
    // carries on toward the next one, so the walk takes the same time at any frame rate.
    float budget = speed * world().time().deltaTime;
    while (moving_ && budget > 0) {
        if (waypoint_ >= path->childCount()) {
            // Waypoints were removed under the walker: the path now ends where it is.
            waypoint_ = std::max(0, path->childCount() - 1);
            Arrive();
            return;
        }
        const glm::vec3 at = transform().position();
        const glm::vec3 target = path->GetChild(waypoint_).transform().position();
        const glm::vec3 toTarget = target - at;
        const float distance = glm::length(toTarget);
        if (distance > 0) FaceTowards(toTarget);
        // Frame lengths are floats: a hair short of a waypoint is on it.
        if (distance > budget + 1e-4f) {
            transform().SetPosition(at + toTarget * (budget / distance));
            return;
        }
        transform().SetPosition(target);
        budget = std::max(0.0f, budget - distance);
        if (waypoint_ + 1 >= path->childCount()) {
            Arrive();
            return;
        }
        ++waypoint_;
    }
}

void PathFollower::FaceTowards(const glm::vec3& direction) {
    if (!rotateTowards) return;
    const glm::vec2 flat(direction.x, direction.z);
    if (glm::length(flat) < 1e-6f) return;  // straight up or down: keep the heading
    const float yaw = glm::degrees(std::atan2(flat.x, flat.y));
    const GameObject* parent = gameObject().parent();
    const glm::quat parentRotation =
        parent ? parent->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Bit for bit the same inputs give the same local rotation; only then is it reused.
    if (std::bit_cast<uint32_t>(yaw) != std::bit_cast<uint32_t>(facing_.yaw) ||
        std::memcmp(&parentRotation, &facing_.parentRotation, sizeof(glm::quat)) != 0) {
        transform().SetRotation(Euler(0, yaw, 0));
        facing_ = {yaw, parentRotation, transform().localRotation};
        return;
    }
    transform().localRotation = facing_.localRotation;
}

void PathFollower::Arrive() {
    moving_ = false;
    Raise(onPathEnd, "end-of-path");
    if (onArrived) {
        auto callback = onArrived;
        callback();
    }
}

void PathFollower::Raise(const PathEvent& e, const char* which) {
    if (e.operation.empty()) return;
    BindArgs args;
    if (e.argument) args.push_back(*e.argument);
    std::string error;
    if (SendMessage(gameObject(), e.operation, args, &error) == 0)
        LogWarning("PathFollower on '" + gameObject().name + "': " + which + " event '" +
                   e.operation + "' " +
                   (error.empty() ? "found no component offering it" : "failed: " + error));
}

}  // namespace engine
