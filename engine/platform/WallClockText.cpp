/*
 * Converts wall-clock times to UTC text and back by working on fixed character positions, so no
 * locale or time zone takes part. Parsing goes from cheap to costly checks: punctuation, digits,
 * time ranges, the optional fraction with its closing Z, and last the calendar. The output time is
 * assigned only after all of them pass.
 */
#include "engine/platform/WallClockText.h"

#include <cctype>
#include <chrono>
#include <cstdio>

namespace engine {

namespace {
// The number of `digits` digits at `at`, or -1.
int Digits(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}
}  // namespace

std::string FormatWallTime(DeviceServices::WallTime t) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the remainder between 0 and 24 hours before 1970 too:
    // one second before the epoch gives 1969-12-31 and 23:59:59.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(t - day)};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

bool ParseWallTime(std::string_view text, DeviceServices::WallTime& t) {
    using namespace std::chrono;
    // The length test comes first, so the fixed indexes up to text[19] exist.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59)
        return false;
    size_t at = 19;
    if (text[at] == '.') {
        ++at;
        const size_t first = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        if (at == first) return false;
    }
    // Exactly one character may be left, so "+02:00" or text after the Z fails.
    if (at + 1 != text.size() || text[at] != 'Z') return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                             day{static_cast<unsigned>(d)}};
    // Catches what the digit checks let through, such as month 13 or 30 February.
    if (!ymd.ok()) return false;
    t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return true;
}

}  // namespace engine
