#include "stage/Rotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace stage {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    // Kept within a turn: a prop spinning all day would otherwise lose its float precision.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * world().time().deltaTime, 360.0f);
    transform().SetEulerAngles(angle);
}

void Rotate::RegisterBindings(engine::BindingBuilder<Rotate>& b) {
    b.Field("angle", &Rotate::angle);
}

}  // namespace stage
