/*
 * Sends each log line to the console on stderr, then to the file if one is open, then to the
 * subscribers. Write is the common entry, and it can be re-entered in two ways: a failed file
 * write reports itself through it, and a subscriber may log while being called. The first ends
 * because a failed file is skipped from then on, the second because a depth counter holds back
 * nested delivery.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "engine/core/OutputFile.h"
#include "engine/core/RichText.h"

namespace engine {

namespace {

// Back to the start of the terminal's line, and the line cleared.
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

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

std::string UtcTimestamp(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    // Integer division rounds toward zero, so times before 1970 need one second less. For -1 ms,
    // -1 / 1000 is 0 and becomes -1 s, while the milliseconds below become (-1 + 1000) % 1000 =
    // 999, giving 23:59:59.999.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(((ms % 1000) + 1000) % 1000));
    return std::string(text) + millis;
}

bool Log::OpenFile(const std::string& path, std::string& why, const std::string& header) {
    // Opened into a local first, so a failure leaves a log file already in use attached.
    auto f = OutputFile::Open(path, OutputFile::Mode::Append, why);
    if (!f) return false;
    file_ = std::move(f);
    // Goes straight to the file, so neither the console nor the subscribers see the header.
    if (!header.empty()) WriteToFile(StripRichText(header));
    return true;
}

// One line into the file after its time; false (and the file given up) when it did not get
// there, said once as an error line of its own.
bool Log::WriteToFile(const std::string& text) {
    if (file_->WriteLine(UtcTimestamp(std::chrono::system_clock::now()) + " " + text)) return true;
    Write(LogLevel::Error, "cannot write to the log file '" + file_->path() + "' (" +
                               file_->failure() + "); later lines go to stderr only");
    return false;
}

void Log::CloseFile() { file_.reset(); }

bool Log::fileFailed() const { return file_ && file_->failed(); }

Log::SubscriberId Log::Subscribe(Subscriber s) {
    subscribers_.push_back({nextId_, std::move(s)});
    // Ids are not reused, so a stale id cannot remove a later subscriber.
    return nextId_++;
}

void Log::Unsubscribe(SubscriberId id) {
    std::erase_if(subscribers_, [id](const Entry& e) { return e.id == id; });
}

void Log::Write(LogLevel level, const std::string& message) {
    const std::string tag = "[" + std::string(LogLevelName(level)) + "] ";
    if (console_ && level >= consoleLevel_) {
        // The cursor rests at the end of the status text, and without this the message would be
        // appended to it.
        if (!consoleStatus_.empty()) std::cerr << kEraseLine;
        std::cerr << tag << (consoleColour_ ? RichTextToAnsi(message) : StripRichText(message))
                  << '\n'
                  << consoleStatus_ << std::flush;
    }
    // If this write fails, the nested error line reaches the subscribers before the message itself
    // does.
    if (file_ && !file_->failed()) WriteToFile(tag + StripRichText(message));
    // A line logged by a subscriber has already gone to the console and file by now; only its
    // delivery to subscribers is dropped.
    if (depth_ > 0) return;
    ++depth_;
    // Copy: a subscriber may unsubscribe itself (or others) while the line is delivered.
    auto subs = subscribers_;
    // A subscriber removed during this loop is still in the copy and gets this last line.
    for (auto& s : subs) s.fn(level, message);
    --depth_;
}

void Log::SetConsoleStatus(const std::string& text) {
    if (text.empty() && consoleStatus_.empty()) return;
    consoleStatus_ = text;
    std::cerr << kEraseLine << consoleStatus_ << std::flush;
}

Log& Log::Main() {
    // Built on first use, so static initialisers in other source files can log too.
    static Log log;
    return log;
}

void LogInfo(const std::string& message) { Log::Main().Write(LogLevel::Log, message); }
void LogWarning(const std::string& message) { Log::Main().Write(LogLevel::Warning, message); }
void LogError(const std::string& message) { Log::Main().Write(LogLevel::Error, message); }

}  // namespace engine
