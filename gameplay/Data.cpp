/*
 * Puts each saved number under its own string key in the preference store, with 0 as the answer
 * for a key that was never written. The character unlocks differ: they live in an array that is
 * copied from and to the store as a whole, so a changed unlock lasts only once SaveData has run.
 */
#include "gameplay/Data.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

namespace gameplay {

using engine::Prefs;

int Data::SoftCurrency() { return Prefs().GetInt("SoftCurrency", 0); }
void Data::SetSoftCurrency(int v) { Prefs().SetInt("SoftCurrency", v); }
int Data::AddSoftCurrency(int amount) { return Prefs().AddToCounter("SoftCurrency", amount); }
int Data::SelectedCharacter() { return Prefs().GetInt("SelectedCharacter", 0); }
void Data::SetSelectedCharacter(int v) { Prefs().SetInt("SelectedCharacter", v); }
int Data::ToGameplay() { return Prefs().GetInt("ToGameplay", 0); }
void Data::SetToGameplay(int v) { Prefs().SetInt("ToGameplay", v); }
int Data::HasPlayedBefore() { return Prefs().GetInt("HasPlayedBefore", 0); }
void Data::SetHasPlayedBefore(int v) { Prefs().SetInt("HasPlayedBefore", v); }
int Data::IsTutorialWobbletCollected() { return Prefs().GetInt("IsTutorialWobbletCollected", 0); }
void Data::SetIsTutorialWobbletCollected(int v) { Prefs().SetInt("IsTutorialWobbletCollected", v); }

// Keys run from "unlockCharacter_0" to "unlockCharacter_5". A missing key overwrites its slot with
// 0, so unsaved unlocks in memory are lost.
void Data::LoadData() {
    for (size_t i = 0; i < unlockCharacter.size(); ++i)
        unlockCharacter[i] = Prefs().GetInt("unlockCharacter_" + std::to_string(i), 0);
}

void Data::SaveData() {
    for (size_t i = 0; i < unlockCharacter.size(); ++i)
        Prefs().SetInt("unlockCharacter_" + std::to_string(i), unlockCharacter[i]);
}

}  // namespace gameplay
