// The game's log: three levels, subscribers that mirror every line, a console sink
// (stderr) and, when asked, a file sink.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;
    using SubscriberId = int;

    // The console sink is on by default; tests and quiet tools turn it off.
    void SetConsole(bool on) { console_ = on; }
    // Opens (appending) a file that receives every line. Returns false if it cannot be opened.
    bool OpenFile(const std::string& path);

    SubscriberId Subscribe(Subscriber s);
    void Unsubscribe(SubscriberId id);

    void Write(LogLevel level, const std::string& message);

    // The process-wide log that game code writes to.
    static Log& Main();

private:
    struct Entry {
        SubscriberId id;
        Subscriber fn;
    };
    bool console_ = true;
    std::unique_ptr<std::ofstream> file_;
    std::vector<Entry> subscribers_;
    SubscriberId nextId_ = 1;
    int depth_ = 0;  // a subscriber that logs must not recurse forever
};

// Shorthands in the style game code uses.
void LogInfo(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);

}  // namespace engine
