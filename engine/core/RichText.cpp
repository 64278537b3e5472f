#include "engine/core/RichText.h"

#include <cctype>
#include <optional>
#include <vector>

namespace engine {

namespace {

struct Tag {
    enum Kind { Colour, EndColour, Bold, EndBold } kind;
    std::string ansi;  // for a colour: its escape sequence
    size_t length;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The escape sequence of a colour name or #RRGGBB; nothing for a name we do not know.
std::optional<std::string> AnsiColour(std::string_view name) {
    if (name.size() == 7 && name[0] == '#') {
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            const std::string hex(name.substr(1 + 2 * i, 2));
            if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                !std::isxdigit(static_cast<unsigned char>(hex[1])))
                return std::nullopt;
            rgb[i] = std::stoi(hex, nullptr, 16);
        }
        return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
               std::to_string(rgb[2]) + "m";
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"black", "30"}, {"red", "31"},     {"green", "32"},        {"yellow", "33"},
        {"blue", "34"},  {"magenta", "35"}, {"cyan", "36"},         {"white", "37"},
        {"grey", "90"},  {"gray", "90"},    {"orange", "38;5;208"}, {"lime", "92"},
    };
    const std::string lower = Lower(name);
    for (const auto& [n, code] : kNames)
        if (lower == n) return std::string("\x1b[") + code + "m";
    return std::nullopt;
}

// The tag that starts `text`, if one does.
std::optional<Tag> TagAt(std::string_view text) {
    if (text.starts_with("</color>")) return Tag{Tag::EndColour, {}, 8};
    if (text.starts_with("<b>")) return Tag{Tag::Bold, {}, 3};
    if (text.starts_with("</b>")) return Tag{Tag::EndBold, {}, 4};
    if (!text.starts_with("<color=")) return std::nullopt;
    const size_t end = text.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    auto ansi = AnsiColour(text.substr(7, end - 7));
    if (!ansi) return std::nullopt;
    return Tag{Tag::Colour, *ansi, end + 1};
}

// Walks `text`, handing plain characters and tags to the callers.
template <typename OnText, typename OnTag>
void Walk(std::string_view text, OnText onText, OnTag onTag) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (auto tag = TagAt(text.substr(i))) {
                onTag(*tag);
                i += tag->length;
                continue;
            }
        }
        onText(text[i]);
        ++i;
    }
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Walk(
        text, [&](char c) { out += c; }, [](const Tag&) {});
    return out;
}

std::string RichTextToAnsi(std::string_view text) {
    std::string out;
    std::vector<std::string> colours;  // the colours open, innermost last
    int bold = 0;
    bool styled = false;
    Walk(
        text, [&](char c) { out += c; },
        [&](const Tag& tag) {
            styled = true;
            switch (tag.kind) {
                case Tag::Colour:
                    colours.push_back(tag.ansi);
                    out += tag.ansi;
                    break;
                case Tag::EndColour:
                    if (!colours.empty()) colours.pop_back();
                    out += colours.empty() ? "\x1b[39m" : colours.back();
                    break;
                case Tag::Bold:
                    ++bold;
                    out += "\x1b[1m";
                    break;
                case Tag::EndBold:
                    if (bold > 0 && --bold == 0) out += "\x1b[22m";
                    break;
            }
        });
    if (styled) out += "\x1b[0m";
    return out;
}

}  // namespace engine
