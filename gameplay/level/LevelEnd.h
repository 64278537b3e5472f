// How a level ends: the win with its screen of three coin counters that count up step by step
// (daily wages, good calls, penalties) before the buttons appear, and the fail. Each can happen
// once a scene; the first to start is final. Part of the level controller, which owns it.
#pragma once

#include "engine/core/Sequence.h"

namespace gameplay {

class GamePlayManager;

class LevelEnd {
  public:
    explicit LevelEnd(GamePlayManager& gm) : gm_(gm) {}

    // The touch controls go, the screen canvas comes, and the win (or the fail) starts.
    void CheckForWin();
    void CheckForFail();
    engine::Sequence Win(float sec);
    engine::Sequence Fail(float sec);
    // One fixed step of the win screen: the counters step on every interval.
    void StepWinScreen();
    // The counting is over: a win clip, and the buttons `sec` later.
    engine::Sequence EndCoinsCounter(float sec);

  private:
    void AdvanceCounters();

    GamePlayManager& gm_;
};

}  // namespace gameplay
