// What a designer or a player reads about the command line stays true of it: the built-in
// settings with their meanings, the example files in examples/, the bash completion and the
// README's command section all say what the game does.
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>

#include "content/ServiceSettingsDefaults.h"
#include "frontend/InputReplay.h"
#include "tests/app/CliFixture.h"

namespace {

const std::filesystem::path kSource = CHECKPOINT_SOURCE_DIR;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string rather than an error, so a caller sees the failure only in its own checks.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CommandLineDocs : public CliTest {};

// Every leaf of `values` by its dotted path.
void Leaves(const nlohmann::json& values, const std::string& prefix,
            std::map<std::string, nlohmann::json>& out) {
    // Only objects are descended into, so an array counts as one leaf, and an empty object adds
    // nothing. For example, {"analytics": {"uploadBatchSize": 100}} gives the single entry
    // analytics.uploadBatchSize = 100.
    for (const auto& [key, value] : values.items()) {
        const auto path = prefix.empty() ? key : prefix + "." + key;
        if (value.is_object())
            Leaves(value, path, out);
        else
            out[path] = value;
    }
}

TEST_F(CommandLineDocs, DefaultsListEverySettingOnceWithItsMeaningWhateverTheFileSays) {
    // A file in force changes what `settings` prints, never the built-in schema.
    std::filesystem::create_directories(dir / "data");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command runs. The value 7 differs from the built-in 100, so a listing that
    // took the file into account would fail below.
    std::ofstream(dir / "data" / "settings.json") << R"({"analytics": {"uploadBatchSize": 7}})";
    const auto r = Cli({"settings", "--defaults"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::map<std::string, nlohmann::json> builtIn;
    Leaves(content::DefaultServiceSettings(), "", builtIn);
    std::map<std::string, nlohmann::json> listed;
    for (const auto& line : Lines(r.out)) {
        SCOPED_TRACE(line.dump());
        const std::string path = line.at("setting");
        // emplace leaves an existing key alone and returns false, which is how a setting listed a
        // second time is caught.
        EXPECT_TRUE(listed.emplace(path, line.at("default")).second) << "listed twice";
        EXPECT_FALSE(line.at("meaning").get<std::string>().empty()) << "no meaning";
        EXPECT_FALSE(line.at("type").get<std::string>().empty());
    }
    // Comparing whole maps works in both directions: a setting missing from the listing, one that
    // is not built in, and a wrong default each fail here.
    EXPECT_EQ(listed, builtIn);
    EXPECT_EQ(listed.at("analytics.uploadBatchSize"), 100);

    const std::map<std::string, std::string> types = {
        {"analytics.uploadBatchSize", "a whole number"},
        {"sandbox.mediation.rewarded.fill", "a number"},
        {"sandbox.consent.answerSeconds", "a list of numbers"},
        {"sandbox.reachable", "true or false"},
        {"ids.TestDeviceIds", "a list of texts"},
        {"device.notificationPermission", "text"}};
    for (const auto& line : Lines(r.out)) {
        if (types.contains(line["setting"])) {
            EXPECT_EQ(line["type"], types.at(line["setting"])) << line["setting"];
        }
    }
}

// The examples are what a designer copies from: each is taken whole, with no message.
TEST_F(CommandLineDocs, TheExampleSettingsAndRemoteValuesAreTakenWithoutAComplaint) {
    const auto settings =
        Cli({"--settings", (kSource / "examples/settings.json").string(), "settings"});
    ASSERT_EQ(settings.status, 0);
    EXPECT_EQ(settings.err, "");
    const auto inForce = nlohmann::json::parse(settings.out);
    EXPECT_EQ(inForce["sandbox"]["consent"]["geography"], "EEA");
    // The built-in batch size is 100, so 50 can only have come from the example file.
    EXPECT_EQ(inForce["analytics"]["uploadBatchSize"], 50);

    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(kSource / "examples/remote-config.json",
                               dir / "data" / "remote-config.json");
    const auto remote = Cli({"remote-config"});
    ASSERT_EQ(remote.status, 0);
    EXPECT_EQ(remote.err, "");
    const auto lines = Lines(remote.out);
    // The first line reports the fetch and the rest are values, so three lines mean at least two
    // values. Without this minimum the loop below could pass with nothing to check.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0]["fetch"], "success");
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i]["source"], "file") << lines[i];
}

TEST_F(CommandLineDocs, EveryExampleRecordingLoads) {
    int recordings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "examples")) {
        if (entry.path().extension() != ".jsonl") continue;
        SCOPED_TRACE(entry.path().string());
        frontend::InputReplay replay;
        std::string error;
        EXPECT_TRUE(replay.Load(entry.path().string(), error)) << error;
        ++recordings;
    }
    // Without this count, a folder that had lost its recordings would pass, since the loop would
    // load nothing.
    EXPECT_GE(recordings, 1);
}

// The long option names a `--help` page lists in its options section.
std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> names;
    std::istringstream in(help);
    // Captures the first run of non-space characters on an indented line if it starts with a dash.
    // From "  -h,--help  text" it takes "-h,--help", which is then split at the commas, and only
    // --help is kept.
    static const std::regex option("^\\s+(-[^ ]+)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, option)) continue;
        std::istringstream names_(m[1].str());
        for (std::string name; std::getline(names_, name, ',');)
            if (name.starts_with("--")) names.insert(name);
    }
    return names;
}

// The completion script's table: the words offered after each command path.
std::map<std::string, std::set<std::string>> CompletionTable(const std::string& script,
                                                             const std::string& function) {
    std::map<std::string, std::set<std::string>> table;
    const auto from = script.find(function + "() {");
    // The function's body ends at the first closing brace that stands alone at the start of a
    // line, so the table must not contain such a line itself.
    const auto to = script.find("\n}\n", from);
    std::istringstream in(script.substr(from, to - from));
    // A row must match as a whole line, such as "prefs set") echo "--one --two" ;; after some
    // indentation. Any other line of the function is skipped.
    static const std::regex row("^\\s+\"([^\"]*)\"\\) echo \"([^\"]*)\" ;;$");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        std::istringstream words(m[2].str());
        // The entry is created before any word is read, so a path that offers nothing still
        // appears in the table with an empty set and is still compared with its help page.
        auto& entry = table[m[1]];
        for (std::string w; words >> w;) entry.insert(w);
    }
    return table;
}

// Whether `text` names `option` as itself, not as the start of a longer one.
bool Mentions(const std::string& text, const std::string& option) {
    // A rejected hit doesn't end the search. Looking for --log in "--log-file, --log" first finds
    // the start of --log-file, rejects it because a dash follows, and goes on to the second hit.
    for (auto at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        // An option at the very end of the text has no next character, so a space stands in for it
        // and the option counts as named.
        const char next = at + option.size() < text.size() ? text[at + option.size()] : ' ';
        // The cast is needed because isalnum is undefined for negative values, which plain char
        // can give for non-ASCII text.
        if (!std::isalnum(static_cast<unsigned char>(next)) && next != '-') return true;
    }
    return false;
}

// Splits a command path at whitespace into separate arguments, so "prefs set" becomes two. An
// empty path gives no words, which leaves --help as the only argument in the completion test.
std::vector<std::string> Words(const std::string& path) {
    std::istringstream in(path);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST_F(CommandLineDocs, TheCompletionOffersWhatHelpListsAndTheReadmeDocumentsIt) {
    const auto r = Cli({"completion", "bash"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto options = CompletionTable(r.out, "_checkpoint_options");
    const auto subcommands = CompletionTable(r.out, "_checkpoint_subcommands");
    // These two entries show that the table was really parsed. An empty table would let the loop
    // below pass without comparing anything.
    ASSERT_TRUE(options.contains("run"));
    ASSERT_TRUE(options.contains("prefs set"));
    EXPECT_EQ(subcommands.at("prefs"), (std::set<std::string>{"list", "get", "set", "delete",
                                                              "export", "import", "restore"}));
    const auto readme = ReadText(kSource / "README.md");
    for (const auto& [path, offered] : options) {
        SCOPED_TRACE("checkpoint " + path);
        auto args = Words(path);
        args.push_back("--help");
        const auto help = Cli(args);
        ASSERT_EQ(help.status, 0);
        // The sets must be equal, so an option added to a command's help but not to the completion
        // fails here, and so does one that the completion still offers after the help has dropped
        // it.
        EXPECT_EQ(offered, HelpOptions(help.out)) << help.out;
        for (const auto& option : offered)
            EXPECT_TRUE(Mentions(readme, option)) << option << " is not in the README";
    }
    EXPECT_FALSE(Cli({"completion", "zsh"}).status == 0);
}

// The script itself, run by bash as a shell runs it when the user presses Tab.
TEST_F(CommandLineDocs, BashCompletesSubcommandsOptionsAndScenes) {
    if (std::system("command -v bash >/dev/null") != 0) GTEST_SKIP() << "no bash";
    const auto script = dir / "checkpoint.bash";
    std::ofstream(script) << Cli({"completion", "bash"}).out;
    // This directory goes first in PATH, so the name checkpoint means the binary built with these
    // tests rather than an installed one.
    const std::string binaryDir = std::filesystem::path(CHECKPOINT_BINARY).parent_path().string();
    struct Case {
        std::vector<std::string> words;  // the last one is being typed
        std::set<std::string> offered;
    };
    const Case cases[] = {
        {{"pr"}, {"prefs"}},
        {{"prefs", ""}, {"list", "get", "set", "delete", "export", "import", "restore"}},
        {{"--log"}, {"--log-file", "--log-level"}},
        {{"--seed", "3", "run", "--sc"}, {"--scene", "--screenshot"}},
        {{"run", "--scene", "Main"}, {"MainMenu"}},
        {{"analytics", "list", "--s"}, {"--service"}},
    };
    for (const auto& c : cases) {
        std::string words = "checkpoint";
        // Each word is quoted so that an empty one survives. In the case of prefs followed by "",
        // that empty word is the one being completed.
        for (const auto& w : c.words) words += " \"" + w + "\"";
        SCOPED_TRACE(words);
        // Bash normally fills COMP_WORDS and COMP_CWORD itself, so they are set by hand here.
        // Index 0 holds checkpoint, which makes the number of words in the case the index of the
        // last one: for --seed 3 run --sc it is 4. Error output is merged in, so a message from
        // bash shows up as an unexpected offer and fails the comparison.
        const std::string command = "cd '" + dir.string() + "' && PATH='" + binaryDir +
                                    "':$PATH bash -c 'source checkpoint.bash; COMP_WORDS=(" +
                                    words + "); COMP_CWORD=" + std::to_string(c.words.size()) +
                                    "; _checkpoint; printf \"%s\\n\" \"${COMPREPLY[@]}\"' 2>&1";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string output;
        char buf[256];
        while (fgets(buf, sizeof buf, p)) output += buf;
        pclose(p);
        std::set<std::string> offered;
        std::istringstream in(output);
        // With no completions, printf still prints one blank line, so blank lines are dropped and
        // an empty reply gives an empty set. Using a set also leaves the order of the offers open.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) offered.insert(line);
        EXPECT_EQ(offered, c.offered) << output;
    }
}

}  // namespace
