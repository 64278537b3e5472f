// One run of the game as the command line starts it: the world with every scene registered,
// the preference store in the data directory (locked against a second game), the log sinks and
// the --trace file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AnalyticsRuntime.h"
#include "app/DataDirLock.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

namespace app {

// The saved state's file in the data directory.
inline constexpr const char* kStoreFileName = "prefs.db";
// The analytics outbox in the data directory.
inline constexpr const char* kOutboxFileName = "analytics.db";

// The global options that come before the subcommand.
struct GlobalOptions {
    std::string dataDir;  // empty: $XDG_DATA_HOME/checkpoint or ~/.local/share/checkpoint
    std::optional<uint64_t> seed;
    std::string traceFile;
    std::string logFile;
    std::string settingsFile;  // empty: settings.json in the data directory, else the defaults
};

// Where saved state lives. Empty with `error` set when no directory can be worked out.
std::filesystem::path ResolveDataDir(const std::string& option, std::string& error);

// Why `output` (named by `option`, "--trace" or "--log-file") must not be written: it is one of
// the game's own files in `dataDir` (the store and its companions, copies of damaged stores set
// aside, the analytics outbox, the lock), however the path is spelt. Empty when it may.
std::string OwnFileProblem(const std::string& option, const std::filesystem::path& output,
                           const std::filesystem::path& dataDir);

class GameSession {
  public:
    // Throws std::runtime_error with a message for the player when it cannot start: no data
    // directory, another game running on it, an output file that cannot be opened or is one
    // of the game's own. `scene` is what the run starts in, for the log file's first line.
    explicit GameSession(const GlobalOptions& options, const std::string& scene = {});
    ~GameSession();

    engine::World& world() { return *world_; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    AnalyticsRuntime& analytics() { return *analytics_; }

    // The exit status of a run that ended with `status`: 1 instead of 0 when a trace or log
    // line could not be written (said once when it happened).
    int ExitStatus(int status) const;

  private:
    std::unique_ptr<DataDirLock> lock_;
    std::unique_ptr<engine::OutputFile> trace_;
    bool logFileOpened_ = false;
    engine::Log::SubscriberId logTraceId_ = 0;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<AnalyticsRuntime> analytics_;
    std::unique_ptr<engine::World> world_;
};

// Turns a saved entry into the JSON shape shared by `checkpoint prefs` and the script's `pref`.
// A key or string value that is not UTF-8 (written by the game, or by an older build) is shown
// escaped, with "escaped": true.
nlohmann::json PrefJson(const std::string& key,
                        const std::optional<engine::PreferenceStore::Entry>& e);

// Reads `text` as a value of `type` for `key`. Returns an error message, or empty on success.
// Keys and strings must be UTF-8: what is saved must come back out of `prefs list` as it went in.
std::string ParsePref(const std::string& type, const std::string& key, const std::string& text,
                      engine::PreferenceStore::Value& value);

// Why a change the store was given did not reach its file, for a message.
std::string WhyNotSaved(const engine::PreferenceStore& store);

// Parses and writes one value. Returns an error message, or empty once the value is saved.
std::string SetPrefFromText(engine::PreferenceStore& store, const std::string& type,
                            const std::string& key, const std::string& value);

// Removes one key. Returns an error message, or empty once the removal reached the file, with
// `answer` set to {"deleted": KEY, "existed": BOOL}.
std::string DeletePref(engine::PreferenceStore& store, const std::string& key,
                       nlohmann::json& answer);

}  // namespace app
