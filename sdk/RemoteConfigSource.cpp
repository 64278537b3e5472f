/*
 * Turns a JSON object, read from a file or fetched over HTTP, into a flat table of text values.
 * Both readers hand their text to FromJsonText, and an unreadable source or an unwanted answer
 * comes back as a reason in the result.
 */
#include "sdk/RemoteConfigSource.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonText.h"
#include "sdk/HttpLink.h"

namespace sdk {

RemoteConfigSource::Result RemoteConfigSource::FromJsonText(const std::string& text,
                                                            const std::string& what) {
    Result r;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // refuses together with lists and bare numbers.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        r.error = what + " is not a JSON object of key to value";
        return r;
    }
    for (const auto& [key, value] : j.items())
        r.values[key] = value.is_string() ? value.get<std::string>() : engine::JsonLine(value);
    r.ok = true;
    return r;
}

RemoteConfigSource::Result RemoteConfigSource::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {false, {}, "cannot read '" + file.string() + "'"};
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), "'" + file.string() + "'");
}

RemoteConfigSource::Result RemoteConfigSource::FromUrl(HttpLink& link, double timeoutSeconds) {
    const auto res = link.Get(timeoutSeconds);
    const std::string named = "'" + link.address().shown + "'";
    if (!res.ok) return {false, {}, res.error};
    // Only a 2xx body is parsed; a 404 page ends here with its status.
    if (res.status < 200 || res.status >= 300)
        return {false, {}, named + " answered " + std::to_string(res.status)};
    return FromJsonText(res.body, "the answer of " + named);
}

}  // namespace sdk
