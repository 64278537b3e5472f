// The advertising screens the game puts up itself: the "AD BREAK IN" countdown before an
// interstitial, the two dialogs of a rewarded request that found no ad (no internet, no ad
// ready), a menu ad slot, and the five-star rating dialog in its landscape and portrait
// layouts. Each is a template the ad components create when they need one.
#pragma once

#include "engine/core/World.h"

namespace content {

engine::ObjectTemplate AdBreakTemplate();
engine::ObjectTemplate NoInternetDialogTemplate();
engine::ObjectTemplate NoRewardedAdDialogTemplate();
engine::ObjectTemplate RateDialogTemplate(bool portrait);

// The ad-break overlay "AdLoading_<slot>" of a menu ad slot (0 to 5) under `parent`, hidden
// until the menu shows it: the medium rectangle, the slot's interstitial 3 s later, and the
// screen given back 2 s after that.
engine::GameObject& MenuAdSlot(engine::GameObject& parent, int slot);

}  // namespace content
