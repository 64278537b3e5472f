// Starts the not-responding supervisor once, at start-up, and lives for the whole run; the
// supervisor's thread stops with it.
#pragma once

#include "engine/core/Component.h"

namespace ads {

class PreemptANRs : public engine::Component {
    CHECKPOINT_COMPONENT(PreemptANRs)
  public:
    void Start() override;
    // Also when the world goes away at the end of a run, which calls no OnDestroy.
    ~PreemptANRs() override;
};

}  // namespace ads
