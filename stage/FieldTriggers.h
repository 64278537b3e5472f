// A patch of a field the harvester works: once its wheat is ripe (`yellowWheat`), the patch is
// cut and taken away when the harvester's cutter ("PlayerGrassCutter") has passed through it.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace stage {

class FieldTriggers : public engine::Component {
    CHECKPOINT_COMPONENT(FieldTriggers)
  public:
    bool fieldBeds = false;
    bool greenWheat = false;
    bool yellowWheat = false;
    bool fieldWorkDone = false;

    void OnTriggerExit(engine::Collider& other) override;
    static void RegisterBindings(engine::BindingBuilder<FieldTriggers>& b);
};

}  // namespace stage
