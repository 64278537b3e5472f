/*
 * Turns the state an Animator or LegacyAnimation is in into one placement matrix per joint.
 * LateUpdate only records the state name and time and marks the pose stale; Placement and pose()
 * call Evaluate, which samples the matching clip, blends it with the pose held in from_ and chains
 * the joints to their parents. On a state change the old pose must be evaluated and saved before
 * state_ is replaced. A parent has to come before its children in poses->joints for the chain to
 * include it.
 */
#include "engine/anim/PoseRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Angles are mixed as plain numbers, not along the shorter turn: halfway between 350 and 10
// degrees is 180.
JointPose Mix(const JointPose& a, const JointPose& b, float t) {
    return {glm::mix(a.angles, b.angles, t), glm::mix(a.shift, b.shift, t),
            a.scale + (b.scale - a.scale) * t};
}

// A key may list fewer joints than the rig has; the others take the default pose.
const JointPose& At(const KeyPose& key, size_t joint) {
    static const JointPose rest;
    return joint < key.joints.size() ? key.joints[joint] : rest;
}

// Starts and ends with zero speed: 0.25 gives about 0.16, 0.5 gives 0.5.
float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

Pose SamplePose(const PoseClip& clip, float seconds, size_t joints) {
    Pose pose(joints);
    if (clip.keys.empty()) return pose;
    // The last key's time is the clip's length, so a looping clip wraps there.
    const float length = clip.keys.back().time;
    float t = std::max(seconds, 0.0f);
    if (clip.loop && length > 0) t = std::fmod(t, length);
    // The last key at or before t, and the one after it.
    size_t next = 0;
    while (next < clip.keys.size() && clip.keys[next].time <= t) ++next;
    // Before the first key or from the last one on there is no pair to mix, so the end key is
    // held; this also keeps both indices below in range.
    if (next == 0 || next == clip.keys.size()) {
        const KeyPose& key = next == 0 ? clip.keys.front() : clip.keys.back();
        for (size_t j = 0; j < joints; ++j) pose[j] = At(key, j);
        return pose;
    }
    const KeyPose& a = clip.keys[next - 1];
    const KeyPose& b = clip.keys[next];
    const float span = b.time - a.time;
    // With keys at 1 and 2 seconds, t = 1.25 is a quarter of the way, which Ease turns into about
    // 0.16.
    const float u = span > 0 ? Ease((t - a.time) / span) : 1;
    for (size_t j = 0; j < joints; ++j) pose[j] = Mix(At(a, j), At(b, j), u);
    return pose;
}

Pose BlendPoses(const Pose& from, const Pose& to, float t) {
    Pose pose(std::max(from.size(), to.size()));
    static const JointPose rest;
    for (size_t j = 0; j < pose.size(); ++j)
        pose[j] = Mix(j < from.size() ? from[j] : rest, j < to.size() ? to[j] : rest, t);
    return pose;
}

int PoseRig::JointAt(glm::vec3 local) const {
    if (!poses) return -1;
    // Searched from the last joint back, so where regions overlap the later joint wins.
    for (int j = static_cast<int>(poses->joints.size()) - 1; j >= 0; --j) {
        const PoseJoint& joint = poses->joints[static_cast<size_t>(j)];
        if (glm::all(glm::greaterThanEqual(local, joint.regionMin)) &&
            glm::all(glm::lessThanEqual(local, joint.regionMax)))
            return j;
    }
    return -1;
}

glm::mat4 PoseRig::Placement(int joint) const {
    Evaluate();
    const glm::mat4 shifted = glm::translate(glm::mat4(1.0f), offset);
    // The -1 that JointAt returns for a point in no region is accepted here and gives the offset
    // alone.
    if (joint < 0 || static_cast<size_t>(joint) >= placements_.size()) return shifted;
    return shifted * placements_[static_cast<size_t>(joint)];
}

const Pose& PoseRig::pose() const {
    Evaluate();
    return pose_;
}

bool PoseRig::CurrentState(std::string& name, float& seconds) const {
    // An Animator with a controller takes precedence; without one, the LegacyAnimation is asked.
    if (const auto* a = gameObject().GetComponent<Animator>(); a && a->controller()) {
        name = a->currentStateName();
        // For a looping state the time counts past the clip's end, such as 2.25 * 2 = 4.5 seconds,
        // and SamplePose wraps it if the pose clip loops.
        for (const AnimatorState& s : a->controller()->states)
            if (s.name == name) seconds = a->normalizedTime() * s.length;
        return !name.empty();
    }
    if (const auto* clips = gameObject().GetComponent<LegacyAnimation>()) {
        name = clips->poseClip();
        seconds = clips->poseTime();
        // A clip played once rewinds when it ends; its last pose stays (a soldier shot dead
        // lies where he fell).
        if (const AnimationState* s = clips->Find(name);
            s && s->wrap == AnimationWrap::Once && !s->playing())
            seconds = s->length;
        return !name.empty();
    }
    return false;
}

void PoseRig::LateUpdate() {
    if (!poses) return;
    std::string name;
    float seconds = 0;
    CurrentState(name, seconds);
    if (name != state_) {
        // Blend out of whatever shows now, mid-blend or not.
        Evaluate();
        // Before anything has been evaluated, the blend starts from the default pose.
        from_ = pose_.empty() ? Pose(poses->joints.size()) : pose_;
        fadeElapsed_ = 0;
        state_ = name;
    }
    seconds_ = seconds;
    fadeElapsed_ += world().time().deltaTime;
    stale_ = true;
}

// The pose is worked out only when something draws it: a headless run keeps the state and the
// time, which is all a later picture needs.
void PoseRig::Evaluate() const {
    if (!stale_ || !poses) return;
    stale_ = false;
    const size_t joints = poses->joints.size();
    Pose target(joints);
    // With no clip for the state the target stays at the default pose; if several match, the last
    // one is used. Phase shifts looping clips only, so a one-shot clip still starts at its
    // beginning.
    for (const PoseClip& clip : poses->clips)
        if (clip.state == state_)
            target = SamplePose(clip, seconds_ + (clip.loop ? phase : 0), joints);
    const float t =
        poses->blendSeconds > 0 ? std::min(fadeElapsed_ / poses->blendSeconds, 1.0f) : 1;
    // Once the blend time has passed, from_ no longer counts. Halfway through, as at 0.1 of 0.2
    // seconds, both poses weigh 0.5.
    pose_ = t >= 1 ? std::move(target) : BlendPoses(from_, target, Ease(t));
    placements_.resize(joints);
    for (size_t j = 0; j < joints; ++j) {
        const PoseJoint& joint = poses->joints[j];
        const JointPose& p = j < pose_.size() ? pose_[j] : JointPose{};
        // Only a lower index has its placement ready in this pass; a joint whose parent comes
        // later is placed as a root.
        const glm::mat4 parent = joint.parent >= 0 && static_cast<size_t>(joint.parent) < j
                                     ? placements_[static_cast<size_t>(joint.parent)]
                                     : glm::mat4(1.0f);
        // Read from the last call back to this one: the point moves so the pivot is the origin, is
        // scaled, turned about z, x and y, then moved back with the shift, so the joint turns
        // about its pivot.
        glm::mat4 m = glm::translate(parent, joint.pivot + p.shift);
        m = glm::rotate(m, glm::radians(p.angles.y), glm::vec3(0, 1, 0));
        m = glm::rotate(m, glm::radians(p.angles.x), glm::vec3(1, 0, 0));
        m = glm::rotate(m, glm::radians(p.angles.z), glm::vec3(0, 0, 1));
        m = glm::scale(m, glm::vec3(p.scale));
        placements_[j] = glm::translate(m, -joint.pivot);
    }
}

void PoseRig::RegisterBindings(BindingBuilder<PoseRig>& b) {
    b.Field("phase", &PoseRig::phase);
    b.Get("state", &PoseRig::state);
    b.Get("offset", [](const PoseRig& r) { return r.offset; });
}

}  // namespace engine
