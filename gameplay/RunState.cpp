/*
 * Puts the shared statics back to their starting values; with both manager handles dropped, the
 * next SoundController to wake claims the instance afresh.
 */
#include "gameplay/RunState.h"

#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

void ResetRunState() {
    StaticVariables::ToGamePlay = false;
    StaticVariables::InTutorial = true;
    StaticVariables::CoinsForReward = 0;
    StaticVariables::TotalNormalLevels = 0;
    Data::unlockCharacter = {};
    GamePlayManager::instance.reset();
    SoundController::instance.reset();
}

}  // namespace gameplay
