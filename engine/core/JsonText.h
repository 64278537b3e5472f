// JSON as text for output that must never stop the game: the trace, the command line's lines,
// the analytics outbox and uploads, the developer overlay.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// One line of JSON. Bytes that are not UTF-8 (a saved string from elsewhere, a log line) are
// shown as U+FFFD rather than throwing.
inline std::string JsonLine(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
