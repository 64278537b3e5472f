// JSON as text for output that must never stop the game: the trace, the command line's lines,
// the analytics outbox and uploads, the developer overlay.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A time in seconds as the game's JSON prints it: to the microsecond, so that a wait of 3 s
// reads 3.0 and not 3.0000001564621925.
inline double JsonSeconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// One line of JSON. Bytes that are not UTF-8 (a saved string from elsewhere, a log line) are
// shown as U+FFFD rather than throwing.
inline std::string JsonLine(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
