// The `checkpoint` command line: global options, then a subcommand (`run`, `script`, ...).
#pragma once

#include <iosfwd>

namespace app {

// Runs the command line and returns the process exit status; `script -` reads `in`.
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err);
// As above, with the process's standard input.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
