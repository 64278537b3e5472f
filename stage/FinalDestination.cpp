/*
 * Links waypoints through trigger entry: each one holds its successor hidden until it is reached
 * itself.
 */
#include "stage/FinalDestination.h"

#include "engine/physics/Collider.h"

namespace stage {

void FinalDestination::Start() {
    if (NextPath) NextPath->SetActive(false);
}

void FinalDestination::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // NextPath may be unset, so both uses test it first.
    if (NextPath) NextPath->SetActive(true);
    gameObject().SetActive(false);
}

void FinalDestination::RegisterBindings(engine::BindingBuilder<FinalDestination>& b) {
    b.Field("NextPath", &FinalDestination::NextPath);
}

}  // namespace stage
