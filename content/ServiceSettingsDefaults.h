// The built-in settings of the outside services: what the game uses when no settings file says
// otherwise. Every key a settings file may change is here, with the type it must have.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace content {

nlohmann::json DefaultServiceSettings();

// What the setting at a dotted path ("sandbox.mediation.rewarded.fill") means, in one line for
// the designer editing a settings file; empty for a path that is not a setting.
std::string ServiceSettingMeaning(std::string_view path);

}  // namespace content
