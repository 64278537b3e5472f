// The game's rich-text tags in log lines and texts: `<color=Green>...</color>` (a colour name or
// #RRGGBB) and `<b>...</b>`. Anything else that looks like a tag is text and stays as it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text in one style, for drawing it in colour.
struct RichTextRun {
    std::string text;
    std::optional<std::array<uint8_t, 3>> colour;  // red, green, blue; none: the text's own
    bool bold = false;

    bool operator==(const RichTextRun&) const = default;
};

// The text with its colour and bold tags taken out, every other character kept.
std::string StripRichText(std::string_view text);

// The text for a colour terminal: the tags as ANSI escape sequences, everything back to the
// terminal's own colours at the end.
std::string RichTextToAnsi(std::string_view text);

// The text as runs of one style each, the tags taken out (an end tag goes back to the colour
// open before it); no empty runs.
std::vector<RichTextRun> RichTextRuns(std::string_view text);

}  // namespace engine
