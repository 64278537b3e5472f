// A bystander who faints: ten seconds after she first appears, her animation fades into the
// "falling" clip.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace stage {

class WomanFalling : public engine::Component {
    CHECKPOINT_COMPONENT(WomanFalling)
  public:
    static constexpr float kDelay = 10;

    void Start() override;

  private:
    engine::Sequence Fall();
};

}  // namespace stage
