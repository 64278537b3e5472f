// The saved-state facade for coins, the chosen character, where the loading scene goes next
// and the six character unlocks. No cache: every read goes to the preference store and every
// write goes straight to it.
#pragma once

#include <array>
#include <string_view>

#include "gameplay/RunState.h"

namespace gameplay {

struct Data {
    static int SoftCurrency();
    static void SetSoftCurrency(int v);
    // Adds to the saved coins (a negative amount takes away) and returns the new balance.
    static int AddSoftCurrency(int amount);
    static int SelectedCharacter();
    static void SetSelectedCharacter(int v);
    static int ToGameplay();
    static void SetToGameplay(int v);
    static int HasPlayedBefore();
    static void SetHasPlayedBefore(int v);
    static int IsTutorialWobbletCollected();
    static void SetIsTutorialWobbletCollected(int v);

    // 1 when character i is unlocked; in memory, filled by LoadData and saved by SaveData.
    static inline std::array<int, 6> unlockCharacter{};
    static void LoadData();
    static void SaveData();
};

}  // namespace gameplay
