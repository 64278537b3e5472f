/*
 * Stops the tutorial car and starts the button's animation when the car enters the trigger. Start
 * decides from the saved preferences whether the stop stays active.
 */
#include "stage/Tutorial_Show_Enabler.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"

namespace stage {

void Tutorial_Show_Enabler::Start() {
    const engine::PreferenceStore* prefs = world().prefs();
    // With no store or no saved value the tutorial counts as not done, and the stop remains.
    if (prefs && prefs->GetInt(kTutorialDoneKey, 0) == 1) gameObject().SetActive(false);
}

void Tutorial_Show_Enabler::OnTriggerEnter(engine::Collider& other) {
    // The car's colliders sit on its body parts; the car is the top-most object.
    if (!other.gameObject().root().CompareTag("PlayerCar")) return;
    // The body held is that of the car field, not of the collider that entered; being kinematic,
    // it no longer answers to forces.
    if (car)
        if (auto* body = car->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (transformButton)
        if (auto* animator = transformButton->GetComponent<engine::Animator>())
            animator->SetEnabled(true);
}

void Tutorial_Show_Enabler::RegisterBindings(engine::BindingBuilder<Tutorial_Show_Enabler>& b) {
    b.Field("transformButton", &Tutorial_Show_Enabler::transformButton).Required();
    b.Field("car", &Tutorial_Show_Enabler::car).Required();
}

}  // namespace stage
