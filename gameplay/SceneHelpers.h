// The level's own null-safe steps beside the engine's, which its components take unqualified: a
// missing manager or item slot skips the step, as the game does everywhere a designer may have
// left a reference empty.
#pragma once

#include "engine/core/NullSafe.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace gameplay {

class GamePlayManager;
class ItemsSelection;

using engine::At;
using engine::Child;
using engine::SetActive;
using engine::SetText;
using engine::Store;

// The level's hub, or null outside a level.
GamePlayManager* Manager();

// Whether the item slot is there and holds an item.
bool HasItem(const engine::Ref<ItemsSelection>& slot);

}  // namespace gameplay
