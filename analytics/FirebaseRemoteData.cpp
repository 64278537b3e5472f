/*
 * Converts a remote entry between its typed default field and the service's values: DefaultText
 * gives the field out as text, Take writes a fetched value in. Both go by the entry's type, and
 * RemoteEvent passes the entry on to its listeners.
 */
#include "analytics/FirebaseRemoteData.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/OutsideInput.h"
#include "engine/ui/UiEvent.h"
#include "sdk/AnalyticsTypes.h"

namespace analytics {

void RemoteEvent::Invoke(FirebaseRemoteData& data) const {
    // The loop runs over a copy, so a listener that adds another cannot invalidate it; the new one
    // is first called at the next Invoke.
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

std::string FirebaseRemoteData::Take(const sdk::ConfigValue& value) {
    try {
        switch (type) {
            case DataType::NUMBER: {
                // The fraction is dropped before the range check, so 2147483647.9 still fits as
                // 2147483647, and -3.7 becomes -3.
                const double v = std::trunc(value.DoubleValue());
                if (v < INT_MIN || v > INT_MAX)
                    return "'" + value.StringValue() + "' is out of the range of a whole number";
                DefaultValue_Number = static_cast<int>(v);
                break;
            }
            case DataType::STRING:
                DefaultValue_String = value.StringValue();
                break;
            case DataType::BOOLEAN:
                DefaultValue_Boolean = value.BooleanValue();
                break;
            case DataType::JSON: {
                // The game's JSON values are records: anything else leaves every field unset.
                if (auto deep = engine::JsonDepthProblem(value.StringValue()); !deep.empty())
                    return "the text is " + deep;
                // With exceptions off, unparsable text yields a discarded value, which is no
                // object either; broken syntax and a list such as [1] are both refused here.
                if (!nlohmann::json::parse(value.StringValue(), nullptr, false).is_object())
                    return "the text is not a JSON object";
                DefaultValue_Json = value.StringValue();
                break;
            }
        }
    } catch (const std::exception& e) {
        // A read that throws does so before the assignment, which is why the field keeps its
        // value.
        return e.what();
    }
    return {};
}

}  // namespace analytics
