// Starts the not-responding supervisor once, at start-up, and lives for the whole run.
#pragma once

#include "engine/Component.h"

namespace ads {

class PreemptANRs : public engine::Component {
    CHECKPOINT_COMPONENT(PreemptANRs)
  public:
    void Start() override;
};

}  // namespace ads
