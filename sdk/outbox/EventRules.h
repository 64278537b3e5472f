// The rules the analytics service holds event names and parameters to: a name of up to 40
// letters, digits and underscores that starts with a letter, at most 25 parameters, parameter
// names under the same rule, text values of at most 100 characters. An event that breaks them
// is still recorded, flagged, so nothing the game meant to report is lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/AnalyticsTypes.h"

namespace sdk {

class EventRules {
  public:
    static constexpr size_t kMaxNameLength = 40;
    static constexpr size_t kMaxParameters = 25;
    static constexpr size_t kMaxTextValueLength = 100;

    // What is wrong with the event, one line per rule broken; empty when it keeps them all.
    static std::vector<std::string> Check(std::string_view name, const EventParameters& parameters);
    // Whether `name` is a valid event or parameter name.
    static bool ValidName(std::string_view name);
};

}  // namespace sdk
