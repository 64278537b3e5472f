// The log as the command line sets it: how much reaches stderr, what the log file keeps, and
// global options that came after the subcommand.
#include <iostream>
#include <regex>

#include "CliFixture.h"

namespace {

// std::cerr writes into console for the whole life of a test, and Play returns what one command
// line put there.
class LogOptionsTest : public CliTest {
  protected:
    // console must be declared before old_: members are initialised in declaration order, and the
    // buffer handed to std::cerr has to exist by then.
    LogOptionsTest() : old_(std::cerr.rdbuf(console.rdbuf())) {
        engine::Log::Main().SetConsole(true);
        // A value the game refuses: one warning at start, among the info lines of the boot.
        std::ofstream(dir / "settings.json") << R"({"analytics":{"uploadBatchSize":0}})";
    }
    // The old buffer goes back before console is destroyed; otherwise std::cerr would keep a
    // pointer to a dead buffer.
    ~LogOptionsTest() override { std::cerr.rdbuf(old_); }

    // A short booted game with these global options; what reached stderr.
    std::string Play(std::vector<std::string> options) {
        // Emptied first, so each call returns its own output and not that of earlier cases.
        console.str("");
        // The caller's options stay in front of the script subcommand, since global options after
        // it are refused.
        options.insert(options.end(), {"--settings", (dir / "settings.json").string(), "script",
                                       Script("boot\nwait 2\n")});
        const auto r = Cli(options);
        EXPECT_EQ(r.status, 0) << r.out;
        return console.str();
    }
    static bool Has(const std::string& text, const char* part) {
        return text.find(part) != std::string::npos;
    }

    std::ostringstream console;

  private:
    std::streambuf* old_;
};

TEST_F(LogOptionsTest, TheLevelChoosesWhatReachesStderrAndTheFileKeepsEveryLine) {
    struct Case {
        std::vector<std::string> options;
        // What is expected on stderr; the log file must hold both kinds in each case.
        bool info, warning;
    };
    for (const Case& c :
         {Case{{}, true, true}, Case{{"--log-level", "debug"}, true, true},
          Case{{"--log-level=info"}, true, true}, Case{{"--log-level", "warning"}, false, true},
          Case{{"--quiet"}, false, true}, Case{{"--log-level", "error"}, false, false}}) {
        SCOPED_TRACE(c.options.empty() ? "default" : c.options[0]);
        const auto log = dir / "game.log";
        // Runs append to the log file, so lines left by the case before would satisfy the checks
        // on kept.
        std::filesystem::remove(log);
        auto options = c.options;
        options.insert(options.end(), {"--log-file", log.string()});
        const auto err = Play(options);
        EXPECT_EQ(Has(err, "[log] "), c.info) << err;
        EXPECT_EQ(Has(err, "[warning] settings: "), c.warning) << err;
        std::ifstream in(log);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(Has(kept, "[log] ")) << kept;
        EXPECT_TRUE(Has(kept, "[warning] settings: ")) << kept;
    }
    // The last case set the level to error, which hides info lines; seeing them again shows the
    // default level is back.
    EXPECT_TRUE(Has(Play({}), "[log] ")) << "the level of one command line ends with it";
}

TEST_F(LogOptionsTest, TheLogFileStartsEachRunWithAHeaderAndStampsEveryLine) {
    const auto log = dir / "game.log";
    const auto a =
        Cli({"--seed", "42", "--log-file", log.string(), "run", "--headless", "--seconds", "0"});
    ASSERT_EQ(a.status, 0) << a.err;
    const auto b = Cli({"--log-file", log.string(), "script", Script("boot\n")});
    ASSERT_EQ(b.status, 0) << b.out;

    std::ifstream in(log);
    // Matches 25 characters, such as "2026-12-25T10:00:00.000Z " with its closing space. The
    // substr below drops the same count, leaving the header from "[start]" on, so the two must
    // change together.
    const std::string stamp = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )";
    std::vector<std::string> headers;
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(
            std::regex_search(line, std::regex("^" + stamp + R"(\[(start|log|warning|error)\] )")))
            << line;
        EXPECT_FALSE(Has(line, "<color=")) << "tags are left out of the file: " << line;
        if (Has(line, "[start]")) headers.push_back(line.substr(25));
    }
    const std::string data = "data dir '" + (dir / "data").string() + "'";
    ASSERT_EQ(headers.size(), 2u) << "one header a run, the file appended to";
    EXPECT_EQ(headers[0], std::string("[start] checkpoint ") + CHECKPOINT_VERSION +
                              ", seed 42, scene ConsentScene, " + data);
    // The second run was given no --seed, so its header reports seed 1.
    EXPECT_TRUE(Has(headers[1], ", seed 1, scene from the script '")) << headers[1];
}

TEST_F(LogOptionsTest, AGlobalOptionAfterTheSubcommandIsAUsageErrorWithTheHint) {
    // Covers options with a separate value, with "=" and with no value. x.txt is not created in
    // this test, so the hint must come from the option's place and not from reading the script.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"run", "--seed", "3"},
                                                 {"run", "--headless", "--quiet"},
                                                 {"script", "x.txt", "--log-level=error"},
                                                 {"prefs", "list", "--trace", "t.jsonl"}}) {
        SCOPED_TRACE(args[1]);
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(Has(r.err, "global options go before the subcommand")) << r.err;
        EXPECT_TRUE(Has(r.err, (" ... " + args[0]).c_str())) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing was started";
    // A misspelt option is no global option, so it gets a usage error without the hint about
    // order.
    const auto usage = Cli({"run", "--sedd", "3"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_FALSE(Has(usage.err, "global options")) << usage.err;
}

TEST_F(LogOptionsTest, AnUnknownLevelOrBothLevelOptionsAreUsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--log-level", "loud", "scenes"},
          {"--log-level", "info", "--quiet", "scenes"}}) {
        SCOPED_TRACE(args[1]);
        EXPECT_EQ(Cli(args).status, 2);
    }
}

}  // namespace
