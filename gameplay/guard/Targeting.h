// What the guard is looking at: each fixed step the crosshair ray finds the target, and the
// target decides the action buttons on offer (grab, wear, sell, use), the caption and icon by
// the crosshair, the outline, and the use button's picture. Part of the guard, who owns it and
// keeps the bound names.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace engine {
class Button;
}  // namespace engine

namespace gameplay {

class PlayerInfo;
class Triggers;

// The crosshair's line of sight: from the guard's eyes along his view.
struct SightLine {
    glm::vec3 origin;
    glm::vec3 direction;
};

class Targeting {
  public:
    explicit Targeting(PlayerInfo& p) : p_(p) {}

    // One targeting step: what the crosshair hits decides target, buttons, captions, outline.
    void Project_RayCast();
    void Remove_RayCast_Target();
    void Change_Outline_Object(Triggers* T, bool enable);

  private:
    // The client's own box is an aiming aid a little larger than the person, and it stands in
    // front of much of what the client wears. The guard sees the item, not the box: when the
    // ray meets the box first and the first solid thing past it is that client's own item (or
    // wear target), the item is what was hit. Anywhere else on the box the client stays the
    // target.
    void LookPastClientBox(const SightLine& ray, engine::RaycastHit& hit) const;
    void TargetTriggerHit(engine::GameObject& hit, Triggers& T);
    void TargetClientHit(engine::GameObject& hit, Triggers& T);
    // Hides the price badge, the video marker and the sell, use, grab and wear buttons, all but
    // `kept` (the throw button belongs to the tool in hand, not to a target).
    void WithdrawOffers(const engine::Ref<engine::Button>* kept);
    // Makes the hit object the target; a new one first withdraws what the last one offered,
    // except the button `offered` that the new one offers too.
    void Retarget(engine::GameObject& hit, const engine::Ref<engine::Button>* offered);
    // Makes the hit object the target of one button.
    void MakeTarget(engine::GameObject& hit, const engine::Ref<engine::Button>& button);
    void MakeUseTarget(engine::GameObject& hit, int picture);
    void SetUsePicture(int picture);
    // The picture for using a carried weapon or bee swarm on the current client; -1 leaves it.
    int PaidUsePicture() const;

    PlayerInfo& p_;
};

}  // namespace gameplay
