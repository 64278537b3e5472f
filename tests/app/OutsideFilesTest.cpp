// Files from outside the game as players and testers hand them over: the settings file and the
// remote values in the data directory, scripts, recorded input. Whatever is there (a FIFO, a
// link to nothing, text nested a hundred thousand deep, the wrong types), the game names the
// file and the reason and either plays on with the defaults or stops with the bad input status.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "tests/app/CliFixture.h"

namespace {

namespace fs = std::filesystem;

class OutsideFilesTest : public CliTest {
  protected:
    OutsideFilesTest() { fs::create_directories(data()); }
    fs::path data() const { return dir / "data"; }
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // A file of each kind the game must refuse without waiting on it or following it nowhere.
    void Make(const std::string& kind, const fs::path& file) {
        if (kind == "deep") Write(file, "{\"a\": " + std::string(100000, '[') + "}");
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        if (kind == "dangling") fs::create_symlink(dir / "gone.json", file);
        if (kind == "loop") fs::create_symlink(file, file);
        if (kind == "directory") fs::create_directory(file);
    }
};

const struct {
    const char* kind;
    const char* says;
} kBadFiles[] = {
    {"deep", "nested deeper than 64 levels"},
    {"fifo", "is a FIFO"},
    {"dangling", "is a symbolic link to nothing"},
    {"loop", "is a symbolic link that loops"},
    {"directory", "is a directory"},
};

TEST_F(OutsideFilesTest, ABadSettingsFileInTheDataDirectoryIsNamedAndTheDefaultsStand) {
    for (const auto& c : kBadFiles) {
        SCOPED_TRACE(c.kind);
        const auto file = data() / "settings.json";
        fs::remove_all(file);
        Make(c.kind, file);
        const auto r = Cli({"settings"});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find("'" + file.string() + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["analytics"]["collectorUrl"], "");
    }
    // A plain run reads it the same way and plays on.
    const auto run = Cli({"run", "--headless", "--seconds", "0.5"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(OutsideFilesTest, BadRemoteValuesAreAFailedFetchNamingTheFileAndTheDefaultsStand) {
    for (const auto& c : kBadFiles) {
        SCOPED_TRACE(c.kind);
        const auto file = data() / "remote-config.json";
        fs::remove_all(file);
        Make(c.kind, file);
        const auto r = Cli({"remote-config"});
        EXPECT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0]["fetch"], "failure");
        const std::string error = lines[0].value("error", "");
        EXPECT_NE(error.find("'" + file.string() + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i]["source"], "default");
    }
    // The game fetches at start-up and plays on with its defaults.
    fs::remove_all(data() / "remote-config.json");
    Make("deep", data() / "remote-config.json");
    const auto run = Cli({"run", "--headless", "--seconds", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(OutsideFilesTest, ARemoteValueHoldingDeepJsonTextKeepsItsDefault) {
    // The advertising settings arrive as JSON text inside a value: text the game reads again.
    Write(data() / "remote-config.json",
          nlohmann::json{{"Android_Ads_Settings", std::string(100000, '[')}}.dump());
    const auto log = dir / "log.txt";
    const auto run = Cli({"--log-file", log.string(), "script", Script("boot\nwait 2\n")});
    EXPECT_EQ(run.status, 0) << run.out;
    std::ifstream in(log);
    const std::string logged((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(logged.find("remote value 'Android_Ads_Settings'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("nested deeper than 64 levels"), std::string::npos) << logged;
}

TEST_F(OutsideFilesTest, AScriptValueNestedTooDeepIsABadScriptNamingItsLine) {
    const std::string deep(100000, '[');
    for (const std::string& line :
         {"expect Player PlayerInfo.coins == " + deep, "set Player PlayerInfo.coins " + deep,
          "expect pref SoftCurrency == " + deep}) {
        SCOPED_TRACE(line.substr(0, 40));
        const auto r = Cli({"script", Script("load GamePlay\n" + line + "\n")});
        EXPECT_EQ(r.status, 2) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["line"], 2);
        EXPECT_EQ(lines[0]["error"], "the value is nested deeper than 64 levels");
    }
}

TEST_F(OutsideFilesTest, ABadRecordingIsRefusedWithTheBadInputStatus) {
    Write(dir / "typed.jsonl",
          "{\"t\": 0, \"kind\": \"tap\", \"x\": 1, \"y\": 1}\n"
          "{\"t\": 1, \"kind\": \"key\", \"key\": 5}\n");
    Make("fifo", dir / "fifo.jsonl");
    const struct {
        std::string file;
        std::string says;
    } cases[] = {
        {(dir / "typed.jsonl").string(), "line 2: \"key\" must name a key"},
        {dir.string(), "'" + dir.string() + "' is a directory"},
        {(dir / "fifo.jsonl").string(), "is a FIFO"},
    };
    for (const auto& c : cases) {
        const auto r = Cli({"run", "--headless", "--seconds", "0", "--input", c.file});
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_NE(r.err.find("checkpoint run: --input: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
