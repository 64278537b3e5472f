/*
 * Passes a fetched entry to its listeners and turns an entry's default into text.
 */
#include "analytics/FirebaseRemoteData.h"

#include "engine/UiEvent.h"

namespace analytics {

void RemoteEvent::Invoke(FirebaseRemoteData& data) const {
    // Iterates over a copy, so a listener that adds another one cannot invalidate the loop; the
    // new one is first called on the next Invoke.
    const auto listeners = listeners_;
    for (const auto& l : listeners) engine::RunUiListener([&] { l(data); });
}

std::string FirebaseRemoteData::DefaultText() const {
    switch (type) {
        case DataType::NUMBER:
            return std::to_string(DefaultValue_Number);
        case DataType::BOOLEAN:
            return DefaultValue_Boolean ? "true" : "false";
        case DataType::JSON:
            return DefaultValue_Json;
        case DataType::STRING:
            break;
    }
    return DefaultValue_String;
}

}  // namespace analytics
