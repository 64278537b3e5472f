// The built-in settings of the outside services: what the game uses when no settings file says
// otherwise. Every key a settings file may change is here, with the type it must have.
#pragma once

#include <nlohmann/json.hpp>

namespace content {

nlohmann::json DefaultServiceSettings();

}  // namespace content
