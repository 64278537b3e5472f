// Marks a vehicle's seat with the driver model sitting in it, so a scene can show or hide the
// driver with the vehicle.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace stage {

class Driver : public engine::Component {
    CHECKPOINT_COMPONENT(Driver)
  public:
    engine::Ref<engine::GameObject> Driver_obj;

    static void RegisterBindings(engine::BindingBuilder<Driver>& b);
};

}  // namespace stage
