#include "engine/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "log";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

bool Log::OpenFile(const std::string& path) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    file_ = std::move(f);
    return true;
}

Log::SubscriberId Log::Subscribe(Subscriber s) {
    subscribers_.push_back({nextId_, std::move(s)});
    return nextId_++;
}

void Log::Unsubscribe(SubscriberId id) {
    std::erase_if(subscribers_, [id](const Entry& e) { return e.id == id; });
}

void Log::Write(LogLevel level, const std::string& message) {
    if (console_) std::cerr << "[" << LogLevelName(level) << "] " << message << '\n';
    if (file_) *file_ << "[" << LogLevelName(level) << "] " << message << std::endl;
    if (depth_ > 0) return;
    ++depth_;
    // Copy: a subscriber may unsubscribe itself (or others) while the line is delivered.
    auto subs = subscribers_;
    for (auto& s : subs) s.fn(level, message);
    --depth_;
}

Log& Log::Main() {
    static Log log;
    return log;
}

void LogInfo(const std::string& message) { Log::Main().Write(LogLevel::Log, message); }
void LogWarning(const std::string& message) { Log::Main().Write(LogLevel::Warning, message); }
void LogError(const std::string& message) { Log::Main().Write(LogLevel::Error, message); }

}  // namespace engine
