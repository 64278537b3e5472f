// What the player has dressed the preview character in: one option id per category id, saved
// as JSON under "CharacterCustomization".
#pragma once

#include <map>
#include <string>

namespace menus {

class CharacterCustomization {
  public:
    static inline const char* kSaveKey = "CharacterCustomization";

    std::map<std::string, std::string> selectedOptions;

    void Save() const;
    // Replaces the choices by the saved ones; a missing or broken text leaves them as they are
    // (a warning names a broken one).
    void Load();
    // The JSON text, also logged.
    std::string ToJson() const;
    // False, changing nothing, for text that is not an object of texts.
    bool FromJson(const std::string& json);
};

}  // namespace menus
