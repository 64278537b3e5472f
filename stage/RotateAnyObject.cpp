/*
 * Turns an object by a small angle on each physics step, with direction and axis chosen from
 * flags.
 */
#include "stage/RotateAnyObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace stage {

void RotateAnyObject::FixedUpdate() {
    const float step = world().time().fixedDeltaTime;
    // At speed 50 and a step of 0.02 s, forword gives -1° and reverse +1°.
    const float degrees = forword ? -speed * step : reverse ? speed * step : 0.0f;
    if (degrees == 0) return;
    // Tested in the order x, y, z; -1 means no axis is flagged.
    const int axis = xx ? 0 : yy ? 1 : zz ? 2 : -1;
    if (axis < 0) return;
    glm::vec3 turn{0.0f};
    turn[axis] = degrees;
    transform().Rotate(turn);
}

void RotateAnyObject::RegisterBindings(engine::BindingBuilder<RotateAnyObject>& b) {
    b.Field("speed", &RotateAnyObject::speed);
    b.Field("xx", &RotateAnyObject::xx);
    b.Field("yy", &RotateAnyObject::yy);
    b.Field("zz", &RotateAnyObject::zz);
    b.Field("reverse", &RotateAnyObject::reverse);
    b.Field("forword", &RotateAnyObject::forword);
}

}  // namespace stage
