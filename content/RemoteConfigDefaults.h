// The remote values the game knows, with their local defaults: what the game plays with until a
// fetch brings others, and whenever one fails. Entry 0 is the advertising-settings JSON the ad
// facade reads.
#pragma once

#include <vector>

#include "analytics/FirebaseRemoteData.h"

namespace content {

std::vector<analytics::FirebaseRemoteData> RemoteConfigDefaults();

}  // namespace content
