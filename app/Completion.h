// Shell completion for the `checkpoint` command, written from the command line's own tables of
// subcommands and options, so it never offers an option the game lacks or misses a new one.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace app {

// A bash script defining the completion of `checkpoint` (source it, or install it as
// share/bash-completion/completions/checkpoint). Scene names come from `checkpoint scenes` as
// the user types.
std::string BashCompletion(const CLI::App& cli);

}  // namespace app
