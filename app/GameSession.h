// One run of the game as the command line starts it: the world with every scene registered,
// the preference store in the data directory, the log sinks and the --trace file.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace app {

// The global options that come before the subcommand.
struct GlobalOptions {
    std::string dataDir;  // empty: $XDG_DATA_HOME/checkpoint or ~/.local/share/checkpoint
    std::optional<uint64_t> seed;
    std::string traceFile;
    std::string logFile;
};

// Where saved state lives. Empty with `error` set when no directory can be worked out.
std::filesystem::path ResolveDataDir(const std::string& option, std::string& error);

class GameSession {
  public:
    // Throws std::runtime_error with a message for the player when it cannot start.
    explicit GameSession(const GlobalOptions& options);
    ~GameSession();

    engine::World& world() { return *world_; }
    engine::PreferenceStore& prefs() { return *prefs_; }

    // Runs frames of `frameSeconds` until `seconds` of real (virtual) time have passed or the
    // game quits. Returns the number of frames run.
    uint64_t RunFor(double seconds, double frameSeconds);

  private:
    std::unique_ptr<std::ofstream> trace_;
    engine::Log::SubscriberId logTraceId_ = 0;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::World> world_;
};

// Turns a saved entry into the JSON shape shared by `checkpoint prefs` and the script's `pref`.
nlohmann::json PrefJson(const std::string& key,
                        const std::optional<engine::PreferenceStore::Entry>& e);

// Parses and writes one value. Returns an error message, or empty on success.
std::string SetPrefFromText(engine::PreferenceStore& store, const std::string& type,
                            const std::string& key, const std::string& value);

}  // namespace app
