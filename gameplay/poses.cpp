#include "gameplay/poses.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gameplay {

void poses::Start() {
    // Pose 12 exists but is only ever chosen by hand; a random pick is one of the first eleven.
    if (pose < 1 || pose > kMaxPose) pose = world().random().Range(1, kMaxPose);
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetInteger("pose", pose);
}

void poses::RegisterBindings(engine::BindingBuilder<poses>& b) { b.Field("pose", &poses::pose); }

}  // namespace gameplay
