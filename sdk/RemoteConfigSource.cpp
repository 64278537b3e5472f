/*
 * Fetches remote values from a file or an address and flattens them to text. Both routes end in
 * FromJsonText, and every failure comes back as a Result with ok false and a reason, never with
 * part of the values.
 */
#include "sdk/RemoteConfigSource.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonText.h"
#include "sdk/EventUploader.h"

namespace sdk {

RemoteConfigSource::Result RemoteConfigSource::FromJsonText(const std::string& text,
                                                            const std::string& what) {
    Result r;
    // With exceptions switched off, broken text yields a discarded value, which the next check
    // turns into an error.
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

RemoteConfigSource::Result RemoteConfigSource::FromUrl(const std::string& url,
                                                       double timeoutSeconds) {
    if (auto problem = EventUploader::UrlProblem(url); !problem.empty())
        return {false, {}, problem};
    const std::string rest = url.substr(7);
    const auto slash = rest.find('/');
    httplib::Client client("http://" + rest.substr(0, slash));
    const auto sec = static_cast<time_t>(timeoutSeconds);
    // The client takes whole seconds and microseconds apart: 2.5 becomes 2 and 500000. Connecting
    // and reading each get this limit.
    const auto usec = static_cast<time_t>((timeoutSeconds - static_cast<double>(sec)) * 1e6);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    const auto res = client.Get(slash == std::string::npos ? "/" : rest.substr(slash));
    if (!res)
        return {
            false, {}, "'" + url + "' did not answer (" + httplib::to_string(res.error()) + ")"};
    if (res->status < 200 || res->status >= 300)
        return {false, {}, "'" + url + "' answered " + std::to_string(res->status)};
    return FromJsonText(res->body, "the answer of '" + url + "'");
}

}  // namespace sdk
