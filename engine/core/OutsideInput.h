// Reading what comes from outside the game (a settings file, the remote values, a script,
// recorded input, a collector's answer, rows another program may have written): a file is read
// only when it is a regular file no larger than its limit, opened so that nothing can make the
// game wait on it, and JSON is parsed only once a quick scan has seen that it nests no deeper
// than the game's own data ever does, so no text can exhaust the stack. Every refusal is a
// sentence naming the file and the reason, for the caller to pass on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// No JSON the game reads or writes comes near this depth.
inline constexpr int kMaxJsonDepth = 64;

// A size limit in words: "4 MiB", "1 KiB", "100 bytes".
std::string SizeText(size_t bytes);

// Reads the whole of `file` into `text`. False, with `why` a sentence naming the quoted path
// ("'x' is a FIFO, not a file", "cannot read 'x': ..."), when it does not exist, is a dangling or
// looping symbolic link, a directory, a FIFO, a device or anything but a regular file, is larger
// than `maxBytes`, or cannot be read. A link to a regular file is followed.
bool ReadOutsideFile(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                     std::string& why);

// Reads `in` to its end into `text`, as ReadOutsideFile reads a file; `name` ("standard input")
// names it in `why` when it holds more than `maxBytes` or cannot be read.
bool ReadOutsideStream(std::istream& in, const std::string& name, size_t maxBytes,
                       std::string& text, std::string& why);

// Why `text` may not be handed to the JSON reader ("nested deeper than 64 levels"), or empty.
// It need not be JSON at all.
std::string JsonDepthProblem(std::string_view text);

// Parses `text` as one JSON value. False, with `why` saying what is wrong (nested deeper than
// kMaxJsonDepth, or the parser's own message), when it is not one.
bool ParseOutsideJson(std::string_view text, nlohmann::json& out, std::string& why);

}  // namespace engine
