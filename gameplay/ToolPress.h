// The weight of a tool pressed down on the client, a stamp above all: while the tool's press
// state plays, its model is drawn back and up, then driven down and forward onto the client,
// and springs back to where it is held; as it lands, the guard's view takes a small kick (the
// view kick of a camera the hand is held under). Only the model in the hand and the view drawn
// move; what the guard aims at and when the press takes effect are the tool's business.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace gameplay {

class ToolPress : public engine::Component {
    CHECKPOINT_COMPONENT(ToolPress)
  public:
    std::string state = "Hit";                // the animator state of the press
    glm::vec3 raised{0, 0.06f, -0.05f};       // drawn back to, by `raisedAt` of the press
    glm::vec3 landed{0, -0.14f, 0.16f};       // struck down to, at `landsAt`
    float raisedAt = 0.25f, landsAt = 0.45f;  // fractions of the press
    glm::vec3 kick{0, -0.012f, 0.006f};       // the view's jolt as it lands (right, up, forward)
    float kickPitch = 1.2f;                   // and how far the view tips down, in degrees

    // How far from where it is held the model stands `t` (0 to 1) into the press.
    glm::vec3 Offset(float t) const;

    void LateUpdate() override;
    void OnDisable() override;
    static void RegisterBindings(engine::BindingBuilder<ToolPress>& b);

  private:
    void Rest();

    bool pressing_ = false;
    bool kicked_ = false;   // this press has landed and kicked the view
    glm::vec3 held_{0.0f};  // where the model is held, taken as the press starts
};

}  // namespace gameplay
