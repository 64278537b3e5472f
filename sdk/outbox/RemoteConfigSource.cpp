#include "sdk/outbox/RemoteConfigSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/OutsideInput.h"
#include "sdk/outbox/HttpLink.h"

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

RemoteConfigSource::Result RemoteConfigSource::FromUrl(HttpLink& link, double timeoutSeconds) {
    const auto res = link.Get(timeoutSeconds);
    const std::string named = "'" + link.address().shown + "'";
    if (!res.ok) return {false, {}, res.error};
    if (res.status < 200 || res.status >= 300)
        return {false, {}, named + " answered " + std::to_string(res.status)};
    return FromJsonText(res.body, "the answer of " + named);
}

}  // namespace sdk
