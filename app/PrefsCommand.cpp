#include "app/PrefsCommand.h"

#include <ostream>

#include "app/GameSession.h"
#include "engine/PreferenceStore.h"

namespace app {

int PrefsList(engine::PreferenceStore& store, std::ostream& out) {
    for (const auto& e : store.List()) out << PrefJson(e.key, e).dump() << '\n';
    return 0;
}

int PrefsGet(engine::PreferenceStore& store, const std::string& key, std::ostream& out) {
    out << PrefJson(key, store.Get(key)).dump() << '\n';
    return 0;
}

int PrefsSet(engine::PreferenceStore& store, const std::string& type, const std::string& key,
             const std::string& value, std::ostream& out, std::ostream& err) {
    if (auto problem = SetPrefFromText(store, type, key, value); !problem.empty()) {
        err << "checkpoint prefs set: " << problem << '\n';
        return 2;
    }
    out << PrefJson(key, store.Get(key)).dump() << '\n';
    return 0;
}

int PrefsDelete(engine::PreferenceStore& store, const std::string& key, std::ostream& out) {
    const bool existed = store.HasKey(key);
    store.DeleteKey(key);
    out << nlohmann::json{{"deleted", key}, {"existed", existed}}.dump() << '\n';
    return 0;
}

}  // namespace app
