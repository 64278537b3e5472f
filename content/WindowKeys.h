// The keys that press the level's buttons in the window: E use, G grab, R wear, T throw, Q sell,
// Escape or P pause. W A S D walk, which the window does by itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content {

// Each key by its SDL name, with the name of the button it presses.
std::vector<std::pair<std::string, std::string>> WindowKeys();

}  // namespace content
