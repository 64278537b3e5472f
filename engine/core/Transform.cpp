#include "engine/core/Transform.h"

#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Version.h"

namespace engine {

namespace {

// A turn about one axis. No turn at all (the usual pitch and roll of a walker) is the value
// the sine and cosine of +0 give, without working them out.
glm::quat AxisTurn(float degrees, const glm::vec3& axis) {
    if (degrees == 0 && !std::signbit(degrees)) return {1.0f, 0.0f, 0.0f, 0.0f};
    return glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace

glm::quat Euler(float x, float y, float z) {
    // Applied as roll (Z), then pitch (X), then yaw (Y).
    const glm::quat qx = AxisTurn(x, glm::vec3(1, 0, 0));
    const glm::quat qy = AxisTurn(y, glm::vec3(0, 1, 0));
    const glm::quat qz = AxisTurn(z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::quat Euler(const glm::vec3& d) { return Euler(d.x, d.y, d.z); }

glm::vec3 EulerAngles(const glm::quat& q) {
    // Inverse of Euler() above, each angle in [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x)
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float r) {
        float d = glm::degrees(r);
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

namespace {

// Compared as bits: a value written back unchanged is the same, while 0 and -0 (which some
// later arithmetic tells apart) are not.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    std::array<uint32_t, sizeof(T) / sizeof(uint32_t)> x, y;
    std::memcpy(x.data(), &a, sizeof(T));
    std::memcpy(y.data(), &b, sizeof(T));
    return x == y;
}

}  // namespace

Transform::ReadOnlyPass::ReadOnlyPass() : previous_(readPass_) { readPass_ = NextVersion(); }

Transform::ReadOnlyPass::~ReadOnlyPass() { readPass_ = previous_; }

const Transform::WorldPose& Transform::Pose() const {
    if (readPass_ != 0 && pose_.checkedInPass == readPass_) return pose_;
    pose_.checkedInPass = readPass_;
    const GameObject* parentObject = owner_.parent();
    const Transform* parent = parentObject ? &parentObject->transform() : nullptr;
    const WorldPose* up = nullptr;
    if (parent) {
        const WorldPose& q = parent->pose_;
        up = readPass_ != 0 && q.checkedInPass == readPass_ ? &q : &parent->Pose();
    }
    const WorldPose& p = pose_;
    if (p.values.version != 0 && p.parent == parent &&
        (!up || p.parentVersion == up->values.version) &&
        SameBits(p.localPosition, localPosition) && SameBits(p.localRotation, localRotation) &&
        SameBits(p.localScale, localScale))
        return p;
    return WorkOut(parent, up);
}

const Transform::WorldPose& Transform::WorkOut(const Transform* parent, const WorldPose* up) const {
    WorldPose& p = pose_;
    p.parent = parent;
    p.parentVersion = up ? up->values.version : 0;
    p.localPosition = localPosition;
    p.localRotation = localRotation;
    p.localScale = localScale;
    // The same arithmetic, in the same order, as working everything out on each read. The
    // matrix waits until it is asked for: most objects are read for where they are, and only
    // the parents of what is read need theirs.
    p.hasLocalToWorld = false;
    p.hasWorldToLocal = false;
    WorldValues& v = p.values;
    if (up) {
        v.position = glm::vec3(parent->CheckedMatrix() * glm::vec4(localPosition, 1.0f));
        v.rotation = up->values.rotation * localRotation;
        v.lossyScale = up->values.lossyScale * localScale;
    } else {
        v.position = localPosition;
        v.rotation = localRotation;
        v.lossyScale = localScale;
    }
    v.version = NextVersion();  // a parent replaced by another never passes for it
    return p;
}

const glm::mat4& Transform::CheckedMatrix() const {
    WorldPose& p = pose_;
    if (!p.hasLocalToWorld) {
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), p.localPosition) *
                            glm::mat4_cast(p.localRotation) *
                            glm::scale(glm::mat4(1.0f), p.localScale);
        p.localToWorld = p.parent ? p.parent->CheckedMatrix() * m : m;
        p.hasLocalToWorld = true;
    }
    return p.localToWorld;
}

const glm::mat4& Transform::WorldToLocal() const {
    Pose();
    if (!pose_.hasWorldToLocal) {
        pose_.worldToLocal = glm::inverse(CheckedMatrix());
        pose_.hasWorldToLocal = true;
    }
    return pose_.worldToLocal;
}

glm::mat4 Transform::localToWorld() const {
    Pose();
    return CheckedMatrix();
}

void Transform::SetPosition(const glm::vec3& pos) {
    if (auto* p = owner_.parent())
        localPosition = p->transform().InverseTransformPoint(pos);
    else
        localPosition = pos;
}

void Transform::SetRotation(const glm::quat& q) {
    if (auto* p = owner_.parent())
        localRotation = glm::normalize(glm::inverse(p->transform().rotation()) * q);
    else
        localRotation = glm::normalize(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    Pose();
    return glm::vec3(CheckedMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
