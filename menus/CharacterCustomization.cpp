/*
 * Turns the chosen options into JSON and back, and keeps that text in the preference store.
 */
#include "menus/CharacterCustomization.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

namespace menus {

std::string CharacterCustomization::ToJson() const {
    const std::string text = nlohmann::json{{"selectedOptions", selectedOptions}}.dump();
    engine::LogInfo(text);
    return text;
}

bool CharacterCustomization::FromJson(const std::string& json) {
    nlohmann::json j;
    std::string why;
    // The checks run in this order because each lookup needs the one before it to have succeeded.
    if (!engine::ParseOutsideJson(json, j, why) || !j.is_object() ||
        !j.contains("selectedOptions") || !j["selectedOptions"].is_object())
        return false;
    // Entries are gathered aside, so a value that is not a string halfway through leaves the
    // current choices untouched.
    std::map<std::string, std::string> read;
    for (const auto& [k, v] : j["selectedOptions"].items()) {
        if (!v.is_string()) return false;
        read[k] = v.get<std::string>();
    }
    selectedOptions = std::move(read);
    return true;
}

void CharacterCustomization::Save() const { engine::Prefs().SetString(kSaveKey, ToJson()); }

void CharacterCustomization::Load() {
    auto& prefs = engine::Prefs();
    // Nothing saved yet is the normal first run and gives no warning.
    if (!prefs.HasKey(kSaveKey)) return;
    if (!FromJson(prefs.GetString(kSaveKey, "")))
        engine::LogWarning("Saved CharacterCustomization is not a wardrobe; the choices stay");
}

}  // namespace menus
