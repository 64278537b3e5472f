// The settings file of the outside services, as the command line finds it: `--settings FILE`,
// else `settings.json` in the data directory when there is one, else the built-in defaults;
// and `checkpoint settings`, which prints what is in force (or, with --defaults, the schema).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "sdk/ServiceSettings.h"

namespace app {

inline constexpr const char* kSettingsFileName = "settings.json";

// The settings in force for `option` (the --settings value, may be empty) and `dataDir`;
// `problems` gets one message per thing in the file that was not taken.
sdk::ServiceSettings LoadServiceSettings(const std::string& option,
                                         const std::filesystem::path& dataDir,
                                         std::vector<std::string>& problems);

// `checkpoint settings`: the settings in force as JSON on `out`, problems on `err`.
int SettingsPrint(const std::string& option, const std::filesystem::path& dataDir,
                  std::ostream& out, std::ostream& err);

// `checkpoint settings --defaults`: one JSON line per built-in setting, with its dotted path, its
// default, the shape a file must give it and what it means.
int SettingsDefaultsPrint(std::ostream& out);

}  // namespace app
