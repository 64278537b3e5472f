// The game's log: three levels, subscribers that mirror every line, a console sink
// (stderr) and, when asked, a file sink.
#pragma once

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
    // Opens (appending) a file that receives every line. Returns false, with the reason in
    // `why`, if it cannot be opened. A write that fails later is reported once, as an error
    // line, and the file receives nothing more.
    bool OpenFile(const std::string& path, std::string& why);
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
    bool console_ = true;
    std::unique_ptr<OutputFile> file_;
    std::vector<Entry> subscribers_;
    SubscriberId nextId_ = 1;
    int depth_ = 0;  // a subscriber that logs must not recurse forever
};

// Shorthands in the style game code uses.
void LogInfo(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);

}  // namespace engine
