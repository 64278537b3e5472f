/*
 * Sends each line to stderr, to an optional file and to the subscribers, in that order. Main() is
 * the shared instance behind LogInfo, LogWarning and LogError.
 */
#include "engine/Log.h"

#include <algorithm>
#include <iostream>

#include "engine/OutputFile.h"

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

Log::Log() = default;
Log::~Log() = default;

bool Log::OpenFile(const std::string& path, std::string& why) {
    // The new file replaces the old one only once it is open, so a failed call leaves the current
    // file in use.
    auto f = OutputFile::Open(path, OutputFile::Mode::Append, why);
    if (!f) return false;
    file_ = std::move(f);
    return true;
}

void Log::CloseFile() { file_.reset(); }

bool Log::fileFailed() const { return file_ && file_->failed(); }

Log::SubscriberId Log::Subscribe(Subscriber s) {
    subscribers_.push_back({nextId_, std::move(s)});
    return nextId_++;
}

void Log::Unsubscribe(SubscriberId id) {
    std::erase_if(subscribers_, [id](const Entry& e) { return e.id == id; });
}

void Log::Write(LogLevel level, const std::string& message) {
    if (console_) std::cerr << "[" << LogLevelName(level) << "] " << message << '\n';
    if (file_ && !file_->failed()) {
        std::string line = "[";
        line += LogLevelName(level);
        line += "] ";
        line += message;
        // This nested call runs before the failed line reaches the subscribers, so outside a
        // delivery they hear the error first.
        if (!file_->WriteLine(line)) {
            // Said once, as an error line of its own; the file is not tried again.
            Write(LogLevel::Error, "cannot write to the log file '" + file_->path() + "' (" +
                                       file_->failure() + "); later lines go to stderr only");
        }
    }
    // A line logged from inside a subscriber still reaches stderr and the file, but no subscriber.
    if (depth_ > 0) return;
    ++depth_;
    // Copy: a subscriber may unsubscribe itself (or others) while the line is delivered.
    auto subs = subscribers_;
    // Because of the copy, a subscriber removed during this loop still gets this line, and one
    // added gets the next.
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
