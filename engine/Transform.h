// Where a scene object is: local position, rotation and scale relative to its parent, and the
// world values derived from them. Forward is +Z, up is +Y, right is +X; angles in degrees.
#pragma once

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

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(Euler(e)); }
    glm::vec3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& e) { localRotation = Euler(e); }
    glm::vec3 lossyScale() const;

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

private:
    GameObject& owner_;
};

}  // namespace engine
