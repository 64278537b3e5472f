// One remote value the game knows, with its local default: the designer sets name, type and
// default, and a fetch overwrites the default field of its type in place, so readers always
// read the same field whether or not a fetch succeeded. Entry 0 of the analytics manager's list
// is the advertising-settings JSON.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {
class ConfigValue;
}  // namespace sdk

namespace analytics {

struct FirebaseRemoteData;

// Raised with the entry each time a remote value is written into it.
class RemoteEvent {
  public:
    using Listener = std::function<void(FirebaseRemoteData&)>;
    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(FirebaseRemoteData& data) const;

  private:
    std::vector<Listener> listeners_;
};

struct FirebaseRemoteData {
    enum class DataType { NUMBER = 0, STRING = 1, BOOLEAN = 2, JSON = 3 };

    std::string name;
    DataType type = DataType::STRING;
    int DefaultValue_Number = 0;
    std::string DefaultValue_String;
    bool DefaultValue_Boolean = false;
    std::string DefaultValue_Json;
    RemoteEvent onFetched;

    // The value of its type as the remote-configuration service reads defaults: text.
    std::string DefaultText() const;
    // Takes a fetched value into the default field of its type. A value that does not read as
    // that type leaves the field as it was; returns why, or empty once taken.
    std::string Take(const sdk::ConfigValue& value);
};

}  // namespace analytics
