/*
 * Carries out the commands on saved values: answers go to `out` as JSON, reasons to `err`, and the
 * result is the exit status. Export and import share one format: PrefJson() makes the entries, and
 * ImportedEntry() turns them back through ParsePref(), which `set` uses too. Restore works on
 * store files instead of an open store. Given a name, it locks the data directory, reads a scratch
 * copy of that file, and only then moves the store in use away and fills a fresh one at the same
 * path.
 */
#include "app/PrefsCommand.h"

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "app/DataDirLock.h"
#include "app/GameSession.h"
#include "app/TextBytes.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/core/OutsideInput.h"
#include "engine/platform/DatabaseFiles.h"
#include "engine/platform/PreferenceStore.h"

namespace app {

namespace {

// An empty answer from a store that could not be read would pass for "nothing saved".
bool Readable(const engine::PreferenceStore& store, const char* command, std::ostream& err) {
    if (store.loaded()) return true;
    err << "checkpoint prefs " << command << ": the saved state could not be read\n";
    return false;
}

// A saved game is small; anything larger is not an export of one.
constexpr size_t kMaxExportBytes = 16 << 20;

// One entry of an export as the store's entry, or why `set` would refuse it.
std::string ImportedEntry(const nlohmann::json& e, engine::PreferenceStore::Entry& entry) {
    // These tests come first because reading a missing key of a const JSON object is undefined and
    // get() throws on another type; `||` stops at the first miss.
    if (!e.is_object() || !e.contains("pref") || !e["pref"].is_string() || !e.contains("type") ||
        !e["type"].is_string() || !e.contains("value"))
        return "is not {\"pref\": KEY, \"type\": TYPE, \"value\": VALUE}";
    entry.key = e["pref"].get<std::string>();
    if (e.value("escaped", false))
        return "'" + entry.key + "' holds bytes that are not UTF-8, which `set` refuses too";
    const std::string type = e["type"];
    const auto& v = e["value"];
    std::string text;
    // The value goes back to text so that ParsePref() judges it just as it would a typed word. For
    // type int, 5 becomes "5" but 5.0 is refused, because JSON reads it as a floating number; for
    // type float both are accepted.
    if (type == "string" && v.is_string())
        text = v.get<std::string>();
    else if ((type == "int" && (v.is_number_integer() || v.is_number_unsigned())) ||
             (type == "float" && v.is_number()))
        text = v.dump();
    else if (type == "int" || type == "float" || type == "string")
        return "'" + entry.key + "' is " + (type == "int" ? "an " : "a ") + type +
               " but its value is " + v.dump();
    if (auto problem = ParsePref(type, entry.key, text, entry.value); !problem.empty())
        return "'" + entry.key + "': " + problem;
    return {};
}

// The values of a store set aside as `file`, read from a copy so that neither the file nor its
// companions change (opening a store may write to its -wal, or set a damaged file aside again).
// False, with `why`, when nothing of it could be read.
bool ReadSetAside(const std::filesystem::path& file,
                  std::vector<engine::PreferenceStore::Entry>& entries, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Through a link only to a regular file: copying a FIFO would wait forever.
    if (!fs::is_regular_file(file, ec)) {
        why = "it is not a regular file";
        return false;
    }
    const fs::path scratch =
        fs::temp_directory_path(ec) / ("checkpoint-restore-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would get in the way: copy_file()
    // does not overwrite an existing file.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    const fs::path copy = scratch / kStoreFileName;
    bool copied = fs::copy_file(file, copy, ec);
    // A missing companion is no failure, but one that exists must be copied too: in SQLite a -wal
    // can hold committed changes that the main file lacks. After the first failure `copied` stays
    // false and nothing more is copied.
    for (const char* c : engine::kDatabaseCompanions)
        if (fs::is_regular_file(engine::WithSuffix(file, c), ec))
            copied = copied &&
                     fs::copy_file(engine::WithSuffix(file, c), engine::WithSuffix(copy, c), ec);
    bool read = false;
    if (!copied) {
        why = "it could not be copied to be read (" + ec.message() + ")";
    } else {
        engine::Log quiet;
        quiet.SetConsole(false);
        // The store names the copy; the reader knows the file by its own name.
        quiet.Subscribe([&](engine::LogLevel, const std::string& line) {
            // Each line replaces the one before, so `why` ends as the last thing logged. It may be
            // set after a good read too, so callers go by the return value.
            why = line.substr(0, line.find("; moved it to"));
            if (why.starts_with("preferences: ")) why.erase(0, 13);
            for (auto at = why.find(copy.string()); at != std::string::npos;
                 at = why.find(copy.string()))
                why.replace(at, copy.string().size(), file.filename().string());
        });
        // The inner scope matters: the store is closed before `quiet`, which it logs to, and
        // before the scratch directory is removed.
        engine::PreferenceStore store(copy, quiet);
        // setAside() is asked as well because a store that moved a damaged copy away no longer
        // shows what the file held.
        read = store.loaded() && !store.setAside();
        if (read) entries = store.List();
        if (!read && why.empty()) why = "it could not be read";
    }
    fs::remove_all(scratch, ec);
    return read;
}

// The stores set aside in `dataDir`, oldest first (their names carry the time).
std::vector<std::string> SetAsideStores(const std::filesystem::path& dataDir) {
    const std::string prefix = std::string(kStoreFileName) + ".damaged-";
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool companion = false;
        // Companions moved along with a store carry the same prefix; without this test each would
        // be listed as a store of its own.
        for (const char* c : engine::kDatabaseCompanions)
            companion = companion || name.ends_with(c);
        if (name.starts_with(prefix) && !companion) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One object from key to value, without the types. Keys are taken as PrefJson() spells them,
// because nlohmann's dump() by default throws on a string that is not UTF-8.
nlohmann::json Holds(const std::vector<engine::PreferenceStore::Entry>& entries) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& e : entries) {
        const auto shown = PrefJson(e.key, e);
        values[shown["pref"].get<std::string>()] = shown["value"];
    }
    return values;
}

}  // namespace

// Builds the whole text in memory and opens the target last. Opening it with Truncate empties it,
// so an unreadable store or a refused path must be found out before, while an older export there
// is still whole.
int PrefsExport(engine::PreferenceStore& store, const std::filesystem::path& dataDir,
                const std::string& file, std::ostream& out, std::ostream& err) {
    if (!Readable(store, "export", err)) return 1;
    if (auto problem = OwnFileProblem("prefs export", file, dataDir); !problem.empty()) {
        err << "checkpoint " << problem << '\n';
        return 1;
    }
    const auto entries = store.List();
    // The outer JSON is put together by hand to get one entry a line; dump() without an indent
    // adds no line breaks.
    std::string text = "{\"prefs\": [";
    for (size_t i = 0; i < entries.size(); ++i)
        text += std::string(i ? "," : "") + "\n" + PrefJson(entries[i].key, entries[i]).dump();
    text += "\n]}\n";
    std::string why;
    auto output = engine::OutputFile::Open(file, engine::OutputFile::Mode::Truncate, why);
    if (!output || !output->Write(text) || !output->Sync()) {
        err << "checkpoint prefs export: '" << file << "' was not written ("
            << (output ? output->failure() : why) << ")\n";
        return 1;
    }
    out << JsonLine({{"exported", file}, {"prefs", entries.size()}}) << '\n';
    return 0;
}

// Entries are gathered in memory and handed over in one SetAll() at the end, so a bad last entry
// is found before the store is touched.
int PrefsImport(engine::PreferenceStore& store, const std::string& file, std::ostream& out,
                std::ostream& err) {
    std::string text, why;
    nlohmann::json doc;
    if (!engine::ReadOutsideFile(file, kMaxExportBytes, text, why)) {
        err << "checkpoint prefs import: " << why << '\n';
        return 2;
    }
    if (!engine::ParseOutsideJson(text, doc, why)) {
        err << "checkpoint prefs import: '" << file << "' is not JSON: " << why << '\n';
        return 2;
    }
    if (!doc.is_object() || !doc.contains("prefs") || !doc["prefs"].is_array()) {
        err << "checkpoint prefs import: '" << file
            << "' is not an export of saved state ({\"prefs\": [...]})\n";
        return 2;
    }
    std::vector<engine::PreferenceStore::Entry> entries;
    std::set<std::string> keys;
    for (const auto& e : doc["prefs"]) {
        engine::PreferenceStore::Entry entry;
        auto problem = ImportedEntry(e, entry);
        if (problem.empty() && !keys.insert(entry.key).second)
            problem = "'" + entry.key + "' is there twice";
        if (!problem.empty()) {
            // Accepted entries are in `entries` already, so its size plus one is the position of
            // the bad one: after two good entries this says entry 3.
            err << "checkpoint prefs import: '" << file << "', entry " << entries.size() + 1 << ": "
                << problem << "; nothing was imported\n";
            return 2;
        }
        entries.push_back(std::move(entry));
    }
    if (!entries.empty() && !store.SetAll(entries)) {
        err << "checkpoint prefs import: nothing was imported: " << WhyNotSaved(store) << '\n';
        return 1;
    }
    out << JsonLine({{"imported", file}, {"prefs", entries.size()}}) << '\n';
    return 0;
}

// Without a name this only reads, takes no lock and returns 0 even when nothing is set aside. With
// a name the order matters: the old values are read before the store in use is moved, so a failed
// read changes nothing.
int PrefsRestore(const std::filesystem::path& dataDir, const std::string& name, std::ostream& out,
                 std::ostream& err) {
    const auto names = SetAsideStores(dataDir);
    if (name.empty()) {
        if (names.empty()) err << "checkpoint prefs restore: no store has been set aside\n";
        for (const auto& n : names) {
            std::vector<engine::PreferenceStore::Entry> entries;
            std::string why;
            nlohmann::json line = {{"setAside", n}};
            if (ReadSetAside(dataDir / n, entries, why)) {
                line["readable"] = true;
                line["prefs"] = entries.size();
                line["holds"] = Holds(entries);
            } else {
                line["readable"] = false;
                line["error"] = why;
            }
            out << JsonLine(line) << '\n';
        }
        return 0;
    }
    // The name must equal one from the listing, so a path or the name of a companion file is
    // turned down here.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        err << "checkpoint prefs restore: no store set aside as '" << EscapeBytes(name) << "' in '"
            << dataDir.string() << "'; `checkpoint prefs restore` lists them\n";
        return 2;
    }
    // Moving the store in use would leave a running game writing to the moved file.
    std::unique_ptr<DataDirLock> lock;
    // The lock is declared outside the `try` so that it is held until the function returns,
    // through the move and the save.
    try {
        lock = std::make_unique<DataDirLock>(dataDir);
    } catch (const std::exception& e) {
        err << "checkpoint prefs restore: " << e.what() << '\n';
        return 1;
    }
    std::vector<engine::PreferenceStore::Entry> entries;
    std::string why;
    if (!ReadSetAside(dataDir / name, entries, why)) {
        err << "checkpoint prefs restore: '" << name << "' cannot be brought back: " << why << '\n';
        return 1;
    }
    out << JsonLine({{"setAside", name}, {"prefs", entries.size()}, {"holds", Holds(entries)}})
        << '\n';
    // The store in use is kept too, set aside the way a damaged one is, so a restore can be
    // undone by restoring it.
    const auto current = dataDir / kStoreFileName;
    std::filesystem::path previous;
    if (engine::PathExists(current)) {
        bool companionsMoved = true;
        // A companion left behind would lie beside the fresh store, which takes over the same path
        // and so the same companion names; that is why it stops the restore too.
        previous = engine::SetDatabaseAside(current, why, companionsMoved);
        if (previous.empty() || !companionsMoved) {
            err << "checkpoint prefs restore: the store in use could not be set aside ("
                << (previous.empty() ? why : "its -wal, -shm or -journal stayed behind")
                << "); nothing was restored\n";
            return 1;
        }
    }
    engine::PreferenceStore store(current, engine::Log::Main());
    if (!entries.empty() && !store.SetAll(entries)) {
        err << "checkpoint prefs restore: the values did not reach '" << current.string()
            << "': " << WhyNotSaved(store) << "; the store that was in use is '"
            << previous.string() << "'\n";
        return 1;
    }
    nlohmann::json done = {{"restored", name}, {"prefs", entries.size()}};
    // The bare file name is the form NAME takes, so it can be given straight to the next restore.
    done["previous"] =
        previous.empty() ? nlohmann::json() : nlohmann::json(previous.filename().string());
    out << JsonLine(done) << '\n';
    return 0;
}

int PrefsList(engine::PreferenceStore& store, std::ostream& out, std::ostream& err) {
    if (!Readable(store, "list", err)) return 1;
    for (const auto& e : store.List()) out << PrefJson(e.key, e).dump() << '\n';
    return 0;
}

// A key that is not saved is no error: PrefJson() shows whatever Get() answers, and the status is
// 0.
int PrefsGet(engine::PreferenceStore& store, const std::string& key, std::ostream& out,
             std::ostream& err) {
    if (!Readable(store, "get", err)) return 1;
    out << PrefJson(key, store.Get(key)).dump() << '\n';
    return 0;
}

int PrefsSet(engine::PreferenceStore& store, const std::string& type, const std::string& key,
             const std::string& value, std::ostream& out, std::ostream& err) {
    engine::PreferenceStore::Value v;
    if (auto problem = ParsePref(type, key, value, v); !problem.empty()) {
        err << "checkpoint prefs set: " << problem << '\n';
        return 2;
    }
    if (!store.Set(key, v)) {
        err << "checkpoint prefs set: '" << EscapeBytes(key)
            << "' was not saved: " << WhyNotSaved(store) << '\n';
        return 1;
    }
    // Read back from the store instead of echoing the arguments, so the line shows what it now
    // holds.
    out << PrefJson(key, store.Get(key)).dump() << '\n';
    return 0;
}

int PrefsDelete(engine::PreferenceStore& store, const std::string& key, std::ostream& out,
                std::ostream& err) {
    nlohmann::json answer;
    if (auto problem = DeletePref(store, key, answer); !problem.empty()) {
        err << "checkpoint prefs delete: " << problem << '\n';
        return 1;
    }
    out << answer.dump() << '\n';
    return 0;
}

}  // namespace app
