/*
 * Checks an event's name and parameters against fixed limits and collects readable complaints
 * instead of stopping at the first. Names are measured in bytes, which is exact because only ASCII
 * passes, while text values are measured in UTF-8 characters. It keeps no state, so the order of
 * calls does not matter.
 */
#include "sdk/outbox/EventRules.h"

namespace sdk {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Characters as the player would count them: UTF-8 continuation bytes do not start one.
size_t CharacterCount(std::string_view s) {
    // The two bytes of "é", c3 a9, count once: a9 & c0 is 80, so only c3 adds one.
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

}  // namespace

bool EventRules::ValidName(std::string_view name) {
    // The empty test comes first because name[0] is read after it.
    if (name.empty() || name.size() > kMaxNameLength || !IsAsciiLetter(name[0])) return false;
    for (char c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
    return true;
}

std::vector<std::string> EventRules::Check(std::string_view name,
                                           const EventParameters& parameters) {
    std::vector<std::string> problems;
    if (!ValidName(name))
        problems.push_back(
            "the name must be 1 to 40 letters, digits and underscores, starting "
            "with a letter");
    if (parameters.size() > kMaxParameters)
        problems.push_back(std::to_string(parameters.size()) + " parameters, at most 25 allowed");
    for (const auto& [key, value] : parameters) {
        if (!ValidName(key)) problems.push_back("parameter '" + key + "' has an invalid name");
        // A number has no length to check; text of exactly 100 characters still passes.
        if (const auto* text = std::get_if<std::string>(&value);
            text && CharacterCount(*text) > kMaxTextValueLength)
            problems.push_back("parameter '" + key + "' is longer than 100 characters");
    }
    return problems;
}

}  // namespace sdk
