// A world with its own preference store in a fresh temporary directory, for gameplay tests.
#pragma once

#include "tests/WorldFixture.h"

class GameplayFixture : public WorldFixture {
  protected:
    GameplayFixture() : WorldFixture("checkpoint-test-") { ReplaceWorld(1); }
    // A new world on the same store, as after an app restart.
    void Restart() { ReplaceWorld(1); }
};
