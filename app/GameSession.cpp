#include "app/GameSession.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "content/Scenes.h"

namespace app {

std::filesystem::path ResolveDataDir(const std::string& option, std::string& error) {
    if (!option.empty()) return option;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "checkpoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "checkpoint";
    error = "cannot find a data directory: set HOME or XDG_DATA_HOME, or pass --data-dir DIR";
    return {};
}

GameSession::GameSession(const GlobalOptions& options) {
    auto& log = engine::Log::Main();
    if (!options.logFile.empty() && !log.OpenFile(options.logFile))
        throw std::runtime_error("cannot open log file '" + options.logFile + "'");
    if (!options.traceFile.empty()) {
        trace_ = std::make_unique<std::ofstream>(options.traceFile, std::ios::trunc);
        if (!*trace_)
            throw std::runtime_error("cannot open trace file '" + options.traceFile + "'");
    }
    std::string error;
    const auto dir = ResolveDataDir(options.dataDir, error);
    if (dir.empty()) throw std::runtime_error(error);

    world_ = std::make_unique<engine::World>(options.seed.value_or(1));
    if (trace_) {
        world_->traceSink = [this](const nlohmann::json& j) {
            *trace_ << j.dump() << '\n' << std::flush;
        };
        logTraceId_ = log.Subscribe([this](engine::LogLevel level, const std::string& message) {
            world_->Trace("log", {{"level", engine::LogLevelName(level)}, {"message", message}});
        });
    }
    prefs_ = std::make_unique<engine::PreferenceStore>(dir / "prefs.db", log);
    prefs_->onWrite = [this](const engine::PreferenceStore::Entry& e) {
        world_->Trace("pref_write", PrefJson(e.key, e));
    };
    prefs_->onDelete = [this](const std::string& key) {
        world_->Trace("pref_delete", {{"pref", key}});
    };
    world_->SetPrefs(prefs_.get());
    content::RegisterScenes(*world_);
}

GameSession::~GameSession() {
    if (logTraceId_) engine::Log::Main().Unsubscribe(logTraceId_);
    world_.reset();
    prefs_.reset();
}

uint64_t GameSession::RunFor(double seconds, double frameSeconds) {
    uint64_t frames = 0;
    const double end = world_->time().unscaledTime + seconds;
    while (!world_->quitRequested() && world_->time().unscaledTime < end - 1e-9) {
        const double left = end - world_->time().unscaledTime;
        world_->Step(std::min(frameSeconds, left));
        ++frames;
    }
    return frames;
}

nlohmann::json PrefJson(const std::string& key,
                        const std::optional<engine::PreferenceStore::Entry>& e) {
    nlohmann::json j = {{"pref", key}, {"type", nullptr}, {"value", nullptr}};
    if (!e) return j;
    j["type"] = engine::PreferenceStore::TypeName(e->type());
    if (const float* f = std::get_if<float>(&e->value)) {
        // Shown as the shortest text that reads back as the same float: 0.15, not 0.15000000596.
        char buf[32];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
        double shown = *f;
        std::from_chars(buf, p, shown);
        j["value"] = shown;
    } else {
        std::visit([&](const auto& v) { j["value"] = v; }, e->value);
    }
    return j;
}

std::string SetPrefFromText(engine::PreferenceStore& store, const std::string& type,
                            const std::string& key, const std::string& value) {
    if (key.empty()) return "the key is empty";
    if (type == "int") {
        int v = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (value.empty() || ec != std::errc() || p != value.data() + value.size())
            return "'" + value + "' is not an int";
        store.SetInt(key, v);
    } else if (type == "float") {
        float v = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (value.empty() || ec != std::errc() || p != value.data() + value.size() ||
            !std::isfinite(v))
            return "'" + value + "' is not a float";
        store.SetFloat(key, v);
    } else if (type == "string") {
        store.SetString(key, value);
    } else {
        return "unknown type '" + type + "': use int, float or string";
    }
    return {};
}

}  // namespace app
