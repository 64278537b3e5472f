// `checkpoint doctor`: whether this machine can run the game, each thing it needs checked with
// what to do when it is missing: the data directory (every run), and for the window a display,
// OpenGL 3.3, an audio device, the font and the speech synthesiser.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

struct GlobalOptions;

// One JSON line per check, then a verdict line. Exit status 1 when something a headless run
// needs is missing (or, with `window`, anything the window needs too), else 0.
int Doctor(const GlobalOptions& global, bool window, std::ostream& out, std::ostream& err);

}  // namespace app
