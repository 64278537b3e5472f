// Scenario scripts from a fixed-seed generator: mutations of the shipped scenarios and random
// lines of the command vocabulary with edge arguments (huge numbers, nan, inf, negatives, empty
// words, bytes that are not UTF-8, NUL, long lines, unknown targets and fields). Every script
// goes through the parser and the check; a bounded share is played on a fresh data directory.
// None may crash, hang, throw past the runner or print a line that is not one JSON object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/Cli.h"
#include "app/GameBindings.h"
#include "app/GameSession.h"
#include "app/ScenarioScript.h"
#include "engine/core/Bindings.h"
#include "engine/core/Log.h"

namespace {

// The script as C-style escapes, to paste into a reproduction.
std::string Escaped(const std::string& text) {
    // A newline becomes the two characters \n followed by a real line break, so the dump keeps the
    // script's line layout. A backslash goes through the hex branch and prints as \x5c, so it
    // can't be taken for the start of an escape.
    std::string s;
    // The loop reads unsigned bytes so that 0xff prints as \xff. As a signed char it would reach
    // snprintf as a negative int, and its hex form would have more than two digits.
    for (unsigned char c : text) {
        if (c == '\n') {
            s += "\\n\n";
        } else if (c >= 0x20 && c < 0x7f && c != '\\') {
            s += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        }
    }
    return s;
}

// Aborts the whole program, naming the script, when one case runs far longer than any should:
// a hang is a fault, and a stuck test would only tell us the test was stuck.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
    // The flag is set under the mutex so that Watch can't test it, miss the change and then sleep
    // through the wake-up. The join must come before the members Watch uses are destroyed.
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // Gives the script now being tried a fresh time limit. The counter marks the change rather
    // than the text, so the same script twice in a row still restarts the wait.
    void Start(const std::string& script) {
        std::lock_guard lock(mutex_);
        script_ = script;
        ++generation_;
        wake_.notify_all();
    }

  private:
    // Each pass notes the current generation and sleeps for at most limit_. A wake-up for a new
    // generation or for stop_ goes back to the loop test, so the next wait gets the full limit
    // again. Only a timeout with neither change falls through to the abort. The clock also runs
    // before the first Start and after the last one, until the destructor.
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            // wait_for releases the mutex while it sleeps, which lets Start in, and holds it again
            // on return, so script_ is stable while it is printed.
            const auto seen = generation_;
            if (wake_.wait_for(lock, limit_, [&] { return stop_ || generation_ != seen; }))
                continue;
            std::fprintf(stderr, "script still running after %llds:\n%s\n",
                         static_cast<long long>(limit_.count()), Escaped(script_).c_str());
            std::abort();
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string script_;
    unsigned long generation_ = 0;
    bool stop_ = false;
    // Declared last so that it is constructed last: Watch starts at once and uses the members
    // above.
    std::thread thread_;
};

// Makes scripts from one random stream, so a seed repeats its sequence only while the scenarios,
// the bindings and the check stay the same. Adding or removing a single draw anywhere shifts what
// follows it. The corpus, word and operation lists must not be empty, because they are indexed
// through Pick.
class ScriptFuzzer {
  public:
    // `wellFormed` tells whether a one-line script passes the check.
    ScriptFuzzer(uint64_t seed, std::function<bool(const std::string&)> wellFormed)
        : rng_(seed), wellFormed_(std::move(wellFormed)) {
        for (const auto& e : std::filesystem::directory_iterator(CHECKPOINT_SCENARIOS)) {
            // Binary mode keeps the bytes as they are on disk, carriage returns included.
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            corpus_.push_back(text.str());
        }
        std::sort(corpus_.begin(), corpus_.end());  // directory order is not fixed
        // Every word the scenarios use: real targets, operations, fields and values.
        std::set<std::string> words;
        for (const auto& script : corpus_) {
            std::vector<app::ScriptLine> lines;
            std::string error;
            // A scenario that doesn't parse adds no words, but it stays in the corpus as material
            // for splices and mutations.
            if (!app::ParseScript(script, lines, error)) continue;
            for (const auto& line : lines) words.insert(line.words.begin(), line.words.end());
        }
        // Going through the set makes each word equally likely to be picked, however often the
        // scenarios use it, and gives the list a fixed order.
        words_.assign(words.begin(), words.end());
        // Each operation is stored with the type it was listed under, so that Playable can aim a
        // call at a type that has it.
        for (auto type : app::RegisterGameBindings())
            for (auto& op : engine::BindingTable::Global().Operations(type))
                operations_.push_back({std::string(type), op});
    }

    const std::vector<std::string>& corpus() const { return corpus_; }

    // Picks among five equal shares: one fifth random lines, one fifth splices, one fifth playable
    // scripts, and the remaining two fifths a scenario with one to four mutations stacked on it.
    std::string Next() {
        switch (Pick(5)) {
            case 0:
                return RandomLines(1 + Pick(12));
            case 1:
                return Splice();
            case 2:
                return Playable();
            default: {
                std::string s = corpus_[Pick(corpus_.size())];
                for (size_t i = 0, n = 1 + Pick(4); i < n; ++i) s = Mutate(std::move(s));
                return s;
            }
        }
    }

  private:
    // Uniform over 0 to n - 1, both ends included. n must be at least 1, since 0 - 1 wraps to the
    // largest size_t and the result would be no valid index.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    // Pick(100) yields 0 to 99, so Chance(40) holds for 0 to 39, which is 40 cases in 100.
    bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }

    std::string EdgeValue() {
        // Many numbers come in pairs at a type's limit: 2147483647 is the largest 32-bit int and
        // 2147483648 is one past it. The NUL entry needs the count constructor, because a string
        // built from a plain literal stops at the first NUL.
        static const std::vector<std::string> values = {"0",
                                                        "-0",
                                                        "1",
                                                        "-1",
                                                        "0.5",
                                                        "-0.5",
                                                        "1.25",
                                                        "2147483647",
                                                        "2147483648",
                                                        "-2147483648",
                                                        "-2147483649",
                                                        "4294967296",
                                                        "9223372036854775807",
                                                        "9223372036854775808",
                                                        "18446744073709551615",
                                                        "18446744073709551616",
                                                        "99999999999999999999999",
                                                        "1e9",
                                                        "1e18",
                                                        "1e38",
                                                        "3.5e38",
                                                        "1e300",
                                                        "-1e300",
                                                        "1e-45",
                                                        "1e-300",
                                                        "1e999",
                                                        "nan",
                                                        "-nan",
                                                        "NaN",
                                                        "inf",
                                                        "-inf",
                                                        "infinity",
                                                        "0x10",
                                                        "1e",
                                                        "+1",
                                                        "86400",
                                                        "86400.0001",
                                                        "5184000",
                                                        "5184001",
                                                        "true",
                                                        "false",
                                                        "null",
                                                        "\"\"",
                                                        "\"a b\"",
                                                        "\"\\\"\"",
                                                        "\"unterminated",
                                                        "\\",
                                                        "#",
                                                        "[]",
                                                        "{}",
                                                        "[1,2]",
                                                        "\"\\u0000\"",
                                                        "\xff",
                                                        "\xfe\xff",
                                                        "\xc0\x80",
                                                        "\xc3",
                                                        "\xed\xa0\x80",
                                                        "\xf4\x90\x80\x80",
                                                        "\xe2\x82",
                                                        std::string(1, '\0'),
                                                        "a\x01z",
                                                        "\x7f",
                                                        "\xef\xbb\xbf",
                                                        "x[0]",
                                                        "x[-1]",
                                                        "x[99999999999999999999]",
                                                        "x[",
                                                        "x]",
                                                        "x.length",
                                                        ".",
                                                        "a.",
                                                        ".a",
                                                        "GameObject.",
                                                        "GameObject.nope",
                                                        "GameObject.position[3]",
                                                        "Nobody",
                                                        "AI_0",
                                                        "AI_99999",
                                                        "AI_-1",
                                                        "==",
                                                        "~=",
                                                        "--deep",
                                                        std::string(300, 'a'),
                                                        std::string(4000, '9'),
                                                        std::string(64, '[') + std::string(64, ']'),
                                                        std::string(65, '['),
                                                        std::string(100000, '{'),
                                                        "\"" + std::string(100, '[') + "\""};
        return values[Pick(values.size())];
    }

    // Four words in ten are edge values and the rest come from the scenarios, so that a line often
    // has enough real names to get past the first test of its arguments.
    std::string Word() {
        if (Chance(40)) return EdgeValue();
        return words_[Pick(words_.size())];
    }

    std::string RandomLine() {
        static const std::vector<std::string> commands = {
            "seed", "pref", "load", "wait", "frames", "call", "press", "aim", "inspect", "expect"};
        std::string line = Chance(95) ? commands[Pick(commands.size())] : Word();
        // This is a reference to line, not a copy, so it holds the bare command only until
        // arguments are appended. The comparisons below must therefore stay ahead of that loop.
        const std::string& cmd = line;
        std::vector<std::string> args;
        if (cmd == "pref") {
            if (Chance(50)) {
                // Pref lines get their proper shape and mostly a real type name. With free
                // arguments they would seldom come out well formed.
                args = {"set",
                        Chance(85) ? std::vector<std::string>{"int", "float", "string"}[Pick(3)]
                                   : Word(),
                        Word(), Word()};
            } else {
                args = {"get", Word()};
            }
        } else if (cmd == "expect" && Chance(40)) {
            args = {"pref", Word(),
                    Chance(80) ? std::vector<std::string>{"==", "!=", "<", ">="}[Pick(4)] : Word(),
                    Word()};
        } else {
            // From zero to five arguments whatever the command is, so both too few and too many
            // turn up.
            for (size_t i = 0, n = Pick(6); i < n; ++i) args.push_back(Word());
        }
        for (const auto& a : args) line += (Chance(5) ? "\t" : " ") + a;
        if (Chance(3)) line += " " + std::string(20000, 'x');  // a very long line
        return line;
    }

    // Half of the scripts open with a load line, so later commands are tried both with and without
    // a load in front. About one line in twenty ends in a carriage return and newline.
    std::string RandomLines(size_t n) {
        std::string s = Chance(50) ? "load GamePlay\n" : "";
        for (size_t i = 0; i < n; ++i) s += RandomLine() + (Chance(5) ? "\r\n" : "\n");
        return s;
    }

    // The first part of one scenario and the last of another.
    std::string Splice() {
        const auto& a = corpus_[Pick(corpus_.size())];
        const auto& b = corpus_[Pick(corpus_.size())];
        // The + 1 lets a cut fall at the very end, so either part may be empty or a whole
        // scenario. Cuts ignore line ends, and the newline between the parts keeps the two halves
        // from running together into one line.
        return a.substr(0, Pick(a.size() + 1)) + "\n" + b.substr(Pick(b.size() + 1));
    }

    std::string Mutate(std::string s) {
        // An earlier mutation may have left nothing, and Pick needs at least one byte to choose
        // from.
        if (s.empty()) return RandomLine();
        const size_t at = Pick(s.size());
        switch (Pick(8)) {
            case 0:  // a flipped byte
                // Flips exactly one of the byte's eight bits, so the byte always changes.
                s[at] = static_cast<char>(s[at] ^ (1 << Pick(8)));
                break;
            case 1:  // an edge value or a known word in place of a word
            case 2: {
                // Only a space bounds the word on the left, while a space or a newline ends it on
                // the right. At the start of a line the range therefore reaches back over the
                // newline: in "load GamePlay\nwait 1" with `at` on the w, "GamePlay\nwait" is
                // replaced and the two lines become one.
                size_t begin = s.rfind(' ', at), end = s.find_first_of(" \n", at + 1);
                begin = begin == std::string::npos ? 0 : begin + 1;
                if (end == std::string::npos) end = s.size();
                // When `at` is a space with another separator right after it, begin equals end and
                // the new word is inserted without replacing anything.
                if (begin <= end) s.replace(begin, end - begin, Word());
                break;
            }
            case 3:  // a random line in between
                // Goes in after the line that holds `at`. If no newline follows, it is appended to
                // the text and so continues the last line.
                s.insert(s.find('\n', at) == std::string::npos ? s.size() : s.find('\n', at) + 1,
                         RandomLine() + "\n");
                break;
            case 4:  // a cut
                // Removes 1 to 200 bytes but never more than are left. `at` is below the size, so
                // Pick gets at least 1.
                s.erase(at, Pick(std::min<size_t>(s.size() - at, 200)) + 1);
                break;
            case 5: {  // a line repeated
                const size_t begin =
                    s.rfind('\n', at) == std::string::npos ? 0 : s.rfind('\n', at) + 1;
                const size_t end = s.find('\n', at);
                const std::string line =
                    s.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
                // Two copies go in front of the original, so a line with `at` inside it then
                // stands there three times.
                s.insert(begin, line + "\n" + line + "\n");
                break;
            }
            case 6:  // stray bytes
                // At most four bytes, so the very long edge values don't swamp the script: the run
                // of 100000 braces adds just four.
                s.insert(at, EdgeValue().substr(0, 4));
                break;
            default:  // cut short
                // `at` is below the size, so at least one byte goes, and an `at` of 0 leaves an
                // empty script.
                s.resize(at);
                break;
        }
        return s;
    }

    // A short visit to the level that passes the check: saved values at their extremes, then
    // operations called with edge arguments, buttons, aims and looks in between.
    std::string Playable() {
        static const std::vector<std::string> keys = {
            "SoftCurrency",      "PeopleChecked",    "SelectedLevel",    "NormalLevelLockFrom",
            "TutorialComplete",  "ShowAdAfterFirst", "FirstGame",        "ModeNum",
            "SelectedCharacter", "FXSoundVolume",    "MusicSoundVolume", "FXSoundEnable",
            "VibrationEnable"};
        std::string s;
        for (size_t i = 0, n = Pick(3); i < n; ++i)
            s += Valid([&] {
                // Half of the saved counters sit at the ends of int, where sums overflow.
                static const std::vector<std::string> limits = {"2147483647", "2147483646",
                                                                "-2147483648", "-2147483647"};
                if (Chance(50))
                    return "pref set int " + keys[Pick(keys.size())] + " " +
                           limits[Pick(limits.size())];
                return "pref set " + std::vector<std::string>{"int", "float"}[Pick(2)] + " " +
                       keys[Pick(keys.size())] + " " + EdgeValue();
            });
        // This line, the waits, the frames and the press, aim and inspect lines go in without
        // passing through Valid. The finished script can thus still fail the check, and the test
        // accepts that.
        s += "load GamePlay\n";
        for (size_t i = 0, n = 1 + Pick(15); i < n; ++i) {
            switch (Pick(6)) {
                case 0:
                case 1:
                    s += Valid([&] {
                        const auto& [type, op] = operations_[Pick(operations_.size())];
                        // Six calls in ten name the operation's own type. The others take any
                        // known word as the target, which Valid keeps only if the check accepts
                        // the line.
                        std::string line =
                            "call " + (Chance(60) ? type : words_[Pick(words_.size())]) + " " + op;
                        for (size_t a = 0, k = Pick(4); a < k; ++a) line += " " + Word();
                        return line;
                    });
                    break;
                case 2:
                    // From 0.0 to 3.9 seconds. Several long waits can add up to more than the
                    // test's budget for a play, and such a script is then only checked.
                    s += "wait " + std::to_string(Pick(4)) + "." + std::to_string(Pick(10)) + "\n";
                    break;
                case 3:
                    s += std::vector<std::string>{"press ", "aim ", "inspect "}[Pick(3)] +
                         words_[Pick(words_.size())] + "\n";
                    break;
                case 4:
                    // At most 29 frames, which VirtualSeconds counts as just under half a second.
                    s += "frames " + std::to_string(Pick(30)) + "\n";
                    break;
                default:
                    s += Valid([&] { return RandomLine(); });
                    break;
            }
        }
        return s;
    }

    // The first of a few tries of `make` that passes the check, as a line; empty if none does.
    template <class F>
    std::string Valid(F make) {
        // Each line is judged alone, not in the context of the script so far. `make` has to draw
        // afresh on each call, or the retries would repeat the same rejected line. After 20 misses
        // the script simply goes without this line.
        for (int tries = 0; tries < 20; ++tries)
            if (auto line = make(); wellFormed_(line)) return line + "\n";
        return {};
    }

    std::mt19937_64 rng_;
    std::function<bool(const std::string&)> wellFormed_;
    std::vector<std::string> corpus_;
    std::vector<std::string> words_;
    std::vector<std::pair<std::string, std::string>> operations_;
};

// Virtual seconds a script asks for, counting only its well-formed waits and frames.
double VirtualSeconds(const std::vector<app::ScriptLine>& lines) {
    // A load counts as one frame at 60 a second. For example, "load GamePlay", "wait 2.5" and
    // "frames 30" give 1/60 + 2.5 + 0.5, about 3.02 seconds. Other commands add nothing.
    double total = 0;
    for (const auto& l : lines) {
        if (l.words.size() != 2) continue;
        if (l.words[0] == "wait") total += std::strtod(l.words[1].c_str(), nullptr);
        if (l.words[0] == "frames") total += std::strtod(l.words[1].c_str(), nullptr) / 60;
        if (l.words[0] == "load") total += 1.0 / 60;
    }
    return total;
}

// Every line is one JSON object; returns what is wrong, or empty.
std::string BadOutput(const std::string& out) {
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        // The false turns exceptions off, so text that doesn't parse comes back as a discarded
        // value. An empty line is reported too, while wholly empty output has no lines and passes.
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return "not a JSON object: " + Escaped(l);
    }
    return {};
}

// Takes each script as far as it will go: parser, check, then a play if the share and the budget
// allow. Being rejected by the parser or the check is a normal result, provided the rejection is
// reported in the proper form.
TEST(ScriptFuzz, FixedSeedScriptsNeverCrashHangOrThrow) {
    // CI runs the fixed seed; CHECKPOINT_FUZZ_SEED and CHECKPOINT_FUZZ_SCRIPTS explore further
    // by hand (the plays grow with the scripts).
    const char* seedText = std::getenv("CHECKPOINT_FUZZ_SEED");
    const char* scriptsText = std::getenv("CHECKPOINT_FUZZ_SCRIPTS");
    const uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 20240514;
    const int kScripts = scriptsText ? std::atoi(scriptsText) : 10000;
    // With the default 10000 scripts this is 200 plays.
    const int kRuns = kScripts / 50;   // scripts that also play, each on fresh saved state
    constexpr double kRunBudget = 10;  // virtual seconds a played script may ask for
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    const auto dir =
        std::filesystem::temp_directory_path() / ("checkpoint-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::Main().SetConsole(false);

    app::GlobalOptions checkOptions;
    checkOptions.dataDir = (dir / "check").string();
    // One session serves every check, both inside the generator and in the loop, with a data
    // directory apart from those of the plays. It is declared before the fuzzer, whose callback
    // refers to it, and so outlives it.
    app::GameSession checkSession(checkOptions);

    ScriptFuzzer fuzzer(seed, [&](const std::string& line) {
        std::vector<app::ScriptLine> lines;
        std::string error;
        std::ostringstream out;
        return app::ParseScript(line, lines, error) &&
               app::ScenarioScript(checkSession, out).Check(lines) == app::ScenarioScript::kPassed;
    });
    // The limit is real time for each script, unlike the virtual seconds of kRunBudget. It is
    // created after the fuzzer, so reading the scenarios isn't timed, but making the next script
    // still counts against the previous one's limit.
    Watchdog watchdog(std::chrono::seconds(120));
    int parsed = 0, checked = 0, runs = 0;
    std::map<int, int> statuses;
    // Stops after the first script that fails, so the report isn't buried under later ones.
    for (int i = 0; i < kScripts && !HasFailure(); ++i) {
        // The shipped scenarios themselves come first, played as they are.
        const std::string text = i < static_cast<int>(fuzzer.corpus().size())
                                     ? fuzzer.corpus()[static_cast<size_t>(i)]
                                     : fuzzer.Next();
        // Adds the script to any failure reported in this pass, including the one from the catch
        // block, because the trace lasts until the end of the loop body.
        SCOPED_TRACE("script " + std::to_string(i) + ":\n" + Escaped(text));
        watchdog.Start(text);
        try {
            std::vector<app::ScriptLine> lines;
            std::string error;
            // Starts at 0 so that the test below shows the parser really set it, with lines
            // counted from 1.
            int errorLine = 0;
            if (!app::ParseScript(text, lines, error, &errorLine)) {
                EXPECT_GT(errorLine, 0) << error;
                EXPECT_EQ(error.rfind("line " + std::to_string(errorLine) + ": ", 0), 0u) << error;
                continue;
            }
            ++parsed;
            std::ostringstream out;
            app::ScenarioScript check(checkSession, out);
            const int status = check.Check(lines);
            // Comes before the status is looked at, so the output of rejected scripts is held to
            // the same rule.
            EXPECT_EQ(BadOutput(out.str()), "");
            if (status != app::ScenarioScript::kPassed) {
                // Check may answer only passed or bad script. Any other status ends the test here.
                ASSERT_EQ(status, app::ScenarioScript::kBadScript);
                EXPECT_NE(out.str().find("\"bad_script\":true"), std::string::npos) << out.str();
                continue;
            }
            ++checked;
            // A script over the budget doesn't use up a play, so a later one can take its place.
            if (runs >= kRuns || VirtualSeconds(lines) > kRunBudget) continue;

            const auto data = dir / ("run-" + std::to_string(runs++));
            std::string played;
            int result = 0;
            // runs was already raised above, so the 8th, 16th and later multiples of eight go this
            // way: 25 of the default 200 plays.
            if (runs % 8 == 0) {
                // Now and then the whole way in, from a file through the command line.
                const auto file = dir / "script.txt";
                // The temporary stream closes at the end of this statement, so the whole text is
                // in the file before RunCli reads it.
                std::ofstream(file, std::ios::binary) << text;
                // Named strings, because argv keeps pointers into them and they must live until
                // RunCli returns.
                const std::string dataArg = data.string(), fileArg = file.string();
                const char* argv[] = {"checkpoint", "--data-dir", dataArg.c_str(), "script",
                                      fileArg.c_str()};
                std::ostringstream runOut, runErr;
                result = app::RunCli(5, argv, runOut, runErr);
                EXPECT_EQ(runErr.str().find("checkpoint: "), std::string::npos) << runErr.str();
                played = runOut.str();
            } else {
                app::GlobalOptions options;
                options.dataDir = data.string();
                app::GameSession session(options);
                std::ostringstream runOut;
                // Replays the lines already parsed, on a session and data directory that no other
                // script has touched.
                result = app::ScenarioScript(session, runOut).Run(lines);
                played = runOut.str();
            }
            ++statuses[result];
            EXPECT_TRUE(result == 0 || result == 1 || result == 2) << result;
            EXPECT_EQ(BadOutput(played), "");
            // Searching from size - 2 skips the final newline: in "{a}\n{b}\n" it finds the one at
            // 3, and the last line starts at 4. With a single line nothing is found, and npos + 1
            // wraps to 0, the start. Empty output gives an empty string, which fails the test
            // below.
            const std::string last = played.substr(played.rfind('\n', played.size() - 2) + 1);
            EXPECT_TRUE(last.find("\"result\"") != std::string::npos ||
                        last.find("\"bad_script\":true") != std::string::npos)
                << last;
            // Removed after each play, so the directories don't pile up over a long run.
            std::filesystem::remove_all(data);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception past the runner: " << e.what();
        }
    }
    engine::Log::Main().SetConsole(true);
    std::filesystem::remove_all(dir);
    // The generator must reach the deep end: scripts that pass the check and play.
    EXPECT_GT(checked, 500);
    // kRuns is a target as well as a cap: too few scripts within the budget fail the test. After
    // an early stop these counts usually fall short as well, so read the first failure.
    EXPECT_EQ(runs, kRuns);
    // A status that never came up reads as 0, since indexing the map creates the missing entry.
    std::printf(
        "fuzzed %d scripts: %d parsed, %d checked, %d played (%d passed, %d failed, %d bad)\n",
        kScripts, parsed, checked, runs, statuses[0], statuses[1], statuses[2]);
}

}  // namespace
