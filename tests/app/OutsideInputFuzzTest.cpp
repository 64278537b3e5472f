// Every reader of text from outside the game fed generated JSON with a fixed seed: the settings
// file, the remote values (and the advertising settings inside them), recorded input and the
// outbox's rows read back. The texts are mutations of real documents and random values with the
// edges that have hurt before: nesting far past any real document, unclosed strings and
// escapes, numbers too large for any type, bytes that are not UTF-8, NUL, values of the wrong
// type. Nothing may crash, hang or throw; what is refused says which file and line; what is
// taken can be written out again. Script values are fuzzed with the scripts (ScriptFuzz).
// CHECKPOINT_FUZZ_SEED=N CHECKPOINT_FUZZ_TEXTS=M explores further by hand.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "ads/AdsConfig.h"
#include "content/ServiceSettingsDefaults.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "frontend/InputReplay.h"
#include "sdk/ServiceSettings.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/RemoteConfigSource.h"

namespace {

namespace fs = std::filesystem;

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, and 0 texts makes the tests that count taken texts fail.
uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : otherwise;
}

// Each choice is drawn from the one generator, so a seed repeats its texts as long as the draws
// keep their number and order. Adding a draw or reordering the tables changes every text after it.
// The standard distributions may also differ between library implementations.
class JsonFuzzer {
  public:
    explicit JsonFuzzer(uint64_t seed) : rng_(seed) {}

    // Gives 0 to n - 1. n must not be 0: n - 1 would wrap to the largest size_t and the index
    // would run far outside any table.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    // Pick(100) gives 0 to 99, so Chance(15) holds for 0 to 14, which is 15 in 100.
    bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }

    // A text made from one of `seeds`: as it is, mutated, or replaced by a random value.
    std::string Next(const std::vector<std::string>& seeds) {
        if (Chance(15)) return engine::JsonLine(Value(0));
        std::string s = seeds[Pick(seeds.size())];
        // Between 0 and 3 mutations, stacked on each other. A quarter of the seed texts get none
        // and stay whole, which helps the tests that need some texts to be taken. seeds must not
        // be empty, as Pick needs a choice.
        for (size_t i = 0, n = Pick(4); i < n; ++i) s = Mutate(std::move(s));
        return s;
    }

    // A random value of any kind; mutations bring the nesting no document has.
    nlohmann::json Value(int depth) {
        // Past depth 70 the two container kinds drop out and recursion must end. It usually ends
        // much sooner: a value is a container 2 times in 8 and has 1.1 children on average, so
        // each level has about 0.28 times the values of the one above.
        const size_t kinds = depth > 70 ? 6 : 8;
        switch (Pick(kinds)) {
            case 0:
                return nullptr;
            case 1:
                return Chance(50);
            case 2:
                // The shift of 0 to 62 bits spreads the sizes, from full 64-bit numbers down to -2
                // to 1, and keeps the sign. Without it nearly all integers would be huge. A shift
                // of 64 or more would be undefined.
                return static_cast<int64_t>(rng_()) >> Pick(63);
            case 3:
                // The bounds are finite and their difference, 2e300, still fits a double, as the
                // distribution requires. Numbers past the range of a double come from the "1e999"
                // insert in Mutate.
                return std::uniform_real_distribution<double>(-1e300, 1e300)(rng_);
            case 4:
            case 5:
                return Piece();
            case 6: {
                nlohmann::json a = nlohmann::json::array();
                for (size_t i = 0, n = Chance(80) ? 1 : Pick(4); i < n; ++i)
                    a.push_back(Value(depth + 1));
                return a;
            }
            default: {
                nlohmann::json o = nlohmann::json::object();
                // Piece may return the same key twice; the later value then replaces the earlier
                // one, so the object can end up with fewer than n members.
                for (size_t i = 0, n = Chance(80) ? 1 : Pick(4); i < n; ++i)
                    o[Piece()] = Value(depth + 1);
                return o;
            }
        }
    }

  private:
    // Text that is valid UTF-8 (so it can be a JSON string), with the odd awkward character.
    std::string Piece() {
        // Real key names stand among the awkward strings so that random objects sometimes hit a
        // key a reader looks for, with a value of the wrong type. The NUL is built with a count
        // because the literal "\0" would convert to an empty string.
        static const std::vector<std::string> pieces = {"t",
                                                        "kind",
                                                        "key",
                                                        "x",
                                                        "y",
                                                        "sandbox",
                                                        "analytics",
                                                        "tap",
                                                        "E",
                                                        "",
                                                        "[",
                                                        "]{",
                                                        "\"",
                                                        "\\",
                                                        "\n",
                                                        std::string(1, '\0'),
                                                        "\xc3\xbc",
                                                        "Android_Ads_Settings",
                                                        "Ad_Timer_MAX",
                                                        "MainMenu_1st_Ad_Show"};
        return pieces[Pick(pieces.size())];
    }

    // Breaks the text at byte level, with no regard for JSON or UTF-8: half the time it inserts a
    // fragment, a quarter of the time it erases, and otherwise it repeats a stretch.
    std::string Mutate(std::string s) {
        // The runs of 63, 64 and 65 brackets sit around a nesting limit of 64: 63 placed as a
        // value in a one-level object reach exactly 64, while 65 are past it anywhere. The run of
        // 100000 would exhaust the stack of a reader that recurses without a limit.
        static const std::vector<std::string> inserts = {
            "[",
            "{",
            "]",
            "}",
            "\"",
            "\\",
            "\\u",
            "\\ud800",
            ",",
            ":",
            "1e999",
            "-",
            "99999999999999999999999",
            "\xff",
            "\xc3",
            std::string(1, '\0'),
            "null",
            "true",
            "\"kind\": 5",
            "\"t\": \"1\"",
            "\"key\": []",
            "/*",
            std::string(63, '['),
            std::string(65, '['),
            std::string(64, '{') + std::string(64, '}'),
            std::string(100000, '[')};
        // The end of the text is a valid position too, so an insert can also append.
        const size_t at = s.empty() ? 0 : Pick(s.size() + 1);
        switch (Pick(4)) {
            case 0:
            case 1:
                s.insert(at, inserts[Pick(inserts.size())]);
                break;
            case 2:
                // Removes 0 to 7 bytes. erase stops at the end of the text, and at the end
                // position it removes nothing.
                s.erase(at, Pick(8));
                break;
            default:
                // Repeats up to 15 bytes in place, which can double a quote, a brace or part of a
                // key. substr makes a copy first, so insert does not read from the string it is
                // changing.
                if (at < s.size()) s.insert(at, s.substr(at, Pick(16)));
        }
        return s;
    }

    std::mt19937_64 rng_;
};

// Each test passes its seed texts and a reader to Each, which feeds it generated texts one by one.
// The fixture owns the scratch directory those readers use.
class OutsideInputFuzz : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // files. What an earlier process with the same id left behind is removed before the directory
    // is made.
    OutsideInputFuzz()
        : dir(fs::temp_directory_path() / ("checkpoint-json-fuzz-" + std::to_string(getpid()))),
          fuzz(FromEnvironment("CHECKPOINT_FUZZ_SEED", 22)),
          texts(FromEnvironment("CHECKPOINT_FUZZ_TEXTS", 2000)) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::Main().SetConsole(false);
    }
    ~OutsideInputFuzz() override {
        // The main log outlives the fixture, so its console is switched on again for the tests
        // that follow.
        engine::Log::Main().SetConsole(true);
        fs::remove_all(dir);
    }

    // Runs `read` on every generated text; an exception past it is a fault.
    void Each(const std::vector<std::string>& seeds,
              const std::function<void(const std::string&)>& read) {
        // An ASSERT inside read returns from that callback alone, so the loop has to look for the
        // fatal failure itself. EXPECT failures do not stop it.
        for (uint64_t i = 0; i < texts && !HasFatalFailure(); ++i) {
            const std::string text = fuzz.Next(seeds);
            // Cut to 200 bytes because an insert can be 100000 long; the number and the seed are
            // enough to make the whole text again.
            SCOPED_TRACE("text " + std::to_string(i) + ": " + text.substr(0, 200));
            try {
                read(text);
            } catch (const std::exception& e) {
                // Recorded here, while the trace with the text is still in scope, and the loop
                // goes on to the next text.
                ADD_FAILURE() << "threw " << e.what();
            } catch (...) {
                ADD_FAILURE() << "threw";
            }
        }
    }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned to the reader.
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
        return dir / name;
    }

    fs::path dir;
    JsonFuzzer fuzz;
    uint64_t texts;
};

TEST_F(OutsideInputFuzz, SettingsFilesNeverBreakTheSettingsAndEveryProblemNamesTheFile) {
    const auto defaults = content::DefaultServiceSettings();
    const std::vector<std::string> seeds = {
        defaults.dump(), defaults.dump(2),
        R"({"sandbox": {"reachable": false, "mediation": {"rewarded": {"fill": 0.5}}}})",
        R"({"analytics": {"collectorUrl": "http://127.0.0.1:1/x", "uploadBatchSize": 5}})",
        R"({"remoteConfig": {"file": "remote-config.json", "fetchLatencySeconds": 1}})"};
    int taken = 0;
    Each(seeds, [&](const std::string& text) {
        // Built anew from the defaults for each text, so values taken from one cannot hide or
        // cause a problem in the next.
        sdk::ServiceSettings settings(defaults);
        const auto file = Write("settings.json", text);
        const auto problems = settings.ApplyFile(file);
        for (const auto& p : problems) EXPECT_NE(p.find(file.string()), std::string::npos) << p;
        // Guards against an empty test: if each text were refused, the checks on accepted settings
        // would show little. The dump below also throws on a string that is not UTF-8, which Each
        // reports.
        if (problems.empty()) ++taken;
        // What was taken is still settings of the defaults' shape, and can be shown.
        EXPECT_FALSE(settings.All().dump().empty());
        (void)settings.Number("sandbox.mediation.rewarded.fill");
        (void)settings.Text("analytics.collectorUrl");
    });
    EXPECT_GT(taken, 0) << "some texts must get through";
}

TEST_F(OutsideInputFuzz, RemoteValuesAndTheAdvertisingSettingsInsideThem) {
    const std::vector<std::string> seeds = {
        R"({"Android_Ads_Settings": "{\"Ad_Timer_MAX\": 30, \"MainMenu_1st_Ad_Show\": true}"})",
        R"({"Android_Ads_Settings": {"AOA_Count_First_AppOpen": 2}, "Low_End": 1})",
        R"({"a": [1, 2, {"b": null}], "c": "text", "d": 1e300})"};
    int taken = 0;
    Each(seeds, [&](const std::string& text) {
        const auto file = Write("remote-config.json", text);
        const auto got = sdk::RemoteConfigSource::FromFile(file);
        if (!got.ok) {
            EXPECT_NE(got.error.find("'" + file.string() + "'"), std::string::npos) << got.error;
            return;
        }
        ++taken;
        // Each value goes to the advertising parser, whatever its key, so it also meets nulls,
        // numbers and arrays. The result is dropped: what counts is that it does not throw.
        for (const auto& [key, value] : got.values) {
            std::string problem;
            (void)ads::AdsConfig::FromJson(value, &problem);
        }
    });
    EXPECT_GT(taken, 0);
}

TEST_F(OutsideInputFuzz, RecordedInputIsTakenOrRefusedNamingItsLine) {
    const std::vector<std::string> seeds = {
        R"({"t": 1.5, "kind": "click", "x": 640, "y": 360})",
        R"({"t": 2.5, "kind": "drag", "x": 640, "y": 360, "dx": -120, "dy": 40})",
        R"({"t": 3, "kind": "key", "key": "E"})",
        R"({"t": 4, "kind": "resize", "width": 720, "height": 1280})"};
    int taken = 0;
    Each(seeds, [&](const std::string& text) {
        const std::string recording = "# recorded\n" + text + "\n" + seeds[0] + "\n";
        frontend::InputReplay replay;
        std::string error;
        if (replay.Parse(recording, error)) {
            ++taken;
            return;
        }
        // The first line is a comment: a refusal names a line after it.
        EXPECT_TRUE(error.rfind("line ", 0) == 0 && error.rfind("line 1:", 0) != 0) << error;
    });
    EXPECT_GT(taken, 0);
}

TEST_F(OutsideInputFuzz, OutboxRowsEditedByAnythingElseAreStillSent) {
    engine::Log log;
    log.SetConsole(false);
    sdk::EventOutbox outbox(dir / "analytics.db", log);
    // The edits below go through a second connection to the same file, so the outbox must really
    // be storing its rows there.
    ASSERT_TRUE(outbox.durable());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "analytics.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE events SET parameters = ?1 WHERE seq = ?2", -1, &st,
                                 nullptr),
              SQLITE_OK);
    const std::vector<std::string> seeds = {R"({"value": 0.25, "currency": "USD"})",
                                            R"({"ad_platform": "mediation", "n": 3})", "{}"};
    Each(seeds, [&](const std::string& text) {
        sdk::OutboxEvent e;
        e.service = "analytics";
        e.name = "fuzz";
        const int64_t seq = outbox.Append(e);
        // The length is passed explicitly so that a NUL inside the text does not cut it short, and
        // SQLITE_TRANSIENT makes SQLite keep its own copy.
        sqlite3_bind_text(st, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, seq);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // The statement is prepared once and used for each text; SQLite refuses new bindings on a
        // stepped statement until it is reset.
        sqlite3_reset(st);
        // The oldest row is the one just edited because each pass deletes its row at the end.
        // Without that Delete, the seq check would fail on the second text.
        const auto rows = outbox.Oldest(1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].seq, seq);
        EXPECT_TRUE(rows[0].parameters.is_object());
        EXPECT_FALSE(engine::JsonLine(rows[0].ToJson()).empty());
        outbox.Delete({seq});
    });
    // Finalized before the close, since sqlite3_close refuses to close a connection that still has
    // a prepared statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
