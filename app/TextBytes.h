// Bytes typed by players and QA, or found in a saved game, on their way into JSON output: the
// JSON writer throws on anything that is not UTF-8, so every output path goes through here.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/JsonText.h"

namespace app {

// Length of the well-formed UTF-8 sequence that starts at s[i], or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF (what the JSON writer accepts).
size_t Utf8SequenceAt(std::string_view s, size_t i);
// True when `s` is valid UTF-8 (what JSON output can carry).
bool IsUtf8(std::string_view s);
// `s` itself when it is UTF-8; otherwise each byte that is not is shown as \xHH and each
// backslash is doubled, so that no two byte strings look the same.
std::string EscapeBytes(std::string_view s);
// One line of JSON output (the engine's, shared with the outbox and the overlay).
using engine::JsonLine;

}  // namespace app
