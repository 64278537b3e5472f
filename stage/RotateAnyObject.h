// A prop turning about one of its own axes at `speed` degrees per second, on the physics step
// (a mill wheel, a windmill): the first axis flagged of x, y and z, one way with `forword`,
// the other with `reverse`, still with neither.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace stage {

class RotateAnyObject : public engine::Component {
    CHECKPOINT_COMPONENT(RotateAnyObject)
  public:
    float speed = 50;
    bool xx = false;
    bool yy = false;
    bool zz = false;
    bool reverse = false;
    bool forword = false;  // wins over reverse when both are set

    void FixedUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<RotateAnyObject>& b);
};

}  // namespace stage
