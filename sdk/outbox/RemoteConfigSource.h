// Where the remote values come from: an http:// address answering a JSON object of key to value,
// or a JSON file of the same shape. Values are kept as text, as the service hands them out:
// strings as they are, numbers and switches as JSON writes them, objects and arrays as JSON text.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace sdk {

class HttpLink;

class RemoteConfigSource {
  public:
    struct Result {
        bool ok = false;
        std::map<std::string, std::string> values;
        std::string error;  // when not ok
    };

    // Far more than any game's remote values; small enough to read on the game's thread.
    static constexpr size_t kMaxFileBytes = 4 << 20;
    // The longest answer taken from an address: the advertising settings are a few hundred
    // bytes.
    static constexpr size_t kMaxAnswerBytes = 4 << 20;

    // Asks the link's address; blocks for at most about `timeoutSeconds` (or until the link is
    // cancelled); call it off the game's thread.
    static Result FromUrl(HttpLink& link, double timeoutSeconds);
    // A regular file of at most kMaxFileBytes.
    static Result FromFile(const std::filesystem::path& file);
    // The values of one JSON object text; `what` names its origin in errors.
    static Result FromJsonText(const std::string& text, const std::string& what);
};

}  // namespace sdk
