// The prefs tool fed random input with a fixed seed: random types, keys and values (bad UTF-8,
// NUL bytes, huge and non-finite numbers, junk) through set, get, list and delete on a real store
// file, with the game itself now and then saving raw bytes. Nothing may crash or throw, every
// answer is one JSON line, and whatever `set` accepted reads back exactly with `get` and `list`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Cli.h"
#include "app/PrefsCommand.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Runs 3000 random steps against one preference store and checks the answers against a map of what
// the store should hold. Input turns a single generator into types, keys and values; `call` runs a
// command, turns an exception into a test failure and parses the printed lines. Text accepted by a
// direct `set` goes through ExpectSavedAsTyped before its line enters the map, and later get,
// delete and list steps are checked against that map. The map has to change in the same step as
// the store. The store is closed while the command line works on the same directory.
class Input {
  public:
    explicit Input(unsigned seed) : rng_(seed) {}

    // Both bounds of the distribution are inclusive, hence n - 1: Below(12) gives 0 to 11. n must
    // be at least 1, since 0 - 1 wraps to the largest size_t.
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    bool OneIn(size_t n) { return Below(n) == 0; }
    // Hands back a reference into `v`, so the list must outlive its use, as the static lists here
    // do, and must not be empty.
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[Below(v.size())];
    }

    // Text of every kind: plain, multi-byte UTF-8, NUL, bytes that are not UTF-8, the odd huge.
    std::string Text(size_t maxLength) {
        // The NUL piece is built with a length, because a plain literal holding just a NUL would
        // turn into an empty string. A cut sequence followed by a lone continuation byte can join
        // into valid UTF-8, so bad pieces do not always make bad text.
        static const std::vector<std::string> pieces = {"a",
                                                        "Z",
                                                        "0",
                                                        " ",
                                                        "\\",
                                                        "\"",
                                                        "'",
                                                        "%",
                                                        "\n",
                                                        std::string(1, '\0'),
                                                        "\xc3\xbc",
                                                        "\xe2\x82\xac",
                                                        "\xf0\x9f\x98\x80",
                                                        "\xff",
                                                        "\xc3",
                                                        "\xed\xa0\x80",
                                                        "\xc0\xaf",
                                                        "\xf4\x90\x80\x80",
                                                        "\x80",
                                                        "\xef\xbf\xbf"};
        if (OneIn(200)) return std::string(100000 + Below(50000), 'x');
        std::string s;
        for (size_t n = Below(maxLength + 1); n > 0; --n) s += Pick(pieces);
        return s;
    }
    std::string Type() {
        // The doubled names carry more weight: int, float and string take six of the ten places,
        // and the other four names are ones `set` has to refuse.
        static const std::vector<std::string> types = {"int",    "int", "float",  "float", "string",
                                                       "string", "Int", "double", "",      "bool"};
        return OneIn(30) ? Text(4) : Pick(types);
    }
    std::string Key() {
        static const std::vector<std::string> keys = {"SoftCurrency", "PeopleChecked",
                                                      "MusicSoundVolume", "PlayerName", "k"};
        return OneIn(2) ? Pick(keys) : Text(12);
    }
    std::string Value(const std::string& type) {
        if (OneIn(8)) return Text(10);
        if (type == "int") {
            // Values at and just past the 32-bit limits, and spellings that parsers differ on. The
            // list does not say which are accepted; ExpectSavedAsTyped judges those that are.
            static const std::vector<std::string> odd = {"2147483647",
                                                         "-2147483648",
                                                         "2147483648",
                                                         "-2147483649",
                                                         "99999999999999999999",
                                                         "12abc",
                                                         "",
                                                         " 1",
                                                         "+1",
                                                         "0x10",
                                                         "-0",
                                                         "007"};
            if (OneIn(3)) return Pick(odd);
            // The generator yields 32 unsigned bits, so the cast covers negative ints too:
            // 4294967295 becomes -1.
            return std::to_string(static_cast<int>(rng_()));
        }
        if (type == "float") {
            // 1e39 overflows a float but not a double, 1e309 overflows both, 1e-50 becomes zero as
            // a float, and 3.4028236e38 lies just far enough past the largest float to round to
            // infinity.
            static const std::vector<std::string> odd = {
                "1e39", "-1e39",        "1e309",        "1e-50", "1e-45", "inf", "-inf", "nan",
                "-0",   "3.4028235e38", "3.4028236e38", ".5",    "5.",    "1e",  "0.15", "1e-38"};
            if (OneIn(3)) return Pick(odd);
            std::ostringstream out;
            out.precision(static_cast<int>(Below(12)) + 1);
            out << std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
            return out.str();
        }
        return Text(16);
    }

  private:
    std::mt19937 rng_;
};

// What an independent reading says `set` must have saved for text it accepted.
void ExpectSavedAsTyped(const std::string& type, const std::string& text,
                        const nlohmann::json& value) {
    if (type == "int") {
        // strtoll sets errno on overflow but does not clear it on success, so an old error would
        // be taken for this one.
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        ASSERT_EQ(errno, 0);
        // A NUL or junk inside the text stops strtoll early and leaves `end` short of the full
        // size, so accepted text must be a number to its last byte.
        ASSERT_EQ(end, text.c_str() + text.size()) << text;
        EXPECT_EQ(value.get<long long>(), v) << text;
    } else if (type == "float") {
        const float v = std::strtof(text.c_str(), nullptr);
        ASSERT_TRUE(std::isfinite(v)) << text;
        EXPECT_EQ(value.get<float>(), v) << text;
        // -0 equals 0 in the comparison above, so a lost sign shows only here.
        EXPECT_EQ(std::signbit(value.get<float>()), std::signbit(v)) << text;
    } else {
        ASSERT_EQ(type, "string");
        EXPECT_EQ(value.get<std::string>(), text);
    }
}

TEST(PrefsFuzzTest, RandomInputNeverBreaksTheToolAndWhatSetAcceptedReadsBack) {
    const fs::path dir =
        fs::temp_directory_path() / ("checkpoint-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.db";
    engine::Log log;
    log.SetConsole(false);
    engine::Log::Main().SetConsole(false);
    auto store = std::make_unique<engine::PreferenceStore>(file, log);

    Input in(14);
    std::map<std::string, nlohmann::json> saved;  // key -> the line `get` must print
    int accepted = 0, refused = 0;
    // Status stays -1 when the command throws, which the status checks for direct calls then also
    // reject.
    auto call = [&](const char* what, auto&& command) {
        std::ostringstream out, err;
        int status = -1;
        try {
            status = command(out, err);
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << " threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << what << " threw";
        }
        std::vector<nlohmann::json> lines;
        std::istringstream text(out.str());
        // A raw line break printed inside a value would cut the line in two, and the pieces would
        // fail to parse.
        for (std::string l; std::getline(text, l);) {
            auto j = nlohmann::json::parse(l, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << what << " printed " << l;
            lines.push_back(std::move(j));
        }
        return std::tuple{status, lines, err.str()};
    };

    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (step % 400 == 399) {  // what was saved must be there after a restart too
            // Closed before the new store is made; a plain assignment would open the second store
            // while the first still held the file.
            store.reset();
            store = std::make_unique<engine::PreferenceStore>(file, log);
            ASSERT_FALSE(store->setAside().has_value());
        }
        const size_t op = in.Below(12);
        if (op < 6) {
            const std::string type = in.Type(), key = in.Key(), text = in.Value(type);
            auto [status, lines, err] = call("set", [&](auto& out, auto& e) {
                return app::PrefsSet(*store, type, key, text, out, e);
            });
            ASSERT_TRUE(status == 0 || status == 2) << status << " " << err;
            if (status == 0) {
                ++accepted;
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines[0]["type"], type);
                EXPECT_FALSE(lines[0].contains("escaped"));
                EXPECT_EQ(lines[0]["pref"], key);
                ExpectSavedAsTyped(type, text, lines[0]["value"]);
                // The whole printed line is kept, so later steps check type and value together. A
                // refused `set` leaves the map alone, and a later `get` would show if it had
                // written anyway.
                saved[key] = lines[0];
            } else {
                ++refused;
                EXPECT_TRUE(lines.empty());
                EXPECT_FALSE(err.empty());
            }
        } else if (op < 8) {
            // The game saves whatever it was given; the tool must still show it.
            const std::string key = in.Key(), text = in.Text(8);
            store->SetString(key, text);
            auto [status, lines, err] =
                call("get", [&](auto& out, auto& e) { return app::PrefsGet(*store, key, out, e); });
            ASSERT_EQ(status, 0) << err;
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0]["type"], "string");
            saved[key] = lines[0];
        } else if (op < 9) {
            const std::string key = in.Key();
            auto [status, lines, err] =
                call("get", [&](auto& out, auto& e) { return app::PrefsGet(*store, key, out, e); });
            ASSERT_EQ(status, 0) << err;
            ASSERT_EQ(lines.size(), 1u);
            // contains() comes first because saved[key] would add an empty entry and upset the
            // count that `list` is checked against.
            if (saved.contains(key)) {
                EXPECT_EQ(lines[0], saved[key]);
            } else {
                EXPECT_EQ(lines[0]["type"], nullptr);
            }
        } else if (op < 10) {
            const std::string key = in.Key();
            auto [status, lines, err] = call("delete", [&](auto& out, auto& e) {
                return app::PrefsDelete(*store, key, out, e);
            });
            ASSERT_EQ(status, 0) << err;
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0]["existed"], saved.contains(key));
            saved.erase(key);
        } else if (op < 11) {
            auto [status, lines, err] =
                call("list", [&](auto& out, auto& e) { return app::PrefsList(*store, out, e); });
            ASSERT_EQ(status, 0) << err;
            ASSERT_EQ(lines.size(), saved.size());
            size_t i = 0;
            // The map walks its keys in byte order, and `list` is expected to print in that order.
            for (const auto& [key, line] : saved) EXPECT_EQ(lines[i++], line) << line;
        } else {
            // The whole command line, as a shell would pass it (no NUL in an argument).
            store.reset();
            std::vector<std::string> args = {"checkpoint", "--data-dir", dir.string(), "prefs"};
            const std::string type = in.Type(), key = in.Key();
            switch (in.Below(3)) {
                case 0:
                    args.insert(args.end(), {"set", type, key, in.Value(type)});
                    break;
                case 1:
                    args.insert(args.end(), {"get", key});
                    break;
                default:
                    args.insert(args.end(), {"list"});
            }
            // The pointers refer into `args`, which must not change from here on. A key with a NUL
            // inside is cut there, which is why the map below takes argv[6] and not `key`.
            std::vector<const char*> argv;
            for (auto& a : args) argv.push_back(a.c_str());
            auto [status, lines, err] = call("the command line", [&](auto& out, auto& e) {
                return app::RunCli(static_cast<int>(argv.size()), argv.data(), out, e);
            });
            EXPECT_NE(status, 1) << err;
            store = std::make_unique<engine::PreferenceStore>(file, log);
            // A set through the command line is read back like any other, under the key as
            // the command line saw it.
            if (args[4] == "set" && status == 0) {
                ASSERT_EQ(lines.size(), 1u);
                saved[std::string(argv[6])] = lines[0];
            }
        }
    }
    // About 1500 of the 3000 steps call `set` directly, so these floors sit near a tenth of them.
    EXPECT_GT(accepted, 150) << "the input reaches both outcomes";
    EXPECT_GT(refused, 150);
    store.reset();
    engine::Log::Main().SetConsole(true);
    fs::remove_all(dir);
}

}  // namespace
