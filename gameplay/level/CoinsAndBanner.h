// The level's coins and the decision banner: the balance on every coin label, and after each
// stamp the banner with the coins won or lost, the verdict's reason and ink mark, the red flash
// of a wrong call, the coins of a right one flying to the counter, and the booking of the coins
// once the banner has had its moment. Part of the level controller, which owns it.
#pragma once

#include "engine/core/Sequence.h"

namespace gameplay {

class AI_Info;
class GamePlayManager;

class CoinsAndBanner {
  public:
    explicit CoinsAndBanner(GamePlayManager& gm) : gm_(gm) {}

    // Adds to the saved coins and shows the new balance on every coin label.
    void UpdateCoins(int coinsToAdd);
    // The banner after a stamp; the coins change 1.25 s after it starts.
    engine::Sequence Decision(bool good, int amount);

  private:
    // The reason, the ink mark and the flash of a verdict on `judged`.
    void ShowVerdict(bool good, const AI_Info* judged);
    void FlyCoinsToCounter();
    engine::Sequence FadeFlash();

    GamePlayManager& gm_;
};

}  // namespace gameplay
