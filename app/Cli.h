// The `checkpoint` command line: global options, then `run`, `script` or `prefs`.
#pragma once

#include <iosfwd>

namespace app {

// Runs the command line and returns the process exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
