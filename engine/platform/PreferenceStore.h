// The preference store: every saved value of the game (coins, progress, settings) as ints,
// floats and strings by key. Backed by an SQLite database in WAL mode so that a write that
// has returned survives the process being killed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Log;

class PreferenceStore {
  public:
    enum class Type { Int, Float, String };
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
        Type type() const { return static_cast<Type>(value.index()); }
    };

    // Opens or creates the store file. A damaged or unreadable file is reported once as an
    // error on `log`, moved aside under a new name with the time, and a fresh store is used.
    // So is a store file (or one of its -wal/-shm/-journal companions) that is a symbolic link
    // or anything else but a regular file: the store never reads or writes outside its
    // directory, and setting aside moves the link itself, never what it points to.
    PreferenceStore(std::filesystem::path file, Log& log);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A missing key, or a key stored with another type, reads as `def`.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    std::optional<Entry> Get(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::vector<Entry> List() const;  // sorted by key

    // Writes go straight to the file; when they return true, the change survives a crash.
    // False means it is kept for this session only (the log says why): the file could not be
    // used or refused the write.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, const Value& value);

    // Saved counters (coins, levels, judged clients, the menus' and ads' counts) change by an
    // amount at a time. A damaged or edited store can hand back any int, so a sum that would
    // pass the ends of int stops there, and the log names the counter.
    static int CounterSum(std::string_view key, int value, int amount);
    // Adds `amount` to the int saved under `key` (absent: 0), saves and returns the sum.
    int AddToCounter(std::string_view key, int amount);
    // Writes several values in one go, cheaper than one by one: true when all of them reached
    // the file, false when none did (each is then kept for this session only).
    bool SetAll(const std::vector<Entry>& entries);
    bool DeleteKey(std::string_view key);  // true too when there was nothing to delete
    // Deletes several keys in one go: true when the file holds none of them any more, false
    // when it still holds them all. Keys the store does not hold cost no write.
    bool DeleteKeys(const std::vector<std::string_view>& keys);
    bool DeleteAll();
    void Flush();

    // False when changes can only last this session: the file could not be opened for writing.
    bool durable() const;
    // False when the saved values could not be read at all, so an empty store says nothing
    // about what the file holds. True for a new store and for a fresh one that replaced a
    // damaged file.
    bool loaded() const;

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, if one was found when the store opened.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

    // Called after every successful write or delete (the trace listens here).
    std::function<void(const Entry&)> onWrite;
    std::function<void(const std::string& key)> onDelete;

    static std::string_view TypeName(Type t);

  private:
    struct Impl;
    Impl* impl_;
    std::filesystem::path file_;
    std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
