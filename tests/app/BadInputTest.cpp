// Bad input at the command line and in scenario scripts: numbers the game cannot honour, text
// that is not UTF-8, calls that cannot be made, files that are not scripts. Each is refused
// with a message naming what is wrong (the line, for a script) before anything runs, and
// every line printed stays one JSON object.
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "engine/platform/PreferenceStore.h"
#include "tests/app/CliFixture.h"

namespace {

class BadInputTest : public CliTest {
  protected:
    // The script's output, checking on the way that every line is a JSON object.
    std::vector<nlohmann::json> RunScript(const std::string& text, int& status) {
        auto r = Cli({"script", Script(text)});
        status = r.status;
        return Lines(r.out);
    }
    // Whether the marker the scripts below write first has reached the store.
    bool MarkerSaved() {
        return nlohmann::json::parse(Cli({"prefs", "get", "Marker"}).out)["type"] != nullptr;
    }
};

TEST_F(BadInputTest, NumbersOutOfBoundsAreRefusedAtEveryEntryPoint) {
    const std::vector<std::string> values = {"nan",
                                             "inf",
                                             "-inf",
                                             "-1",
                                             "-0.5",
                                             "0",
                                             "0.5",
                                             "1",
                                             "1000",
                                             "1000.5",
                                             "86400",
                                             "86400.5",
                                             "5184000",
                                             "5184001",
                                             "2147483647",
                                             "2147483648",
                                             "1e300",
                                             "18446744073709551615",
                                             "18446744073709551616",
                                             "12abc"};
    const std::set<std::string> seeds = {"0",          "1",          "1000",
                                         "86400",      "5184000",    "5184001",
                                         "2147483647", "2147483648", "18446744073709551615"};
    const std::set<std::string> seconds = {"0", "0.5", "1", "1000", "1000.5", "86400"};
    const std::set<std::string> ints = {"-1",    "0",       "1",       "1000",
                                        "86400", "5184000", "5184001", "2147483647"};
    std::set<std::string> floats(values.begin(), values.end());
    for (const char* v : {"nan", "inf", "-inf", "1e300", "12abc"}) floats.erase(v);

    // A command line stops at the unknown scene once its numbers are accepted.
    auto command = [&](std::vector<std::string> args) {
        return [this, args](const std::string& v) {
            auto a = args;
            for (auto& w : a)
                if (w == "@") w = v;
            auto r = Cli(a);
            EXPECT_NE(r.status, 0);
            return r.err.find("no scene 'Nowhere'") != std::string::npos;
        };
    };
    // A script line runs nothing either way: an accepted value leaves the unknown command on
    // line 3 to be refused, a refused one is named on line 2, and the marker is never written.
    auto scriptLine = [&](std::string form) {
        return [this, form](const std::string& v) {
            std::string line = form;
            line.replace(line.find('@'), 1, v);
            int status = 0;
            auto out = RunScript("pref set int Marker 1\n" + line + "\nfly away\n", status);
            EXPECT_EQ(status, 2);
            EXPECT_FALSE(MarkerSaved());
            if (out.empty()) return false;
            EXPECT_EQ(out.back()["bad_script"], true) << out.back();
            return out.back()["line"] == 3;
        };
    };
    struct Entry {
        const char* name;
        std::function<bool(const std::string&)> accepts;
        std::set<std::string> accepted;
    };
    const std::vector<Entry> entries = {
        {"--seed",
         command({"--seed", "@", "run", "--headless", "--scene", "Nowhere", "--seconds", "1"}),
         seeds},
        {"run --seconds", command({"run", "--headless", "--scene", "Nowhere", "--seconds", "@"}),
         seconds},
        {"run --fps",
         command({"run", "--headless", "--scene", "Nowhere", "--seconds", "1", "--fps", "@"}),
         {"1", "1000"}},
        {"seed", scriptLine("seed @"), seeds},
        {"wait", scriptLine("wait @"), seconds},
        {"frames", scriptLine("frames @"), {"0", "1", "1000", "86400", "5184000"}},
        {"pref set int", scriptLine("pref set int Level @"), ints},
        {"pref set float", scriptLine("pref set float Volume @"), floats},
    };
    for (const auto& e : entries)
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(e.name) + " " + v);
            EXPECT_EQ(e.accepts(v), e.accepted.contains(v));
        }
}

TEST_F(BadInputTest, ScriptTextThatIsNotUtf8IsABadScriptNamingItsLine) {
    struct Bytes {
        const char* name;
        std::string text;
    };
    const std::vector<Bytes> bad = {
        {"stray byte", "\xff"},
        {"lone continuation", "\x80"},
        {"truncated sequence", "\xe2\x82"},
        {"overlong slash", "\xc0\xaf"},
        {"surrogate", "\xed\xa0\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80"},
        {"NUL", std::string(1, '\0')},
        {"control character", "\x1b"},
    };
    // Where the bytes stand in the script's second line.
    const std::vector<std::pair<const char*, std::string>> places = {
        {"command", "pref get K@"},
        {"quoted value", "pref set string K \"a@b\""},
        {"expected value", "expect pref K == @"},
        {"comment", "wait 1 # @"},
    };
    for (const auto& b : bad)
        for (const auto& [where, form] : places) {
            SCOPED_TRACE(std::string(b.name) + " in a " + where);
            std::string line = form;
            line.replace(line.find('@'), 1, b.text);
            int status = 0;
            auto out = RunScript("pref set int Marker 1\n" + line + "\n", status);
            EXPECT_EQ(status, 2);
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0]["line"], 2);
            EXPECT_EQ(out[0]["bad_script"], true);
            EXPECT_NE(out[0]["error"].get<std::string>().find("column"), std::string::npos);
            EXPECT_FALSE(MarkerSaved());
        }

    // Text a designer may well type: accents, symbols, emoji, tabs, a byte-order mark, CRLF.
    int status = 0;
    auto out = RunScript(
        "\xef\xbb\xbfpref set string Name \"Jos\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"\r\n"
        "expect\tpref Name == \"Jos\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"\r\n",
        status);
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0]["value"], "Jos\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
}

TEST_F(BadInputTest, SavedStringsThatAreNotUtf8AreShownEscaped) {
    {
        // As an older build or another tool might have left it.
        engine::PreferenceStore store(dir / "data" / "prefs.db", engine::Log::Main());
        store.SetString("Name",
                        "ab\xff\xc0"
                        "cd");
    }
    int status = 0;
    auto out = RunScript("pref get Name\nexpect pref Name == ab\n", status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(out.size(), 3u);
    // Shown as `checkpoint prefs get` shows it: each bad byte as \xHH.
    const std::string shown = "ab\\xFF\\xC0cd";
    EXPECT_EQ(out[0]["value"], shown);
    EXPECT_EQ(out[0]["escaped"], true);
    EXPECT_EQ(out[1]["actual"], shown);
    EXPECT_EQ(out[2]["result"], "failed");
}

TEST_F(BadInputTest, CallsAreCheckedWithTheOtherLinesBeforeAnythingRuns) {
    struct Case {
        const char* line;
        const char* error;  // empty: the call is good and the script passes
    };
    const std::vector<Case> cases = {
        {"call GamePlayManager NoSuchOperation", "no component offers an operation"},
        {"call GamePlayManager UpdateCoinsText", "expects 1 argument(s), got 0"},
        {"call GamePlayManager UpdateCoinsText 5 6", "expects 1 argument(s), got 2"},
        {"call GamePlayManager UpdateCoinsText abc", "argument 1 'abc' is not a int"},
        {"call GamePlayManager UpdateCoinsText 2147483648", "is not a int"},
        {"call GamePlayManager UpdateCoinsText 1.5", "is not a int"},
        {"call BuildingInfo Go_To_Bank maybe", "argument 1 'maybe' is not a bool"},
        // Named by an object rather than a type: some type offering it must take the arguments.
        {"call Nobody UpdateCoinsText abc", "is not a int"},
        {"call GamePlayManager UpdateCoinsText 5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove_all(dir / "data");
        int status = 0;
        auto out = RunScript(std::string("pref set int Marker 1\nload GamePlay\n") + c.line + "\n",
                             status);
        ASSERT_FALSE(out.empty());
        if (*c.error) {
            EXPECT_EQ(status, 2);
            EXPECT_EQ(out.size(), 1u) << "nothing runs";
            EXPECT_EQ(out.back()["line"], 3);
            EXPECT_NE(out.back()["error"].get<std::string>().find(c.error), std::string::npos)
                << out.back();
            EXPECT_FALSE(MarkerSaved());
        } else {
            EXPECT_EQ(status, 0) << out.back();
            EXPECT_TRUE(MarkerSaved());
        }
    }
}

// A fresh process has created no component yet; its check must still know every operation.
TEST_F(BadInputTest, AFreshProcessChecksCallsBeforeAnySceneIsBuilt) {
    const auto script = Script("call GamePlayManager UpdateCoinsText abc\n");
    const std::string command = std::string(CHECKPOINT_BINARY) + " --data-dir '" +
                                (dir / "data").string() + "' script '" + script + "' 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.find("argument 1 'abc' is not a int"), std::string::npos) << out;
}

TEST_F(BadInputTest, ScriptPathsThatAreNotScriptsAreRefused) {
    struct Case {
        std::string path;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"/", "is a directory"},
        {dir.string(), "is a directory"},
        {(dir / "missing.txt").string(), "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Cli({"script", c.path});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "") << "nothing passed";
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
