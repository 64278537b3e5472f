#include "stage/Rotate.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace stage {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * world().time().deltaTime;
    transform().SetEulerAngles(angle);
}

void Rotate::RegisterBindings(engine::BindingBuilder<Rotate>& b) {
    b.Field("angle", &Rotate::angle);
}

}  // namespace stage
