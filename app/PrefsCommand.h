// `checkpoint prefs ...`: the saved state, for players and QA, as JSON lines.
#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace app {

int PrefsList(engine::PreferenceStore& store, std::ostream& out);
int PrefsGet(engine::PreferenceStore& store, const std::string& key, std::ostream& out);
// Errors (unknown type, a value that does not parse) go to `err` with exit status 2.
int PrefsSet(engine::PreferenceStore& store, const std::string& type, const std::string& key,
             const std::string& value, std::ostream& out, std::ostream& err);
int PrefsDelete(engine::PreferenceStore& store, const std::string& key, std::ostream& out);

}  // namespace app
