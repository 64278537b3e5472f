// Value tweens: the small motions of menus and props. A selected tile breathes between 0.9
// and full size, a spinning button turns once, a dialogue slides in from a screen edge, a
// missile flies to its target. A tween eases one transform property of one object over a
// number of seconds; the world's TweenSystem steps every running tween after the frame's
// Update.
//
//   Tween::ScaleTo(tile, glm::vec3(1), 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   Tween::MoveTo(dialog, where, 1.25f).OnComplete([&] { dialog.SetActive(false); });
//
// A tween starts moving in the frame after it is made. It runs on scaled time unless
// SetUpdate(true) puts it on real time. When its object is destroyed it ends silently,
// without its completion callback; Kill() ends it the same way, leaving the value where it
// is. The handle is a plain value: copies refer to the same tween, and an empty or finished
// handle ignores every call.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class GameObject;
struct TweenState;

enum class Ease { Linear = 0, InSine = 1, OutSine = 2, InOutSine = 3 };
// Restart: every loop runs from the start value to the end value. Yoyo: every other loop
// runs back, so an even number of loops ends where it began.
enum class LoopType { Restart = 0, Yoyo = 1 };

// The eased fraction for t in [0, 1]; 0 and 1 map to themselves.
float ApplyEase(Ease ease, float t);

class Tween {
  public:
    Tween() = default;

    // Local scale to `scale`.
    static Tween ScaleTo(GameObject& target, const glm::vec3& scale, float seconds);
    // Jumps to `scale` now and grows (or shrinks) back to the current local scale.
    static Tween ScaleFrom(GameObject& target, const glm::vec3& scale, float seconds);
    // Turns by Euler degrees about the object's own axes; a full turn (360) is a full turn.
    static Tween RotateBy(GameObject& target, const glm::vec3& eulerDegrees, float seconds);
    // World position to `worldPosition`.
    static Tween MoveTo(GameObject& target, const glm::vec3& worldPosition, float seconds);
    // Jumps to `worldPosition` now and moves back to where the object is.
    static Tween MoveFrom(GameObject& target, const glm::vec3& worldPosition, float seconds);
    // Kills every running tween of `target`; returns how many there were.
    static int Kill(GameObject& target);

    Tween& SetEase(Ease ease);
    // Number of runs, or -1 for ever (such a tween never completes). 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Called once, after the last loop has written the end value.
    Tween& OnComplete(std::function<void()> callback);
    // True: real time, going on while the game is paused. False (default): scaled time.
    Tween& SetUpdate(bool realTime);

    void Kill();
    // Still running: neither completed, killed nor orphaned by its object's destruction.
    bool isActive() const;

  private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<TweenState> s) : s_(std::move(s)) {}
    std::shared_ptr<TweenState> Live() const;

    std::weak_ptr<TweenState> s_;
};

}  // namespace engine
