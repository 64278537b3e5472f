// Numbers typed by players and QA on the command line and in scenario scripts, and the bounds
// of a headless run. The whole text must be the number; values the game cannot honour (not
// finite, out of range) are refused rather than clamped, so a typo never plays another game.
#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// The most virtual time one `wait` or one `run --seconds` may ask for: a day.
inline constexpr double kMaxRunSeconds = 86400;
// The most frames one `frames` may ask for: a day at 60 frames a second.
inline constexpr long long kMaxFrames = 86400LL * 60;
// Frames per virtual second of a headless run.
inline constexpr double kMinFps = 1, kMaxFps = 1000;

// 0 to 2^64-1, digits only.
bool ParseSeed(std::string_view text, uint64_t& v);
// A whole number >= 0, digits only.
bool ParseCount(std::string_view text, long long& v);
// A finite decimal number.
bool ParseFinite(std::string_view text, double& v);
// A whole number that fits an int (what the preference store keeps).
bool ParseInt(std::string_view text, int& v);
// A finite number that fits a float (what the preference store keeps).
bool ParseFloat(std::string_view text, float& v);

}  // namespace app
