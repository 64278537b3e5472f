/*
 * Forwards a binding's flag to the game object that owns this component, keeping no state.
 */
#include "engine/core/ObjectSwitch.h"

#include "engine/core/GameObject.h"

namespace engine {

void ObjectSwitch::SetActive(bool on) { gameObject().SetActive(on); }

void ObjectSwitch::RegisterBindings(BindingBuilder<ObjectSwitch>& b) {
    b.Op("SetActive", &ObjectSwitch::SetActive);
}

}  // namespace engine
