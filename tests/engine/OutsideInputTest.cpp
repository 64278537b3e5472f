// Reading files and JSON from outside the game: only a regular file within its limit is read,
// nothing that could block or exhaust memory or the stack gets through, and each refusal says
// which file and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/OutsideInput.h"

namespace {

namespace fs = std::filesystem;

class OutsideFileTest : public ::testing::Test {
  protected:
    OutsideFileTest()
        : dir(fs::temp_directory_path() / ("checkpoint-outside-" + std::to_string(::getpid()))) {
        // The tests of one process share this path, and an earlier run with the same process id
        // may have left files in it, so each test starts from an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~OutsideFileTest() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is handed out.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    fs::path dir;
};

TEST_F(OutsideFileTest, ARegularFileWithinItsLimitIsReadWholeAlsoThroughALink) {
    const std::string text("ten bytes\n");
    Write("exact", text);
    fs::create_symlink(dir / "exact", dir / "link");
    for (const char* name : {"exact", "link"}) {
        std::string got, why;
        // The limit is inclusive: the text is 10 bytes long and the limit passed is 10.
        EXPECT_TRUE(engine::ReadOutsideFile(dir / name, text.size(), got, why)) << why;
        EXPECT_EQ(got, text);
    }
    std::string got, why;
    EXPECT_TRUE(engine::ReadOutsideFile(Write("empty", ""), 0, got, why)) << why;
    EXPECT_EQ(got, "");
}

TEST_F(OutsideFileTest, AnythingButARegularFileWithinItsLimitIsRefusedByName) {
    Write("big", std::string(11, 'x'));
    fs::create_directory(dir / "folder");
    // Opening a FIFO for reading normally waits for a writer, so a reader that did not check first
    // would hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // nobody ever writes to it
    fs::create_symlink(dir / "gone", dir / "dangling");
    // This link points at itself, so following it never reaches a file.
    fs::create_symlink(dir / "loop", dir / "loop");
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    const struct {
        fs::path path;
        std::string says;
    } cases[] = {
        {dir / "missing", "cannot read '" + (dir / "missing").string() + "'"},
        {dir / "big", "is larger than 10 bytes"},
        {dir / "folder", "is a directory"},
        {dir / "fifo", "is a FIFO"},
        {dir / "to-fifo", "is a FIFO"},
        {dir / "dangling", "is a symbolic link to nothing"},
        {dir / "loop", "is a symbolic link that loops"},
        {"/dev/zero", "is a device"},  // it would never end
    };
    for (const auto& c : cases) {
        // The old content is there to show that a refusal empties the output.
        std::string got = "left over", why;
        EXPECT_FALSE(engine::ReadOutsideFile(c.path, 10, got, why)) << c.path;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        // The message has to name the path that was asked for, so a link is reported under its own
        // name and not its target's.
        EXPECT_NE(why.find("'" + c.path.string() + "'"), std::string::npos) << why;
        EXPECT_EQ(got, "");
    }
}

TEST(SizeTextTest, LimitsReadAsAPlayerWouldWriteThem) {
    EXPECT_EQ(engine::SizeText(4 << 20), "4 MiB");
    // A size that is a whole multiple of a unit is shown in that unit; 1000 is not a multiple of
    // 1024 and stays in bytes.
    EXPECT_EQ(engine::SizeText(1 << 10), "1 KiB");
    EXPECT_EQ(engine::SizeText(1000), "1000 bytes");
}

std::string Nested(int depth, const std::string& inside = "") {
    // Nested(2, "x") gives [[x]].
    return std::string(static_cast<size_t>(depth), '[') + inside +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(OutsideJsonTest, NestingIsBoundedBeforeParsingAndTextInStringsDoesNotCount) {
    // Objects count as levels just as arrays do. With the limit of 64, the outer object, 63 arrays
    // and the inner object make 65 and are refused; with 62 arrays they make 64 and pass. The long
    // unclosed rows must fail for their depth, not for their missing ends.
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {Nested(engine::kMaxJsonDepth), true},
        {Nested(engine::kMaxJsonDepth + 1), false},
        {std::string(100000, '['), false},
        {std::string(100000, '{'), false},
        {Nested(engine::kMaxJsonDepth, "\"" + std::string(200, '[') + "\""), true},
        // An escaped quote does not end the string, so what follows is still text.
        {Nested(engine::kMaxJsonDepth, "\"\\\"[[[[\""), true},
        {"{\"a\":" + Nested(engine::kMaxJsonDepth - 1, "{}") + "}", false},
        {"{\"a\":" + Nested(engine::kMaxJsonDepth - 2, "{}") + "}", true},
    };
    for (const auto& c : cases) {
        nlohmann::json j;
        std::string why;
        EXPECT_EQ(engine::ParseOutsideJson(c.text, j, why), c.ok) << c.text.substr(0, 80);
        if (!c.ok) {
            EXPECT_EQ(why, "nested deeper than 64 levels");
        }
        // The depth check on its own must reach the same verdict as the full parse.
        EXPECT_EQ(engine::JsonDepthProblem(c.text).empty(), c.ok);
    }
}

TEST(OutsideJsonTest, TextThatIsNotJsonIsRefusedWithTheReadersReason) {
    // In order: nothing at all, a value cut off, a number too large for a double, a byte that is
    // not UTF-8, a trailing comma, and a second value after the first.
    for (const char* text : {"", "{\"a\": ", "1e999", "\xff", "[1,]", "{} {}"}) {
        nlohmann::json j;
        std::string why;
        EXPECT_FALSE(engine::ParseOutsideJson(text, j, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    nlohmann::json j;
    std::string why;
    ASSERT_TRUE(engine::ParseOutsideJson(R"({"a": [1, "]"]})", j, why)) << why;
    EXPECT_EQ(j["a"][1], "]");
}

}  // namespace
