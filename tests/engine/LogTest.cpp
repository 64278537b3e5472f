/*
 * Checks how log text with colour tags becomes plain text, terminal escapes or styled runs, how
 * timestamps are printed, and what reaches each place a log line can go. The tag and timestamp
 * tests compare input with expected output and share no state. The sink tests use a fixture that
 * puts a string stream behind std::cerr and gives each test its own Log and a temporary file path.
 * Lines written to that Log are then checked in the string stream, in a subscriber's list and in
 * the file, which is closed before it is read back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/RichText.h"

namespace {

TEST(RichTextTest, TagsBecomeColoursOrGoAndOtherTextStaysAsItIs) {
    struct Case {
        const char* text;
        const char* stripped;
        const char* ansi;
    };
    for (const Case& c : {
             // Closing a colour sends 39, or the outer colour's code again if one is still open.
             // Text in which a tag was recognised also ends with a full reset, while text without
             // one gets no escapes. #FF8000 becomes 38;2;255;128;0, as 0xFF is 255 and 0x80 is
             // 128.
             Case{"<color=green>Ad loaded</color>", "Ad loaded",
                  "\x1b[32mAd loaded\x1b[39m\x1b[0m"},
             Case{"<color=Red><b>failed</b></color>", "failed",
                  "\x1b[31m\x1b[1mfailed\x1b[22m\x1b[39m\x1b[0m"},
             Case{"<color=#FF8000>x</color>", "x", "\x1b[38;2;255;128;0mx\x1b[39m\x1b[0m"},
             // An inner colour gives way to the outer one again.
             Case{"<color=red>a<color=blue>b</color>c</color>", "abc",
                  "\x1b[31ma\x1b[34mb\x1b[31mc\x1b[39m\x1b[0m"},
             // Left open: the terminal is put back all the same.
             Case{"<color=green>open", "open", "\x1b[32mopen\x1b[0m"},
             // Not tags of ours: kept, character for character, spelling and all.
             Case{"a < b, <3, <color=nocolour>x, <color=green",
                  "a < b, <3, <color=nocolour>x, "
                  "<color=green",
                  "a < b, <3, <color=nocolour>x, <color=green"},
             Case{"reward <i>5</i>", "reward <i>5</i>", "reward <i>5</i>"},
             Case{"", "", ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::StripRichText(c.text), c.stripped);
        EXPECT_EQ(engine::RichTextToAnsi(c.text), c.ansi);
    }
}

// The same tags as runs of one style, for the developer overlay to draw in colour.
TEST(RichTextTest, RunsCarryTheColourOpenAndGoBackToTheOuterOne) {
    using Run = engine::RichTextRun;
    using Rgb = std::array<uint8_t, 3>;
    const Rgb red{235, 70, 70}, blue{90, 150, 255}, orange{255, 128, 0};
    struct Case {
        const char* text;
        std::vector<Run> runs;
    };
    // A run starts where the style changes and tags leave no empty runs, so a bold letter inside a
    // colour is a single run. An end tag with nothing open is dropped, and empty text gives an
    // empty list.
    const Case cases[] = {
        {"plain", {Run{"plain", {}, false}}},
        {"Ad <color=red>failed</color>!",
         {Run{"Ad ", {}, false}, Run{"failed", red, false}, Run{"!", {}, false}}},
        {"<color=red>a<color=blue>b</color>c</color>",
         {Run{"a", red, false}, Run{"b", blue, false}, Run{"c", red, false}}},
        {"<color=#FF8000><b>x</b></color>", {Run{"x", orange, true}}},
        {"<color=green>open", {Run{"open", Rgb{70, 200, 90}, false}}},
        {"</color>stray end", {Run{"stray end", {}, false}}},
        {"<color=nocolour>x", {Run{"<color=nocolour>x", {}, false}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::RichTextRuns(c.text), c.runs);
    }
}

TEST(LogTest, TimestampsAreUtcWithMilliseconds) {
    using namespace std::chrono;
    const sys_time<milliseconds> at = sys_days{2027y / 1 / 4} + 22h + 56min + 8s + 7ms;
    EXPECT_EQ(engine::UtcTimestamp(at), "2027-01-04T22:56:08.007Z");
    // One millisecond before the epoch is a count of -1, so the split into date and time has to
    // round down: rounding toward zero would land in 1970.
    EXPECT_EQ(engine::UtcTimestamp(sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 999ms),
              "1969-12-31T23:59:59.999Z");
}

class LogSinksTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so console already exists when its buffer is
    // installed. The call returns the previous buffer, which old_ keeps.
    LogSinksTest() : old_(std::cerr.rdbuf(console.rdbuf())) {}
    ~LogSinksTest() override {
        // std::cerr outlives the fixture and must get its buffer back before console is destroyed.
        std::cerr.rdbuf(old_);
        std::filesystem::remove(path);
    }
    std::string FileText() {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::ostringstream console;
    // The process id keeps test programs running side by side out of each other's file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("checkpoint-log-" + std::to_string(getpid()) + ".txt");
    engine::Log log;

  private:
    std::streambuf* old_;
};

TEST_F(LogSinksTest, TheConsoleShowsItsLevelUpWhileTheFileAndSubscribersGetEveryLine) {
    std::vector<std::string> heard;
    log.Subscribe([&](engine::LogLevel, const std::string& m) { heard.push_back(m); });
    std::string why;
    ASSERT_TRUE(log.OpenFile(path.string(), why, "[start] <b>run</b>")) << why;
    log.SetConsoleLevel(engine::LogLevel::Warning);
    log.Write(engine::LogLevel::Log, "<color=green>Banner loaded</color>");
    log.Write(engine::LogLevel::Warning, "<color=Red>No fill</color>");
    log.Write(engine::LogLevel::Error, "broken");
    // Closing first means no line can still be waiting in the writer's buffer when FileText reads.
    log.CloseFile();

    EXPECT_EQ(console.str(), "[warning] No fill\n[error] broken\n") << "no colours off a terminal";
    EXPECT_EQ(heard, (std::vector<std::string>{"<color=green>Banner loaded</color>",
                                               "<color=Red>No fill</color>", "broken"}))
        << "subscribers (the trace) get the lines as written";
    std::istringstream file(FileText());
    const std::string stamp = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )";
    // These are regular expressions, hence the escaped brackets. The first is the opening line
    // handed to OpenFile, which loses its tags like the others.
    std::vector<std::string> expected = {"\\[start\\] run", "\\[log\\] Banner loaded",
                                         "\\[warning\\] No fill", "\\[error\\] broken"};
    std::string line;
    for (const auto& e : expected) {
        ASSERT_TRUE(std::getline(file, line)) << e;
        EXPECT_TRUE(std::regex_match(line, std::regex(stamp + e))) << line;
    }
    EXPECT_FALSE(std::getline(file, line)) << line;
}

TEST_F(LogSinksTest, AColourConsoleShowsTheTagsAsColours) {
    // A string stream is no terminal, so colour has to be switched on by hand.
    log.SetConsoleColour(true);
    log.Write(engine::LogLevel::Log, "<color=green>ok</color>");
    log.Write(engine::LogLevel::Log, "plain");
    EXPECT_EQ(console.str(), "[log] \x1b[32mok\x1b[39m\x1b[0m\n[log] plain\n");
}

}  // namespace
