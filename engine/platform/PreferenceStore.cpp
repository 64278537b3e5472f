// The preference store behind every saved value of the game: coins, progress through the
// checkpoints, settings. One SQLite file in WAL mode, mirrored in memory so that the game can
// read a preference every frame without touching the disk.
#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Strings.h"
#include "engine/platform/DatabaseFiles.h"

namespace engine {

namespace {

// A player who lost their save because of a crash would never trust the game again, so every
// failure path below ends in "keep going with what we have" rather than an exception.
// Takes a view so that even building the std::string happens inside the try.
void Report(Log& log, LogLevel level, std::string_view message) noexcept {
    try {
        log.Write(level, std::string(message));
    } catch (...) {
        // A log subscriber that throws must not take the store down with it.
    }
}

// Built by appending: GCC 12 at -O3 warns (falsely, -Wrestrict) on "'" + std::string.
std::string Quoted(std::string_view s) {
    std::string r;
    r.reserve(s.size() + 2);
    r += '\'';
    r += s;
    r += '\'';
    return r;
}

std::string Quoted(const std::filesystem::path& p) { return Quoted(std::string_view(p.native())); }

std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    const int n = sqlite3_column_bytes(st, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

// SQLite binds a null pointer as SQL NULL, and an empty std::string_view may well have one.
const char* TextPtr(std::string_view s) { return s.data() ? s.data() : ""; }

// Why an open did not give us a usable database. Foreign is a store file that is not a
// regular file (a symbolic link, a FIFO, a directory): set aside like a damaged one.
struct OpenError {
    enum Kind { None, Damaged, Foreign, Unusable } kind = None;
    std::string reason;
};

}  // namespace

struct PreferenceStore::Impl {
    using Mirror = std::map<std::string, Value, std::less<>>;

    explicit Impl(Log& l) : log(l) {}
    ~Impl() { Close(false); }

    Log& log;
    std::unique_ptr<DatabaseLocation> location;  // outlives `db`
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    Mirror mirror;
    bool loaded = false;  // the file's values are in `mirror` (or it had none)

    void Close(bool keepWal) {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_finalize(rollback);
        upsert = remove = removeAll = begin = commit = rollback = nullptr;
        if (db) {
            // Closing the last connection folds the WAL into the main file. On a damaged
            // file that would rewrite the very bytes we are about to set aside.
            if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

    OpenError Fail(OpenError::Kind kind, const std::string& what, int rc) {
        std::string reason = what;
        if (db) {
            reason += ": ";
            reason += sqlite3_errmsg(db);
        } else if (rc != SQLITE_OK) {
            reason += ": ";
            reason += sqlite3_errstr(rc);
        }
        // Whatever SQLite could not read is treated as damage unless the error is plainly
        // about the machine rather than the file.
        if (kind == OpenError::Damaged && IsTransientDatabaseError(rc)) kind = OpenError::Unusable;
        return {kind, reason};
    }

    // Runs a statement that returns at most a handful of rows; collects column 0 as text.
    int Query(const char* sql, std::vector<std::string>* rows) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (rows) rows->push_back(ColumnText(st, 0));
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // True if prefs has exactly the columns this code writes. An older or foreign layout is
    // treated as damage rather than guessed at.
    int CheckShape(bool& ok) {
        ok = false;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        struct Col {
            std::string name, type;
            int notNull, pk;
        };
        std::vector<Col> cols;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            cols.push_back({Lower(ColumnText(st, 1)), Lower(ColumnText(st, 2)),
                            sqlite3_column_int(st, 3), sqlite3_column_int(st, 5)});
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return rc;
        ok = cols.size() == 3 && cols[0].name == "key" && cols[0].type == "text" &&
             cols[0].pk == 1 && cols[1].name == "type" && cols[1].type == "integer" &&
             cols[1].notNull == 1 && cols[1].pk == 0 && cols[2].name == "value" && cols[2].pk == 0;
        return SQLITE_OK;
    }

    // Reads every row into `out`. Rows this code could not have written (a hand-edited file)
    // are skipped and counted: losing one odd key beats throwing the whole save away.
    int Load(Mirror& out, int& skipped) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string key = ColumnText(st, 0);
            const sqlite3_int64 type = sqlite3_column_int64(st, 1);
            const int storage = sqlite3_column_type(st, 2);
            if (type == static_cast<int>(Type::Int) && storage == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(st, 2);
                if (v >= INT_MIN && v <= INT_MAX) {
                    out.insert_or_assign(std::move(key), Value{static_cast<int>(v)});
                    continue;
                }
            } else if (type == static_cast<int>(Type::Float) &&
                       (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
                // The double came from a float, so narrowing it back is exact.
                out.insert_or_assign(std::move(key),
                                     Value{static_cast<float>(sqlite3_column_double(st, 2))});
                continue;
            } else if (type == static_cast<int>(Type::Float) && storage == SQLITE_NULL) {
                // SQLite stores a NaN as NULL; a NaN is what was written.
                out.insert_or_assign(std::move(key),
                                     Value{std::numeric_limits<float>::quiet_NaN()});
                continue;
            } else if (type == static_cast<int>(Type::String) && storage == SQLITE_TEXT) {
                out.insert_or_assign(std::move(key), Value{ColumnText(st, 2)});
                continue;
            }
            ++skipped;
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Opens `file` as our store. Only reads happen until the file is known to be good, so a
    // damaged file is set aside byte for byte as we found it. Values that could be loaded
    // before a late failure are left in `mirror` so the session still sees them.
    OpenError Open(const std::filesystem::path& file) {
        loaded = false;
        if (OpenError e = OpenFile(file); e.kind != OpenError::None) return e;
        if (OpenError e = ReadFile(file); e.kind != OpenError::None) return e;
        loaded = true;
        // From here on the file is good; failures are about writing, not about the file.
        if (OpenError e = PrepareWriting(); e.kind != OpenError::None) return e;
        if (int rc = PrepareStatements(); rc != SQLITE_OK)
            return Fail(OpenError::Unusable, "cannot prepare statements", rc);
        return {};
    }

    // Opens the database at `file` (creating its folder and the file when missing) and sets how
    // it waits for another reader.
    OpenError OpenFile(const std::filesystem::path& file) {
        if (auto what = DatabaseFileProblem(file); !what.empty()) return {OpenError::Foreign, what};
        const bool existed = PathExists(file);
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

        // NOFOLLOW as well: a link put in place after the check above still is not followed.
        location = std::make_unique<DatabaseLocation>(file);
        int rc = location->Open(&db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                         SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW);
        if (rc != SQLITE_OK) {
            OpenError e = Fail(existed ? OpenError::Damaged : OpenError::Unusable,
                               "cannot open the file", rc);
            if (ec && !existed) e.reason += " (" + ec.message() + ")";
            return e;
        }
        sqlite3_extended_result_codes(db, 1);
        // Long enough to wait out a tool reading the file, short enough not to hang the game.
        sqlite3_busy_timeout(db, 1000);
        return {};
    }

    // Checks that the open file is a sound database holding our table, if any, and loads its
    // values into `mirror`.
    OpenError ReadFile(const std::filesystem::path& file) {
        // The first read of the file: "not a database" and truncation show up here.
        std::vector<std::string> rows;
        int rc = Query("PRAGMA quick_check(1)", &rows);
        if (rc != SQLITE_OK) return Fail(OpenError::Damaged, "cannot read it", rc);
        if (rows.empty() || rows[0] != "ok") {
            return {OpenError::Damaged,
                    "the integrity check failed: " + (rows.empty() ? std::string() : rows[0])};
        }

        rows.clear();
        rc = Query(
            "SELECT type || ' ' || name FROM sqlite_master"
            " WHERE name NOT GLOB 'sqlite_*'",
            &rows);
        if (rc != SQLITE_OK) return Fail(OpenError::Damaged, "cannot read the schema", rc);
        bool havePrefs = false;
        for (const auto& r : rows) {
            if (r == "table prefs") havePrefs = true;
        }
        if (!havePrefs && !rows.empty()) {
            // Something else's database (or ours with prefs gone): not ours to write into.
            return {OpenError::Damaged, "it holds other tables but no prefs table"};
        }
        if (havePrefs) {
            bool ok = false;
            rc = CheckShape(ok);
            if (rc != SQLITE_OK) return Fail(OpenError::Damaged, "cannot read the table", rc);
            if (!ok) return {OpenError::Damaged, "the prefs table has the wrong columns"};
            Mirror loaded;
            int skipped = 0;
            rc = Load(loaded, skipped);
            if (rc != SQLITE_OK) return Fail(OpenError::Damaged, "cannot read the values", rc);
            mirror = std::move(loaded);
            if (skipped > 0) {
                Report(log, LogLevel::Warning,
                       "preferences: ignored " + std::to_string(skipped) +
                           " unreadable entries in " + Quoted(file));
            }
        }
        return {};
    }

    // Makes the good file ready to be written: writable, in WAL mode, with our table.
    OpenError PrepareWriting() {
        if (sqlite3_db_readonly(db, "main") == 1) {
            return {OpenError::Unusable, "the file is read-only"};
        }
        std::vector<std::string> rows;
        int rc = Query("PRAGMA journal_mode=WAL", &rows);
        if (rc != SQLITE_OK) return Fail(OpenError::Unusable, "cannot switch to WAL", rc);
        if (rows.empty() || Lower(rows[0]) != "wal") {
            return {OpenError::Unusable, "cannot switch to WAL"};
        }
        // In WAL mode NORMAL only skips the fsync at commit: a committed write survives the
        // game being killed, only a crash of the whole machine can take the last few back.
        rc = Query("PRAGMA synchronous=NORMAL", nullptr);
        if (rc != SQLITE_OK) return Fail(OpenError::Unusable, "cannot set synchronous", rc);
        rc = Query(
            "CREATE TABLE IF NOT EXISTS prefs("
            "key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID",
            nullptr);
        if (rc != SQLITE_OK) return Fail(OpenError::Unusable, "cannot create the table", rc);
        return {};
    }

    // Prepares the statements every write uses, kept for the whole session.
    int PrepareStatements() {
        const unsigned flags = SQLITE_PREPARE_PERSISTENT;
        int rc = sqlite3_prepare_v3(db,
                                    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                                    " ON CONFLICT(key) DO UPDATE SET type = excluded.type,"
                                    " value = excluded.value",
                                    -1, flags, &upsert, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, flags, &remove,
                                    nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, flags, &removeAll, nullptr);
        }
        // A group of values is written in one transaction.
        for (auto [sql, st] : {std::pair{"BEGIN IMMEDIATE", &begin}, std::pair{"COMMIT", &commit},
                               std::pair{"ROLLBACK", &rollback}})
            if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, sql, -1, flags, st, nullptr);
        return rc;
    }

    // Executes a prepared write; on failure logs one line and returns false. The message is
    // only put together on failure: this is the path every coin pickup takes.
    bool Step(sqlite3_stmt* st, std::string_view what, const std::string_view* key = nullptr) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(st);
            return true;
        }
        std::string message = "preferences: could not save ";
        message += what;
        if (key) message += Quoted(*key);
        message += " (";
        message += sqlite3_errmsg(db);
        message += "); the change is kept for this session only";
        sqlite3_reset(st);
        Report(log, LogLevel::Error, message);
        return false;
    }

    bool WriteValue(std::string_view key, const Value& v) {
        if (!db) return true;  // memory-only session: the open already said so once
        if (key.size() > INT_MAX) {
            Report(log, LogLevel::Error, "preferences: could not save a key longer than 2 GiB");
            return false;
        }
        sqlite3_bind_text(upsert, 1, TextPtr(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(v.index()));
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(v);
            if (s.size() > INT_MAX) {
                Report(log, LogLevel::Error,
                       "preferences: could not save a string longer than 2 GiB");
                return false;
            }
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        return Step(upsert, "", &key);
    }

    // True when the value reached the file.
    bool Set(PreferenceStore& owner, std::string_view key, Value v) {
        const bool saved = WriteValue(key, v);
        Remember(owner, key, std::move(v), saved);
        return saved && db;
    }

    // True when every value reached the file, in one transaction: all of them or none.
    bool SetAll(PreferenceStore& owner, const std::vector<Entry>& entries) {
        bool saved = !db || Step(begin, "a group of values");
        if (saved && db) {
            for (const Entry& e : entries) {
                saved = WriteValue(e.key, e.value);
                if (!saved) break;
            }
            if (saved) saved = Step(commit, "a group of values");
            if (!saved && !sqlite3_get_autocommit(db)) {
                sqlite3_step(rollback);
                sqlite3_reset(rollback);
            }
        }
        for (const Entry& e : entries) Remember(owner, e.key, e.value, saved);
        return saved && db;
    }

    // Forgets the keys there are, in one transaction when there are several; keys the store
    // does not hold cost nothing. A session without a file still forgets them, and the trace
    // still hears of it; so does one whose file refused the removal.
    bool Delete(PreferenceStore& owner, const std::vector<std::string_view>& keys) {
        std::vector<Mirror::iterator> found;
        for (std::string_view key : keys)
            if (auto it = mirror.find(key); it != mirror.end()) found.push_back(it);
        if (found.empty()) return db != nullptr;
        bool removed = !db;
        if (db) {
            const bool group = found.size() > 1;
            removed = !group || Step(begin, "a group of removals");
            for (size_t i = 0; removed && i < found.size(); ++i) {
                const std::string_view key = found[i]->first;
                if (key.size() > INT_MAX) {
                    removed = false;
                    break;
                }
                sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()),
                                  SQLITE_STATIC);
                removed = Step(remove, "the removal of ", &key);
            }
            if (removed && group) removed = Step(commit, "a group of removals");
            if (!removed && !sqlite3_get_autocommit(db)) {
                sqlite3_step(rollback);
                sqlite3_reset(rollback);
            }
        }
        const bool saved = removed && db;
        for (auto it : found) {
            const auto gone = mirror.extract(it);
            if (removed) NotifyDelete(owner, gone.key());
        }
        return saved;
    }

    // The mirror takes the value even when the disk refused it, so the session plays on; the
    // write listener hears of what was saved.
    void Remember(PreferenceStore& owner, std::string_view key, Value v, bool saved) {
        auto it = mirror.find(key);
        if (it == mirror.end()) {
            it = mirror.emplace(std::string(key), std::move(v)).first;
        } else {
            it->second = std::move(v);
        }
        if (saved && owner.onWrite) {
            try {
                owner.onWrite(Entry{it->first, it->second});
            } catch (...) {
                Report(log, LogLevel::Error, "preferences: a write listener threw");
            }
        }
    }

    void NotifyDelete(PreferenceStore& owner, const std::string& key) {
        if (!owner.onDelete) return;
        try {
            owner.onDelete(key);
        } catch (...) {
            Report(log, LogLevel::Error, "preferences: a delete listener threw");
        }
    }
};

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log)
    : impl_(nullptr), file_(std::move(file)) {
    try {
        impl_ = new Impl(log);
        OpenError e = impl_->Open(file_);
        if (e.kind == OpenError::None) return;
        // What was wrong, in words that name the file.
        const std::string trouble = e.kind == OpenError::Foreign
                                        ? e.reason
                                        : Quoted(file_) + " is damaged (" + e.reason + ")";

        if (e.kind == OpenError::Unusable) {
            impl_->Close(false);
            Report(log, LogLevel::Error,
                   "preferences: cannot use " + Quoted(file_) + " (" + e.reason +
                       "); changes will only last this session");
            return;
        }

        // Damaged: whatever we may have read from it is not to be trusted.
        impl_->Close(true);
        impl_->mirror.clear();
        std::string why;
        bool companionsMoved = true;
        const auto target = SetDatabaseAside(file_, why, companionsMoved);
        if (target.empty()) {
            Report(log, LogLevel::Error,
                   "preferences: " + trouble + " and could not be moved aside (" + why +
                       "); it is left untouched and changes will only last this session");
            return;
        }
        setAside_ = target;
        std::string message = "preferences: " + trouble + "; moved it to " + Quoted(target);
        if (!companionsMoved) {
            // Opening a fresh store beside the old -wal would replay it into the new file.
            message +=
                ", but not all of its -wal/-shm/-journal files; changes will only "
                "last this session";
        } else if (OpenError fresh = impl_->Open(file_); fresh.kind != OpenError::None) {
            impl_->Close(false);
            impl_->mirror.clear();
            message += "; a fresh store could not be created either (" + fresh.reason +
                       "); changes will only last this session";
        } else {
            message += " and started a fresh store";
        }
        Report(log, LogLevel::Error, message);
    } catch (...) {
        // Out of memory while opening: carry on with whatever state we have, in memory only.
        if (impl_) impl_->Close(false);
        Report(log, LogLevel::Error, "preferences: cannot open the store (out of memory)");
    }
}

PreferenceStore::~PreferenceStore() { delete impl_; }

int PreferenceStore::GetInt(std::string_view key, int def) const {
    if (!impl_) return def;
    auto it = impl_->mirror.find(key);
    if (it == impl_->mirror.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    if (!impl_) return def;
    auto it = impl_->mirror.find(key);
    if (it == impl_->mirror.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    try {
        if (impl_) {
            auto it = impl_->mirror.find(key);
            if (it != impl_->mirror.end()) {
                if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
            }
        }
        return std::string(def);
    } catch (...) {
        return {};
    }
}

std::optional<PreferenceStore::Entry> PreferenceStore::Get(std::string_view key) const {
    try {
        if (!impl_) return std::nullopt;
        auto it = impl_->mirror.find(key);
        if (it == impl_->mirror.end()) return std::nullopt;
        return Entry{it->first, it->second};
    } catch (...) {
        return std::nullopt;
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl_ && impl_->mirror.find(key) != impl_->mirror.end();
}

std::vector<PreferenceStore::Entry> PreferenceStore::List() const {
    std::vector<Entry> out;
    try {
        if (!impl_) return out;
        out.reserve(impl_->mirror.size());
        for (const auto& [k, v] : impl_->mirror) out.push_back(Entry{k, v});
    } catch (...) {
        out.clear();
    }
    return out;
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Set(key, Value{value}); }

bool PreferenceStore::SetFloat(std::string_view key, float value) { return Set(key, Value{value}); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!impl_) return false;
    try {
        return Set(key, Value{std::string(value)});
    } catch (...) {
        Report(impl_->log, LogLevel::Error, "preferences: could not set a string");
        return false;
    }
}

bool PreferenceStore::Set(std::string_view key, const Value& value) {
    if (!impl_) return false;
    try {
        return impl_->Set(*this, key, value);
    } catch (...) {
        Report(impl_->log, LogLevel::Error, "preferences: could not set a value");
        return false;
    }
}

bool PreferenceStore::SetAll(const std::vector<Entry>& entries) {
    if (!impl_) return false;
    try {
        return impl_->SetAll(*this, entries);
    } catch (...) {
        Report(impl_->log, LogLevel::Error, "preferences: could not set a group of values");
        return false;
    }
}

bool PreferenceStore::DeleteKey(std::string_view key) { return DeleteKeys({key}); }

bool PreferenceStore::DeleteKeys(const std::vector<std::string_view>& keys) {
    if (!impl_) return false;
    try {
        return impl_->Delete(*this, keys);
    } catch (...) {
        Report(impl_->log, LogLevel::Error, "preferences: could not delete a key");
        return false;
    }
}

bool PreferenceStore::DeleteAll() {
    if (!impl_) return false;
    try {
        Impl& m = *impl_;
        const bool removed = !m.db || m.Step(m.removeAll, "the removal of all preferences");
        Impl::Mirror gone;
        gone.swap(m.mirror);
        if (!removed) return false;
        // Listeners may read or write the store; it is already empty when they hear of it.
        for (const auto& [k, v] : gone) m.NotifyDelete(*this, k);
        return m.db != nullptr;
    } catch (...) {
        Report(impl_->log, LogLevel::Error, "preferences: could not delete all keys");
        return false;
    }
}

bool PreferenceStore::durable() const { return impl_ && impl_->db; }

bool PreferenceStore::loaded() const { return impl_ && impl_->loaded; }

void PreferenceStore::Flush() {
    if (!impl_ || !impl_->db) return;
    // PASSIVE never waits on a reader (a second copy of the game, a tool). With
    // synchronous=NORMAL the checkpoint fsyncs, so what it copies survives even a power cut.
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        try {
            Report(impl_->log, LogLevel::Error,
                   "preferences: could not flush " + Quoted(file_) + " (" +
                       sqlite3_errmsg(impl_->db) + ")");
        } catch (...) {
        }
    }
}

std::string_view PreferenceStore::TypeName(Type t) {
    switch (t) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::String:
            return "string";
    }
    return "int";
}

int PreferenceStore::CounterSum(std::string_view key, int value, int amount) {
    const int sum = SaturatingAdd(value, amount);
    const long long exact = static_cast<long long>(value) + amount;
    if (sum != exact)
        LogWarning("Saved counter " + std::string(key) + " would reach " + std::to_string(exact) +
                   ", past what it can hold; it stays at " + std::to_string(sum));
    return sum;
}

int PreferenceStore::AddToCounter(std::string_view key, int amount) {
    const int sum = CounterSum(key, GetInt(key, 0), amount);
    SetInt(key, sum);
    return sum;
}

}  // namespace engine
