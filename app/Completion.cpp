/*
 * Turns a CLI11 command tree into the text of a bash script. One recursive walk flattens the tree
 * into a list of commands and gathers the options that take a value. That list then becomes two
 * lookup functions in the script, keyed by command path, and the options become a `case` pattern.
 * At completion time the script rebuilds the path from the typed words and looks it up, so both
 * sides must join paths the same way.
 */
#include "app/Completion.h"

#include <CLI/CLI.hpp>
#include <set>
#include <sstream>

namespace app {

namespace {

// The root command has an empty path. Options carry their leading dashes, subcommands are bare
// names.
struct Command {
    std::string path;  // the subcommand words after `checkpoint`, space-separated
    std::vector<std::string> options, subcommands;
};

// Appends `app` and then, depth first, its descendants. `takingValues` is shared by the whole
// tree, so an option name counts as taking a value everywhere once one command declares it so.
void Collect(const CLI::App& app, const std::string& path, std::vector<Command>& commands,
             std::set<std::string>& takingValues) {
    Command c{path, {}, {}};
    for (const auto* o : app.get_options()) {
        for (const auto& name : o->get_lnames()) {
            c.options.push_back("--" + name);
            // CLI11 gives plain flags a type size of 0; the word after a flag is completed as
            // usual.
            if (o->get_type_size() != 0) takingValues.insert("--" + name);
        }
    }
    // The empty filter makes CLI11 return every defined subcommand; without an argument it would
    // return just those parsed.
    for (const auto* sub : app.get_subcommands({})) c.subcommands.push_back(sub->get_name());
    commands.push_back(c);
    for (const auto* sub : app.get_subcommands({}))
        Collect(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), commands,
                takingValues);
}

std::string Words(const std::vector<std::string>& words, const char* between = " ") {
    std::string line;
    for (const auto& w : words) line += (line.empty() ? "" : between) + w;
    return line;
}

}  // namespace

std::string BashCompletion(const CLI::App& cli) {
    std::vector<Command> commands;
    std::set<std::string> takingValues;
    Collect(cli, "", commands, takingValues);
    // These two get their own branches in the script's `case $prev`, ahead of the general one.
    takingValues.erase("--scene");
    takingValues.erase("--data-dir");
    std::ostringstream s;
    s << "# bash completion for checkpoint, written by `checkpoint completion bash`.\n"
         "\n"
         "# The options of each command, by the subcommand words that lead to it.\n"
         "_checkpoint_options() {\n"
         "    case \"$1\" in\n";
    for (const auto& c : commands)
        s << "    \"" << c.path << "\") echo \"" << Words(c.options) << "\" ;;\n";
    s << "    esac\n"
         "}\n"
         "\n"
         "_checkpoint_subcommands() {\n"
         "    case \"$1\" in\n";
    // A command left out here prints nothing, which sends the script on to file names.
    for (const auto& c : commands)
        if (!c.subcommands.empty())
            s << "    \"" << c.path << "\") echo \"" << Words(c.subcommands) << "\" ;;\n";
    // `${path:+$path }` adds the space only after a non-empty path, matching the keys built by
    // `Collect`.
    s << "    esac\n"
         "}\n"
         "\n"
         "_checkpoint() {\n"
         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "    local path=\"\" i word sub\n"
         "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "        word=${COMP_WORDS[i]}\n"
         "        for sub in $(_checkpoint_subcommands \"$path\"); do\n"
         "            if [[ $word == \"$sub\" ]]; then\n"
         "                path=${path:+$path }$word\n"
         "                break\n"
         "            fi\n"
         "        done\n"
         "    done\n"
         "    case $prev in\n"
         "    --scene)\n"
         "        COMPREPLY=($(compgen -W \"$(checkpoint scenes 2>/dev/null)\" -- \"$cur\"))\n"
         "        return ;;\n"
         "    --data-dir)\n"
         "        COMPREPLY=($(compgen -d -- \"$cur\"))\n"
         "        return ;;\n";
    // An empty set would leave a bare `)` as the pattern, a bash syntax error. Otherwise `--a` and
    // `--b` give `--a|--b)`.
    if (!takingValues.empty()) {
        s << "    " << Words({takingValues.begin(), takingValues.end()}, "|") << ")\n";
        // Every other option with a value: a file name, or a word the user knows.
        s << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
             "        return ;;\n";
    }
    s << "    esac\n"
         "    local subcommands=$(_checkpoint_subcommands \"$path\")\n"
         "    if [[ $cur == -* ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$(_checkpoint_options \"$path\")\" -- \"$cur\"))\n"
         "    elif [[ -n $subcommands ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$subcommands\" -- \"$cur\"))\n"
         "    else\n"
         "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "    fi\n"
         "}\n"
         "complete -F _checkpoint checkpoint\n";
    return s.str();
}

}  // namespace app
