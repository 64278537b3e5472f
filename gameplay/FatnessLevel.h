// A designer tool for building character models: how fat the body looks, set through the
// "Fat" blend shape of every skinned mesh directly under the model.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace gameplay {

class FatnessLevel : public engine::Component {
    CHECKPOINT_COMPONENT(FatnessLevel)
  public:
    int MasterFatSlider = 0;
    int rnd = 0;

    // Sets every blend shape named "Fat" on the direct children's skinned meshes to `value`.
    void SetFatValueForGameObject(int value);
    // What a designer's edit runs: applies MasterFatSlider.
    void OnValidate();
    // Draws `rnd` in 0 to 100 and applies it.
    void Setup();

    static void RegisterBindings(engine::BindingBuilder<FatnessLevel>& b);
};

}  // namespace gameplay
