/*
 * Opens a door as a sequence spread over frames, started by OpenDoorAnimation. Open takes one of
 * two paths: sliding doors move in timed steps, while hinged doors turn their parent at once and
 * then wait briefly.
 */
#include "stage/OpenDoor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace stage {

void OpenDoor::OpenDoorAnimation() { StartSequence(Open()); }

engine::Sequence OpenDoor::Open() {
    if (isSlidingDoor) {
        if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
        isOpenOnPrisonerCollide = false;
        isDoorOpened = true;
        gameObject().tag = "Untagged";
        // Five steps of 0.3 make 1.5 units; the pauses add up to 0.15 s before the settling wait.
        for (int i = 0; i < kSlideSteps; ++i) {
            transform().Translate(transform().right() * kSlideStep);
            co_await engine::Wait(kSlidePause);
        }
        co_await engine::Wait(kSettle);
        co_return;
    }
    // The nudge is the default and leaves isDoorOpened as it was.
    float swing = kNudge;
    if (isOtherThenPlayer) {
        isDoorOpened = true;
        // The request for a wide swing is used up here, so the next call nudges unless the flag is
        // set again.
        isOtherThenPlayer = false;
        swing = kWideSwing;
    }
    // The hinge is the parent; a door hung on nothing has nothing to turn.
    if (engine::GameObject* hinge = gameObject().parent())
        hinge->transform().Rotate({0, 0, isDoorOpenInXpostion ? swing : -swing});
    co_await engine::Wait(kSettle);
}

void OpenDoor::RegisterBindings(engine::BindingBuilder<OpenDoor>& b) {
    b.Op("OpenDoorAnimation", &OpenDoor::OpenDoorAnimation);
    b.Field("isOpenOnPrisonerCollide", &OpenDoor::isOpenOnPrisonerCollide);
    b.Field("isDoorOpenInXpostion", &OpenDoor::isDoorOpenInXpostion);
    b.Field("isSlidingDoor", &OpenDoor::isSlidingDoor);
    b.Field("isDoorOpened", &OpenDoor::isDoorOpened);
    b.Field("isOtherThenPlayer", &OpenDoor::isOtherThenPlayer);
}

}  // namespace stage
