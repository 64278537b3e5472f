/*
 * Creates the supervisor before starting it, on an object kept across scene changes, and stops it
 * in the destructor.
 */
#include "ads/PreemptANRs.h"

#include "engine/core/World.h"
#include "sdk/ANRSupervisor.h"

namespace ads {

void PreemptANRs::Start() {
    world().DontDestroyOnLoad(gameObject());
    sdk::ANRSupervisor::create();
    sdk::ANRSupervisor::start();
}

}  // namespace ads

namespace ads {

PreemptANRs::~PreemptANRs() { sdk::ANRSupervisor::stop(); }

}  // namespace ads
