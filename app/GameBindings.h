// Every component type the game has, with its designer bindings registered up front. A type
// registers its bindings when its first component is added; a scenario script checks its
// `call` lines before any scene has created one of each, so it registers them all first.
#pragma once

#include <string_view>
#include <vector>

namespace app {

// Registers (once) and returns the type names of every component the game builds.
const std::vector<std::string_view>& RegisterGameBindings();

}  // namespace app
