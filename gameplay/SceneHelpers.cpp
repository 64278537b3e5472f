/*
 * Reads through handles that may be empty, giving the caller null or false instead of a crash.
 */
#include "gameplay/SceneHelpers.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"

namespace gameplay {

GamePlayManager* Manager() { return GamePlayManager::instance.get(); }

bool HasItem(const engine::Ref<ItemsSelection>& slot) {
    const ItemsSelection* s = slot.get();
    return s && s->haveItem;
}

}  // namespace gameplay
