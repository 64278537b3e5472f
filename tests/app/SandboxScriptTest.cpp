// The script command `sandbox KEY VALUE`: a QA script changes how the sandbox ad networks
// behave while the game runs; a key or value no network could have is a bad script, refused
// before any line runs.
#include <gtest/gtest.h>

#include "tests/app/CliFixture.h"

namespace {

TEST_F(CliTest, SandboxLinesAreCheckedBeforeTheScriptRuns) {
    struct Case {
        const char* name;
        const char* line;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"usage", "sandbox reachable\n", "usage: sandbox KEY VALUE"},
        {"unknown key", "sandbox mediation.rewarded.fil 0\n",
         "unknown setting 'sandbox.mediation.rewarded.fil'"},
        {"wrong type", "sandbox reachable sometimes\n", "should be true or false"},
        {"chance out of range", "sandbox direct.interstitial.fill 2\n",
         "should be a chance from 0 to 1"},
        {"pair the wrong way", "sandbox mediation.banner.loadSeconds [5,1]\n", "[min, max] pair"},
        {"unknown region", "sandbox consent.geography Atlantis\n",
         "should be EEA, NotEEA, RegulatedUSState or Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Cli({"script", Script(std::string("pref set int QaMarker 5\n") + c.line)});
        EXPECT_EQ(r.status, 2) << r.out;
        auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        EXPECT_EQ(lines[0]["line"], 2);
        EXPECT_TRUE(lines[0]["bad_script"].get<bool>());
        EXPECT_NE(lines[0]["error"].get<std::string>().find(c.what), std::string::npos) << r.out;
    }
    EXPECT_EQ(Lines(Cli({"prefs", "get", "QaMarker"}).out).at(0)["value"], nullptr);
}

// The lines are checked together, in order: a chance set to a whole number still takes a
// fraction on the next line, and a bad value after a good one stops the script before either.
TEST_F(CliTest, SandboxLinesAreCheckedWithTheLinesBeforeThem) {
    auto r = Cli({"script", Script("pref set int Ran 1\n"
                                   "sandbox mediation.rewarded.fill 1\n"
                                   "sandbox mediation.rewarded.fill 0.5\n")});
    EXPECT_EQ(r.status, 0) << r.out;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[2]["value"], 0.5);

    r = Cli({"script", Script("pref set int Ran 2\n"
                              "sandbox mediation.rewarded.fill 1\n"
                              "sandbox mediation.rewarded.fill 0.5\n"
                              "sandbox mediation.rewarded.fill 1.5\n")});
    EXPECT_EQ(r.status, 2) << r.out;
    lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0]["line"], 4);
    EXPECT_EQ(Lines(Cli({"prefs", "get", "Ran"}).out).at(0)["value"], 1);
}

TEST_F(CliTest, SandboxLinesChangeTheRunningNetworksAndSayWhatTheyNowHold) {
    auto r = Cli({"script", Script("sandbox mediation.rewarded.fill 0\n"
                                   "sandbox reachable false\n"
                                   "sandbox consent.geography EEA\n"
                                   "sandbox direct.appOpen.loadSeconds [0.1,0.2]\n")});
    ASSERT_EQ(r.status, 0) << r.out;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              (nlohmann::json{{"line", 1}, {"sandbox", "mediation.rewarded.fill"}, {"value", 0}}));
    EXPECT_EQ(lines[1]["value"], false);
    EXPECT_EQ(lines[2]["value"], "EEA");
    EXPECT_EQ(lines[3]["value"], nlohmann::json::parse("[0.1,0.2]"));
    EXPECT_EQ(lines[4]["result"], "passed");
}

}  // namespace
