/*
 * Pushes one fatness weight into the model's meshes, either the designer's slider value or a
 * random draw. Both routes end in the same setter, and neither changes the other's number, so
 * whichever ran last decides how the body looks.
 */
#include "gameplay/FatnessLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMesh.h"

namespace gameplay {

void FatnessLevel::SetFatValueForGameObject(int value) {
    for (auto* child : gameObject().children()) {
        auto* mesh = child->GetComponent<engine::SkinnedMesh>();
        if (!mesh) continue;
        // Some bodies carry more than one "Fat" shape (one per body region); all follow.
        for (int i = 0; i < mesh->blendShapeCount(); ++i)
            if (mesh->GetBlendShapeName(i) == "Fat")
                mesh->SetBlendShapeWeight(i, static_cast<float>(value));
    }
}

void FatnessLevel::OnValidate() { SetFatValueForGameObject(MasterFatSlider); }

void FatnessLevel::Setup() {
    // The upper bound is left out of the draw, hence 101 to make 100 possible.
    rnd = world().random().Range(0, 101);
    SetFatValueForGameObject(rnd);
}

void FatnessLevel::RegisterBindings(engine::BindingBuilder<FatnessLevel>& b) {
    b.Op("SetFatValueForGameObject", &FatnessLevel::SetFatValueForGameObject);
    b.Op("OnValidate", &FatnessLevel::OnValidate);
    b.Op("Setup", &FatnessLevel::Setup);
    b.Field("MasterFatSlider", &FatnessLevel::MasterFatSlider);
    b.Field("rnd", &FatnessLevel::rnd);
}

}  // namespace gameplay
