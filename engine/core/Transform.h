// Where a scene object is: local position, rotation and scale relative to its parent, and the
// world values derived from them. Forward is +Z, up is +Y, right is +X; angles in degrees.
//
// The world values are worked out once per change and kept: a read checks that the local
// values and the parent's world values are still those they were worked out from, and only
// then multiplies anything. Game code writes the local values directly, so the check is made
// on read rather than on write; it compares bits, so a value written back unchanged costs
// nothing and any real change is seen.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

glm::quat Euler(float x, float y, float z);
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 EulerAngles(const glm::quat& q);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return owner_; }

    // The world values, all from one check (see above).
    struct WorldValues {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
        // Changes whenever the world values may have changed (this object's or a parent's
        // local values, or its parent); equal numbers mean equal world values.
        uint64_t version = 0;
    };
    const WorldValues& worldValues() const {
        if (readPass_ != 0 && pose_.checkedInPass == readPass_) return pose_.values;
        return Pose().values;
    }

    glm::vec3 position() const { return worldValues().position; }
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const { return worldValues().rotation; }
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(Euler(e)); }
    glm::vec3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& e) { localRotation = Euler(e); }
    glm::vec3 lossyScale() const { return worldValues().lossyScale; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 localToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& degrees) { localRotation = localRotation * Euler(degrees); }
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    uint64_t worldVersion() const { return worldValues().version; }

    // While one is alive no transform may be written: each transform's world values are then
    // checked once and trusted until it ends. For engine passes that only read where things
    // are, over many objects sharing parents (the physics catching up with the scene).
    class ReadOnlyPass {
      public:
        ReadOnlyPass();
        ~ReadOnlyPass();
        ReadOnlyPass(const ReadOnlyPass&) = delete;
        ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;

      private:
        uint64_t previous_;
    };

private:
    // The world values and what they were worked out from.
    struct WorldPose {
        uint64_t checkedInPass = 0;  // the read-only pass that last checked it
        WorldValues values;          // version 0: never worked out
        const Transform* parent = nullptr;
        uint64_t parentVersion = 0;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        bool hasLocalToWorld = false;  // the matrices are worked out on first use
        bool hasWorldToLocal = false;
        glm::mat4 localToWorld{1.0f};
        glm::mat4 worldToLocal{1.0f};
    };
    // Checks the world values (and those of the parents) and works them out again if needed.
    const WorldPose& Pose() const;
    [[gnu::noinline]] const WorldPose& WorkOut(const Transform* parent, const WorldPose* up) const;
    // The world matrix, for a pose that has just been checked.
    const glm::mat4& CheckedMatrix() const;
    const glm::mat4& WorldToLocal() const;

    static inline thread_local uint64_t readPass_ = 0;  // the read-only pass under way, or 0

    GameObject& owner_;
    mutable WorldPose pose_;
};

}  // namespace engine
