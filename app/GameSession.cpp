/*
 * Starts and ends one run of the game, and converts saved preferences to JSON and from text. The
 * constructor works out the data directory, refuses output paths that would overwrite the game's
 * own files, takes the lock, opens the outputs, and then builds the world, the preference store
 * and the analytics. Events from the store and the analytics flow into world_->Trace, joined by
 * log lines when a trace file is open to take them. The destructor takes this apart in an order
 * the callbacks depend on. The functions that parse or change a preference report trouble as a
 * returned message, empty meaning success.
 */
#include "app/GameSession.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/DeviceSettings.h"
#include "app/NumberText.h"
#include "app/SettingsCommand.h"
#include "app/TextBytes.h"
#include "content/Scenes.h"
#include "sdk/sandbox/SandboxServices.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The store with SQLite's -wal, -shm and -journal and the copies of damaged stores set aside
// (all "prefs.db..."), the analytics outbox likewise, and the lock.
bool IsOwnFileName(const std::string& name) {
    return name.starts_with(kStoreFileName) || name.starts_with(kOutboxFileName) ||
           name == DataDirLock::kFileName;
}

// `p` as the system will find it: absolute, with . and .. and every symbolic link resolved,
// a last one that dangles included (opening it would create the file it names).
fs::path Resolved(fs::path p) {
    std::error_code ec;
    p = fs::absolute(p, ec);
    // Follows links by hand, because weakly_canonical would leave a dangling last link unresolved.
    // The forty hops bound a chain of links that loops back on itself.
    for (int hops = 0; hops < 40; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the link's own directory: /tmp/t pointing to
        // ../data/prefs.db becomes /tmp/../data/prefs.db, which weakly_canonical below tidies to
        // /data/prefs.db.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r;
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::string& option, std::string& error) {
    if (!option.empty()) return option;
    // A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
    // HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "checkpoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "checkpoint";
    error = "cannot find a data directory: set HOME or XDG_DATA_HOME, or pass --data-dir DIR";
    return {};
}

std::string OwnFileProblem(const std::string& option, const fs::path& output,
                           const fs::path& dataDir) {
    const fs::path out = Resolved(output);
    const fs::path dir = Resolved(dataDir);
    bool own = out.parent_path() == dir && IsOwnFileName(out.filename().string());
    // A hard link, or a file system that ignores case, reaches one of them under another name.
    std::error_code ec;
    // A path that does not exist yet cannot be another name for an existing file, so the scan is
    // skipped for it. Otherwise equivalent compares the files themselves rather than their
    // spelling.
    if (!own && fs::exists(out, ec)) {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end && !own; it.increment(ec)) {
            own = IsOwnFileName(it->path().filename().string()) &&
                  fs::equivalent(it->path(), out, ec);
        }
    }
    if (!own) return {};
    return option + " '" + output.string() + "' is one of the game's own files in the data " +
           "directory '" + dataDir.string() + "'; choose another file";
}

GameSession::GameSession(const GlobalOptions& options, const std::string& scene) {
    auto& log = engine::Log::Main();
    std::string error;
    const auto dir = ResolveDataDir(options.dataDir, error);
    if (dir.empty()) throw std::runtime_error(error);
    // Before anything is opened: opening for writing would already truncate the saved game.
    for (const auto& [option, file] :
         {std::pair{"--trace", &options.traceFile}, std::pair{"--log-file", &options.logFile}}) {
        if (file->empty()) continue;
        if (auto problem = OwnFileProblem(option, *file, dir); !problem.empty())
            throw std::runtime_error(problem);
    }
    // Comes before the trace and log files are opened, so a start refused because another game
    // holds the directory does not truncate that game's trace file.
    lock_ = std::make_unique<DataDirLock>(dir);
    std::string why;
    if (!options.traceFile.empty()) {
        trace_ =
            engine::OutputFile::Open(options.traceFile, engine::OutputFile::Mode::Truncate, why);
        if (!trace_)
            throw std::runtime_error("cannot open trace file '" + options.traceFile + "' (" + why +
                                     ")");
    }
    if (!options.logFile.empty()) {
        const std::string header = std::string("[start] checkpoint ") + CHECKPOINT_VERSION +
                                   ", seed " + std::to_string(options.seed.value_or(1)) +
                                   ", scene " + (scene.empty() ? "none" : scene) + ", data dir '" +
                                   dir.string() + "'";
        if (!log.OpenFile(options.logFile, why, header))
            throw std::runtime_error("cannot open log file '" + options.logFile + "' (" + why +
                                     ")");
        logFileOpened_ = true;
    }

    std::vector<std::string> problems;
    // By now the log file, if asked for, is open, so the warnings about the settings can reach it.
    // ApplyDeviceSettings is given the installed settings and has to follow Install.
    sdk::ServiceSettings::Install(LoadServiceSettings(options.settingsFile, dir, problems));
    for (const auto& p : problems) engine::LogWarning("settings: " + p);
    ApplyDeviceSettings(sdk::ServiceSettings::Current());

    world_ = std::make_unique<engine::World>(options.seed.value_or(1));
    if (trace_) {
        world_->traceSink = [this](const nlohmann::json& j) {
            // The LogError below comes back here through the log subscription and Trace. Once the
            // file is marked as failed, this check ends that round trip and drops later events
            // quietly.
            if (trace_->failed()) return;
            // A log line may carry any bytes; the trace shows them rather than throwing.
            if (!trace_->WriteLine(JsonLine(j)))
                engine::LogError("cannot write to the trace file '" + trace_->path() + "' (" +
                                 trace_->failure() + "); later events are dropped");
        };
        logTraceId_ = log.Subscribe([this](engine::LogLevel level, const std::string& message) {
            world_->Trace("log", {{"level", engine::LogLevelName(level)}, {"message", message}});
        });
    }
    prefs_ = std::make_unique<engine::PreferenceStore>(dir / kStoreFileName, log);
    prefs_->onWrite = [this](const engine::PreferenceStore::Entry& e) {
        world_->Trace("pref_write", PrefJson(e.key, e));
    };
    prefs_->onDelete = [this](const std::string& key) {
        world_->Trace("pref_delete", {{"pref", EscapeBytes(key)}});
    };
    // The world gets a bare pointer and does not own the store, so the destructor drops the world
    // first.
    world_->SetPrefs(prefs_.get());
    sdk::SandboxServices::Of(*world_);  // the outside ad services, as our own sandbox
    // Analytics outlives the world during shutdown, hence the tests of world_: unique_ptr::reset
    // clears the pointer before deleting the object, so late reports see time 0.0 and go untraced.
    analytics_ = std::make_unique<AnalyticsRuntime>(
        dir, [this] { return world_ ? world_->time().unscaledTime : 0.0; },
        [this](const std::string& event, nlohmann::json fields) {
            if (world_) world_->Trace(event, std::move(fields));
        });
    content::RegisterScenes(*world_);
}

GameSession::~GameSession() {
    // The subscriber dereferences world_ without a test, so it must be gone before the world is.
    // An id of 0 means no subscription was made.
    if (logTraceId_) engine::Log::Main().Unsubscribe(logTraceId_);
    world_.reset();
    analytics_.reset();  // after the world, whose last callbacks may still report
    prefs_.reset();
    // Closed last, so lines logged while the parts above shut down can still reach the file.
    // trace_ and then lock_ go after this body, as members are destroyed in reverse order of
    // declaration.
    if (logFileOpened_) engine::Log::Main().CloseFile();
}

int GameSession::ExitStatus(int status) const {
    const bool lost =
        (trace_ && trace_->failed()) || (logFileOpened_ && engine::Log::Main().fileFailed());
    // A status that already reports a failure is kept: 2 stays 2, while 0 with a lost line becomes
    // 1.
    return status == 0 && lost ? 1 : status;
}

nlohmann::json PrefJson(const std::string& key,
                        const std::optional<engine::PreferenceStore::Entry>& e) {
    bool escaped = !IsUtf8(key);
    // Without an entry both nulls stay, so a key that has no saved value still gives an object of
    // the same shape.
    nlohmann::json j = {{"pref", EscapeBytes(key)}, {"type", nullptr}, {"value", nullptr}};
    if (e) {
        j["type"] = engine::PreferenceStore::TypeName(e->type());
        if (const float* f = std::get_if<float>(&e->value)) {
            // Shown as the shortest text that reads back as the same float: 0.15, not
            // 0.15000000596.
            char buf[32];
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
            double shown = *f;
            std::from_chars(buf, p, shown);
            j["value"] = shown;
        } else if (const auto* s = std::get_if<std::string>(&e->value)) {
            escaped = escaped || !IsUtf8(*s);
            j["value"] = EscapeBytes(*s);
        } else {
            j["value"] = std::get<int>(e->value);
        }
    }
    if (escaped) j["escaped"] = true;
    return j;
}

// `value` is assigned only after the checks for its type have passed, so on an error the caller's
// value is unchanged.
std::string ParsePref(const std::string& type, const std::string& key, const std::string& text,
                      engine::PreferenceStore::Value& value) {
    if (key.empty()) return "the key is empty";
    if (!IsUtf8(key)) return "the key '" + EscapeBytes(key) + "' is not valid UTF-8";
    if (type == "int") {
        int v = 0;
        if (!ParseInt(text, v)) return "'" + EscapeBytes(text) + "' is not an int";
        value = v;
    } else if (type == "float") {
        float v = 0;
        if (!ParseFloat(text, v)) return "'" + EscapeBytes(text) + "' is not a float";
        value = v;
    } else if (type == "string") {
        if (!IsUtf8(text)) return "the value '" + EscapeBytes(text) + "' is not valid UTF-8";
        value = text;
    } else {
        return "unknown type '" + EscapeBytes(type) + "': use int, float or string";
    }
    return {};
}

std::string WhyNotSaved(const engine::PreferenceStore& store) {
    return store.durable() ? "writing it to the file failed"
                           : "the saved state cannot be written in this data directory";
}

std::string SetPrefFromText(engine::PreferenceStore& store, const std::string& type,
                            const std::string& key, const std::string& value) {
    engine::PreferenceStore::Value v;
    if (auto problem = ParsePref(type, key, value, v); !problem.empty()) return problem;
    if (!store.Set(key, v))
        return "'" + EscapeBytes(key) + "' was not saved (" + WhyNotSaved(store) +
               "); it is kept for this session only";
    return {};
}

std::string DeletePref(engine::PreferenceStore& store, const std::string& key,
                       nlohmann::json& answer) {
    // Asked before the deletion, since afterwards the key would be gone and the answer could not
    // tell whether it had been there.
    const bool existed = store.HasKey(key);
    if (!store.DeleteKey(key))
        return "'" + EscapeBytes(key) + "' was not deleted: " + WhyNotSaved(store);
    answer = {{"deleted", EscapeBytes(key)}, {"existed", existed}};
    return {};
}

}  // namespace app
