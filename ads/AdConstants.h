// The advertising switches the menus read: whether advertisements are shown at all. The saved
// "ADS_KEY" is 1 until the player buys the game free of advertising.
#pragma once

#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace ads {

struct AdConstants {
    static bool shouldDisplayAds() {
        if (!engine::World::HasCurrent() || !engine::World::Current().prefs()) return true;
        return engine::World::Current().prefs()->GetInt("ADS_KEY", 1) == 1;
    }
};

}  // namespace ads
