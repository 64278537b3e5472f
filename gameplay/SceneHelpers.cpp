#include "gameplay/SceneHelpers.h"

#include "gameplay/GamePlayManager.h"

namespace gameplay {

GamePlayManager* Manager() { return GamePlayManager::instance.get(); }

}  // namespace gameplay
