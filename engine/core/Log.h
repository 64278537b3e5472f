// The game's log: three levels, subscribers that mirror every line, a console sink
// (stderr, from a chosen level up, under a status line when one is kept) and, when asked, a file
// sink that keeps every line with its time. Subscribers get each line as it was written, rich-text
// tags and all; the file and a console that is no colour terminal get it with the tags taken out.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class OutputFile;

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

class Log {
  public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;
    using SubscriberId = int;

    // The console sink is on by default; tests and quiet tools turn it off.
    void SetConsole(bool on) { console_ = on; }
    bool console() const { return console_; }
    // Lines less severe than `least` stay off the console; the file and subscribers get them.
    void SetConsoleLevel(LogLevel least) { consoleLevel_ = least; }
    LogLevel consoleLevel() const { return consoleLevel_; }
    // On a colour terminal the rich-text tags are shown as colours; otherwise they are removed.
    void SetConsoleColour(bool on) { consoleColour_ = on; }
    bool consoleColour() const { return consoleColour_; }
    // One line of status kept at the foot of a terminal's console (`text` without a newline;
    // empty takes it away): each log line is written above it and the status drawn again.
    void SetConsoleStatus(const std::string& text);
    // Opens (appending) a file that receives every line, each after its UTC time
    // (2027-01-04T22:56:08.123Z), starting with `header` when it is not empty. Returns false,
    // with the reason in `why`, if it cannot be opened. A write that fails later is reported
    // once, as an error line, and the file receives nothing more.
    bool OpenFile(const std::string& path, std::string& why, const std::string& header = {});
    void CloseFile();
    // True once a line could not be written to the file.
    bool fileFailed() const;

    SubscriberId Subscribe(Subscriber s);
    void Unsubscribe(SubscriberId id);

    void Write(LogLevel level, const std::string& message);

    // The process-wide log that game code writes to.
    static Log& Main();

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

  private:
    struct Entry {
        SubscriberId id;
        Subscriber fn;
    };
    bool WriteToFile(const std::string& text);

    bool console_ = true;
    LogLevel consoleLevel_ = LogLevel::Log;
    bool consoleColour_ = false;
    std::string consoleStatus_;
    std::unique_ptr<OutputFile> file_;
    std::vector<Entry> subscribers_;
    SubscriberId nextId_ = 1;
    int depth_ = 0;  // a subscriber that logs must not recurse forever
};

// Shorthands in the style game code uses.
void LogInfo(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);

// The time `at` as ISO 8601 in UTC with milliseconds: 2027-01-04T22:56:08.123Z.
std::string UtcTimestamp(std::chrono::system_clock::time_point at);

}  // namespace engine
