// Lets a designer's binding show or hide an object: an event list, a button or a clip event
// calls `SetActive` on it. It answers while its object is hidden, so a hidden sign can be
// shown by name like anything else.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class ObjectSwitch : public Component {
    CHECKPOINT_COMPONENT(ObjectSwitch)
  public:
    void SetActive(bool on);

    static void RegisterBindings(BindingBuilder<ObjectSwitch>& b);
};

}  // namespace engine
