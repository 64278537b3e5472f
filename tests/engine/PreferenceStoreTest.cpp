// Tests of the preference store: the player's coins and progress must come back exactly as
// written, survive the game being killed, and a damaged save must never crash the game or be
// thrown away.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "../FailingDisk.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Type = PreferenceStore::Type;

// A file that cannot be opened gives an empty string, not an error, because the stream iterators
// are then at their end from the start. Binary mode keeps the bytes unchanged.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The parent directory must already exist, and the bytes are
// complete on return because the stream closes with the function.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes in each run, so a failure can be repeated. The length must be
// at least 1, since the first byte is overwritten below.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    s[0] = 'X';  // never by chance the "SQLite format 3" magic
    return s;
}

// Builds a database the way some other program (or an old build of the game) would have.
void MakeSqliteFile(const fs::path& p, const char* sql) {
    // Opening creates the file if it is missing. The ASSERT macros return from this helper alone,
    // which is why it returns void; the calling test carries on, marked as failed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The text is copied before SQLite's buffer is freed, and the connection is closed before the
    // check, because a failing ASSERT would leave the function with the file still open.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Local time to the second, eight digits, a dash and six digits: 15 characters, well within the
// buffer. The set-aside test uses it to occupy names the store is likely to choose.
std::string StampNow(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Compares file contents without dumping kilobytes of binary into the test log.
::testing::AssertionResult HasBytes(const fs::path& p, const std::string& expected) {
    const std::string got = ReadBytes(p);
    if (got == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p << " holds " << got.size() << " bytes, expected "
                                         << expected.size() << " different ones";
}

// Gives each test a directory of its own, a store path inside it and a log whose error lines
// collect in errors_. Stores are opened by the tests themselves, mostly in inner braces, so that
// closing one and opening the next proves a value came from the file and not from memory.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The counter separates tests within one process, the process id separates processes
        // running side by side, and the random part avoids a directory left by an earlier run
        // whose id has come round again.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("checkpoint-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        log_.SetConsole(false);
        log_.Subscribe([this](LogLevel level, const std::string& line) {
            // Only errors are kept, so the counts the tests check are not disturbed by lines of
            // other levels.
            if (level == LogLevel::Error) errors_.push_back(line);
        });
    }

    void TearDown() override {
        // With an error code passed in, a failed removal is ignored instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Looks at the test directory itself, not below it. The match is on a part of the name, so a
    // companion such as a set-aside -wal file counts as a file of its own.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().find(".damaged-") != std::string::npos) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    // After opening a damaged file: one error naming both files, the original bytes kept
    // aside, and an empty store at the old path that takes writes and keeps them.
    void ExpectSetAsideAndFresh(PreferenceStore& store, const std::string& original) {
        // Exactly one error is expected, so errors_ must be empty before the store is opened;
        // tests that loop over cases clear it each time round.
        ASSERT_EQ(errors_.size(), 1u);
        ASSERT_TRUE(store.setAside().has_value());
        const fs::path aside = *store.setAside();
        EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(aside.string()), std::string::npos) << errors_[0];
        EXPECT_EQ(aside.parent_path(), dir_);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(aside.filename().string().rfind("prefs.db.damaged-", 0), 0u) << aside;
        EXPECT_TRUE(HasBytes(aside, original));

        EXPECT_TRUE(store.List().empty());
        // The 12 written here is what ExpectFreshStoreKeptWrite looks for afterwards.
        store.SetInt("coins", 12);
        EXPECT_EQ(store.GetInt("coins"), 12);
        // Still the one error from opening: the write into the fresh store went through without a
        // complaint.
        EXPECT_EQ(errors_.size(), 1u);
    }

    // To be called once the first store has closed, so that the 12 can only come from the file. It
    // also shows that the replacement file is itself accepted as healthy on the next open.
    void ExpectFreshStoreKeptWrite() {
        PreferenceStore again(file_, log_);
        EXPECT_FALSE(again.setAside().has_value());
        EXPECT_EQ(again.GetInt("coins"), 12);
    }

    fs::path dir_;
    fs::path file_;
    Log log_;
    std::vector<std::string> errors_;
};

// The first store is closed by its scope before the second opens, so everything checked below has
// been through the file.
TEST_F(PreferenceStoreTest, RoundTripsEachType) {
    {
        PreferenceStore store(file_, log_);
        EXPECT_FALSE(store.setAside().has_value());
        store.SetInt("coins", 1234);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("volume", 0.1f);
        store.SetString("name", "Guard Ümit");
        store.SetString("empty", "");
        // The explicit length of 3 carries the zero byte and the b after it; a plain C string
        // would end after the a.
        store.SetString("nul", std::string_view("a\0b", 3));
        // Keys and values are parameters, never SQL.
        store.SetString("'); DROP TABLE prefs; --", "\"; DELETE FROM prefs; --");
        // The empty string is a key like any other and must not be taken for a missing one.
        store.SetInt("", 7);

        EXPECT_EQ(store.GetInt("coins"), 1234);
        EXPECT_EQ(store.GetFloat("volume"), 0.1f);
        EXPECT_EQ(store.GetString("name"), "Guard Ümit");
    }
    PreferenceStore store(file_, log_);
    EXPECT_FALSE(store.setAside().has_value());
    EXPECT_EQ(store.GetInt("coins"), 1234);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("name"), "Guard Ümit");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value, so the caller's default must not replace it.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(store.GetString("'); DROP TABLE prefs; --"), "\"; DELETE FROM prefs; --");
    EXPECT_EQ(store.GetInt(""), 7);
    // Nine keys were written: three integers, the float, the name, the empty and zero-byte
    // strings, the SQL-like key and the empty key. The SQL text therefore neither dropped nor
    // deleted anything.
    EXPECT_EQ(store.List().size(), 9u);
    EXPECT_TRUE(errors_.empty());
}

// Appended rather than "f" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
std::string FloatKey(size_t i) {
    std::string key = "f";
    key += std::to_string(i);
    return key;
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitForBit) {
    // Extremes, subnormals, infinities and fractions without an exact decimal form, each of which
    // a conversion through short text or an integer could change. The literal 16777217 is itself
    // rounded to 16777216, as a float has 24 significant bits.
    const std::vector<float> values = {
        0.1f,
        1.0f / 3.0f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::epsilon(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        16777217.0f,
        3.0f,  // integral: must still come back as a float, not an int
    };
    {
        PreferenceStore store(file_, log_);
        for (size_t i = 0; i < values.size(); ++i) store.SetFloat(FloatKey(i), values[i]);
        // NaN is kept out of the table because it compares unequal even to itself, so the loop's
        // equality check could not pass for it.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    PreferenceStore store(file_, log_);
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const auto e = store.Get(FloatKey(i));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->type(), Type::Float);
        // The default 42 is not among the values, so falling back to it cannot look like a
        // successful read.
        const float got = store.GetFloat(FloatKey(i), 42.0f);
        EXPECT_EQ(got, values[i]);
        // Minus zero equals plus zero in a comparison; only the sign bit shows that the minus
        // survived.
        EXPECT_EQ(std::signbit(got), std::signbit(values[i]));
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_TRUE(errors_.empty());
}

// Reads each of three stored types as all three types, plus a missing key. No conversion happens:
// the stored 2.5 read as an integer gives the default, not 2, and the integer 5 read as a float
// does not give 5.0.
TEST_F(PreferenceStoreTest, MissingOrOtherTypeReadsAsDefault) {
    {
        PreferenceStore store(file_, log_);
        store.SetInt("i", 5);
        store.SetFloat("f", 2.5f);
        store.SetString("s", "text");
    }
    PreferenceStore store(file_, log_);
    struct Case {
        const char* key;
        Type read;
        bool expectStored;  // else the default comes back
    };
    const Case cases[] = {
        {"i", Type::Int, true},          {"i", Type::Float, false},
        {"i", Type::String, false},      {"f", Type::Int, false},
        {"f", Type::Float, true},        {"f", Type::String, false},
        {"s", Type::Int, false},         {"s", Type::Float, false},
        {"s", Type::String, true},       {"missing", Type::Int, false},
        {"missing", Type::Float, false}, {"missing", Type::String, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + std::string(PreferenceStore::TypeName(c.read)));
        switch (c.read) {
            case Type::Int:
                // Each case is read twice, with the caller's default and with the built-in one.
                // The first default is never a stored value, so a miss cannot be mistaken for a
                // hit.
                EXPECT_EQ(store.GetInt(c.key, -9), c.expectStored ? 5 : -9);
                EXPECT_EQ(store.GetInt(c.key), c.expectStored ? 5 : 0);
                break;
            case Type::Float:
                EXPECT_EQ(store.GetFloat(c.key, -9.5f), c.expectStored ? 2.5f : -9.5f);
                EXPECT_EQ(store.GetFloat(c.key), c.expectStored ? 2.5f : 0.0f);
                break;
            case Type::String:
                EXPECT_EQ(store.GetString(c.key, "dflt"), c.expectStored ? "text" : "dflt");
                EXPECT_EQ(store.GetString(c.key), c.expectStored ? "text" : "");
                break;
        }
    }
    EXPECT_FALSE(store.Get("missing").has_value());
    EXPECT_FALSE(store.HasKey("missing"));
}

// A key has one entry whatever its type, so a write of another type replaces the old value
// together with its type.
TEST_F(PreferenceStoreTest, OverwriteWithAnotherType) {
    {
        PreferenceStore store(file_, log_);
        store.SetInt("difficulty", 2);
        store.SetString("difficulty", "hard");
        // The old integer 2 must be gone at once, in the same session, not only after reopening.
        EXPECT_EQ(store.GetInt("difficulty", -1), -1);
        EXPECT_EQ(store.GetString("difficulty"), "hard");
        store.SetFloat("difficulty", 0.75f);
    }
    PreferenceStore store(file_, log_);
    const auto e = store.Get("difficulty");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->type(), Type::Float);
    EXPECT_EQ(store.GetFloat("difficulty"), 0.75f);
    EXPECT_EQ(store.GetString("difficulty", "none"), "none");
    // One entry after three writes: the types do not each keep an entry under the same key.
    EXPECT_EQ(store.List().size(), 1u);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    {
        PreferenceStore store(file_, log_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting a key that was never stored must neither fail nor log; the empty error list at
        // the end covers this.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", -1), -1);
    }
    {
        PreferenceStore store(file_, log_);
        EXPECT_FALSE(store.HasKey("b"));
        // Only a and c are left, read by a new store, so the deletion of b had reached the file.
        EXPECT_EQ(store.List().size(), 2u);
        store.DeleteAll();
        EXPECT_TRUE(store.List().empty());
        store.SetInt("after", 4);  // the store still works after a wipe
    }
    PreferenceStore store(file_, log_);
    // A single entry shows that a and c did not come back after the wipe, while the later write
    // was kept.
    ASSERT_EQ(store.List().size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 4);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferenceStoreTest, ReopenKeepsValuesSortedAndCreatesDirectories) {
    // Neither profile nor slot1 exists yet; the store has to create both levels before it can
    // create its file.
    file_ = dir_ / "profile" / "slot1" / "prefs.db";
    {
        PreferenceStore store(file_, log_);
        store.SetString("zeta", "last");
        store.SetInt("alpha", 1);
        store.SetFloat("mid", 0.5f);
        store.Flush();
    }
    EXPECT_TRUE(fs::exists(file_));
    PreferenceStore store(file_, log_);
    const auto list = store.List();
    ASSERT_EQ(list.size(), 3u);
    // Keys were written as zeta, alpha, mid, so this order comes from sorting by key and not from
    // the order of writing.
    EXPECT_EQ(list[0].key, "alpha");
    EXPECT_EQ(list[1].key, "mid");
    EXPECT_EQ(list[2].key, "zeta");
    EXPECT_EQ(list[0].type(), Type::Int);
    EXPECT_EQ(list[1].type(), Type::Float);
    EXPECT_EQ(list[2].type(), Type::String);
    EXPECT_EQ(std::get<std::string>(list[2].value), "last");
    EXPECT_EQ(store.file(), file_);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferenceStoreTest, ADataDirectoryDeeperThanSqliteTakesHoldsTheStoreAndADamagedOne) {
    // Over 600 bytes of path, past SQLite's own limit of 512 but well within the system's.
    fs::path deep = dir_;
    // Twelve names of 48 letters with their separators make 588 characters, and the file name adds
    // 9. With the test directory in front that passes 600, while each single name stays short
    // enough for the file system.
    for (int i = 0; i < 12; ++i) deep /= std::string(48, static_cast<char>('a' + i));
    file_ = deep / "prefs.db";
    ASSERT_GT(file_.string().size(), 600u);
    {
        PreferenceStore store(file_, log_);
        store.SetInt("coins", 12);
        store.Flush();
        EXPECT_FALSE(store.setAside().has_value());
    }
    EXPECT_TRUE(fs::exists(file_));
    {
        PreferenceStore store(file_, log_);
        EXPECT_FALSE(store.setAside().has_value());  // a healthy file stays where it is
        EXPECT_EQ(store.GetInt("coins"), 12);
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    WriteBytes(file_, "not a database at all, just words");
    PreferenceStore store(file_, log_);
    ASSERT_TRUE(store.setAside().has_value());
    // The damaged file stays in its own deep directory under a new name, so the long path has to
    // work for setting aside as well as for opening.
    EXPECT_EQ(store.setAside()->parent_path(), deep);
    store.SetInt("coins", 5);
    // Opened while the first store is still open, so a written value is visible to a second store
    // without the first being closed.
    PreferenceStore again(file_, log_);
    EXPECT_EQ(again.GetInt("coins"), 5);
}

TEST_F(PreferenceStoreTest, TypeNames) {
    EXPECT_EQ(PreferenceStore::TypeName(Type::Int), "int");
    EXPECT_EQ(PreferenceStore::TypeName(Type::Float), "float");
    EXPECT_EQ(PreferenceStore::TypeName(Type::String), "string");
}

TEST_F(PreferenceStoreTest, CallbacksFireAfterEachWriteAndDelete) {
    PreferenceStore store(file_, log_);
    std::vector<std::string> writes;
    std::vector<std::string> deletes;
    // The listeners call back into the store, so it must have finished changing its state, and be
    // able to answer, when it calls them.
    store.onWrite = [&](const PreferenceStore::Entry& e) {
        // By the time the listener hears of it, the value is readable.
        EXPECT_TRUE(store.HasKey(e.key));
        writes.push_back(e.key + ":" + std::string(PreferenceStore::TypeName(e.type())));
    };
    store.onDelete = [&](const std::string& key) {
        EXPECT_FALSE(store.HasKey(key));
        deletes.push_back(key);
    };
    store.SetInt("b", 1);
    store.SetFloat("a", 1.0f);
    store.SetString("c", "x");
    store.SetInt("b", 2);
    store.DeleteKey("a");
    store.DeleteKey("a");  // already gone: nothing to tell
    store.SetInt("d", 1);
    // A wipe reports each key still there, in key order: b, c and d. The key a was reported when
    // it was deleted and is not told again.
    store.DeleteAll();
    // An overwrite counts as a write, so b appears twice.
    EXPECT_EQ(writes, (std::vector<std::string>{"b:int", "a:float", "c:string", "b:int", "d:int"}));
    EXPECT_EQ(deletes, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(PreferenceStoreTest, GroupWriteSavesEveryValueAndTellsEachInOrder) {
    {
        PreferenceStore store(file_, log_);
        // Already there as an integer, so the group below both replaces a value with another type
        // and adds new keys.
        store.SetInt("b", 7);
        std::vector<std::string> writes;
        store.onWrite = [&](const PreferenceStore::Entry& e) {
            EXPECT_TRUE(store.HasKey(e.key));
            writes.push_back(e.key);
        };
        EXPECT_TRUE(store.SetAll({{"c", 1}, {"b", std::string("now text")}, {"a", 0.25f}}));
        // Listeners hear of the values in the order the group gave them, not sorted by key.
        EXPECT_EQ(writes, (std::vector<std::string>{"c", "b", "a"}));
        EXPECT_TRUE(store.SetAll({})) << "nothing to write is not a failure";
    }
    PreferenceStore store(file_, log_);
    EXPECT_EQ(store.GetInt("c"), 1);
    EXPECT_EQ(store.GetString("b"), "now text");
    EXPECT_EQ(store.GetFloat("a"), 0.25f);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferenceStoreTest, GroupDeleteForgetsWhatIsThereAndWritesNothingForTheRest) {
    {
        PreferenceStore store(file_, log_);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.SetInt("kept", 3);
        std::vector<std::string> deletes;
        store.onDelete = [&](const std::string& key) {
            EXPECT_FALSE(store.HasKey(key));
            deletes.push_back(key);
        };
        // Deleting must not be reported as a write, so a call here fails the test.
        store.onWrite = [&](const PreferenceStore::Entry& e) { ADD_FAILURE() << e.key; };
        EXPECT_TRUE(store.DeleteKeys({"b", "never-there", "a"}));
        // The order is that of the request, and the key that was not there is passed over in
        // silence.
        EXPECT_EQ(deletes, (std::vector<std::string>{"b", "a"}));
        // A commit in this mode appends to the write-ahead log, so comparing its bytes before and
        // after shows whether the calls between them wrote anything.
        const std::string walBefore = ReadBytes(fs::path(file_.string() + "-wal"));
        EXPECT_TRUE(store.DeleteKeys({"never-there", "a"})) << "nothing left to delete";
        EXPECT_TRUE(store.DeleteKeys({}));
        EXPECT_EQ(ReadBytes(fs::path(file_.string() + "-wal")), walBefore)
            << "keys the store does not hold cost no write";
        // Still the two deletions from before: keys that are already gone bring no callback.
        EXPECT_EQ(deletes.size(), 2u);
        EXPECT_EQ(store.GetInt("a", 0), 0) << "a deleted flag reads as its default";
    }
    PreferenceStore store(file_, log_);
    EXPECT_EQ(store.List().size(), 1u);
    EXPECT_EQ(store.GetInt("kept"), 3);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferenceStoreTest, ThrowingListenerDoesNotEscape) {
    PreferenceStore store(file_, log_);
    // One listener throws a standard exception and the other a plain int, so catching
    // std::exception alone would let the second one out.
    store.onWrite = [](const PreferenceStore::Entry&) { throw std::runtime_error("trace"); };
    store.onDelete = [](const std::string&) { throw 42; };
    EXPECT_NO_THROW(store.SetInt("a", 1));
    EXPECT_NO_THROW(store.DeleteAll());
    // The deletion stands although its listener threw, as the listener runs after the change.
    EXPECT_EQ(store.GetInt("a", -1), -1);
    // One error line for each throw, one from the write and one from the wipe.
    EXPECT_EQ(errors_.size(), 2u);
}

// The child: opens the store, writes an increasing counter and tells the parent each value
// only after SetInt has returned. Kept to the store, write(2) and _exit so that it behaves
// the same under the sanitizers.
[[noreturn]] void RunCounterWriter(const fs::path& file, int fd) {
    // The child builds its own log and leaves the test fixture alone. It has no normal return: it
    // runs until it is killed, or exits with 3 when the pipe does not take a whole number, which
    // the parent then reports as stopping by itself.
    Log log;
    log.SetConsole(false);
    PreferenceStore store(file, log);
    // Counting goes on from the stored value, so numbers keep rising from round to round: with 41
    // in the file the first write is 42.
    for (int v = store.GetInt("counter", 0) + 1;; ++v) {
        store.SetInt("counter", v);
        if (::write(fd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(3);
    }
}

// Each round starts a writer, kills it at a random moment and opens the same file again. What the
// writer had acknowledged must be there, and the next writer carries on from the state the kill
// left behind.
TEST_F(PreferenceStoreTest, AcknowledgedWritesSurviveKill9) {
    const unsigned seed = std::random_device{}();
    // The seed is random, so it is added to any failure message; without it the delays of a failed
    // run could not be reproduced.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(1, 60);
    int acknowledgedTotal = 0;
    int last = 0;  // the last acknowledged value over all rounds

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // Never returns, so the child does not go on into the parent's half of the test.
            RunCounterWriter(file_, fds[1]);
        }
        ::close(fds[1]);

        // Keep draining while the child runs so it is never parked on a full pipe: the kill
        // should land in the middle of a write, not while it waits on us.
        std::string pending;
        // Takes in one batch of acknowledgements. It returns false on a timeout, an error or the
        // end of the pipe, and true after reading some bytes. Whole integers are taken from the
        // front of the buffer and a partial one waits for the next read: with 4-byte integers, 10
        // bytes give two numbers and leave 2 bytes over.
        auto consume = [&](bool block, int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, block ? timeoutMs : 0) <= 0) return false;
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) return false;
            pending.append(buf, static_cast<size_t>(n));
            while (pending.size() >= sizeof(int)) {
                int v;
                // Copied byte by byte because the text buffer promises no alignment for an int.
                std::memcpy(&v, pending.data(), sizeof v);
                pending.erase(0, sizeof v);
                // Values must rise strictly; a repeat would mean a writer had started from an
                // older value than the last one known to be stored.
                EXPECT_GT(v, last);
                last = v;
                ++acknowledgedTotal;
            }
            return true;
        };
        // The random moment is measured from the writer's first acknowledged write, not from
        // the fork: on a busy machine the writer may take long to open the store.
        const int before = acknowledgedTotal;
        // A steady clock is used for the waiting, so a change to the system time cannot shorten or
        // stretch it.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (acknowledgedTotal == before && std::chrono::steady_clock::now() < patience)
            consume(true, 50);
        const bool writing = acknowledgedTotal > before;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
        // Skipped when the writer never got going. Otherwise it is left by the break, once the
        // random delay is used up.
        while (writing) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Less than a whole millisecond rounds down to 0 and ends the loop. This also keeps a
            // negative timeout away from poll, which would take it as waiting without limit.
            if (left.count() <= 0) break;
            consume(true, static_cast<int>(left.count()));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The writer is dead and the parent has closed its own writing end, so the pipe gives what
        // is left and then its end. Without this, acknowledgements still in the pipe would be
        // missing from last and the upper bound below could fail.
        while (consume(true, 1000)) {
        }
        ::close(fds[0]);
        // Checked only after the child has been killed and waited for, so a failure here leaves no
        // writer running.
        ASSERT_TRUE(writing) << "the writer acknowledged no write within 60 s";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        // This open has to recover whatever the kill left, and must not take an interrupted write
        // for damage.
        PreferenceStore store(file_, log_);
        EXPECT_FALSE(store.setAside().has_value());
        const int stored = store.GetInt("counter", 0);
        // At most one write can have landed without its acknowledgement reaching us.
        EXPECT_GE(stored, last);
        // With 120 as the last number received, the file may hold 120 or 121: the writer can be
        // killed between saving 121 and reporting it.
        EXPECT_LE(stored, last + 1);
        // Continue from what is stored, not from what was acknowledged, because the next writer
        // starts at the stored value plus one.
        last = stored;
    }
    EXPECT_GT(acknowledgedTotal, 0);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(DamagedFiles().empty());
}

// The child for the disk-full test: the file size limit stands in for a full disk. Returns
// which check failed, 0 if all held.
int RunDiskFullWriter(const fs::path& file) {
    // Each check has its own exit code, because the exit status is all the parent gets to see of a
    // failure in here.
    Log log;
    log.SetConsole(false);
    int errors = 0;
    log.Subscribe([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    PreferenceStore store(file, log);
    int writes = 0;
    store.onWrite = [&](const PreferenceStore::Entry&) { ++writes; };
    // Saved before the limit is set, as proof that the store works and as a value that must
    // outlive the failures that follow.
    if (!store.SetInt("small", 1) || !store.durable()) return 9;
    if (errors != 0 || writes != 1) return 10;

    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both 64 KiB and hold for the whole process, which is why this runs
    // in a child. With the signal ignored, a write past the limit fails with an error instead of
    // ending the process.
    rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
    // Eight times the limit, so it cannot fit.
    const std::string big(512 * 1024, 'x');
    if (store.SetString("big", big)) return 18;    // a refused write is not reported as saved
    if (errors != 1) return 12;                    // one line per failed write
    if (writes != 1) return 13;                    // not a successful write: no callback
    if (store.GetString("big") != big) return 14;  // but the session keeps the value
    // A second, different value tells a session copy that is updated on each refused write from
    // one that merely kept the first.
    if (store.SetString("big", big + "y")) return 19;
    if (errors != 2) return 15;
    if (store.GetString("big") != big + "y") return 16;
    if (store.GetInt("small") != 1) return 17;
    // A group with one value too big for the disk saves none of them.
    if (store.SetAll({{"group", 1}, {"group-big", big}})) return 20;
    // One more error for the whole group, not one for each value, and no callback even for the
    // small value that would have fitted.
    if (errors != 3 || writes != 1) return 21;
    // Within the session both values are still readable, just like a single refused write.
    if (store.GetInt("group") != 1 || store.GetString("group-big") != big) return 22;
    // Small enough for the limit. A store that gave up on its file after the first failure would
    // be caught here.
    if (!store.SetAll({{"after", 2}})) return 23;  // the store goes on taking writes
    return 0;
}

TEST_F(PreferenceStoreTest, FailedWriteLogsOnceAndKeepsValueForTheSession) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // Leaving by _exit skips the child's copy of the test teardown, which would delete the
    // directory the parent still needs.
    if (pid == 0) _exit(RunDiskFullWriter(file_));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit code has a meaning only if the child ended normally, so this comes before reading
    // it.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check that failed in the child";

    PreferenceStore store(file_, log_);
    EXPECT_FALSE(store.setAside().has_value());
    EXPECT_EQ(store.GetInt("small"), 1);
    // The value lived only in the child's memory, so a new store must not find it.
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_FALSE(store.HasKey("group")) << "the failed group left nothing half-written";
    EXPECT_FALSE(store.HasKey("group-big"));
    EXPECT_EQ(store.GetInt("after"), 2);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferenceStoreTest, GarbageFileIsSetAside) {
    const std::string garbage = RandomBytes(8192, 1);
    WriteBytes(file_, garbage);
    {
        PreferenceStore store(file_, log_);
        ExpectSetAsideAndFresh(store, garbage);
    }
    ExpectFreshStoreKeptWrite();
}

TEST_F(PreferenceStoreTest, CompanionFilesTravelWithTheDamagedFile) {
    const std::string garbage = RandomBytes(4096, 2);
    // Its length and seed differ from the main file's, so the two cannot be mistaken for each
    // other in the comparison.
    const std::string wal = RandomBytes(5000, 3);
    WriteBytes(file_, garbage);
    WriteBytes(dir_ / "prefs.db-wal", wal);
    {
        PreferenceStore store(file_, log_);
        ExpectSetAsideAndFresh(store, garbage);
        // The companion keeps its suffix behind the new name. The += adds plain text to the path,
        // where /= would add a directory level.
        fs::path asideWal = *store.setAside();
        asideWal += "-wal";
        EXPECT_TRUE(HasBytes(asideWal, wal));
    }
    ExpectFreshStoreKeptWrite();
}

TEST_F(PreferenceStoreTest, TruncatedDatabaseIsSetAside) {
    {
        PreferenceStore store(file_, log_);
        // The values alone come to 30,000 bytes, enough to pass the size check below and leave
        // room for four different cuts.
        for (int i = 0; i < 300; ++i) {
            store.SetString("key" + std::to_string(i),
                            std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
    // Read after the store has closed, when the write-ahead log has been folded into the main
    // file.
    const std::string whole = ReadBytes(file_);
    ASSERT_GT(whole.size(), 16384u);
    // The cuts fall inside SQLite's 100-byte header, after 4096 bytes, just past the middle away
    // from any page boundary, and 4096 bytes before the end. Together they cover a broken header
    // as well as a good one whose pages are missing.
    for (size_t keep : {size_t{50}, size_t{4096}, whole.size() / 2 + 123, whole.size() - 4096}) {
        SCOPED_TRACE("kept " + std::to_string(keep) + " of " + std::to_string(whole.size()));
        // A new directory each time, so that no log or set-aside file from the previous cut
        // affects this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        const std::string cut = whole.substr(0, keep);
        WriteBytes(file_, cut);
        {
            PreferenceStore store(file_, log_);
            ExpectSetAsideAndFresh(store, cut);
        }
        ExpectFreshStoreKeptWrite();
    }
}

TEST_F(PreferenceStoreTest, DatabaseWithAnotherShapeIsSetAside) {
    // All four are sound SQLite files, so a check for corruption finds nothing; only the table's
    // form gives them away. They have the wrong columns, no prefs table at all, a missing primary
    // key, and a view under the table's name.
    const char* shapes[] = {
        "CREATE TABLE prefs(name TEXT, amount REAL); INSERT INTO prefs VALUES('coins', 3);",
        "CREATE TABLE scores(player TEXT PRIMARY KEY, points INTEGER);"
        "INSERT INTO scores VALUES('me', 10);",
        "CREATE TABLE prefs(key TEXT, type INTEGER NOT NULL, value);",  // no primary key
        "CREATE VIEW prefs AS SELECT 'k' AS key, 0 AS type, 1 AS value;",
    };
    for (const char* sql : shapes) {
        SCOPED_TRACE(sql);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        MakeSqliteFile(file_, sql);
        // Taken before the store opens the file, so the later comparison shows that inspecting it
        // changed nothing.
        const std::string original = ReadBytes(file_);
        {
            PreferenceStore store(file_, log_);
            ExpectSetAsideAndFresh(store, original);
        }
        ExpectFreshStoreKeptWrite();
    }
}

// A disk that fails, fills up or refuses a permission says nothing about the save on it: the
// file stays where it is, untouched, the session plays on in memory, and once the disk is
// well again the coins are all there.
TEST_F(PreferenceStoreTest, ADiskThatFailsLeavesAHealthySaveInPlace) {
    using Part = FailingDisk::Part;
    struct Case {
        const char* name;
        Part part;
        int code;
    };
    // The failures hit either the database file or its write-ahead log, since reading the save
    // needs both.
    const Case cases[] = {
        {"disk I/O error opening the file", Part::Database, SQLITE_IOERR},
        {"disk I/O error reading the log", Part::WriteAheadLog, SQLITE_IOERR_READ},
        {"no permission on the file", Part::Database, SQLITE_CANTOPEN},
        {"no permission on the log", Part::WriteAheadLog, SQLITE_PERM},
        {"full disk", Part::WriteAheadLog, SQLITE_FULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        {
            PreferenceStore store(file_, log_);
            // The older amount. Ending up with 4200 would mean that the newer write in the log had
            // been lost.
            store.SetInt("SoftCurrency", 4200);
        }
        // Another copy of the game has its last write still in the write-ahead log.
        sqlite3* other = nullptr;
        // This connection stays open through the failing session; closing the last one would fold
        // the log into the database, and the log cases would have nothing to fail on.
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "PRAGMA wal_autocheckpoint=0;"
                               "UPDATE prefs SET value = 4300 WHERE key = 'SoftCurrency'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Noted now, because the log is normally removed when the last connection closes, and
        // checked once that connection is closed.
        const bool hadLog = fs::exists(dir_ / "prefs.db-wal");
        {
            // Declared before the store, so it is destroyed after it: the disk fails from the
            // store's opening through to its closing, and is well again before the next open.
            FailingDisk disk(file_, c.part, c.code);
            PreferenceStore store(file_, log_);
            EXPECT_FALSE(store.setAside().has_value());
            EXPECT_FALSE(store.durable());
            ASSERT_EQ(errors_.size(), 1u);
            // The player must not be told that the save is damaged when only the disk failed.
            EXPECT_EQ(errors_[0].find("damaged"), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find("only last this session"), std::string::npos) << errors_[0];
            // Goes to memory alone. If it reached the file, the last check of this case would find
            // 1.
            store.SetInt("SoftCurrency", 1);
            EXPECT_EQ(store.GetInt("SoftCurrency"), 1);
        }
        sqlite3_close(other);
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_TRUE(hadLog) << "the other copy's write was meant to wait in the log";
        PreferenceStore store(file_, log_);
        // Neither the 4200 from before the log nor the 1 from the failed session: the file and its
        // log came through together.
        EXPECT_EQ(store.GetInt("SoftCurrency"), 4300);
    }
}

TEST_F(PreferenceStoreTest, SetAsideNeverOverwritesAnOlderOne) {
    const std::string first = RandomBytes(4096, 4);
    const std::string second = RandomBytes(4096, 5);
    WriteBytes(file_, first);
    fs::path firstAside;
    {
        PreferenceStore store(file_, log_);
        ASSERT_TRUE(store.setAside().has_value());
        firstAside = *store.setAside();
    }
    // Occupy the names for this second and the next few, as if earlier damaged opens had
    // happened just now, so the second open has to find a name of its own.
    std::vector<fs::path> decoys;
    const std::time_t now = std::time(nullptr);
    // Three names, for this second and the two after it, because the clock may move on before the
    // store picks its name.
    for (int s = 0; s < 3; ++s) {
        fs::path p = dir_ / ("prefs.db.damaged-" + StampNow(now + s));
        // The first set-aside file may already have one of these names; writing a decoy over it
        // would destroy the bytes checked below.
        if (p != firstAside && !fs::exists(p)) {
            WriteBytes(p, "decoy");
            decoys.push_back(p);
        }
    }
    WriteBytes(file_, second);
    errors_.clear();
    PreferenceStore store(file_, log_);
    ASSERT_TRUE(store.setAside().has_value());
    const fs::path secondAside = *store.setAside();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_NE(secondAside, firstAside);
    EXPECT_TRUE(HasBytes(firstAside, first));
    EXPECT_TRUE(HasBytes(secondAside, second));
    for (const auto& d : decoys) {
        EXPECT_NE(secondAside, d);
        EXPECT_EQ(ReadBytes(d), "decoy");
    }
    // The decoys plus the two set-aside files. If the first of those took one of the three names,
    // there are two decoys and four files in all.
    EXPECT_EQ(DamagedFiles().size(), decoys.size() + 2);
    EXPECT_TRUE(store.List().empty());
}

TEST_F(PreferenceStoreTest, UnwritableLocationWorksInMemoryOnly) {
    // A plain file where the directory should be: nothing can be created below it.
    WriteBytes(dir_ / "blocker", "not a directory");
    file_ = dir_ / "blocker" / "prefs.db";
    PreferenceStore store(file_, log_);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(store.setAside().has_value());
    int writes = 0;
    store.onWrite = [&](const PreferenceStore::Entry&) { ++writes; };
    // A store without a file reports two things: writes do not last, and nothing could be read
    // from disk.
    EXPECT_FALSE(store.durable());
    EXPECT_FALSE(store.loaded());
    EXPECT_FALSE(store.SetInt("coins", 5)) << "kept in memory, not saved";
    EXPECT_FALSE(store.SetString("name", "guard"));
    EXPECT_FALSE(store.SetAll({{"level", 3}}));
    store.Flush();
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetString("name"), "guard");
    EXPECT_EQ(store.GetInt("level"), 3);
    // In a session that lives in memory the callbacks still come, one for each of the three
    // values, although each call returned false.
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(store.DeleteKey("coins"));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.DeleteKey("never-there")) << "the file may hold it; nothing was removed";
    // The one error from opening stands for the whole session; the writes, the flush and the
    // deletions after it add none.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(ReadBytes(dir_ / "blocker"), "not a directory");
}

TEST_F(PreferenceStoreTest, WritesSayWhetherTheyReachedTheFile) {
    PreferenceStore store(file_, log_);
    EXPECT_TRUE(store.durable());
    EXPECT_TRUE(store.loaded());
    EXPECT_TRUE(store.SetInt("i", 1));
    EXPECT_TRUE(store.SetFloat("f", 0.5f));
    EXPECT_TRUE(store.SetString("s", "x"));
    EXPECT_TRUE(store.Set("v", PreferenceStore::Value{std::string("y")}));
    EXPECT_TRUE(store.DeleteKey("i"));
    // True here because the store has read its file and knows the key is not in it, unlike the
    // memory-only store, which cannot tell.
    EXPECT_TRUE(store.DeleteKey("never-there"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(errors_.empty());
}

// Runs `body` in a child process as an ordinary user, for whom permission bits count (the
// tests run as root, who writes through them). Returns the child's exit code; 77 when it
// could not become that user.
template <class F>
int AsOrdinaryUser(F body) {
    // The body's result becomes the exit code, so it has to stay within 0 to 255 and leave 77
    // free.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first: once the user has been given up, the process no longer has the
        // right to change its group. A process that is not root skips this and runs the body as it
        // is.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(77);
        _exit(body());
    }
    int status = 0;
    // A failed fork, a failed wait and a death by signal all give -1, which no exit code can
    // equal.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(PreferenceStoreTest, ReadOnlyStoreIsNeitherChangedNorSetAside) {
    using P = fs::perms;
    struct Case {
        const char* name;
        P dirPerms;
        bool readable;  // SQLite needs to create -shm beside a WAL file to read it
    };
    const Case cases[] = {
        {"read-only file", P::all, true},
        {"read-only file in a read-only directory",
         P::owner_read | P::owner_exec | P::group_read | P::group_exec | P::others_read |
             P::others_exec,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            PreferenceStore store(file_, log_);
            store.SetInt("coins", 40);
        }
        // Read once the store has closed, so the 40 is in the main file and the bytes can be
        // compared afterwards.
        const std::string before = ReadBytes(file_);
        fs::permissions(file_, P::owner_read | P::group_read | P::others_read);
        fs::permissions(dir_, c.dirPerms);
        const int code = AsOrdinaryUser([&] {
            Log log;
            log.SetConsole(false);
            PreferenceStore store(file_, log);
            if (store.durable() || store.setAside()) return 1;
            if (store.loaded() != c.readable) return 2;
            // A readable store still shows the saved coins although it cannot change them.
            if (c.readable && store.GetInt("coins") != 40) return 3;
            // From here on each change must be reported as not saved, while the session follows
            // it: after the wipe the default -1 comes back, not 40 or 41.
            if (store.SetInt("coins", 41)) return 4;
            if (store.DeleteKey("coins")) return 5;
            if (store.DeleteAll()) return 6;
            return store.GetInt("coins", -1) == -1 ? 0 : 7;  // the session forgets it anyway
        });
        // Permissions are restored before the skip below, which returns from the test; the
        // teardown needs them to clear the directory.
        fs::permissions(dir_, P::owner_all);
        fs::permissions(file_, P::owner_read | P::owner_write);
        if (code == 77) GTEST_SKIP() << "cannot run as an ordinary user here";
        EXPECT_EQ(code, 0) << "check that failed in the child";
        EXPECT_TRUE(HasBytes(file_, before));
        EXPECT_TRUE(DamagedFiles().empty());
        PreferenceStore store(file_, log_);
        EXPECT_EQ(store.GetInt("coins"), 40);
    }
}

// What a store file can be instead of a database of its own: the store must neither read nor
// write through it, and must move the thing itself aside.
TEST_F(PreferenceStoreTest, StoreFileThatIsNotARegularFileIsSetAsideNotFollowed) {
    struct Case {
        const char* name;
        const char* storeName;  // which of the store's files is odd
        std::function<void(const fs::path& odd, const fs::path& outside)> make;
        fs::file_type type;
    };
    // Makes a function that creates the link. A null target stands for the outside database, whose
    // path is known only when the case runs.
    const auto link = [](const char* target) {
        return [target](const fs::path& odd, const fs::path& outside) {
            fs::create_symlink(target ? fs::path(target) : outside, odd);
        };
    };
    // The relative target is resolved from the link's own directory, so following the dangling
    // link would lead to an elsewhere directory beside the store, which the end of the test checks
    // for.
    const std::vector<Case> cases = {
        {"link to another game's database", "prefs.db", link(nullptr), fs::file_type::symlink},
        {"dangling link", "prefs.db", link("elsewhere/missing.db"), fs::file_type::symlink},
        {"link to /dev/null", "prefs.db", link("/dev/null"), fs::file_type::symlink},
        {"linked -wal", "prefs.db-wal", link(nullptr), fs::file_type::symlink},
        {"linked -journal", "prefs.db-journal", link(nullptr), fs::file_type::symlink},
        {"FIFO", "prefs.db",
         [](const fs::path& odd, const fs::path&) { ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"directory", "prefs.db",
         [](const fs::path& odd, const fs::path&) { fs::create_directory(odd); },
         fs::file_type::directory},
    };
    // Noted beforehand, so that a file already on the machine is not blamed on the store. SQLite
    // names a journal after its database, so one would appear there if the link were followed.
    const bool devNullJournal = fs::exists("/dev/null-journal");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "other");
        errors_.clear();
        // Another directory's database, which must come through untouched.
        const fs::path outside = dir_ / "other" / "prefs.db";
        {
            PreferenceStore other(outside, log_);
            other.SetInt("coins", 500);
        }
        const std::string outsideBytes = ReadBytes(outside);
        const fs::path odd = dir_ / c.storeName;
        // When only a companion is odd, a real main file is needed beside it. It is closed before
        // the odd file is made, so its own log is gone and the name is free.
        if (odd != file_) {
            PreferenceStore healthy(file_, log_);  // a main file to keep beside the odd one
            healthy.SetInt("coins", 7);
        }
        c.make(odd, outside);
        {
            PreferenceStore store(file_, log_);
            ASSERT_EQ(errors_.size(), 1u);
            // The message has to name the odd file itself, which in the companion cases is not the
            // main file.
            EXPECT_NE(errors_[0].find(odd.string()), std::string::npos) << errors_[0];
            ASSERT_TRUE(store.setAside().has_value());
            fs::path aside = *store.setAside();
            // Cuts the 8 characters of the main name, leaving -wal, -journal or nothing, to find
            // the odd file under its new name.
            aside += std::string(c.storeName).substr(std::string("prefs.db").size());
            // symlink_status looks at the link and not at its target, so this shows that the link
            // itself was moved and was not replaced by a copy of what it points to.
            EXPECT_EQ(fs::symlink_status(aside).type(), c.type) << aside;
            // Also empty when only a companion was odd: the healthy file holding 7 goes aside with
            // it instead of being read without its log.
            EXPECT_TRUE(store.List().empty());
            EXPECT_TRUE(store.durable());
            EXPECT_TRUE(store.SetInt("coins", 12));
        }
        // Again without following links, so a link left at the old path would fail here even if it
        // led to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
        EXPECT_TRUE(HasBytes(outside, outsideBytes));
        EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
        if (!devNullJournal) {
            EXPECT_FALSE(fs::exists("/dev/null-journal"));
        }
        ExpectFreshStoreKeptWrite();
    }
}

}  // namespace
}  // namespace engine
