// The guard's walk-and-look controller. The body (the object this component sits on) turns
// left and right (yaw); its camera child tilts up and down (pitch) between the vertical look
// limits. The window feeds it mouse, keyboard and touch input; scenario scripts drive it
// through its bound operations. Player sequences switch `controllerOn` off to freeze the
// guard, and re-aim the view at a marker afterwards.
//
// Angles are in degrees. Yaw turns right when it grows; pitch looks down when it grows, so
// the limits -15 / 75 let the guard glance a little above the desk and well down onto it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class FirstPersonController : public Component {
    CHECKPOINT_COMPONENT(FirstPersonController)
  public:
    bool controllerOn = true;  // movement switch: when off, walking and looking are ignored
    float minPitch = -90;      // vertical look limits, degrees (negative looks up)
    float maxPitch = 90;
    float moveSpeed = 2;        // units per second at full stick
    float lookSensitivity = 1;  // multiplies every Look delta
    float eyeHeight = 1.6f;     // where a missing camera child is put above the body
    // The pitch object under the body. When not set, the child named "Camera" is used, or one
    // is created at eye height.
    Ref<GameObject> cameraObject;

    static void RegisterBindings(BindingBuilder<FirstPersonController>& b);

    // The stick: x strafes right, y walks forward, relative to the body's yaw; longer than 1
    // is cut to 1. It is held and applied every frame (scaled time) until changed; Walk({0,0})
    // stops. Switching the controller off drops it, so the guard does not walk off on release.
    void Walk(glm::vec2 input);
    void Walk(float x, float y) { Walk(glm::vec2(x, y)); }
    glm::vec2 walkInput() const { return walkInput_; }

    // Turns the view: x turns right, y looks up, both scaled by lookSensitivity. The pitch is
    // kept within the limits.
    void Look(glm::vec2 deltaDegrees);
    void Look(float x, float y) { Look(glm::vec2(x, y)); }

    // Read from the transforms, so placing the player by hand is seen at once. Yaw in
    // [0, 360), pitch in (-180, 180].
    float yaw() const;
    float pitch() const;
    // Sets the body upright at `yawDegrees` and the camera at `pitchDegrees` (within limits).
    void SetYawPitch(float yawDegrees, float pitchDegrees);

    // Re-aims the view from a marker: body yaw from the marker's world yaw, camera pitch from
    // its first child's pitch (a marker without children leaves the pitch as it is). Works
    // whether or not the controller is on: the game re-aims a frozen player.
    void ReAim(GameObject& marker);

    // The camera the game casts its targeting ray from (position and forward).
    GameObject& camera() const { return *cameraObject; }

    void Awake() override;
    void Update() override;

  private:
    GameObject& EnsureCamera();
    void SetPitch(float pitchDegrees);

    glm::vec2 walkInput_{0.0f};
};

}  // namespace engine
