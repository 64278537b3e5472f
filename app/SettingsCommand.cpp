/*
 * Works out the service settings in force and prints them, or lists the built-in defaults. Both
 * start from the content defaults, and only LoadServiceSettings lays a file over them.
 * SettingsPrint sends that file's problems to err and the JSON to out, so the output stays
 * parseable. Both print functions return 0, even when the file had problems.
 */
#include "app/SettingsCommand.h"

#include <ostream>

#include "content/ServiceSettingsDefaults.h"
#include "engine/platform/DatabaseFiles.h"
#include "sdk/outbox/HttpLink.h"

namespace app {

sdk::ServiceSettings LoadServiceSettings(const std::string& option,
                                         const std::filesystem::path& dataDir,
                                         std::vector<std::string>& problems) {
    sdk::ServiceSettings settings(content::DefaultServiceSettings());
    std::filesystem::path file = option;
    // A file named by `option` goes to ApplyFile even if it does not exist. Only the implied file
    // may be missing quietly, and `problems` is then left as the caller passed it.
    if (file.empty()) {
        file = dataDir / kSettingsFileName;
        // A dangling or looping link is there too, and named by ApplyFile.
        if (dataDir.empty() || !engine::PathExists(file)) return settings;
    }
    problems = settings.ApplyFile(file);
    return settings;
}

int SettingsPrint(const std::string& option, const std::filesystem::path& dataDir,
                  std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems;
    const auto settings = LoadServiceSettings(option, dataDir, problems);
    for (const auto& p : problems) err << "checkpoint settings: " << p << '\n';
    // The addresses may carry a password: it is sent, never printed.
    auto all = settings.All();
    for (const char* path : {"/analytics/collectorUrl", "/remoteConfig/url"}) {
        const nlohmann::json::json_pointer at(path);
        // The order matters: operator[] on a non-const json would add a missing entry, and
        // get<std::string>() throws on a value that is not a string.
        if (all.contains(at) && all[at].is_string())
            all[at] = sdk::HttpLink::Shown(all[at].get<std::string>());
    }
    out << all.dump(2) << '\n';
    return 0;
}

namespace {

void PrintDefaults(const nlohmann::json& values, const std::string& prefix, std::ostream& out) {
    for (const auto& [key, value] : values.items()) {
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        // Objects are walked, not printed: {"a": {"b": 1}} gives one line for a.b. An array is
        // printed whole as one value, and an empty object gives no line.
        if (value.is_object()) {
            PrintDefaults(value, path, out);
            continue;
        }
        // In this order, for a reader going down the list.
        const nlohmann::ordered_json line = {{"setting", path},
                                             {"default", value},
                                             {"type", sdk::ServiceSettings::ShapeName(value)},
                                             {"meaning", content::ServiceSettingMeaning(path)}};
        out << line.dump() << '\n';
    }
}

}  // namespace

int SettingsDefaultsPrint(std::ostream& out) {
    PrintDefaults(content::DefaultServiceSettings(), "", out);
    return 0;
}

}  // namespace app
