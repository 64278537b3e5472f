/*
 * Checks how settings take overrides: from a JSON object, from one path with its text, and from a
 * file. The defaults given at construction decide which paths exist and what type each takes;
 * whatever does not fit comes back as a message and leaves the old value in place. Values are
 * judged one by one, so good ones beside a bad one are still taken, but a file that cannot be read
 * or parsed changes nothing. The file tests share a temporary directory that is made before each
 * test and removed after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sdk/ServiceSettings.h"

namespace {

// Small defaults of known shape, so these tests do not depend on the game's own. How a number is
// written matters: retryCap is the whole number 6 and refuses 2.5, while fill is 1.0 and takes
// 0.25. Built anew on each call, so it also serves as the untouched copy to compare with.
nlohmann::json Defaults() {
    return {{"sandbox",
             {{"reachable", true},
              {"mediation", {{"rewarded", {{"fill", 1.0}, {"loadSeconds", {0.5, 2.0}}}}}}}},
            {"ads", {{"testDevices", {"ABC"}}, {"retryCap", 6}}},
            {"analytics", {{"collectorUrl", ""}}}};
}

struct ApplyCase {
    const char* name;
    const char* overrides;
    // In a refused case this names the value that must have kept its default. For the misspelt
    // reachible it is the correctly spelt neighbour.
    const char* path;      // a value to read afterwards
    const char* expected;  // its JSON
    // Matched as a part of the message, so the text around it may change without breaking the
    // case.
    const char* problem;   // part of the one message expected, or "" for none
};

class ServiceSettingsApply : public ::testing::TestWithParam<ApplyCase> {};

// Applies one override to fresh defaults, then checks both halves of the result: the messages, and
// the value now stored at the path.
TEST_P(ServiceSettingsApply, TakesWhatFitsTheDefaultsAndNamesTheRest) {
    const auto& c = GetParam();
    sdk::ServiceSettings settings(Defaults());
    const auto problems = settings.Apply(nlohmann::json::parse(c.overrides));
    // Looks at the first character: a text that starts with its end mark is empty, which means no
    // message is expected.
    if (*c.problem) {
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    } else {
        // The text after << is evaluated only when the check fails, and then the list is not
        // empty, so front() has an element to return.
        EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front();
    }
    // Ends the test when the path is missing, as the next line dereferences the pointer.
    ASSERT_NE(settings.Find(c.path), nullptr);
    EXPECT_EQ(*settings.Find(c.path), nlohmann::json::parse(c.expected)) << c.name;
}

// Two cases mark the edge of a whole number: 4.0 is taken because it has no fraction, and 1e300
// has none either but is refused for its size. Raw strings keep the JSON free of escaped quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSettingsApply,
    ::testing::Values(ApplyCase{"number", R"({"sandbox":{"mediation":{"rewarded":{"fill":0}}}})",
                                "sandbox.mediation.rewarded.fill", "0", ""},
                      ApplyCase{"list of numbers",
                                R"({"sandbox":{"mediation":{"rewarded":{"loadSeconds":[3,4]}}}})",
                                "sandbox.mediation.rewarded.loadSeconds", "[3,4]", ""},
                      ApplyCase{"text", R"({"analytics":{"collectorUrl":"http://127.0.0.1:9/"}})",
                                "analytics.collectorUrl", R"("http://127.0.0.1:9/")", ""},
                      ApplyCase{"whole number written with a point", R"({"ads":{"retryCap":4.0}})",
                                "ads.retryCap", "4.0", ""},
                      ApplyCase{"unknown key", R"({"sandbox":{"reachible":false}})",
                                "sandbox.reachable", "true", "unknown setting 'sandbox.reachible'"},
                      ApplyCase{"text for a flag", R"({"sandbox":{"reachable":"no"}})",
                                "sandbox.reachable", "true",
                                "'sandbox.reachable' should be true or false, not text"},
                      ApplyCase{"fraction for a whole number", R"({"ads":{"retryCap":2.5}})",
                                "ads.retryCap", "6",
                                "'ads.retryCap' should be a whole number, not a number"},
                      ApplyCase{"too large for a whole number", R"({"ads":{"retryCap":1e300}})",
                                "ads.retryCap", "6", "'ads.retryCap' should be a whole number"},
                      ApplyCase{"null", R"({"analytics":{"collectorUrl":null}})",
                                "analytics.collectorUrl", R"("")", "not null"},
                      ApplyCase{"list of the wrong items", R"({"ads":{"testDevices":[1]}})",
                                "ads.testDevices", R"(["ABC"])", "should be a list of texts"},
                      ApplyCase{"a value for a section", R"({"sandbox":5})", "sandbox.reachable",
                                "true", "'sandbox' should be an object"},
                      ApplyCase{"not an object", R"([1,2])", "sandbox.reachable", "true",
                                "should be a JSON object"}),
    [](const auto& info) {
        // Turns "list of numbers" into list_of_numbers. No index is added, so two case names must
        // not become equal once their spaces are replaced.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Puts a good flag and a bad number into one override: the flag changes, the number keeps 1.0, and
// the single message is for the number.
TEST(ServiceSettings, OneBadValueLeavesTheGoodOnesTaken) {
    sdk::ServiceSettings settings(Defaults());
    const auto problems = settings.Apply(nlohmann::json::parse(
        R"({"sandbox":{"reachable":false,"mediation":{"rewarded":{"fill":"all"}}}})"));
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_FALSE(settings.Flag("sandbox.reachable"));
    EXPECT_EQ(settings.Number("sandbox.mediation.rewarded.fill"), 1.0);
}

// Set takes the value as text and returns an empty string on success or the problem otherwise. The
// steps share one object, so the last check relies on the flag set to false near the top.
TEST(ServiceSettings, SetChangesOneValueByItsPath) {
    sdk::ServiceSettings settings(Defaults());
    EXPECT_EQ(settings.Set("sandbox.mediation.rewarded.fill", "0.25"), "");
    EXPECT_EQ(settings.Number("sandbox.mediation.rewarded.fill"), 0.25);
    EXPECT_EQ(settings.Set("sandbox.reachable", "false"), "");
    EXPECT_FALSE(settings.Flag("sandbox.reachable"));
    // An address without quotes is not JSON, yet a text setting takes it as it stands.
    EXPECT_EQ(settings.Set("analytics.collectorUrl", "http://localhost:1/x"), "");
    EXPECT_EQ(settings.Text("analytics.collectorUrl"), "http://localhost:1/x");
    EXPECT_EQ(settings.Set("sandbox.mediation.rewarded.loadSeconds", "[1, 1]"), "");

    // Refusals from here on: a kind the defaults lack, an empty path, a path with an empty part, a
    // word for a flag, bytes that are not UTF-8, and numbers beyond the largest double, which is
    // about 1.8e308.
    EXPECT_NE(settings.Set("sandbox.mediation.banner.fill", "0"), "");
    EXPECT_NE(settings.Set("", "0"), "");
    EXPECT_NE(settings.Set("sandbox..reachable", "0"), "");
    EXPECT_NE(settings.Set("sandbox.reachable", "maybe"), "");
    EXPECT_NE(settings.Set("analytics.collectorUrl", "\xff\xfe"), "");
    EXPECT_NE(settings.Set("sandbox.mediation.rewarded.fill", "1e999"), "");
    EXPECT_NE(settings.Set("sandbox.mediation.rewarded.fill", "-1e999"), "");
    // These brackets are never closed either, but the depth is what gets reported. A limit of 64
    // keeps such input from driving a recursive walk deep into the stack.
    EXPECT_EQ(settings.Set("sandbox.mediation.rewarded.loadSeconds", std::string(100000, '[')),
              "the value is nested deeper than 64 levels");
    // The refused "maybe" left the earlier false alone.
    EXPECT_TRUE(settings.Flag("sandbox.reachable") == false);
}

// A path that exists with another type throws just like one that does not exist: reachable is a
// flag, so reading it as a number fails. A whole number may be read through Number, which gives
// 6.0 for 6.
TEST(ServiceSettings, TypedReadsOfAPathTheDefaultsLackThrow) {
    sdk::ServiceSettings settings(Defaults());
    EXPECT_THROW(settings.Number("sandbox.reachable"), std::out_of_range);
    EXPECT_THROW(settings.Text("nothing.here"), std::out_of_range);
    EXPECT_EQ(settings.Number("ads.retryCap"), 6.0);
}

class ServiceSettingsFile : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    ServiceSettingsFile()
        : dir(std::filesystem::temp_directory_path() /
              ("checkpoint-settings-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir);
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the dangling and
    // looping ones go as well.
    ~ServiceSettingsFile() override { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // the path is returned. Binary mode keeps the bytes as given. The file name is fixed, so each
    // call replaces the previous text.
    std::filesystem::path Write(const std::string& text) {
        const auto path = dir / "settings.json";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir;
};

// The texts are cut short, empty, led by a byte that UTF-8 never uses, a number too large for a
// double, and a broken two-byte character: \xc3 needs a second byte from \x80 to \xbf, and \x28 is
// not one.
TEST_F(ServiceSettingsFile, AFileThatIsNotJsonChangesNothing) {
    for (const char* text : {"{\"sandbox\": {\"reachable\": false", "", "\xff{}",
                             "{\"sandbox\":{\"mediation\":{\"rewarded\":{\"fill\":1e999}}}}",
                             "{\"analytics\":{\"collectorUrl\":\"\xc3\x28\"}}"}) {
        sdk::ServiceSettings settings(Defaults());
        const auto problems = settings.ApplyFile(Write(text));
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].find("not valid JSON"), std::string::npos) << problems[0];
        EXPECT_EQ(settings.All(), Defaults());
    }
}

// A path that is absent and one that is a directory get different messages, and neither touches
// the defaults.
TEST_F(ServiceSettingsFile, MissingFilesAndDirectoriesAreNamed) {
    sdk::ServiceSettings settings(Defaults());
    auto problems = settings.ApplyFile(dir / "absent.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot read"), std::string::npos);
    problems = settings.ApplyFile(dir);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("is a directory"), std::string::npos);
    EXPECT_EQ(settings.All(), Defaults());
}

// Builds inputs that could hang or exhaust a careless reader and expects one message for each,
// with the path and the reason in it.
TEST_F(ServiceSettingsFile, WhatCannotBeASettingsFileIsNamedAndNeverWaitedOn) {
    // Every bracket is closed, so the depth is the only thing wrong with this file.
    const auto deep = Write(std::string(100000, '[') + std::string(100000, ']'));
    // Opening a FIFO to read normally blocks until a writer opens it, so a reader that did not
    // check the file type first would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // nobody ever writes to it
    std::filesystem::create_symlink(dir / "gone.json", dir / "dangling");
    // A link to itself never resolves, and the system gives up on it with an error.
    std::filesystem::create_symlink(dir / "loop", dir / "loop");
    // Valid JSON followed by as many spaces as the limit allows bytes, so the file is over the
    // limit by the 15 bytes of the object and its size is the only fault.
    std::ofstream(dir / "huge.json")
        << "{\"sandbox\": {}}" << std::string(sdk::ServiceSettings::kMaxFileBytes, ' ');
    const struct {
        std::filesystem::path file;
        const char* says;
    } cases[] = {
        {deep, "nested deeper than 64 levels"},
        {dir / "fifo", "is a FIFO"},
        {dir / "dangling", "is a symbolic link to nothing"},
        {dir / "loop", "is a symbolic link that loops"},
        {dir / "huge.json", "is larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        // Fresh settings for each file, so a change made by one case could not hide in the next.
        sdk::ServiceSettings settings(Defaults());
        const auto problems = settings.ApplyFile(c.file);
        ASSERT_EQ(problems.size(), 1u) << c.file;
        EXPECT_NE(problems[0].find(c.file.string()), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
        EXPECT_EQ(settings.All(), Defaults());
    }
}

// The file's name stands in front of the message that Apply would give, and the good value beside
// the unknown key is still taken, as with an override object.
TEST_F(ServiceSettingsFile, ProblemsNameTheFile) {
    sdk::ServiceSettings settings(Defaults());
    const auto problems = settings.ApplyFile(Write(R"({"sandbox":{"reachable":false,"x":1}})"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("settings.json: unknown setting 'sandbox.x'"), std::string::npos);
    EXPECT_FALSE(settings.Flag("sandbox.reachable"));
}

}  // namespace
