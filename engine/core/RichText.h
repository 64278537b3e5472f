// The game's rich-text tags in log lines and texts: `<color=Green>...</color>` (a colour name or
// #RRGGBB) and `<b>...</b>`. Anything else that looks like a tag is text and stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with its colour and bold tags taken out, every other character kept.
std::string StripRichText(std::string_view text);

// The text for a colour terminal: the tags as ANSI escape sequences, everything back to the
// terminal's own colours at the end.
std::string RichTextToAnsi(std::string_view text);

}  // namespace engine
