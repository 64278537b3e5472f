#include "sdk/RemoteConfigSource.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/OutsideInput.h"
#include "sdk/EventUploader.h"

namespace sdk {

RemoteConfigSource::Result RemoteConfigSource::FromJsonText(const std::string& text,
                                                            const std::string& what) {
    Result r;
    nlohmann::json j;
    std::string why;
    if (!engine::ParseOutsideJson(text, j, why)) {
        r.error = what + " is not JSON (" + why + ")";
        return r;
    }
    if (!j.is_object()) {
        r.error = what + " is not a JSON object of key to value";
        return r;
    }
    for (const auto& [key, value] : j.items())
        r.values[key] = value.is_string() ? value.get<std::string>() : engine::JsonLine(value);
    r.ok = true;
    return r;
}

RemoteConfigSource::Result RemoteConfigSource::FromFile(const std::filesystem::path& file) {
    std::string text, why;
    if (!engine::ReadOutsideFile(file, kMaxFileBytes, text, why)) return {false, {}, why};
    return FromJsonText(text, "'" + file.string() + "'");
}

RemoteConfigSource::Result RemoteConfigSource::FromUrl(const std::string& url,
                                                       double timeoutSeconds) {
    if (auto problem = EventUploader::UrlProblem(url); !problem.empty())
        return {false, {}, problem};
    const std::string rest = url.substr(7);
    const auto slash = rest.find('/');
    httplib::Client client("http://" + rest.substr(0, slash));
    const auto sec = static_cast<time_t>(timeoutSeconds);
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
