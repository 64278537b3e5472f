/*
 * Reads the settings below "sandbox." as chances, times, ranges, flags and text that the callers
 * can use without checking again. The typed readers all go through Checked, which picks the
 * current value, the built-in default or a neutral constant, and SandboxKind::Read gathers their
 * results for one kind of ad. SandboxValueProblem applies the same limits earlier, when
 * ServiceSettings takes in an override. SetSandboxSetting changes one key on a copy and hands the
 * copy back only when it was accepted.
 */
#include "sdk/SandboxKind.h"

#include <set>

#include "engine/core/Log.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

namespace {

// Each bad value is named once, not on every load that reads it.
void WarnOnce(const std::string& path, const nlohmann::json* value, const std::string& what,
              const std::string& fallback) {
    // The key holds the value as well as the path, so a setting that goes from 2 to 3 is warned
    // about twice, but going back to 2 is silent.
    static std::set<std::string> said;
    const std::string key = path + "=" + (value ? value->dump() : "missing");
    if (!said.insert(key).second) return;
    engine::LogWarning("settings: 'sandbox." + path + "' " +
                       (value ? "is " + value->dump() + ", " + what : "is missing") +
                       "; the sandbox uses " + fallback);
}

using Check = bool (*)(const nlohmann::json&);

// The value at "sandbox.<path>" when `ok` accepts it, else the built-in default when that is
// acceptable, else `neutral` (settings that were never installed).
nlohmann::json Checked(const ServiceSettings& settings, const std::string& path, Check ok,
                       const std::string& what, const nlohmann::json& neutral) {
    const std::string full = "sandbox." + path;
    const nlohmann::json* value = settings.Find(full);
    if (value && ok(*value)) return *value;
    const nlohmann::json* fallback = settings.FindDefault(full);
    // The default has to pass the same test, because the ServiceSettings constructor stores its
    // defaults unchecked.
    const nlohmann::json& use = fallback && ok(*fallback) ? *fallback : neutral;
    WarnOnce(path, value, what, use.dump());
    return use;
}

bool IsChance(const nlohmann::json& v) {
    // The type test comes first because get<double>() throws on text or a list.
    return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
}
bool IsSeconds(const nlohmann::json& v) { return v.is_number() && v.get<double>() >= 0; }
bool IsRange(const nlohmann::json& v) {
    // The size is tested before the items are indexed. Equal ends are fine: [1, 1] passes, [2, 1]
    // does not.
    return v.is_array() && v.size() == 2 && IsSeconds(v[0]) && IsSeconds(v[1]) &&
           v[0].get<double>() <= v[1].get<double>();
}

std::string LastKey(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace

// Goes by the last key, so one rule serves that key under every network and kind; only the consent
// region is matched by its full path. A key found in none of the sets passes. The settings' own
// shape check does not count list items, so a range given as [1] is caught here.
std::string SandboxValueProblem(const std::string& path, const nlohmann::json& value) {
    static const std::set<std::string> chances = {
        "fill",     "showFail",   "earn",        "closedBeforeReward",
        "initFail", "updateFail", "requestFail", "launchFail"};
    static const std::set<std::string> ranges = {"loadSeconds", "ecpm", "answerSeconds"};
    static const std::set<std::string> seconds = {"adSeconds", "expireSeconds"};
    const std::string key = LastKey(path);
    if (chances.contains(key) && !IsChance(value)) return "should be a chance from 0 to 1";
    if (ranges.contains(key) && !IsRange(value))
        return "should be a [min, max] pair of numbers of 0 or more with min <= max";
    if (seconds.contains(key) && !IsSeconds(value)) return "should be a number of 0 or more";
    if (path == "consent.geography" &&
        !(value == "EEA" || value == "NotEEA" || value == "RegulatedUSState" || value == "Other"))
        return "should be EEA, NotEEA, RegulatedUSState or Other";
    return {};
}

std::string SetSandboxSetting(ServiceSettings& settings, const std::string& key,
                              const std::string& text) {
    // Set may already have merged an object into a section by the time the section test below
    // refuses it, so the work is done on a copy that is dropped on refusal. Find cannot return
    // null there, since Set has just accepted the key.
    ServiceSettings changed = settings;
    if (auto problem = changed.Set("sandbox." + key, text); !problem.empty()) return problem;
    if (changed.Find("sandbox." + key)->is_object())
        return "'sandbox." + key + "' is a section, not a setting";
    settings = std::move(changed);
    return {};
}

double SandboxChance(const ServiceSettings& settings, const std::string& path) {
    return Checked(settings, path, IsChance, "not a chance from 0 to 1", 0.0).get<double>();
}

double SandboxSeconds(const ServiceSettings& settings, const std::string& path) {
    return Checked(settings, path, IsSeconds, "not a number of 0 or more", 1.0).get<double>();
}

std::pair<double, double> SandboxRange(const ServiceSettings& settings, const std::string& path) {
    const auto v = Checked(settings, path, IsRange,
                           "not a [min, max] pair of numbers of 0 or more with min <= max",
                           nlohmann::json::array({1.0, 1.0}));
    return {v[0].get<double>(), v[1].get<double>()};
}

bool SandboxFlag(const ServiceSettings& settings, const std::string& path) {
    return Checked(
               settings, path, [](const nlohmann::json& v) { return v.is_boolean(); },
               "not true or false", true)
        .get<bool>();
}

std::string SandboxText(const ServiceSettings& settings, const std::string& path) {
    return Checked(
               settings, path, [](const nlohmann::json& v) { return v.is_string(); }, "not text",
               "")
        .get<std::string>();
}

SandboxKind SandboxKind::Read(const ServiceSettings& settings, const std::string& network,
                              const std::string& kind) {
    // Only what the built-in settings hold for this kind is read; the rest keeps the values
    // above (an interstitial has no reward to earn).
    const std::string at = network + "." + kind + ".";
    SandboxKind k;
    // Without the test for a default, a key this kind does not have would come back as the
    // reader's neutral value, with a warning. A missing "earn" would turn the field's 1 into 0.
    const auto read = [&](const char* key, auto reader, auto& field) {
        if (settings.FindDefault("sandbox." + at + key)) field = reader(settings, at + key);
    };
    read("fill", SandboxChance, k.fill);
    read("loadSeconds", SandboxRange, k.loadSeconds);
    read("showFail", SandboxChance, k.showFail);
    read("adSeconds", SandboxSeconds, k.adSeconds);
    read("earn", SandboxChance, k.earn);
    read("closedBeforeReward", SandboxChance, k.closedBeforeReward);
    read("ecpm", SandboxRange, k.ecpm);
    read("expireSeconds", SandboxSeconds, k.expireSeconds);
    return k;
}

}  // namespace sdk
