// The command line and scenario scripts, driven in-process as players and QA scripts use them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/app/CliFixture.h"

namespace {

// Checks the command line by what it prints and the status it exits with: 0 for success, 1 for a
// script that ran and failed, 2 for input that was refused. Apart from the aiming test, the tests
// go through Cli and read its output, where a script's last line is its summary unless the script
// was refused. Runs in one test share a data directory, so several tests delete it between runs to
// start from nothing. The aiming test builds a GameSession itself, because it needs a scene of its
// own and the world as the script left it.
TEST_F(CliTest, PrefsRoundTripAsJsonLines) {
    EXPECT_EQ(Cli({"prefs", "set", "int", "SoftCurrency", "250"}).status, 0);
    EXPECT_EQ(Cli({"prefs", "set", "float", "MusicSoundVolume", "0.15"}).status, 0);
    EXPECT_EQ(Cli({"prefs", "set", "string", "PlayerName", "Guard One"}).status, 0);

    auto get = Cli({"prefs", "get", "SoftCurrency"});
    EXPECT_EQ(nlohmann::json::parse(get.out),
              (nlohmann::json{{"pref", "SoftCurrency"}, {"type", "int"}, {"value", 250}}));
    // A key that was never saved is an answer, not an error: the status stays 0 and both type and
    // value are null.
    auto missing = Cli({"prefs", "get", "Nothing"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(nlohmann::json::parse(missing.out),
              (nlohmann::json{{"pref", "Nothing"}, {"type", nullptr}, {"value", nullptr}}));

    // The list comes back in key order, not in the order of saving: SoftCurrency was set first,
    // yet MusicSoundVolume leads and PlayerName follows.
    auto list = Lines(Cli({"prefs", "list"}).out);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["pref"], "MusicSoundVolume");
    // 0.15 has no exact binary form; passing through single precision shifts it by about 6e-9, so
    // the comparison needs a tolerance.
    EXPECT_NEAR(list[0]["value"].get<double>(), 0.15, 1e-6);
    EXPECT_EQ(list[1]["value"], "Guard One");

    EXPECT_EQ(nlohmann::json::parse(Cli({"prefs", "delete", "SoftCurrency"}).out)["existed"], true);
    EXPECT_EQ(nlohmann::json::parse(Cli({"prefs", "get", "SoftCurrency"}).out)["type"], nullptr);
}

// Each case is refused with status 2 and a message naming the offending word, option or missing
// argument. The cases run over one data directory, and none of them depends on what another left
// there.
TEST_F(CliTest, BadCommandLinesExitNonZeroWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"prefs", "set", "double", "K", "1"}, "unknown type 'double'"},
        {{"prefs", "set", "int", "K", "12abc"}, "'12abc' is not an int"},
        {{"prefs", "set", "int", "K", "99999999999"}, "is not an int"},
        {{"prefs", "set", "float", "K", "nan"}, "'nan' is not a float"},
        {{"prefs", "set", "int", "K"}, "VALUE"},
        {{"script", "/no/such/script.txt"}, "cannot read"},
        {{"run", "--headless", "--scene", "Nowhere", "--seconds", "1"}, "no scene 'Nowhere'"},
        {{"run", "--fps", "0"}, "fps"},
        {{"--bogus", "run"}, "--bogus"},
        {{}, "subcommand"},
        {{"fly"}, "subcommand"},
        {{"run", "--seconds"}, "--seconds"},
        {{"run", "--headless", "--seconds", "1", "extra"}, "extra"},
        {{"prefs", "get"}, "KEY"},
        {{"run", "--clients", "0", "--autoplay"}, "--clients"},
        // Options the mode leaves unused, and a run that would never end.
        {{"run", "--headless", "--seconds", "1", "--clients", "3"}, "--clients counts"},
        {{"run", "--clients", "3"}, "--clients counts"},
        {{"run", "--autoplay", "--scene", "CombatDemo", "--clients", "3"}, "combat bot"},
        {{"run", "--headless"}, "needs --seconds"},
        {{"run", "--headless", "--scene", "GamePlay"}, "needs --seconds"},
        {{"run", "--headless", "--seconds", "1", "--mute"}, "--mute is for the window"},
        {{"run", "--headless", "--autoplay", "--screenshot", "x.png"},
         "--screenshot is for the window"},
        {{"run", "--headless", "--seconds", "1", "--width", "640"}, "--width is for the window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto r = Cli(c.args);
        EXPECT_EQ(r.status, 2) << "every usage error exits 2, as the README says";
        // The two streams are joined because the table does not say which of them carries the
        // message.
        EXPECT_NE((r.err + r.out).find(c.message), std::string::npos) << r.err << r.out;
    }
    // Asking for help or the version is a success, unlike giving no subcommand at all, which the
    // table above expects to exit 2.
    for (const std::vector<std::string>& asked :
         {std::vector<std::string>{"--help"}, {"--version"}, {"run", "--help"}}) {
        SCOPED_TRACE(asked.back());
        EXPECT_EQ(Cli(asked).status, 0);
    }
}

// The frame count follows from the options alone, not from how fast the machine is: 2 seconds at
// 30 frames a second is 60 frames. The trace goes to a file, so standard output still parses as
// one JSON object.
TEST_F(CliTest, HeadlessRunAdvancesVirtualTimeAndTraces) {
    const auto trace = (dir / "trace.jsonl").string();
    auto r = Cli({"--trace", trace, "run", "--headless", "--seconds", "2", "--fps", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 60);
    EXPECT_NEAR(summary["seconds"].get<double>(), 2.0, 1e-6);
    std::ifstream in(trace);
    std::string first;
    // Only the first trace line is read; it has to be the scene load, stamped with a time in "t".
    ASSERT_TRUE(std::getline(in, first));
    auto j = nlohmann::json::parse(first);
    EXPECT_EQ(j["event"], "scene_loaded");
    EXPECT_TRUE(j.contains("t"));
}

// The cases run in order over one data directory, and the order matters. The `set` cases rely on
// component types that the earlier `load GamePlay` made known, and the check after the loop relies
// on nothing having cleared the saved preferences.
TEST_F(CliTest, ScriptPassesFailsOrIsRejected) {
    struct Case {
        const char* name;
        const char* text;
        int status;
        int line;          // the line the last output names, 0 for none
        const char* what;  // text in the last output line
    };
    const std::vector<Case> cases = {
        {"passing",
         "# saved coins\npref set int SoftCurrency 5\npref get SoftCurrency\nexpect pref "
         "SoftCurrency == 5\n"
         "expect pref SoftCurrency >= 4\nload GamePlay\nwait 0.5\nframes 3\n",
         0, 0, "passed"},
        {"failing expectation",
         "pref set int SoftCurrency 5\nexpect pref SoftCurrency == 6\nexpect pref SoftCurrency == "
         "5\n",
         1, 0, "failed"},
        {"unknown command named by line", "pref set int A 1\n\nfly away\n", 2, 3,
         "unknown command 'fly'"},
        {"bad number", "wait soon\n", 2, 1, "usage: wait SECONDS"},
        {"bad pref type", "pref set double A 1\n", 2, 1, "unknown type 'double'"},
        {"unknown scene", "load Nowhere\n", 2, 1, "no scene named 'Nowhere'"},
        {"bad comparison", "expect pref A =~ 1\n", 2, 1, "unknown comparison"},
        {"unknown operation", "load GamePlay\ncall GamePlayManager NoSuchOperation\n", 2, 2,
         "no component offers"},
        {"missing target", "expect Nobody GameObject.active == true\n", 1, 0, "failed"},
        // `set` is checked as far as the types known so far allow (the level's, built above).
        {"set usage", "set GamePlayManager GamePlayManager.coins\n", 2, 1,
         "usage: set TARGET TYPE.FIELD VALUE"},
        {"set not TYPE.FIELD", "set GamePlayManager coins 5\n", 2, 1, "'coins' is not TYPE.FIELD"},
        {"set object fields", "set Player GameObject.activeSelf false\n", 2, 1,
         "GameObject fields are read-only"},
        {"set unknown field", "pref set int QaMarker 5\nset Player PlayerInfo.shoes 2\n", 2, 2,
         "PlayerInfo has no field 'shoes'"},
        {"set value that does not convert",
         "pref set int QaMarker 5\nset GamePlayManager GamePlayManager.coins lots\n", 2, 2,
         "GamePlayManager.coins: 'lots' is not a whole number"},
        {"set read-only field", "set useBtn Button.usable true\n", 2, 1,
         "Button.usable is read-only"},
        {"set reference to nothing",
         "load GamePlay\nset GamePlayManager GamePlayManager.levelInfo Nowhere\n", 1, 2,
         "GamePlayManager.levelInfo: no object or component 'Nowhere'"},
        {"set component the target lacks",
         "load GamePlay\nset GamePlayManager LevelInfo.totalRules 3\n", 1, 2,
         "'GamePlayManager' has no LevelInfo"},
        {"set and expect",
         "load GamePlay\nset GamePlayManager GamePlayManager.coins 7\n"
         "expect GamePlayManager GamePlayManager.coins == 7\n",
         0, 0, "passed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Cli({"script", Script(c.text)});
        EXPECT_EQ(r.status, c.status) << r.out;
        auto lines = Lines(r.out);
        ASSERT_FALSE(lines.empty());
        // A line that failed is followed by the summary; a refusal ends the output.
        const bool failedLine = c.status == 1 && c.line && lines.size() >= 2;
        const auto& named = failedLine ? lines[lines.size() - 2] : lines.back();
        // The search runs over the serialized object, so the text may stand in whichever field
        // holds it.
        EXPECT_NE(named.dump().find(c.what), std::string::npos) << r.out;
        if (c.line) {
            EXPECT_EQ(named["line"], c.line);
        }
    }
    EXPECT_EQ(Lines(Cli({"prefs", "get", "QaMarker"}).out).at(0)["value"], nullptr)
        << "a refused script runs none of its lines";
}

// The limit is inclusive: 16u << 20 is 16777216 bytes, and that many are still read. Both cases
// exit 2, so only the message tells them apart.
TEST_F(CliTest, AScriptIsReadUpTo16MiBAndNoFurther) {
    const auto file = dir / "big.txt";
    struct Case {
        const char* name;
        std::uintmax_t bytes;
        bool tooLarge;
    };
    const Case cases[] = {
        {"exactly 16 MiB", 16u << 20, false},
        {"one byte more", (16u << 20) + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creates or empties the file first, because resize_file needs an existing one; growing it
        // from zero then fills it with NUL bytes.
        std::ofstream(file, std::ios::trunc).close();
        std::filesystem::resize_file(file, c.bytes);  // NUL bytes: not script text either
        auto r = Cli({"script", file.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find("larger than 16 MiB") != std::string::npos, c.tooLarge) << r.err;
        // The file at the limit is refused for its content, which shows that it got past the size
        // check and was looked at.
        if (!c.tooLarge) {
            EXPECT_NE(r.out.find("control character"), std::string::npos) << r.out;
        }
    }
}

TEST_F(CliTest, AFailedExpectationNamesItsLineWithExpectedAndActual) {
    auto r =
        Cli({"script",
             Script("pref set int SoftCurrency 5\n# comment\nexpect pref SoftCurrency == 6\n")});
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 2u);
    // The summary comes last, so the failed expectation is the line before it.
    const auto& fail = lines[lines.size() - 2];
    EXPECT_EQ(fail["line"], 3);
    // Compared with the numbers 6 and 5: a report that gave them as strings would not be equal.
    EXPECT_EQ(fail["expected"], 6);
    EXPECT_EQ(fail["actual"], 5);
}

// A value in double quotes is text, whatever it looks like; text never compares equal or
// unequal to a number, and the failure says why.
TEST_F(CliTest, AQuotedValueIsTextAndTextIsNeverComparedWithANumber) {
    struct Case {
        const char* expectation;
        bool passes;
        const char* why;  // in the failure, when it fails
    };
    // Code is saved as text and Coins as an int, both spelled 100. Comparing text with a number
    // fails under == and under != alike, so negating an expectation cannot hide a mix-up of types.
    // A missing key is different: it equals null, and != 100 passes.
    const Case cases[] = {
        {"expect pref Code == \"100\"", true, ""},
        {"expect pref Code != \"100\"", false, "pref Code != 100"},
        {"expect pref Code == \"\\\"100\\\"\"", true, ""},  // JSON quotes inside
        {"expect pref Code == \"0100\"", false, "pref Code == 0100"},
        {"expect pref Code == 100", false, "the field holds text"},
        {"expect pref Code != 100", false, "the field holds text"},
        {"expect pref Coins == 100", true, ""},
        {"expect pref Coins == \"100\"", false, "the field holds a number"},
        {"expect pref Coins != \"100\"", false, "the field holds a number"},
        {"expect pref Name == \"Sold out\"", true, ""},
        {"expect pref Missing == null", true, ""},
        {"expect pref Missing != 100", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectation);
        // The three preferences are written anew for each case, so no case depends on an earlier
        // one.
        auto r = Cli({"script", Script(std::string("pref set string Code 100\n"
                                                   "pref set int Coins 100\n"
                                                   "pref set string Name \"Sold out\"\n") +
                                       c.expectation + "\n")});
        EXPECT_EQ(r.status, c.passes ? 0 : 1) << r.out;
        const auto lines = Lines(r.out);
        // Three `pref set` answers, the expectation and the summary make five lines, which puts
        // the expectation at index 3.
        ASSERT_EQ(lines.size(), 5u) << r.out;
        if (c.passes) continue;
        // The default "" turns an answer without a "failed" field into a failed check instead of
        // an exception.
        EXPECT_NE(lines[3].value("failed", "").find(c.why), std::string::npos) << r.out;
    }
}

// The name is saved by one run and read by another over the same data directory. It holds a space,
// so the script has to quote it to keep it one value.
TEST_F(CliTest, ScriptSeesPrefsWrittenBeforeAndInspectsObjects) {
    ASSERT_EQ(Cli({"prefs", "set", "string", "PlayerName", "Ana Maria"}).status, 0);
    auto r = Cli({"script", Script("expect pref PlayerName == \"Ana Maria\"\nload GamePlay\n")});
    EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace

#include "app/GameSession.h"
#include "app/ScenarioScript.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

TEST_F(CliTest, AimTurnsThePlayersViewOntoTheTargetsCollider) {
    app::GlobalOptions options;
    options.dataDir = (dir / "data").string();
    app::GameSession session(options);
    // The scene has to be registered before the script runs, since its first line loads Range by
    // name. Box's collider is centred 2.5 above the object's own position, at (3, 2.5, 5), so
    // aiming at the object's origin is not the same as aiming at its collider. Behind lies on the
    // opposite side in x and z, which calls for a turn in a quite different direction.
    session.world().RegisterScene("Range", [](engine::World& w) {
        w.CreateObject("Player").AddComponent<engine::FirstPersonController>();
        auto& box = w.CreateObject("Box");
        box.transform().localPosition = {3, 0, 5};
        box.AddComponent<engine::BoxCollider>().center = {0, 2.5f, 0};
        auto& behind = w.CreateObject("Behind");
        behind.transform().localPosition = {-4, 1, -6};
        behind.AddComponent<engine::BoxCollider>();
    });
    for (const char* target : {"Box", "Behind"}) {
        SCOPED_TRACE(target);
        std::vector<app::ScriptLine> lines;
        std::string error;
        // Each pass loads Range again before aiming, then runs one frame after the aim and before
        // the ray below is cast.
        ASSERT_TRUE(app::ParseScript(std::string("load Range\naim ") + target + "\nframes 1\n",
                                     lines, error));
        std::ostringstream out;
        app::ScenarioScript script(session, out);
        ASSERT_EQ(script.Run(lines), 0) << out.str();
        // Looked up after the run, because the player is created when the script loads the scene.
        auto* fpc = session.world().FindObjectOfType<engine::FirstPersonController>();
        const auto& cam = fpc->camera().transform();
        engine::RaycastHit hit;
        // Casts along the camera's own forward direction, so the check is about what the view
        // really points at, not about stored angles. The hit has to be the named target.
        ASSERT_TRUE(engine::Physics::Raycast(cam.position(), cam.forward(), hit));
        EXPECT_EQ(hit.gameObject->name, target);
    }
}

}  // namespace

namespace {

// One bot run is checked three ways: each client's line, the summary against those lines, and a
// second run with the same seed.
TEST_F(CliTest, AutoplayJudgesTheClientsItWasAskedForAndSumsUp) {
    auto r = Cli({"--seed", "3", "run", "--headless", "--autoplay", "--clients", "3"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The way in through the menus, the clients, the way home: one line each, then the summary.
    std::vector<nlohmann::json> clients, menuSteps;
    auto lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    // Stops before the last line, which is the summary. Writing i + 1 < size() also avoids
    // subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        (lines[i].contains("client") ? clients : menuSteps).push_back(lines[i]);
    ASSERT_EQ(clients.size(), 3u) << r.out;
    int coins = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(clients[static_cast<size_t>(i)].dump());
        EXPECT_EQ(clients[static_cast<size_t>(i)]["client"], i + 1);
        EXPECT_EQ(clients[static_cast<size_t>(i)]["right"], true) << "a careful guard stamps right";
        // "coins" is a running total, so it may stay level or rise from one client to the next but
        // may not fall. The last value kept here is compared with the summary further down.
        EXPECT_GE(clients[static_cast<size_t>(i)]["coins"].get<int>(), coins);
        coins = clients[static_cast<size_t>(i)]["coins"];
    }
    ASSERT_FALSE(menuSteps.empty());
    EXPECT_EQ(menuSteps.front()["menu"], "main_menu");
    EXPECT_EQ(menuSteps.back()["menu"], "home");
    const auto& summary = lines.back();
    EXPECT_EQ(summary["clients"], 3);
    EXPECT_EQ(summary["right"], 3);
    EXPECT_EQ(summary["wrong"], 0);
    // The summary's count has to match the menu lines actually printed, whatever their number.
    EXPECT_EQ(summary["menuSteps"], static_cast<int>(menuSteps.size()));
    EXPECT_EQ(summary["scene"], "MainMenu") << "the bot goes home after its clients";
    EXPECT_EQ(summary["coins"], coins) << "the way home pays nothing";
    EXPECT_GT(summary["speed"].get<double>(), 0.0);
    EXPECT_GT(summary["peakMemoryMB"].get<double>(), 1.0);
    EXPECT_GT(summary["objects"].get<int>(), 0);
    // Same seed, same game.
    std::filesystem::remove_all(dir / "data");
    // The data directory was removed just before, so nothing the first run saved can influence
    // this one; only the seed is shared.
    auto again = Cli({"--seed", "3", "run", "--headless", "--autoplay", "--clients", "3"});
    std::vector<nlohmann::json> replay;
    for (auto& line : Lines(again.out))
        if (line.contains("client")) replay.push_back(line);
    // Checked before indexing, since the loop below reads three entries. The replay is compared by
    // the rules each client came with.
    ASSERT_EQ(replay.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(replay[static_cast<size_t>(i)]["rules"],
                  clients[static_cast<size_t>(i)]["rules"]);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Counts matches of word in text, overlapping ones included, because each search resumes one
// character after the last match: "aa" occurs twice in "aaa". word must not be empty, since an
// empty one matches at every position, the end included, and would give 4 for "abc".
size_t Occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST_F(CliTest, ScenesAreListedInBuildOrderAndAnUnknownOneNamesThemOnce) {
    auto listed = Cli({"scenes"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> names;
    std::istringstream in(listed.out);
    for (std::string name; std::getline(in, name);) names.push_back(name);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "ConsentScene") << "a run without --scene starts at the first";
    const std::vector<std::string> chain = {"SplashScene", "MainMenu", "NewLoadingScene",
                                            "GamePlay"};
    // Looks for the four names as one unbroken run, so another scene slipped in between them fails
    // the check even if their order is kept.
    EXPECT_NE(std::search(names.begin(), names.end(), chain.begin(), chain.end()), names.end())
        << listed.out;
    // Every name listed is one a script loads: the check passes each `load` and stops at the end.
    std::string loads;
    for (const auto& name : names) loads += "load " + name + "\n";
    auto checked = Cli({"script", Script(loads + "fly\n")});
    EXPECT_EQ(Lines(checked.out).back()["line"], static_cast<int>(names.size()) + 1) << checked.out;
    // Clears what the runs above may have left, so that the check at the end speaks for the
    // unknown scene's run alone.
    fs::remove_all(dir / "data");

    auto unknown = Cli({"run", "--headless", "--seconds", "1", "--scene", "Nowhere"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no scene 'Nowhere'; the scenes are ConsentScene, SplashScene, "),
              std::string::npos)
        << unknown.err;
    // Both streams are searched together, so a list printed once on each would count as two. The
    // match is by substring: a scene whose name merely contained GamePlay would be counted too.
    EXPECT_EQ(Occurrences(unknown.err + unknown.out, "GamePlay"), 1u) << unknown.err;
    EXPECT_FALSE(fs::exists(dir / "data")) << "a run that cannot start creates nothing";
}

// The path "-" stands for standard input. Output has to be identical to that of a file with the
// same text, so where the script came from must not show in it.
TEST_F(CliTest, AScriptFromStandardInputRunsAsOneFromAFile) {
    const std::string text = "pref set int SoftCurrency 5\nexpect pref SoftCurrency == 5\n";
    const auto fromFile = Cli({"script", Script(text)});
    // Without this the second run would start with SoftCurrency already saved by the first.
    fs::remove_all(dir / "data");
    const auto fromInput = Cli({"script", "-"}, text);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);

    struct Case {
        const char* name;
        std::string input;
        int status;
        const char* said;  // on stderr for a refused input, else in the last line on stdout
    };
    // An empty script is valid and passes with no expectations. The two large inputs are a single
    // comment line of '#', so at 16777216 bytes the script runs and passes, and one byte more is
    // refused for its size alone.
    const Case cases[] = {
        {"nothing at all", "", 0, "\"expectations\":0"},
        {"a bad line is named", "frames 1\nfly\n", 2, "\"line\":2"},
        {"exactly 16 MiB is read", std::string(16u << 20, '#'), 0, "passed"},
        {"one byte more is not", std::string((16u << 20) + 1, '#'), 2,
         "standard input is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Cli({"script", "-"}, c.input);
        EXPECT_EQ(r.status, c.status);
        // A refused bad line is reported on standard output like other script answers, while input
        // that is too large leaves standard output empty and reports on stderr.
        const std::string& where = r.out.empty() ? r.err : r.out;
        EXPECT_NE(where.find(c.said), std::string::npos) << r.out << r.err;
    }
}

// Deleting a key that is not there is no failure: the second delete reports existed as false and
// the script still exits 0.
TEST_F(CliTest, PrefDeleteInAScriptSaysWhetherTheKeyWasThere) {
    auto r = Cli({"script", Script("pref set int A 1\npref delete A\nexpect pref A == null\n"
                                   "pref delete A\n")});
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = Lines(r.out);
    // Four commands and the summary. Index 1 is the first delete and index 3 the second.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], (nlohmann::json{{"deleted", "A"}, {"existed", true}, {"line", 2}}));
    EXPECT_EQ(lines[3]["existed"], false);
    // A separate run confirms that the deletion reached the saved data, not just the script's own
    // view of it.
    EXPECT_EQ(Lines(Cli({"prefs", "get", "A"}).out).at(0)["type"], nullptr);

    auto usage = Cli({"script", Script("pref delete\n")});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.out.find("pref delete KEY"), std::string::npos) << usage.out;
}

// `expect ... ~= VALUE TOLERANCE`: a number within TOLERANCE either way. A value that is not a
// number, or a tolerance that is negative or not a number, is a bad script before anything runs.
TEST_F(CliTest, NumbersAreExpectedWithinATolerance) {
    struct Case {
        const char* expectation;
        int status;
        const char* said;  // in the line that answers the expectation
    };
    // Volume is 0.5, so 0.52 is 0.02 away and within 0.05, while 0.6 is 0.1 away and outside it.
    // The bound itself counts as within: 7 against 6.5 differs by exactly 0.5, and a tolerance of
    // 0 accepts an equal value. Status 1 marks an expectation that ran and failed, including one
    // on a missing or text field; status 2 marks a line that was refused as written.
    const Case cases[] = {
        {"expect pref Volume ~= 0.52 0.05", 0, "\"ok\":true"},
        {"expect pref Volume ~= 0.45 0.05", 0, "\"ok\":true"},
        {"expect pref Volume ~= 0.5 0", 0, "\"ok\":true"},
        {"expect pref Volume ~= .5 0", 0, "\"ok\":true"},  // a number, if not in JSON's spelling
        {"expect pref Volume ~= 0.6 0.05", 1, "pref Volume ~= 0.6 0.05"},
        {"expect pref Volume ~= -0.5 0.5", 1, "pref Volume ~= -0.5 0.5"},
        {"expect pref Missing ~= 1 5", 1, "'~=' compares numbers only: the field holds nothing"},
        {"expect pref Name ~= 1 5", 1, "the field holds string"},
        {"load GamePlay\nset GamePlayManager GamePlayManager.coins 7\n"
         "expect GamePlayManager GamePlayManager.coins ~= 6.5 0.5",
         0, "\"ok\":true"},
        {"expect pref Volume ~= 0.5", 2, "usage: expect TARGET TYPE.FIELD ~= VALUE TOLERANCE"},
        {"expect pref Volume ~= 0.5 0.1 0.2", 2, "usage: expect TARGET TYPE.FIELD ~="},
        {"expect pref Volume ~= \"0.5\" 0.1", 2, "'0.5' is not a number"},
        {"expect pref Volume ~= lots 0.1", 2, "'lots' is not a number"},
        {"expect pref Volume ~= inf 1", 2, "'inf' is not a number"},
        {"expect pref Volume ~= 0.5 -0.1", 2, "the tolerance '-0.1' is not a number from 0 up"},
        {"expect pref Volume ~= 0.5 nan", 2, "the tolerance 'nan'"},
        {"expect pref Volume ~= 0.5 wide", 2, "the tolerance 'wide'"},
        {"expect GamePlayManager coins ~= 1 1", 2, "'coins' is not TYPE.FIELD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectation);
        // Each case starts from no saved data, so the two preferences come only from its own
        // script.
        fs::remove_all(dir / "data");
        const auto r = Cli({"script", Script("pref set float Volume 0.5\npref set string Name x\n" +
                                             std::string(c.expectation) + "\n")});
        EXPECT_EQ(r.status, c.status) << r.out;
        const auto lines = Lines(r.out);
        ASSERT_FALSE(lines.empty());
        if (c.status == 2) {
            EXPECT_EQ(lines.size(), 1u) << "a bad script runs none of its lines";
        }
        // A refused script prints just its refusal. Otherwise the summary is last and the
        // expectation's answer stands before it, however many commands the case put in front.
        const auto& answer = c.status == 2 ? lines.back() : lines.at(lines.size() - 2);
        EXPECT_NE(answer.dump().find(c.said), std::string::npos) << r.out;
    }
}

// The help and the script reader share one table of commands: every command the help lists is
// one the reader takes, and a word it does not list is an unknown command.
TEST_F(CliTest, ScriptHelpListsEveryCommandTheReaderTakes) {
    const auto help = Cli({"script", "--help"});
    ASSERT_EQ(help.status, 0);
    const auto table = help.out.find("Script commands");
    ASSERT_NE(table, std::string::npos) << help.out;
    std::set<std::string> commands;
    // Reading starts at the table, so indented lines earlier in the help, such as options, are not
    // taken for commands. The position was checked first because substr throws when it starts past
    // the end.
    std::istringstream in(help.out.substr(table));
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("  ")) commands.insert(line.substr(2, line.find(' ', 2) - 2));
    for (const char* known : {"seed", "boot", "load", "wait", "frames", "clock", "pref", "call",
                              "press", "aim", "inspect", "expect", "set", "sandbox"})
        EXPECT_TRUE(commands.contains(known)) << known << " is missing from\n" << help.out;
    for (const char* form : {"pref delete KEY", "expect pref KEY ~= VALUE TOLERANCE", "- to read"})
        EXPECT_NE(help.out.find(form), std::string::npos) << form;
    // Each command is given without arguments. Status 2 is certain either way, since the command
    // may be refused for its usage and "fly" is refused if it is not; what matters is that the
    // command's own name is not reported as unknown.
    for (const auto& command : commands) {
        SCOPED_TRACE(command);
        const auto r = Cli({"script", Script(command + "\nfly\n")});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out.find("unknown command '" + command + "'"), std::string::npos) << r.out;
    }
    const auto unknown = Cli({"script", Script("fly\n")});
    EXPECT_NE(unknown.out.find("unknown command 'fly' (checkpoint script --help lists them)"),
              std::string::npos)
        << unknown.out;
}

}  // namespace

namespace {

// The bot never stamps a client it has not looked at, and the full scanner, once the desk's
// turn brings it out, is how it checks a weapon rule.
TEST_F(CliTest, TheBotInspectsEveryClientBeforeItStamps) {
    // The run is long enough for the full scanner to come into use, which the count at the end
    // depends on with this seed.
    const auto r = Cli({"--seed", "1", "run", "--headless", "--autoplay", "--scene", "GamePlay",
                        "--clients", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    int fullScans = 0;
    for (const auto& line : Lines(r.out)) {
        // Menu steps and the summary carry no "client" field and say nothing about tools.
        if (!line.contains("client")) continue;
        SCOPED_TRACE(line.dump());
        const auto& tools = line["tools"];
        // At least two entries, so the first tool and the closing stamp cannot be the same one. A
        // client stamped without being inspected would fail here.
        ASSERT_GE(tools.size(), 2u);
        const std::string first = tools.front();
        EXPECT_TRUE(first == "Scanner" || first == "FullScanner" || first == "Thermometer");
        EXPECT_TRUE(tools.back().get<std::string>().starts_with("Stamp"));
        // The comparison adds 1 when true and 0 when false.
        fullScans += first == "FullScanner";
    }
    // Guards the check on the first tool: without one full scan in the run, the FullScanner branch
    // would go unexercised.
    EXPECT_GE(fullScans, 1);
}

}  // namespace
