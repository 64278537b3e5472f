/*
 * Keeps events as numbered rows of a SQLite file until their numbers are deleted. The constructor
 * opens, checks and prepares the file, setting a damaged one aside for a fresh one; if that fails
 * db_ stays null, and the public calls then store nothing and return empty answers or fixed
 * numbers. Append adds rows, Oldest reads them without removing them, and Delete or DropOldest
 * takes them out. One mutex guards the connection, the shared insert statement and nextSeq_.
 * Numbers keep rising across runs because each deletion first saves the highest one in `meta`.
 */
#include "sdk/outbox/EventOutbox.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/platform/DatabaseFiles.h"

namespace sdk {

namespace {

// The text is fetched before its size, the order SQLite asks for, as the first call may convert
// the value. Using the size keeps any zero bytes inside the text. The copy is needed because
// SQLite's pointer lasts only until the next step.
std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The one number a query such as "SELECT count(*) ..." gives, or 0 when it gives none.
int64_t QueryNumber(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    int64_t n = 0;
    // max(seq) over an empty table gives a row holding NULL, which also reads as 0. A caller
    // cannot tell a failed query from a true 0.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// 64 random bits as exactly 16 hex digits, padded with zeros; the buffer's 17th byte is the
// terminator.
std::string NewOutboxId() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(gen()));
    return buf;
}

// The highest sequence number an outbox hands out: collectors that read JSON numbers as doubles
// tell numbers apart only up to 2^53, and no game records that many events.
constexpr int64_t kLastSeq = int64_t{1} << 53;

// A counter kept as text in `meta`: absent reads as 0. False for anything but a whole number
// from 0 up to below kLastSeq, which only a damaged or edited file can hold.
bool ReadCounter(const std::string& text, int64_t& value) {
    value = 0;
    if (text.empty()) return true;
    // 2^53 is 9007199254740992, which has 16 digits, so a longer text is refused before std::stoll
    // could throw on overflow. The digit test also refuses signs and spaces. That 16-digit number
    // itself passes here but fails the comparison below.
    if (text.size() > 16 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stoll(text);
    return value < kLastSeq;
}

// Rows reads these columns by position, so their order and its indexes must change together.
constexpr const char* kColumns =
    "seq, service, name, parameters, virtual_time, wall_time, session, app_version, flagged";

}  // namespace

nlohmann::json OutboxEvent::ToJson() const {
    return {{"seq", seq},
            {"service", service},
            {"name", name},
            {"parameters", parameters},
            // `virtualTime` is the outbox's old name of virtualSeconds.
            {"virtualTime", engine::JsonSeconds(virtualTime)},
            {"virtualSeconds", engine::JsonSeconds(virtualTime)},
            {"wallTime", engine::JsonSeconds(wallTime)},
            {"session", session},
            {"appVersion", appVersion},
            {"flagged", flagged}};
}

// Ends in one of two states: db_ and insert_ both ready, or both null after a warning. Only a
// damaged file is moved; an unusable one stays where it is, since its content may be sound.
EventOutbox::EventOutbox(std::filesystem::path file, engine::Log& log)
    : file_(std::move(file)), log_(log) {
    std::string why;
    const OpenResult r = Open(why);
    if (r == OpenResult::Ok) return;
    if (r == OpenResult::Unusable) {
        Close(false);
        Warn("analytics: cannot use the outbox '" + file_.string() + "' (" + why +
             "); events of this run are not kept");
        return;
    }
    // The connection must be closed before the file moves, and its WAL must stay as it is, to go
    // along with the file it belongs to.
    Close(true);
    std::string moveWhy;
    bool companionsMoved = true;
    const auto target = engine::SetDatabaseAside(file_, moveWhy, companionsMoved);
    if (target.empty()) {
        Warn("analytics: the outbox '" + file_.string() + "' is damaged (" + why +
             ") and could not be moved aside (" + moveWhy + "); events of this run are not kept");
        return;
    }
    setAside_ = target;
    std::string message = "analytics: the outbox '" + file_.string() + "' is damaged (" + why +
                          "); moved it to '" + target.string() + "'";
    std::string again;
    // A fresh database beside an old -wal or -journal file could have the old content played into
    // it, so none is started when such a file stayed behind.
    if (!companionsMoved) {
        message += ", but not all of its -wal/-shm/-journal files; events of this run are not kept";
    } else if (Open(again) != OpenResult::Ok) {
        Close(false);
        message += "; a fresh outbox could not be started either (" + again +
                   "); events of this run are not kept";
    } else {
        message += " and started a fresh outbox";
    }
    Warn(message);
}

// Takes no lock, so no other thread may still be using the outbox by now.
EventOutbox::~EventOutbox() { Close(false); }

// The level must stay Warning: DurableAnalyticsService turns error lines of the main log into
// crash rows, so a failed write reported as an error would ask for yet another write. An exception
// from the log is swallowed, so that reporting a problem never breaks the call that met it.
void EventOutbox::Warn(const std::string& message) const {
    try {
        log_.Write(engine::LogLevel::Warning, message);
    } catch (...) {
    }
}

// The insert statement goes first: sqlite3_close_v2 keeps a connection alive while a statement of
// its own remains, and the file would stay open. Both members are nulled, so a second Close does
// nothing.
void EventOutbox::Close(bool keepWal) {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) {
        // Closing folds the WAL into a file we are about to set aside: keep it as found.
        if (keepWal) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Each step runs only if the one before it succeeded. After a failure the handle may still be
// open, and the constructor closes it. `existed` travels along because an error on a file made
// just now is no sign of damage.
EventOutbox::OpenResult EventOutbox::Open(std::string& why) {
    bool existed = false;
    OpenResult r = OpenFile(why, existed);
    if (r == OpenResult::Ok) r = CheckFile(why, existed);
    if (r == OpenResult::Ok) r = MakeTables(why, existed);
    if (r == OpenResult::Ok) r = ReadCounters(why);
    return r;
}

// Calls the file damaged only if it was there before and the error is not a transient one, because
// damage gets the file moved. The message comes from the connection, or from the bare code when
// opening gave none.
EventOutbox::OpenResult EventOutbox::Failed(std::string& why, bool existed, const char* what,
                                            int code) const {
    why = what;
    why += ": ";
    why += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return existed && !engine::IsTransientDatabaseError(code) ? OpenResult::Damaged
                                                              : OpenResult::Unusable;
}

// Opens the database at `file_` (creating its folder and the file when missing); `existed`
// says whether there was a file before.
EventOutbox::OpenResult EventOutbox::OpenFile(std::string& why, bool& existed) {
    if (auto what = engine::DatabaseFileProblem(file_); !what.empty()) {
        why = what;
        return OpenResult::Damaged;
    }
    // Must be asked before opening, since SQLITE_OPEN_CREATE makes the file.
    existed = engine::PathExists(file_);
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, the open below fails and
    // reports it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    location_ = std::make_unique<engine::DatabaseLocation>(file_);
    // FULLMUTEX makes SQLite serialise calls on this connection, and NOFOLLOW refuses a path that
    // is a symbolic link.
    int rc = location_->Open(&db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW);
    if (rc != SQLITE_OK) return Failed(why, existed, "cannot open the file", rc);
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another connection is waited for up to a second instead of failing at once;
    // the calling thread waits with it.
    sqlite3_busy_timeout(db_, 1000);
    return OpenResult::Ok;
}

// The file is a sound database holding no tables but the outbox's.
EventOutbox::OpenResult EventOutbox::CheckFile(std::string& why, bool existed) {
    sqlite3_stmt* st = nullptr;
    // The argument 1 stops the check at its first finding. A sound file, a new empty one included,
    // gives the single row "ok".
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &st, nullptr);
    std::string check;
    // rc takes over the result of the step, so it is SQLITE_ROW afterwards only if both the
    // prepare and the step worked; the table query below uses the same pattern.
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) check = ColumnText(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return Failed(why, existed, "cannot read it", rc);
    if (check != "ok") {
        why = "the integrity check failed: " + check;
        return OpenResult::Damaged;
    }
    // Only our own tables, with our columns: anything else is not ours to write into.
    rc = sqlite3_prepare_v2(db_,
                            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name"
                            " NOT IN ('events', 'meta', 'sqlite_sequence')",
                            -1, &st, nullptr);
    // A file holding `events` and `scores` gives 1 and is set aside, not written to. A new file
    // gives 0, as its tables are made later. sqlite_sequence is let through because SQLite creates
    // it itself for AUTOINCREMENT tables.
    int foreign = 0;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        foreign = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return Failed(why, existed, "cannot read its tables", rc);
    if (foreign > 0) {
        why = "it holds tables that are not the outbox's";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

// The outbox's tables, with our columns, in WAL mode.
EventOutbox::OpenResult EventOutbox::MakeTables(std::string& why, bool existed) {
    // A fresh file only (an existing one keeps its pages): every recorded event rewrites its
    // page into the WAL, and an event is a few hundred bytes.
    Exec(db_, "PRAGMA page_size=1024");
    // The page size has to be set before this, because it is fixed once the first table is
    // written. IF NOT EXISTS accepts an `events` table with other columns, which is why the two
    // prepares below are needed.
    int rc = Exec(db_,
                  "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY,"
                  " service TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL,"
                  " virtual_time REAL NOT NULL, wall_time REAL NOT NULL, session INTEGER NOT NULL,"
                  " app_version TEXT NOT NULL, flagged INTEGER NOT NULL);"
                  "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    if (rc != SQLITE_OK) return Failed(why, existed, "cannot create its tables", rc);
    // Preparing makes SQLite look up each column without writing a row, and Append then reuses the
    // statement. `seq` is given explicitly: left to choose, SQLite would take the highest number
    // present plus one and so reuse numbers of deleted rows.
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO events(service, name, parameters, virtual_time,"
                            " wall_time, session, app_version, flagged, seq)"
                            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                            -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
    if (rc != SQLITE_OK) return Failed(why, existed, "its events table has the wrong columns", rc);
    sqlite3_stmt* st = nullptr;
    // Only prepared, never stepped: it proves that the column list used by the reading queries
    // fits the table.
    rc = sqlite3_prepare_v2(db_,
                            (std::string("SELECT ") + kColumns + " FROM events LIMIT 0").c_str(),
                            -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return Failed(why, existed, "its events table has the wrong columns", rc);

    std::string mode;
    // When SQLite cannot switch, it may answer with the mode still in force instead of an error,
    // so the answer itself is compared.
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) mode = ColumnText(st, 0);
    sqlite3_finalize(st);
    if (mode != "wal") {
        why = "cannot switch to WAL";
        // Not Damaged: the file has passed its checks, so it must not be moved aside.
        return OpenResult::Unusable;
    }
    // A committed row survives the game being killed; only a crash of the machine can take the
    // last few back, as with the preference store.
    Exec(db_, "PRAGMA synchronous=NORMAL");
    return OpenResult::Ok;
}

// The numbers handed out so far and the outbox's id.
EventOutbox::OpenResult EventOutbox::ReadCounters(std::string& why) {
    // Numbers go on from the highest ever handed out, whether its row is still here or has
    // been acknowledged and deleted (the deletes keep the mark in `meta`).
    // A counter that cannot be is damage: numbering on from it would reuse or overflow numbers.
    int64_t mark = 0, sessions = 0;
    for (const auto& [key, value] : {std::pair{"last_seq", &mark}, {"sessions", &sessions}}) {
        if (!ReadCounter(Meta(key), *value)) {
            why = std::string("its counter ") + key + " reads '" + Meta(key) +
                  "', which no outbox can reach";
            return OpenResult::Damaged;
        }
    }
    const int64_t highest = HighestSeq();
    if (highest < 0 || highest >= kLastSeq) {
        why =
            "it holds an event numbered " + std::to_string(highest) + ", which no outbox can reach";
        return OpenResult::Damaged;
    }
    // With rows up to 40 and a mark of 57 the next number is 58; a new outbox starts at 1. Both
    // values were checked to be below kLastSeq, so the sum cannot pass it.
    nextSeq_ = std::max(highest, mark) + 1;
    outboxId_ = Meta("outbox_id");
    // The id is made once and then read back from the file in later runs. A fresh outbox numbers
    // from 1 again, but under another id than the file set aside.
    if (outboxId_.empty()) {
        outboxId_ = NewOutboxId();
        SetMeta("outbox_id", outboxId_);
    }
    return OpenResult::Ok;
}

// Gives an empty text for a missing key and for a failed query alike. Takes no lock: callers hold
// mutex_ or run within the constructor, and the same goes for SetMeta.
std::string EventOutbox::Meta(const char* key) const {
    sqlite3_stmt* st = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM meta WHERE key = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) value = ColumnText(st, 0);
    }
    sqlite3_finalize(st);
    return value;
}

// Replaces the key's row or adds it. SQLITE_STATIC makes SQLite use the caller's bytes without
// copying, which is enough because both outlive the step.
bool EventOutbox::SetMeta(const char* key, const std::string& value) {
    sqlite3_stmt* st = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)", -1, &st,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_STATIC);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    return ok;
}

// A stored "6" becomes "7", and 7 is returned; with no counter yet the first session is 1. Without
// a database the answer is 1 as well, and nothing is stored.
int64_t EventOutbox::StartSession() {
    std::lock_guard lock(mutex_);
    if (!db_) return 1;
    int64_t n = 0;
    ReadCounter(Meta("sessions"), n);  // checked when the outbox was opened
    ++n;
    SetMeta("sessions", std::to_string(n));
    return n;
}

// Returns the number the event got, or 0 when it was not stored. The number in `e.seq` is ignored;
// nextSeq_ decides.
int64_t EventOutbox::Append(const OutboxEvent& e) {
    std::lock_guard lock(mutex_);
    if (!db_ || nextSeq_ > kLastSeq) return 0;
    const std::string params = engine::JsonLine(e.parameters);
    sqlite3_bind_text(insert_, 1, e.service.data(), static_cast<int>(e.service.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(insert_, 2, e.name.data(), static_cast<int>(e.name.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert_, 3, params.data(), static_cast<int>(params.size()), SQLITE_STATIC);
    sqlite3_bind_double(insert_, 4, e.virtualTime);
    sqlite3_bind_double(insert_, 5, e.wallTime);
    sqlite3_bind_int64(insert_, 6, e.session);
    sqlite3_bind_text(insert_, 7, e.appVersion.data(), static_cast<int>(e.appVersion.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(insert_, 8, e.flagged ? 1 : 0);
    sqlite3_bind_int64(insert_, 9, nextSeq_);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    // The bindings point into `e` and `params`, which end with this call, so the shared statement
    // must not keep them. The reset before it is needed too, or the next call could not bind.
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE) {
        // Warned about once in the life of this object; a full disk would otherwise add a line for
        // every event.
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            Warn(std::string("analytics: could not store an event in the outbox (") +
                 sqlite3_errmsg(db_) + "); such events are lost");
        }
        return 0;
    }
    // The number moves on only after the row is stored, so a failed write leaves no gap.
    return nextSeq_++;
}

int64_t EventOutbox::HighestSeq() const { return QueryNumber(db_, "SELECT max(seq) FROM events"); }

// Once all rows are deleted, max(seq) reads 0, and without this mark the next run would hand out
// old numbers again. Append need not write it, as a row still present shows its own number.
void EventOutbox::KeepSeqMark() {
    // Inside the delete's transaction: the mark and the deletion land together.
    SetMeta("last_seq", std::to_string(nextSeq_ - 1));
}

// The column numbers follow kColumns. `parameters` leaves here as a JSON string holding the stored
// text, so each caller must pass the rows through ParseParameters.
std::vector<OutboxEvent> EventOutbox::Rows(sqlite3_stmt* st) const {
    std::vector<OutboxEvent> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        OutboxEvent e;
        e.seq = sqlite3_column_int64(st, 0);
        e.service = ColumnText(st, 1);
        e.name = ColumnText(st, 2);
        e.parameters = ColumnText(st, 3);  // parsed once the lock is let go
        e.virtualTime = sqlite3_column_double(st, 4);
        e.wallTime = sqlite3_column_double(st, 5);
        e.session = sqlite3_column_int64(st, 6);
        e.appVersion = ColumnText(st, 7);
        e.flagged = sqlite3_column_int(st, 8) != 0;
        out.push_back(std::move(e));
    }
    return out;
}

// Gives the lowest numbers first. The same events come back on each call until Delete or
// DropOldest removes them.
std::vector<OutboxEvent> EventOutbox::Oldest(size_t n) const {
    std::vector<OutboxEvent> rows;
    {
        // The game's thread waits on this lock to record an event: only the reading happens
        // under it.
        std::lock_guard lock(mutex_);
        if (!db_) return {};
        sqlite3_stmt* st = nullptr;
        const std::string sql =
            std::string("SELECT ") + kColumns + " FROM events ORDER BY seq LIMIT ?1";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {};
        sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(n));
        rows = Rows(st);
        sqlite3_finalize(st);
    }
    ParseParameters(rows);
    return rows;
}

// Stored text such as [1,2] is valid JSON but no object, so the event keeps its other fields and
// gets {} as its parameters, with a warning. No row is left out: a skipped one would never be sent
// and so never acknowledged. Each entry must still hold a string here, or get<std::string>()
// throws.
void EventOutbox::ParseParameters(std::vector<OutboxEvent>& rows) const {
    for (auto& e : rows) {
        nlohmann::json parsed;
        std::string why;
        if (!engine::ParseOutsideJson(e.parameters.get<std::string>(), parsed, why)) {
            why = "not JSON (" + why + ")";
            parsed = nullptr;
        } else {
            why = "not a JSON object";
        }
        if (!parsed.is_object()) {
            Warn("analytics: '" + file_.string() + "': the parameters of event " +
                 std::to_string(e.seq) + " are " + why + "; it is sent without them");
            parsed = nlohmann::json::object();
        }
        e.parameters = std::move(parsed);
    }
}

std::vector<OutboxEvent> EventOutbox::List(const OutboxQuery& q) const {
    std::lock_guard lock(mutex_);
    if (!db_) return {};
    // A filter left unbound is NULL, which makes its condition true for every row. The inner query
    // picks the newest rows and the outer one puts them back in rising order: from 1 to 5 with a
    // limit of 2 the result is 4, 5.
    std::string sql = std::string("SELECT ") + kColumns +
                      " FROM events WHERE (?1 IS NULL OR name = ?1)"
                      " AND (?2 IS NULL OR service = ?2) ORDER BY seq DESC LIMIT ?3";
    sql = std::string("SELECT * FROM (") + sql + ") ORDER BY seq";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {};
    if (q.name) sqlite3_bind_text(st, 1, q.name->c_str(), -1, SQLITE_TRANSIENT);
    if (q.service) sqlite3_bind_text(st, 2, q.service->c_str(), -1, SQLITE_TRANSIENT);
    // A negative LIMIT means no limit to SQLite.
    sqlite3_bind_int64(st, 3, q.limit ? *q.limit : -1);
    auto rows = Rows(st);
    sqlite3_finalize(st);
    ParseParameters(rows);
    return rows;
}

// Returns the rows really removed, not the numbers asked for: {3, 3, 9} with only 3 stored gives
// 1.
size_t EventOutbox::Delete(const std::vector<int64_t>& seqs) {
    std::lock_guard lock(mutex_);
    if (!db_ || seqs.empty()) return 0;
    size_t removed = 0;
    sqlite3_stmt* st = nullptr;
    // One transaction around the batch means one commit instead of one for each number.
    Exec(db_, "BEGIN");
    KeepSeqMark();
    if (sqlite3_prepare_v2(db_, "DELETE FROM events WHERE seq = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        for (int64_t s : seqs) {
            sqlite3_bind_int64(st, 1, s);
            if (sqlite3_step(st) == SQLITE_DONE)
                removed += static_cast<size_t>(sqlite3_changes(db_));
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    Exec(db_, "COMMIT");
    return removed;
}

// Keeps the `keep` newest events. With 1 to 5 stored and keep 2, the subquery skips 5 and 4, so 3,
// 2 and 1 go and 3 is returned. LIMIT -1 is there because SQLite takes OFFSET only after a LIMIT.
int64_t EventOutbox::DropOldest(int64_t keep) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    sqlite3_stmt* st = nullptr;
    int64_t dropped = 0;
    Exec(db_, "BEGIN");
    KeepSeqMark();
    if (sqlite3_prepare_v2(db_,
                           "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq"
                           " DESC LIMIT -1 OFFSET ?1)",
                           -1, &st, nullptr) == SQLITE_OK) {
        // A negative `keep` counts as 0 and empties the table.
        sqlite3_bind_int64(st, 1, keep < 0 ? 0 : keep);
        if (sqlite3_step(st) == SQLITE_DONE) dropped = sqlite3_changes(db_);
    }
    sqlite3_finalize(st);
    Exec(db_, "COMMIT");
    return dropped;
}

// 0 means either an empty outbox or one that could not be opened.
int64_t EventOutbox::Count() const {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    return QueryNumber(db_, "SELECT count(*) FROM events");
}

}  // namespace sdk
