/*
 * Scans tagged text once and feeds three kinds of output. Walk hands each plain character or
 * recognised tag to a pair of callbacks, which drop the tags, turn them into escape sequences or
 * cut the text into styled runs. TagAt recognises a tag and ColourNamed gives its colour in both
 * terminal and screen form. Open colours sit on a stack and bold is a depth count, so nested tags
 * unwind one at a time.
 */
#include "engine/core/RichText.h"

#include <cctype>
#include <optional>
#include <vector>

namespace engine {

namespace {

using Rgb = std::array<uint8_t, 3>;

struct TagColour {
    std::string ansi;  // its escape sequence on a terminal
    Rgb rgb;           // as drawn on a screen
};

struct Tag {
    enum Kind { Colour, EndColour, Bold, EndBold } kind;
    TagColour colour;  // for a colour
    // Characters the whole tag takes up, brackets included; Walk skips this many.
    size_t length;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a UTF-8 byte can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A colour name or #RRGGBB; nothing for a name we do not know. The named colours are drawn
// bright enough to read on a dark panel.
std::optional<TagColour> ColourNamed(std::string_view name) {
    if (name.size() == 7 && name[0] == '#') {
        Rgb rgb;
        for (int i = 0; i < 3; ++i) {
            const std::string hex(name.substr(1 + 2 * i, 2));
            // Both digits are checked first because stoi throws on "zz", stops early on "1g" and
            // accepts a sign, as in "+f".
            if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                !std::isxdigit(static_cast<unsigned char>(hex[1])))
                return std::nullopt;
            rgb[i] = static_cast<uint8_t>(std::stoi(hex, nullptr, 16));
        }
        return TagColour{"\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) +
                             ";" + std::to_string(rgb[2]) + "m",
                         rgb};
    }
    struct Named {
        const char* name;
        const char* code;
        Rgb rgb;
    };
    static const Named kNames[] = {
        {"black", "30", {0, 0, 0}},
        {"red", "31", {235, 70, 70}},
        {"green", "32", {70, 200, 90}},
        {"yellow", "33", {240, 220, 70}},
        {"blue", "34", {90, 150, 255}},
        {"magenta", "35", {225, 90, 225}},
        {"cyan", "36", {70, 210, 225}},
        {"white", "37", {255, 255, 255}},
        {"grey", "90", {150, 150, 150}},
        {"gray", "90", {150, 150, 150}},
        {"orange", "38;5;208", {255, 140, 0}},
        {"lime", "92", {130, 255, 90}},
    };
    // The table is in lower case, so "Green" and "GREEN" both find "green".
    const std::string lower = Lower(name);
    for (const auto& n : kNames)
        if (lower == n.name) return TagColour{std::string("\x1b[") + n.code + "m", n.rgb};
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
    // The name starts after the 7 characters of "<color=". In "<color=red>" the '>' is at 10,
    // giving a 3-character name and a length of 11.
    auto colour = ColourNamed(text.substr(7, end - 7));
    if (!colour) return std::nullopt;
    return Tag{Tag::Colour, *colour, end + 1};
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
        // A '<' that starts no tag passes as one character and the scan resumes right after it, so
        // "<<b>" gives a '<' and then a bold tag.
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
                    colours.push_back(tag.colour.ansi);
                    out += tag.colour.ansi;
                    break;
                case Tag::EndColour:
                    if (!colours.empty()) colours.pop_back();
                    // A terminal cannot return to its previous colour, so the enclosing one is
                    // sent again; with none left, code 39 restores the default foreground and
                    // leaves bold alone.
                    out += colours.empty() ? "\x1b[39m" : colours.back();
                    break;
                case Tag::Bold:
                    ++bold;
                    out += "\x1b[1m";
                    break;
                case Tag::EndBold:
                    // Only the outermost end tag turns bold off: in "<b><b>x</b>y</b>" the y stays
                    // bold.
                    if (bold > 0 && --bold == 0) out += "\x1b[22m";
                    break;
            }
        });
    // Covers tags left open; text without tags gains no escape sequence.
    if (styled) out += "\x1b[0m";
    return out;
}

std::vector<RichTextRun> RichTextRuns(std::string_view text) {
    std::vector<RichTextRun> runs;
    std::vector<Rgb> colours;  // the colours open, innermost last
    int bold = 0;
    RichTextRun run;
    // Stores the pending text under the style it began with, then takes up the current one, so it
    // must run after a tag has changed the stack or count. Neighbouring runs may share a style,
    // since a stray end tag also splits the text.
    const auto close = [&] {
        if (!run.text.empty()) runs.push_back(run);
        run.text.clear();
        run.colour = colours.empty() ? std::nullopt : std::optional<Rgb>(colours.back());
        run.bold = bold > 0;
    };
    Walk(
        text, [&](char c) { run.text += c; },
        [&](const Tag& tag) {
            switch (tag.kind) {
                case Tag::Colour:
                    colours.push_back(tag.colour.rgb);
                    break;
                case Tag::EndColour:
                    if (!colours.empty()) colours.pop_back();
                    break;
                case Tag::Bold:
                    ++bold;
                    break;
                case Tag::EndBold:
                    if (bold > 0) --bold;
                    break;
            }
            close();
        });
    // Text after the last tag has no later tag to store it.
    close();
    return runs;
}

}  // namespace engine
