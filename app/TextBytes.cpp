/*
 * Finds UTF-8 sequences one at a time; the validity test and the escaping both advance by the
 * length that step returns, and treat 0 as a bad byte.
 */
#include "app/TextBytes.h"

#include <cstdio>

namespace app {

size_t Utf8SequenceAt(std::string_view s, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // Narrowing the second byte shuts out forms the lead byte alone would allow: E0 80 80 is
        // overlong, ED A0 80 is a surrogate, and F4 90 80 80 lies past U+10FFFF.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (s.size() - i < n || at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return n;
}

bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string EscapeBytes(std::string_view s) {
    if (IsUtf8(s)) return std::string(s);
    std::string r;
    r.reserve(s.size() * 2);
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceAt(s, i);
        if (n == 0) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(s[i]));
            r += buf;
            ++i;
        } else if (s[i] == '\\') {
            r += "\\\\";
            ++i;
        } else {
            r.append(s, i, n);
            i += n;
        }
    }
    return r;
}

}  // namespace app
