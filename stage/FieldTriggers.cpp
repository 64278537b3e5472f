/*
 * Clears a ripe patch on trigger exit, not entry, so it stays in place until the cutter has gone
 * through. Of the four bound flags, yellowWheat alone decides this.
 */
#include "stage/FieldTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace stage {

void FieldTriggers::OnTriggerExit(engine::Collider& other) {
    // An unripe patch or another tag changes nothing.
    if (!other.gameObject().CompareTag("PlayerGrassCutter") || !yellowWheat) return;
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    gameObject().SetActive(false);
}

void FieldTriggers::RegisterBindings(engine::BindingBuilder<FieldTriggers>& b) {
    b.Field("fieldBeds", &FieldTriggers::fieldBeds);
    b.Field("greenWheat", &FieldTriggers::greenWheat);
    b.Field("yellowWheat", &FieldTriggers::yellowWheat);
    b.Field("fieldWorkDone", &FieldTriggers::fieldWorkDone);
}

}  // namespace stage
