// A diagnostic for model set-up: when it first runs it writes to the log, as warnings, a
// greeting and then every deformable mesh on its object and below with the names of its blend
// shapes, so a designer can check what a model offers.
#pragma once

#include "engine/core/Component.h"

namespace stage {

class Test : public engine::Component {
    CHECKPOINT_COMPONENT(Test)
  public:
    void Start() override;
};

}  // namespace stage
