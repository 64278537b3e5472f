// The analytics outbox: every event, revenue record, attribution event and crash report the game
// records, one row each, in an SQLite file of its own in the data directory (WAL), until the
// collector has acknowledged it. A row that Append has numbered survives the game being killed.
// A damaged outbox is set aside like a damaged preference store and a fresh one started; an
// outbox that cannot be used at all drops events with a warning. The game never stops for it.
//
// Safe to use from the main thread and the uploader's thread at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
class DatabaseLocation;
class Log;
}  // namespace engine

namespace sdk {

struct OutboxEvent {
    int64_t seq = 0;      // numbered by the outbox, never reused within one outbox
    std::string service;  // "analytics", "attribution" or "crash"
    std::string name;
    nlohmann::json parameters = nlohmann::json::object();  // typed: text or number
    double virtualTime = 0;                                // the game's clock
    double wallTime = 0;                                   // seconds since 1970
    int64_t session = 0;
    std::string appVersion;
    bool flagged = false;  // breaks the event rules; stored and sent all the same

    // The shape `analytics list` prints and the uploader sends (with the outbox id).
    nlohmann::json ToJson() const;
};

struct OutboxQuery {
    std::optional<std::string> name, service;
    std::optional<int64_t> limit;  // the newest N, still oldest first
};

class EventOutbox {
  public:
    EventOutbox(std::filesystem::path file, engine::Log& log);
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    // Writes one row; returns its sequence number once it is on disk, or 0 when it could not
    // be stored (the log says why, once).
    int64_t Append(const OutboxEvent& event);
    // The oldest `n` rows, for the uploader.
    std::vector<OutboxEvent> Oldest(size_t n) const;
    std::vector<OutboxEvent> List(const OutboxQuery& query = {}) const;
    // Removes rows the collector acknowledged; returns how many went.
    size_t Delete(const std::vector<int64_t>& seqs);
    // Keeps the newest `keep` rows; returns how many were dropped.
    int64_t DropOldest(int64_t keep);
    int64_t Count() const;

    // Counts the runs of the game on this outbox: the session number of the run that calls it.
    int64_t StartSession();
    // Tells this outbox from any other (a fresh one after damage starts numbering again), so a
    // collector can drop repeats by outbox and sequence number.
    const std::string& outboxId() const { return outboxId_; }

    bool durable() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

  private:
    enum class OpenResult { Ok, Damaged, Unusable };
    OpenResult Open(std::string& why);
    // The steps of Open, in order; each one past the first runs only when the one before it
    // gave Ok.
    OpenResult OpenFile(std::string& why, bool& existed);
    OpenResult CheckFile(std::string& why, bool existed);
    OpenResult MakeTables(std::string& why, bool existed);
    OpenResult ReadCounters(std::string& why);
    // Says in `why` what failed with SQLite's `code`; a file that existed and fails for good is
    // damaged, anything else unusable.
    OpenResult Failed(std::string& why, bool existed, const char* what, int code) const;
    void Close(bool keepWal);
    std::string Meta(const char* key) const;
    bool SetMeta(const char* key, const std::string& value);
    std::vector<OutboxEvent> Rows(sqlite3_stmt* st) const;
    // Rows are read back from a file anything may have written to: parameters that are not a
    // JSON object are sent as none, with a warning naming the row.
    void ParseParameters(std::vector<OutboxEvent>& rows) const;
    int64_t HighestSeq() const;
    void KeepSeqMark();
    void Warn(const std::string& message) const;

    std::filesystem::path file_;
    engine::Log& log_;
    mutable std::mutex mutex_;
    std::unique_ptr<engine::DatabaseLocation> location_;  // outlives `db_`
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::string outboxId_;
    int64_t nextSeq_ = 1;
    std::optional<std::filesystem::path> setAside_;
    mutable bool writeFailureReported_ = false;
};

}  // namespace sdk
