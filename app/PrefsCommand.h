// `checkpoint prefs ...`: the saved state, for players and QA, as JSON lines.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace app {

// `list` and `get` exit 1 when the saved state could not be read at all.
int PrefsList(engine::PreferenceStore& store, std::ostream& out, std::ostream& err);
int PrefsGet(engine::PreferenceStore& store, const std::string& key, std::ostream& out,
             std::ostream& err);
// A value that cannot be saved as given (unknown type, a value that does not parse, a key or
// string that is not UTF-8) is refused on `err` with exit status 2; a change that did not reach
// the file is reported on `err` with exit status 1, and nothing goes to `out`.
int PrefsSet(engine::PreferenceStore& store, const std::string& type, const std::string& key,
             const std::string& value, std::ostream& out, std::ostream& err);
int PrefsDelete(engine::PreferenceStore& store, const std::string& key, std::ostream& out,
                std::ostream& err);

// `export FILE`: every saved value into one JSON file, `{"prefs": [{"pref": KEY, "type": ...,
// "value": ...}, ...]}`, one entry a line; exit 1 (and no claim of success) unless the whole
// file reached the disk.
int PrefsExport(engine::PreferenceStore& store, const std::filesystem::path& dataDir,
                const std::string& file, std::ostream& out, std::ostream& err);
// `import FILE`: the values of such a file saved over the store's (keys it does not name stay
// as they are). Every entry is checked as `set` checks it first: one it would refuse refuses
// the file (exit 2) and nothing is written; a write that did not reach the file is exit 1.
int PrefsImport(engine::PreferenceStore& store, const std::string& file, std::ostream& out,
                std::ostream& err);
// `restore [NAME]`: without NAME, one line per store set aside in `dataDir` saying what it holds;
// with NAME, what it holds, then the store in use set aside in its turn and those values saved
// into a fresh one. Must not run beside a game.
int PrefsRestore(const std::filesystem::path& dataDir, const std::string& name, std::ostream& out,
                 std::ostream& err);

}  // namespace app
