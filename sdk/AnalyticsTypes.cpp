/*
 * Gives value sources their names and reads a remote value's text as a number or a switch,
 * throwing std::invalid_argument with the text when it has no such reading.
 */
#include "sdk/AnalyticsTypes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace sdk {

const char* ValueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::Remote:
            return "remote";
        case ValueSource::File:
            return "file";
        case ValueSource::Default:
            break;
    }
    return "default";
}

double ConfigValue::DoubleValue() const {
    // Surrounding blanks are forgiven; anything else after the number is not.
    const auto first = text_.find_first_not_of(" \t\r\n");
    const auto last = text_.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) throw std::invalid_argument("'' is not a number");
    const char* begin = text_.data() + first;
    const char* end = text_.data() + last + 1;
    // std::from_chars takes no leading plus, so it is stepped over: " +5 " reads as 5, while "5x"
    // stops before end and throws.
    if (*begin == '+') ++begin;
    double v = 0;
    const auto [p, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v))
        throw std::invalid_argument("'" + text_ + "' is not a number");
    return v;
}

bool ConfigValue::BooleanValue() const {
    // Lowercased on a copy, so the error below still shows the text as it came. Blanks are not
    // trimmed here: " on" throws.
    std::string t = text_;
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kTrue[] = {"1", "true", "t", "yes", "y", "on"};
    static const char* const kFalse[] = {"0", "false", "f", "no", "n", "off", ""};
    for (const char* w : kTrue)
        if (t == w) return true;
    for (const char* w : kFalse)
        if (t == w) return false;
    throw std::invalid_argument("'" + text_ + "' is not a boolean");
}

}  // namespace sdk
