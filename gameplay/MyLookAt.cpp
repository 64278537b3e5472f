#include "gameplay/MyLookAt.h"

#include "engine/GameObject.h"
#include "engine/Inspect.h"
#include "engine/Transform.h"

namespace gameplay {

void MyLookAt::FixedUpdate() {
    engine::GameObject* t = target.get();
    if (!t) return;
    transform().LookAt(t->transform().position());
}

void MyLookAt::InspectFields(nlohmann::json& f) const { engine::Field(f, "target", target); }

}  // namespace gameplay
