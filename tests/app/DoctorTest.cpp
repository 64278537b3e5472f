// `checkpoint doctor` on a machine without a display (as CI is): what a headless run needs
// decides the exit status, the window's needs are reported with how to fix them.
#include <cstdlib>
#include <fstream>

#include "tests/app/CliFixture.h"

namespace {

// The constructor clears both display variables and the destructor puts them back, because the
// environment belongs to the whole process and later tests in it would otherwise run without a
// display.
class Doctor : public CliTest {
  protected:
    // No display for the test's run, whatever the machine has.
    Doctor() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            // The value is copied into saved_ before unsetenv, which may invalidate the pointer
            // getenv gave. A variable that was not set is not saved, so the destructor leaves it
            // unset.
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
            ::unsetenv(name);
        }
    }
    ~Doctor() override {
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Indexes the printed lines by check name; a line without one goes under "verdict". If a key
    // comes twice, the later line wins.
    std::map<std::string, nlohmann::json> Checks(const Result& r) {
        std::map<std::string, nlohmann::json> checks;
        for (const auto& line : Lines(r.out))
            checks[line.contains("check") ? line["check"].get<std::string>() : "verdict"] = line;
        return checks;
    }

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(Doctor, WithoutADisplayAHeadlessMachineIsFitAndTheWindowsNeedsSayHowToFixThem) {
    const auto r = Cli({"doctor"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    auto checks = Checks(r);
    // Runs before the lookups below because operator[] on the map inserts a null entry for a
    // missing name, after which contains would say true.
    for (const char* name : {"dataDirectory", "display", "opengl", "audio", "font", "speech"})
        EXPECT_TRUE(checks.contains(name)) << name;
    EXPECT_EQ(checks["dataDirectory"]["ok"], true) << checks["dataDirectory"];
    EXPECT_EQ(checks["dataDirectory"]["neededFor"], "every run");
    EXPECT_EQ(checks["display"]["ok"], false);
    EXPECT_EQ(checks["display"]["neededFor"], "window");
    EXPECT_NE(checks["display"]["fix"].get<std::string>().find("xvfb-run"), std::string::npos);
    EXPECT_EQ(checks["opengl"]["ok"], false);
    EXPECT_TRUE(checks["opengl"].contains("fix"));
    EXPECT_EQ(checks["verdict"]["doctor"], "headless only");
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "the check leaves nothing behind";

    EXPECT_EQ(Cli({"doctor", "--window"}).status, 1) << "the window cannot be had";
}

TEST_F(Doctor, ADataDirectoryThatCannotBeWrittenFailsTheCheckWithItsFix) {
    // A plain file in the directory's place blocks it whatever rights the test runs with. The
    // temporary stream closes with the statement, so the file exists before the command starts.
    std::ofstream(dir / "data") << "a file where the directory should be";
    const auto r = Cli({"doctor"});
    EXPECT_EQ(r.status, 1);
    auto checks = Checks(r);
    EXPECT_EQ(checks["dataDirectory"]["ok"], false);
    EXPECT_NE(checks["dataDirectory"]["detail"].get<std::string>().find((dir / "data").string()),
              std::string::npos)
        << checks["dataDirectory"];
    EXPECT_NE(checks["dataDirectory"]["fix"].get<std::string>().find("--data-dir"),
              std::string::npos);
    EXPECT_EQ(checks["verdict"]["doctor"], "not ready");
}

}  // namespace
