/*
 * Turns a whole piece of text into a number and refuses it if anything is left over; each public
 * parser adds its own range test to the shared template.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
template <class T>
bool ParseAll(std::string_view text, T& v) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading space and stops at the first character it cannot use, so "12x"
    // leaves p before end and is refused.
    auto [p, ec] = std::from_chars(text.data(), end, v);
    return !text.empty() && ec == std::errc() && p == end;
}
}  // namespace

bool ParseSeed(std::string_view text, uint64_t& v) { return ParseAll(text, v); }

bool ParseCount(std::string_view text, long long& v) { return ParseAll(text, v) && v >= 0; }

// from_chars also accepts "inf" and "nan" for floating types, hence the extra test.
bool ParseFinite(std::string_view text, double& v) { return ParseAll(text, v) && std::isfinite(v); }

bool ParseInt(std::string_view text, int& v) { return ParseAll(text, v); }

bool ParseFloat(std::string_view text, float& v) { return ParseAll(text, v) && std::isfinite(v); }

}  // namespace app
