/*
 * Puts the event outbox through real SQLite files in a temporary directory, then the recorder and
 * the name rules that sit on top of it. Tests about what survives write through one outbox, close
 * it by leaving a scope, sometimes change the file from outside, and open a second outbox on the
 * same path. The reopened outbox must either carry on with its rows and numbers or move the file
 * aside and start fresh. What the outbox says is captured from the fixture's own log. The
 * recorder's warnings arrive on the shared main log, so those tests subscribe there and must
 * unsubscribe before their local variables go.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../FailingDisk.h"
#include "engine/core/Log.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/EventRecorder.h"
#include "sdk/outbox/EventRules.h"

namespace {

// Outboxes are locals of the test bodies, so they are closed before the fixture removes the
// directory and before lines_, which the log subscription writes to, is destroyed.
class OutboxTest : public ::testing::Test {
  protected:
    OutboxTest() {
        // The counter separates tests within one process and the process id separates processes
        // running at once. An id can come round again, so a directory left under the same name is
        // cleared first.
        static std::atomic<int> n{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("outbox-test-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_.SetConsole(false);
        id_ =
            log_.Subscribe([this](engine::LogLevel, const std::string& l) { lines_.push_back(l); });
    }
    ~OutboxTest() override { std::filesystem::remove_all(dir_); }

    // Leaves seq unset, as Append hands out the number and returns it. The fixed values are the
    // ones the reopening test reads back.
    sdk::OutboxEvent Event(const std::string& name,
                           nlohmann::json params = nlohmann::json::object()) {
        sdk::OutboxEvent e;
        e.service = "analytics";
        e.name = name;
        e.parameters = std::move(params);
        e.virtualTime = 1.5;
        e.wallTime = 1.7e9;
        e.session = 3;
        e.appVersion = "0.1.0";
        return e;
    }
    // Searches only what reached log_, from the start of the test or the last lines_.clear(). A
    // test that loops over cases has to clear the lines, or a message from an earlier case would
    // answer for a later one.
    bool Logged(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir_;
    std::filesystem::path file() const { return dir_ / "analytics.db"; }
    engine::Log log_;
    engine::Log::SubscriberId id_;
    std::vector<std::string> lines_;
};

TEST_F(OutboxTest, RowsKeepTheirFieldsAcrossReopeningAndNumbersAreNeverReused) {
    std::string id;
    {
        sdk::EventOutbox outbox(file(), log_);
        ASSERT_TRUE(outbox.durable());
        // The collector knows an event by outbox id and sequence number together, so the id has to
        // survive reopening just as the numbers do.
        id = outbox.outboxId();
        EXPECT_EQ(outbox.Append(Event("a", {{"value", 0.25}, {"currency", "USD"}})), 1);
        EXPECT_EQ(outbox.Append(Event("b")), 2);
        // Deleting the highest number is the telling case: the rows left end at 1, so numbering on
        // from them would give 2 again. Getting 3 after reopening shows that the highest number
        // used is stored apart from the rows.
        EXPECT_EQ(outbox.Delete({2}), 1u);
    }
    sdk::EventOutbox outbox(file(), log_);
    EXPECT_EQ(outbox.outboxId(), id);
    // The deleted row's number stays used: a collector that saw 2 must never see another 2.
    EXPECT_EQ(outbox.Append(Event("c")), 3);
    const auto rows = outbox.List();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "a");
    EXPECT_EQ(rows[0].parameters["value"], 0.25);
    EXPECT_EQ(rows[0].parameters["currency"], "USD");
    EXPECT_EQ(rows[0].session, 3);
    EXPECT_EQ(rows[0].appVersion, "0.1.0");
    EXPECT_DOUBLE_EQ(rows[0].virtualTime, 1.5);
    EXPECT_DOUBLE_EQ(rows[0].wallTime, 1.7e9);
}

TEST_F(OutboxTest, ListFiltersByNameAndServiceAndKeepsTheNewestWithinALimit) {
    sdk::EventOutbox outbox(file(), log_);
    // Numbers 1 to 5 alternate even, odd, even, odd, even, which makes two odd ones. The crash
    // event added next becomes 6, so the newest two are 5 and 6.
    for (int i = 0; i < 5; ++i) outbox.Append(Event(i % 2 ? "odd" : "even"));
    auto crash = Event("exception");
    crash.service = "crash";
    outbox.Append(crash);
    EXPECT_EQ(outbox.List({std::string("odd"), {}, {}}).size(), 2u);
    EXPECT_EQ(outbox.List({{}, std::string("crash"), {}}).size(), 1u);
    const auto newest = outbox.List({{}, {}, 2});
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0].seq, 5);  // oldest first within the newest two
    EXPECT_EQ(newest[1].seq, 6);
}

TEST_F(OutboxTest, WithoutACollectorTheOldestEventsGoFirstAndAWarningCountsThem) {
    sdk::EventOutbox outbox(file(), log_);
    engine::Log::Main().SetConsole(false);
    std::vector<std::string> warnings;
    // The callback holds a reference to the local warnings vector, and the main log outlives this
    // test, hence the Unsubscribe as soon as the recording is done.
    const auto id = engine::Log::Main().Subscribe(
        [&](engine::LogLevel, const std::string& l) { warnings.push_back(l); });
    sdk::EventRecorder recorder(outbox, {nullptr, 1, "0.1.0", 20});
    for (int i = 0; i < 25; ++i) recorder.Record("analytics", "e" + std::to_string(i), {}, false);
    engine::Log::Main().Unsubscribe(id);
    engine::Log::Main().SetConsole(true);
    // At most 20 rather than exactly 20: the first warning tells of 3 events dropped together, so
    // rows go in batches and the count can end below the cap.
    EXPECT_LE(outbox.Count(), 20);
    const auto rows = outbox.List();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().name, "e24");
    EXPECT_NE(rows.front().name, "e0");
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("dropped the 3 oldest events"), std::string::npos) << warnings[0];
}

TEST_F(OutboxTest, ADamagedOutboxIsSetAsideAndAFreshOneStarted) {
    { std::ofstream(file()) << "this is not a database, it is a shopping list"; }
    sdk::EventOutbox outbox(file(), log_);
    // setAside() gives the path the old file was moved to, and is empty when nothing was moved.
    // The damaged file must still exist there, since it is kept and not deleted.
    ASSERT_TRUE(outbox.setAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*outbox.setAside()));
    EXPECT_TRUE(outbox.durable());
    EXPECT_EQ(outbox.Append(Event("after")), 1);
    EXPECT_TRUE(Logged("started a fresh outbox"));
}

TEST_F(OutboxTest, ADiskThatFailsLeavesTheOutboxInPlace) {
    // Errors of the disk or of access say nothing about the content of the file. Treating them as
    // damage would move a good outbox away and strand its unsent events.
    for (const int code : {SQLITE_IOERR, SQLITE_IOERR_READ, SQLITE_CANTOPEN, SQLITE_PERM}) {
        SCOPED_TRACE(sqlite3_errstr(code));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        lines_.clear();
        { sdk::EventOutbox(file(), log_).Append(Event("kept")); }
        {
            // Made before the outbox so that the opening already meets the error, and ended with
            // this scope so that the outbox opened after it finds a working disk and the row
            // written earlier.
            FailingDisk disk(file(), FailingDisk::Part::Database, code);
            sdk::EventOutbox outbox(file(), log_);
            EXPECT_FALSE(outbox.setAside().has_value());
            EXPECT_FALSE(outbox.durable());
            EXPECT_TRUE(Logged("events of this run are not kept"));
            EXPECT_FALSE(Logged("damaged"));
        }
        sdk::EventOutbox outbox(file(), log_);
        EXPECT_FALSE(outbox.setAside().has_value());
        ASSERT_EQ(outbox.List().size(), 1u);
        EXPECT_EQ(outbox.List()[0].name, "kept");
    }
}

TEST_F(OutboxTest, ASymbolicLinkIsNeverWrittenThrough) {
    const auto target = dir_ / "elsewhere.db";
    { std::ofstream(target) << "keep me"; }
    std::filesystem::create_symlink(target, file());
    sdk::EventOutbox outbox(file(), log_);
    // The result is not checked, because the test is about the file behind the link: its text must
    // be unchanged whether or not the event was taken.
    outbox.Append(Event("x"));
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_TRUE(Logged("symbolic link"));
}

TEST_F(OutboxTest, AnotherDatabaseIsNotTakenForAnOutbox) {
    // The saved game copied over the outbox by mistake: it must come out as it went in.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // A sound database with a foreign table, so a check for corruption alone would accept it. The
    // outbox has to tell from the contents that it is not its own.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    sdk::EventOutbox outbox(file(), log_);
    ASSERT_TRUE(outbox.setAside().has_value());
    EXPECT_TRUE(outbox.durable());
    ASSERT_EQ(sqlite3_open(outbox.setAside()->c_str(), &db), SQLITE_OK);
    // Starts at -1 so that a query that fails and never calls back cannot pass for a count of 0.
    int events = -1;
    sqlite3_exec(
        db, "SELECT count(*) FROM sqlite_master WHERE name = 'events'",
        [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            // Anything but 0 would make sqlite3_exec abort the query.
            return 0;
        },
        &events, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(events, 0) << "the outbox wrote its tables into someone else's database";
}

TEST_F(OutboxTest, RowsWrittenByAnythingElseAreReadBackWithoutTheirUnreadableParameters) {
    sdk::EventOutbox outbox(file(), log_);
    for (const char* name : {"deep", "junk", "list", "kept"})
        outbox.Append(Event(name, {{"n", 1}}));
    // Another program edits the rows under the game's feet.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE events SET parameters = ?1 WHERE name = ?2", -1, &st,
                                 nullptr),
              SQLITE_OK);
    // Three ways to be unreadable: nested far too deep, cut off in the middle, and valid JSON that
    // is an array instead of an object. The row named kept is not edited and shows that the others
    // do not spoil it.
    const std::pair<std::string, const char*> edits[] = {
        {std::string(100000, '{'), "deep"}, {"{\"n\": ", "junk"}, {"[1, 2]", "list"}};
    for (const auto& [text, name] : edits) {
        sqlite3_bind_text(st, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // A statement that has been stepped must be reset before new values can be bound to it for
        // the next row.
        sqlite3_reset(st);
    }
    // Finalized before the close, as sqlite3_close refuses a connection that still has a statement
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);

    // Both ways of reading are checked. A bad row still comes back with its name and an empty
    // object for parameters, and it must still serialise.
    for (const auto& rows : {outbox.Oldest(10), outbox.List()}) {
        ASSERT_EQ(rows.size(), 4u);
        for (const auto& e : rows) {
            const nlohmann::json expected =
                e.name == "kept" ? nlohmann::json{{"n", 1}} : nlohmann::json::object();
            EXPECT_EQ(e.parameters, expected) << e.name;
            EXPECT_FALSE(e.ToJson().dump().empty());
        }
    }
    // Rows were appended in the order deep, junk, list, kept, so they are events 1 to 4 and each
    // message can be tied to its edit.
    const std::string named = "'" + file().string() + "': the parameters of event ";
    EXPECT_TRUE(Logged(named + "1 are not JSON (nested deeper than 64 levels)"));
    // Matched only up to the bracket, as the reason that follows is left open here.
    EXPECT_TRUE(Logged(named + "2 are not JSON ("));
    EXPECT_TRUE(Logged(named + "3 are not a JSON object"));
    EXPECT_FALSE(Logged("event 4 "));
}

TEST_F(OutboxTest, AnImpossibleCounterIsDamageAndAFreshOutboxNumbersFromOne) {
    // What an edited or damaged file can hold: numbering on from any of these would overflow,
    // go negative or hand out numbers the collector has already seen.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UPDATE meta SET value = '9223372036854775807' WHERE key = 'last_seq'", "last_seq"},
        {"UPDATE meta SET value = '-4' WHERE key = 'last_seq'", "last_seq"},
        {"UPDATE meta SET value = 'twelve' WHERE key = 'last_seq'", "last_seq"},
        {"INSERT OR REPLACE INTO meta VALUES('sessions', '9223372036854775807')", "sessions"},
        {"UPDATE events SET seq = 9223372036854775807", "numbered 9223372036854775807"},
    };
    for (const auto& [edit, named] : cases) {
        SCOPED_TRACE(edit);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        lines_.clear();
        std::string id;
        {
            sdk::EventOutbox outbox(file(), log_);
            id = outbox.outboxId();
            outbox.StartSession();
            ASSERT_EQ(outbox.Append(Event("a")), 1);
            ASSERT_EQ(outbox.Append(Event("b")), 2);
            // The edits of last_seq are plain UPDATEs and would change nothing if that row were
            // not there. The delete also leaves event 2 alone in the table, so the edit of seq,
            // which has no WHERE, touches a single row.
            ASSERT_EQ(outbox.Delete({1}), 1u);  // leaves the mark in meta
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        sdk::EventOutbox outbox(file(), log_);
        ASSERT_TRUE(outbox.setAside().has_value());
        EXPECT_TRUE(Logged(named)) << lines_.front();
        EXPECT_TRUE(Logged("started a fresh outbox"));
        // The fresh outbox hands out 1 and 2 a second time. Only a new id keeps the collector from
        // taking them for the old events with those numbers.
        EXPECT_NE(outbox.outboxId(), id);
        EXPECT_EQ(outbox.StartSession(), 1);
        EXPECT_EQ(outbox.Append(Event("after")), 1);
        EXPECT_EQ(outbox.Append(Event("after")), 2);
    }
}

TEST_F(OutboxTest, ADataDirectoryDeeperThanSqliteTakesHoldsTheOutbox) {
    auto deep = dir_;
    // Twelve names of 48 characters, each with a separator, add 12 * 49 = 588 characters to the
    // path, while each name alone stays short enough for the file system. Nothing here creates
    // these directories, so the outbox has to.
    for (int i = 0; i < 12; ++i) deep /= std::string(48, static_cast<char>('a' + i));
    const auto deepFile = deep / "analytics.db";
    {
        sdk::EventOutbox outbox(deepFile, log_);
        ASSERT_TRUE(outbox.durable()) << lines_.front();
        EXPECT_EQ(outbox.Append(Event("a")), 1);
    }
    sdk::EventOutbox outbox(deepFile, log_);
    EXPECT_FALSE(outbox.setAside().has_value());
    // Number 2 shows that the same file was found again; an outbox started elsewhere or afresh
    // would answer 1.
    EXPECT_EQ(outbox.Append(Event("b")), 2);
    EXPECT_EQ(outbox.List().size(), 2u);
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

// One row of the rules table: what labels it in a failure message, and keeps says whether the
// event obeys the rules.
struct RuleCase {
    const char* what;
    std::string name;
    sdk::EventParameters parameters;
    bool keeps;
};

TEST(EventRules, NamesAndParametersAreHeldToTheServicesRules) {
    sdk::EventParameters many;
    for (int i = 0; i < 26; ++i) many.emplace_back("p" + std::to_string(i), 1.0);
    // Lengths are tested on both sides of the limit: 40 and 41 characters for a name, 100 and 101
    // for a text value. The limit on text does not apply to numbers: 1e300 written out in full has
    // 301 digits and is accepted.
    const RuleCase cases[] = {
        {"plain", "ad_rewarded", {{"value", 0.1}}, true},
        {"forty characters", std::string(40, 'a'), {}, true},
        {"forty-one characters", std::string(41, 'a'), {}, false},
        {"starts with a digit", "1_minute", {}, false},
        {"a space", "game 1", {}, false},
        {"empty", "", {}, false},
        {"twenty-six parameters", "e", many, false},
        {"a bad parameter name", "e", {{"ad-unit", std::string("x")}}, false},
        {"a hundred characters of text", "e", {{"t", std::string(100, 'x')}}, true},
        {"a hundred and one", "e", {{"t", std::string(101, 'x')}}, false},
        {"long numbers are fine", "e", {{"t", 1e300}}, true},
    };
    // Check returns something empty when no rule is broken, so being empty has to agree with
    // keeps.
    for (const auto& c : cases)
        EXPECT_EQ(sdk::EventRules::Check(c.name, c.parameters).empty(), c.keeps) << c.what;
}

TEST_F(OutboxTest, AnEventThatBreaksTheRulesIsStoredFlaggedAndWarnedAboutOncePerName) {
    sdk::EventOutbox outbox(file(), log_);
    sdk::EventRecorder recorder(outbox, {nullptr, 1, "v", 1000});
    engine::Log::Main().SetConsole(false);
    int warnings = 0;
    const auto id =
        engine::Log::Main().Subscribe([&](engine::LogLevel level, const std::string& l) {
            // Counts only warnings that name this event, since other code can write to the shared
            // main log too.
            if (level == engine::LogLevel::Warning && l.find("Level Num") != std::string::npos)
                ++warnings;
        });
    for (int i = 0; i < 3; ++i) recorder.Record("analytics", "Level Num", {}, true);
    recorder.Record("analytics", "fine_name", {}, true);
    engine::Log::Main().Unsubscribe(id);
    engine::Log::Main().SetConsole(true);
    EXPECT_EQ(warnings, 1);
    const auto rows = outbox.List();
    // All four events are stored: breaking a rule marks an event but does not drop it, and the
    // single warning does not mean that only one was flagged or kept.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].flagged);
    EXPECT_FALSE(rows[3].flagged);
}

}  // namespace
