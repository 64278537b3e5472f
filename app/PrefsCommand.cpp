#include "app/PrefsCommand.h"

#include <ostream>

#include "app/GameSession.h"
#include "app/TextBytes.h"
#include "engine/platform/PreferenceStore.h"

namespace app {

namespace {

// An empty answer from a store that could not be read would pass for "nothing saved".
bool Readable(const engine::PreferenceStore& store, const char* command, std::ostream& err) {
    if (store.loaded()) return true;
    err << "checkpoint prefs " << command << ": the saved state could not be read\n";
    return false;
}

}  // namespace

int PrefsList(engine::PreferenceStore& store, std::ostream& out, std::ostream& err) {
    if (!Readable(store, "list", err)) return 1;
    for (const auto& e : store.List()) out << PrefJson(e.key, e).dump() << '\n';
    return 0;
}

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
