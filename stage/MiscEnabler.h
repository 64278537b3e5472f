// What the car carries: a towed trailer, a sickle bar or a sprayer. Showing one sets the
// vehicle camera back far enough to see it; taking them all off brings the camera back in.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class VehicleCamera;
}

namespace stage {

class MiscEnabler : public engine::Component {
    CHECKPOINT_COMPONENT(MiscEnabler)
  public:
    engine::Ref<engine::GameObject> trailer;
    engine::Ref<engine::GameObject> sickler;
    engine::Ref<engine::GameObject> sprayer;
    engine::Ref<engine::VehicleCamera> vehicleCamera;

    void EnableTrailer();
    void EnableMachine(engine::GameObject& machine);
    // The designer's form: the machine by name or path, looked up among hidden objects too.
    void EnableMachineNamed(std::string machine);
    void DisableAllMachines();

    static void RegisterBindings(engine::BindingBuilder<MiscEnabler>& b);
};

}  // namespace stage
