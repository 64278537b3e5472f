// A spot in a cut scene where the lady trips: a second after someone tagged "lady" walks into
// its trigger volume, her animation fades into "falling".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace stage {

class CutSceneCollision : public engine::Component {
    CHECKPOINT_COMPONENT(CutSceneCollision)
  public:
    static constexpr float kDelay = 1;

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Sequence Trip(engine::Ref<engine::GameObject> lady);
};

}  // namespace stage
