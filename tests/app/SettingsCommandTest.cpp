// The settings file as players and testers meet it: found in the data directory or named on
// the command line, printed by `checkpoint settings`, and never a reason for the game not to
// start.
#include <fstream>

#include "tests/app/CliFixture.h"

namespace {

class SettingsCommand : public CliTest {
  protected:
    // Creates the parent directories first, since the data directory may not exist before the
    // program has run.
    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    nlohmann::json Printed(const Result& r) {
        // A wrong status is recorded with the error text but does not stop here; output that is
        // not JSON then throws and fails the test.
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
};

TEST_F(SettingsCommand, WithoutAFileTheDefaultsAreInForce) {
    const auto r = Cli({"settings"});
    const auto printed = Printed(r);
    // A missing default file is normal, so not even a warning is expected.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(printed["analytics"]["collectorUrl"], "");
}

TEST_F(SettingsCommand, TheDataDirectorysFileAndTheOptionsFileAreRead) {
    WriteFile(dir / "data" / "settings.json", R"({"analytics":{"collectorUrl":"http://a/"}})");
    EXPECT_EQ(Printed(Cli({"settings"}))["analytics"]["collectorUrl"], "http://a/");
    WriteFile(dir / "other.json", R"({"analytics":{"collectorUrl":"http://b/"}})");
    EXPECT_EQ(Printed(Cli({"--settings", (dir / "other.json").string(),
                           "settings"}))["analytics"]["collectorUrl"],
              "http://b/");
}

TEST_F(SettingsCommand, ABadFileIsNamedAndTheGameStillRuns) {
    WriteFile(dir / "bad.json", R"({"analytics":{"collectorUrl":5},"nonsense":true})");
    const auto r = Cli({"--settings", (dir / "bad.json").string(), "settings"});
    // The value of the wrong type falls back to the default, and the command still succeeds with
    // the complaints on the error stream.
    EXPECT_EQ(Printed(r)["analytics"]["collectorUrl"], "");
    EXPECT_NE(r.err.find("'analytics.collectorUrl' should be text, not a number"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("unknown setting 'nonsense'"), std::string::npos) << r.err;

    // Cut-off JSON, unlike the file above, which parses but holds wrong values.
    WriteFile(dir / "broken.json", "{");
    const auto run = Cli(
        {"--settings", (dir / "broken.json").string(), "run", "--headless", "--seconds", "0.1"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Even a file named explicitly may be absent without stopping the game.
    const auto missing =
        Cli({"--settings", (dir / "absent.json").string(), "run", "--headless", "--seconds", "0"});
    EXPECT_EQ(missing.status, 0) << missing.err;
}

// A value of the right type that no part of the game can use is refused as the file is read:
// `settings` prints the default in force and names the value on stderr, and a game, however
// short its run, names it once at start.
TEST_F(SettingsCommand, AValueOutOfRangeIsRefusedAsTheFileIsRead) {
    struct Case {
        const char* path;
        nlohmann::json value;
        nlohmann::json inForce;
        const char* why;
    };
    const Case cases[] = {
        {"/sandbox/mediation/rewarded/fill", 1.5, 1.0, "should be a chance from 0 to 1"},
        {"/sandbox/direct/banner/loadSeconds", {5.0, 1.0}, {0.5, 2.0}, "[min, max] pair"},
        {"/sandbox/consent/geography", "Mars", "NotEEA", "should be EEA, NotEEA"},
        {"/device/notificationPermission", "maybe", "granted",
         "should be granted, denied or notDetermined"},
        {"/analytics/uploadBatchSize", 0, 100, "should be a number of at least 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        nlohmann::json file = nlohmann::json::object();
        file[nlohmann::json::json_pointer(c.path)] = c.value;
        WriteFile(dir / "settings.json", file.dump());
        const auto settings = dir / "settings.json";
        const auto r = Cli({"--settings", settings.string(), "settings"});
        EXPECT_EQ(Printed(r)[nlohmann::json::json_pointer(c.path)], c.inForce);
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.value.dump()), std::string::npos) << r.err;

        const auto log = dir / "game.log";
        std::filesystem::remove(log);
        const auto run = Cli({"--settings", settings.string(), "--log-file", log.string(), "run",
                              "--headless", "--seconds", "0"});
        EXPECT_EQ(run.status, 0) << run.err;
        std::ifstream in(log);
        int named = 0;
        for (std::string line; std::getline(in, line);)
            named += line.find(c.why) != std::string::npos;
        EXPECT_EQ(named, 1);
    }
}

}  // namespace
