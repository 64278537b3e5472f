#include "engine/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingControls.h"

namespace engine {

namespace {
// The heading on the ground: the car's forward with any pitch or roll taken out.
glm::vec3 Heading(const Transform& t) {
    glm::vec3 f = t.forward();
    f.y = 0;
    const float length = glm::length(f);
    return length > 1e-5f ? f / length : glm::vec3(0, 0, 1);
}
}  // namespace

float CarController::speed() const {
    const auto* rb = gameObject().GetComponent<Rigidbody>();
    return rb ? glm::dot(rb->velocity, Heading(transform())) : 0.0f;
}

void CarController::Start() {
    if (!controls)
        if (auto* found = world().FindObjectOfType<DrivingControls>()) controls = RefOf(*found);
}

void CarController::FixedUpdate() {
    auto* rb = gameObject().GetComponent<Rigidbody>();
    if (!rb || rb->isKinematic) return;
    const float throttle = controls ? controls->throttleInput() : 0.0f;
    const float steering = controls ? controls->steeringInput() : 0.0f;
    const float dt = world().time().fixedDeltaTime;

    const glm::vec3 heading = Heading(transform());
    // The body slides on the ground rather than rolling on wheels, and the ground's friction
    // would eat most of the pedal: so the car paces itself from the speed it asked for last
    // step. Only when the body's own speed is clearly different (against a wall, or pushed)
    // does that count instead.
    const float actual = glm::dot(rb->velocity, heading);
    const float current = std::fabs(actual - pace_) > kSlip ? actual : pace_;
    const float target = throttle * maxSpeed;
    const float step = acceleration * dt;
    const float next = std::clamp(target, current - step, current + step);
    pace_ = next;
    // Keep the fall (gravity), drop the sideways slide.
    rb->velocity = heading * next + glm::vec3(0, rb->velocity.y, 0);
    const float speedFraction = maxSpeed > 0 ? next / maxSpeed : 0.0f;
    rb->angularVelocity = {0, glm::radians(steering * turnRate * speedFraction), 0};
}

void CarController::RegisterBindings(BindingBuilder<CarController>& b) {
    b.Field("controls", &CarController::controls);
    b.Field("maxSpeed", &CarController::maxSpeed);
    b.Field("acceleration", &CarController::acceleration);
    b.Field("turnRate", &CarController::turnRate);
    b.Get("speed", &CarController::speed);
}

}  // namespace engine
