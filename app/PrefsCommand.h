// `checkpoint prefs ...`: the saved state, for players and QA, as JSON lines.
#pragma once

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

}  // namespace app
