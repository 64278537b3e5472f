/*
 * Runs a text script against a game session and answers on `out` in JSON lines. ParseScript()
 * splits the text into words, Check() judges the lines before anything runs, and Run() then hands
 * them one by one to Execute(). Execute() reads the same words again with the same parsers and
 * ignores their results, so it depends on Check() having passed. A command that fails while
 * running adds to `failures_` and the script goes on; kBadScript ends it.
 */
#include "app/ScenarioScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>
#include <sstream>

#include "ads/MyAdsFunctions.h"
#include "app/GameBindings.h"
#include "app/GameSession.h"
#include "app/NumberText.h"
#include "app/TextBytes.h"
#include "app/autoplay/Aiming.h"
#include "content/Services.h"
#include "engine/core/Bindings.h"
#include "engine/core/FieldValues.h"
#include "engine/core/OutsideInput.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/WallClockText.h"
#include "engine/ui/Button.h"
#include "sdk/SandboxKind.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxCore.h"
#include "sdk/sandbox/SandboxServices.h"

namespace app {

namespace {

// A line after the clock moved: `time`, the scripts' old name, and `virtualSeconds`, one value.
nlohmann::json WithVirtualSeconds(nlohmann::json line, double seconds) {
    line["time"] = line["virtualSeconds"] = engine::JsonSeconds(seconds);
    return line;
}

const std::set<std::string> kOps = {"==", "!=", "<", "<=", ">", ">="};

// Every form of every script command with what it does: `script --help` prints this, and a
// line whose command is not here is refused.
struct CommandForm {
    const char* command;
    const char* form;
    const char* meaning;
};
// A row makes a command known and puts it in the help, no more. Its words are checked in
// CheckLine() and it is run in Execute(); a row without branches there would pass the check and
// then end the script with kBadScript.
constexpr CommandForm kCommandForms[] = {
    {"seed", "seed N", "reseed the random source (0 to 18446744073709551615)"},
    {"boot", "boot", "start the long-lived services and the ads as the first scene does"},
    {"load", "load SCENE", "load a scene (see `checkpoint scenes`) and run its first frame"},
    {"wait", "wait SECONDS", "advance the game by unscaled seconds (0 to 86400)"},
    {"frames", "frames N", "run N frames of 1/60 s (0 to 5184000)"},
    {"clock", "clock set 2026-12-25T10:00:00Z", "pin the device's wall clock to a UTC moment"},
    {"clock", "clock advance SECONDS", "move the wall clock (negative sets it back)"},
    {"pref", "pref set int|float|string KEY VALUE", "write a saved value"},
    {"pref", "pref get KEY", "print a saved value"},
    {"pref", "pref delete KEY", "remove a saved value"},
    {"call", "call TARGET OPERATION [ARGS...]", "call a designer-bound operation"},
    {"press", "press BUTTON", "click a UI button"},
    {"aim", "aim TARGET", "turn the player's view onto TARGET"},
    {"inspect", "inspect TARGET [--deep]", "print an object's components and fields"},
    {"expect", "expect TARGET TYPE.FIELD OP VALUE", "check a field; OP: == != < <= > >="},
    {"expect", "expect TARGET TYPE.FIELD ~= VALUE TOLERANCE",
     "check a number field is within TOLERANCE of VALUE"},
    {"expect", "expect pref KEY OP VALUE", "check a saved value (null when missing)"},
    {"expect", "expect pref KEY ~= VALUE TOLERANCE", "check a saved number within TOLERANCE"},
    {"set", "set TARGET TYPE.FIELD VALUE", "write a component field"},
    {"sandbox", "sandbox KEY VALUE", "change a setting of the sandbox ad networks"},
};

bool IsCommand(const std::string& command) {
    return std::any_of(std::begin(kCommandForms), std::end(kCommandForms),
                       [&](const CommandForm& c) { return command == c.command; });
}

// How far one `clock advance` may move the wall clock, either way: ten years.
constexpr double kMaxClockStep = 10 * 365.25 * 86400;

// What makes a script line not text a designer typed: a byte that is not part of well-formed
// UTF-8 (stray, truncated, overlong, a surrogate, past U+10FFFF) or a control character other
// than a tab. Empty for a clean line.
std::string TextProblem(std::string_view line) {
    auto at = [&](size_t i, const char* what) {
        char hex[8];
        // Through unsigned char because a plain char may be signed, and 0xff would then be printed
        // as 0xffffffff. The column counts bytes from 1, so a two-byte letter earlier in the line
        // moves it on by two.
        std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(line[i]));
        return std::string(what) + " " + hex + " at column " + std::to_string(i + 1);
    };
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        // A carriage return passes, as getline() leaves one at the end of each CRLF line;
        // ParseScript() takes it for a space.
        if (c < 0x20 && c != '\t' && c != '\r') return at(i, "control character");
        const size_t n = Utf8SequenceAt(line, i);
        if (n == 0) return at(i, "byte");
        i += n;
    }
    return {};
}

// An expected value: JSON when it parses (numbers, true, false, null, "text"), else plain text.
nlohmann::json ParseValue(const std::string& text) {
    // With exceptions off a failed parse gives a discarded value. So 3 and true come out as a
    // number and a boolean, while Sold is no JSON and stays text.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return text;
    return j;
}

// The VALUE word `i` of a line. Written in double quotes it is text, "100" as much as "Sold
// out" (with JSON quotes of its own inside, "\"300\"", the text between them); unquoted it is
// read as above.
nlohmann::json ValueWord(const ScriptLine& line, size_t i) {
    const std::string& text = line.words[i];
    if (i >= line.quoted.size() || !line.quoted[i]) return ParseValue(text);
    // Only a JSON string is unwrapped. "100" arrives here as 100, which parses as a number, so the
    // text 100 is returned; "\"300\"" arrives with quotes of its own, parses as a string and gives
    // the text 300.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_string()) return j;
    return text;
}

// False alone means the comparison was made and does not hold; false with `problem` set means it
// could not be made. Expect() words its failure by that difference.
bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected,
             std::string& problem) {
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), e = expected.get<double>();
        // Fields are floats; a value typed in a script is compared at float precision.
        const double tol = 1e-6 * std::max(1.0, std::fabs(e));
        // The tolerance is 1e-6 for values up to 1 and grows with them beyond: 0.001 for 1000. A
        // field holding 0.1 as a float is about 1.5e-9 off the double 0.1 and so counts as equal.
        // `<` and `>` leave out what counts as equal, `<=` and `>=` take it in.
        const bool eq = std::fabs(a - e) <= tol;
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        if (op == "<") return a < e && !eq;
        if (op == "<=") return a <= e || eq;
        if (op == ">") return a > e && !eq;
        return a >= e || eq;
    }
    // Reported for `!=` as well, which would otherwise hold for the text "5" against the number 5
    // and hide a wrongly quoted value.
    if ((actual.is_string() && expected.is_number()) ||
        (actual.is_number() && expected.is_string())) {
        problem = std::string("text and a number never compare: ") +
                  (actual.is_string() ? "the field holds text; write the value in double quotes"
                                      : "the field holds a number; write the value without "
                                        "double quotes");
        return false;
    }
    // Everything else, such as booleans, text and null, is compared for exact JSON equality. A
    // pref that is missing is null, so `!= 5` holds for it.
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    problem = "'" + op + "' compares numbers only";
    return false;
}

// `~=`: a number at most `tolerance` from `value`.
bool Near(const nlohmann::json& actual, double value, double tolerance, std::string& problem) {
    if (!actual.is_number()) {
        problem = "'~=' compares numbers only: the field holds " +
                  std::string(actual.is_null() ? "nothing" : actual.type_name());
        return false;
    }
    // The bounds are included and the tolerance is absolute, without the slack Compare() allows:
    // 1.5 within 0.5 takes 2.0 but not 2.1.
    return std::fabs(actual.get<double>() - value) <= tolerance;
}

// Reads "name", "name[2]" or "name.length" from a component's fields.
bool ReadField(const nlohmann::json& fields, const std::string& path, nlohmann::json& out) {
    // `at` walks down the JSON by pointer while `rest` is the path still to read. For
    // slots[2].name the first round takes slots and its element 2, the second takes name from that
    // element. A missing step returns false.
    const nlohmann::json* at = &fields;
    std::string rest = path;
    while (!rest.empty()) {
        const auto dot = rest.find('.');
        std::string part = rest.substr(0, dot);
        rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        // Only arrays and strings have this length, so an object's own field called length is
        // still read as a field. Strings are counted in bytes, and nothing may follow:
        // items.length.x fails.
        if (part == "length" && (at->is_array() || at->is_string())) {
            out = at->is_array() ? at->size() : at->get<std::string>().size();
            return rest.empty();
        }
        std::vector<size_t> indexes;
        // Indexes are peeled off from the end and put in front, which restores their order:
        // grid[1][2] gives up [2], then [1], and the list reads 1, 2.
        while (!part.empty() && part.back() == ']') {
            const auto open = part.rfind('[');
            if (open == std::string::npos) return false;
            long long i = 0;
            if (!ParseCount(part.substr(open + 1, part.size() - open - 2), i)) return false;
            indexes.insert(indexes.begin(), static_cast<size_t>(i));
            part.resize(open);
        }
        if (!at->is_object() || !at->contains(part)) return false;
        at = &(*at)[part];
        for (size_t i : indexes) {
            if (!at->is_array() || i >= at->size()) return false;
            at = &(*at)[i];
        }
    }
    out = *at;
    return true;
}

// What can be known of a `set` line before anything runs: its form, and for a component type
// already registered its field and the kind of the value.
std::string CheckSetLine(const ScriptLine& line) {
    const auto& w = line.words;
    if (w.size() != 4) return "usage: set TARGET TYPE.FIELD VALUE";
    const auto dot = w[2].find('.');
    if (dot == std::string::npos || dot == 0 || w[2].back() == '.')
        return "'" + w[2] + "' is not TYPE.FIELD";
    // The first dot ends the type, so the field may have dots of its own: Door.items[0].name is
    // type Door and field items[0].name.
    const std::string type = w[2].substr(0, dot);
    if (type == "GameObject") return "GameObject fields are read-only: set writes component fields";
    if (auto deep = engine::JsonDepthProblem(w[3]); !deep.empty()) return "the value is " + deep;
    // A type not registered by now cannot be judged here; Set() finds out when the line runs.
    if (!engine::BindingTable::Global().TypeRegistered(type)) return {};
    return engine::CheckSetField(type, w[2].substr(dot + 1), ValueWord(line, 3));
}

// Gives the object itself the shape of a component's fields, under the type name GameObject, so
// that Expect() can read GameObject.active through ReadField() like the rest. CheckSetLine()
// refuses that type for `set`.
nlohmann::json ObjectFields(const engine::GameObject& g) {
    const auto& t = g.transform();
    return {{"name", g.name},
            {"tag", g.tag},
            {"layer", g.layer()},
            {"active", g.activeInHierarchy()},
            {"activeSelf", g.activeSelf()},
            {"position", engine::ToField(t.position())},
            {"localPosition", engine::ToField(t.localPosition)},
            {"eulerAngles", engine::ToField(t.eulerAngles())},
            {"localScale", engine::ToField(t.localScale)},
            {"childCount", g.childCount()},
            {"parent", engine::ToField(g.parent())}};
}

}  // namespace

// Goes through each line byte by byte and appends to `lines`; on an error the lines before it are
// already there, so the result counts only when this returns true. Blank and comment lines add
// nothing, which is why a ScriptLine made here has at least one word, as CheckLine() and Execute()
// expect.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error,
                 int* errorLine) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Editors on some systems open a UTF-8 file with a byte-order mark.
        if (number == 1 && raw.starts_with("\xef\xbb\xbf")) raw.erase(0, 3);
        if (auto problem = TextProblem(raw); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem + " is not script text";
            if (errorLine) *errorLine = number;
            return false;
        }
        ScriptLine line{number, {}, {}};
        std::string word;
        // `quoted` is true between two quotes; `wordQuoted` stays true until the word ends, so
        // that ValueWord() can tell "100" from 100.
        bool inWord = false, quoted = false, wordQuoted = false;
        auto endWord = [&] {
            line.words.push_back(std::exchange(word, {}));
            line.quoted.push_back(std::exchange(wordQuoted, false));
        };
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (quoted) {
                // Inside quotes a backslash takes the next character as it is: \" is a quote and
                // \n is just n. Outside quotes it is an ordinary character.
                if (c == '\\' && i + 1 < raw.size()) {
                    word += raw[++i];
                } else if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
            } else if (c == '"') {
                // Setting `inWord` here lets "" count as an empty word. A quote may also open
                // inside a word: a"b c"d is the one word ab cd.
                quoted = inWord = wordQuoted = true;
            } else if (c == '#' && !inWord) {
                // Within a word # is kept, so Door#2 is a name.
                break;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                if (inWord) endWord();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        if (quoted) {
            error = "line " + std::to_string(number) + ": unterminated quote";
            if (errorLine) *errorLine = number;
            return false;
        }
        if (inWord) endWord();
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return true;
}

// Returns what is wrong with the line, or an empty string. Numbers are parsed only to judge them
// and the results are dropped. What it does change is `sandbox`, the caller's copy, so that later
// `sandbox` lines are judged against what earlier ones set.
std::string ScenarioScript::CheckLine(const ScriptLine& line, sdk::ServiceSettings& sandbox) const {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    const size_t n = w.size();
    auto usage = [&](const char* form) { return "usage: " + std::string(form); };
    uint64_t seed = 0;
    long long count = 0;
    double seconds = 0;
    int i = 0;
    float f = 0;
    if (!IsCommand(cmd))
        return "unknown command '" + cmd + "' (checkpoint script --help lists them)";
    if (cmd == "seed") {
        if (n != 2 || !ParseSeed(w[1], seed))
            return usage("seed N (a whole number from 0 to 18446744073709551615)");
    } else if (cmd == "pref") {
        if (n == 3 && (w[1] == "get" || w[1] == "delete")) return {};
        if (n != 5 || w[1] != "set")
            return usage("pref set int|float|string KEY VALUE, pref get KEY or pref delete KEY");
        if (w[2] != "int" && w[2] != "float" && w[2] != "string")
            return "unknown type '" + w[2] + "': use int, float or string";
        if (w[3].empty()) return "the key is empty";
        if (w[2] == "int" && !ParseInt(w[4], i))
            return "'" + w[4] + "' is not an int (-2147483648 to 2147483647)";
        if (w[2] == "float" && !ParseFloat(w[4], f))
            return "'" + w[4] + "' is not a float (finite, at most about 3.4e38)";
    } else if (cmd == "boot") {
        if (n != 1) return usage("boot");
    } else if (cmd == "load") {
        if (n != 2) return usage("load SCENE");
        if (session_.world().SceneBuildIndex(w[1]) < 0) return "no scene named '" + w[1] + "'";
    } else if (cmd == "wait") {
        if (n != 2 || !ParseFinite(w[1], seconds) || seconds < 0 || seconds > kMaxRunSeconds)
            return usage("wait SECONDS (from 0 to 86400, a day)");
    } else if (cmd == "frames") {
        if (n != 2 || !ParseCount(w[1], count) || count > kMaxFrames)
            return usage("frames N (a whole number from 0 to 5184000, a day at 60 a second)");
    } else if (cmd == "call") {
        if (n < 3) return usage("call TARGET OPERATION [ARGS...]");
        const auto& table = engine::BindingTable::Global();
        if (!table.AnyTypeHas(w[2])) return "no component offers an operation '" + w[2] + "'";
        // The target's type is known when it is named by type; otherwise some type must take
        // the arguments.
        const engine::BindArgs args(w.begin() + 3, w.end());
        if (auto problem = table.ArgumentProblem(w[2], args, w[1]); !problem.empty())
            return problem;
    } else if (cmd == "press") {
        if (n != 2) return usage("press BUTTON");
    } else if (cmd == "aim") {
        if (n != 2) return usage("aim TARGET");
    } else if (cmd == "inspect") {
        if (n != 2 && !(n == 3 && w[2] == "--deep")) return usage("inspect TARGET [--deep]");
    } else if (cmd == "expect") {
        const bool near = n > 3 && w[3] == "~=";
        if (near && n != 6)
            return usage(
                "expect TARGET TYPE.FIELD ~= VALUE TOLERANCE, or expect pref KEY ~= VALUE "
                "TOLERANCE");
        if (!near && n != 5)
            return usage("expect TARGET TYPE.FIELD OP VALUE, or expect pref KEY OP VALUE");
        // `pref` is followed by a key, not TYPE.FIELD. An empty word fails at find(), before
        // front() and back() are reached, which need a character.
        if (w[1] != "pref" &&
            (w[2].find('.') == std::string::npos || w[2].front() == '.' || w[2].back() == '.'))
            return "'" + w[2] + "' is not TYPE.FIELD";
        if (near) {
            double value = 0, tolerance = 0;
            // A value in quotes is text by the rule of ValueWord(), so "5" is refused here even
            // though it reads as a number.
            if (line.quoted[4] || !ParseFinite(w[4], value))
                return "'~=' compares numbers: '" + w[4] + "' is not a number";
            if (!ParseFinite(w[5], tolerance) || tolerance < 0)
                return "the tolerance '" + w[5] + "' is not a number from 0 up";
            return {};
        }
        if (!kOps.contains(w[3])) return "unknown comparison '" + w[3] + "'";
        if (auto deep = engine::JsonDepthProblem(w[4]); !deep.empty())
            return "the value is " + deep;
    } else if (cmd == "clock") {
        engine::DeviceServices::WallTime t;
        if (n == 3 && w[1] == "set") {
            if (!engine::ParseWallTime(w[2], t))
                return "'" + w[2] + "' is not a UTC date and time like 2026-12-25T10:00:00Z";
        } else if (n != 3 || w[1] != "advance" || !ParseFinite(w[2], seconds) ||
                   std::abs(seconds) > kMaxClockStep) {
            return usage(
                "clock set 2026-12-25T10:00:00Z, or clock advance SECONDS (at most ten "
                "years either way)");
        }
    } else if (cmd == "set") {
        return CheckSetLine(line);
    } else if (cmd == "sandbox") {
        if (n != 3) return usage("sandbox KEY VALUE (a setting below \"sandbox\")");
        return sdk::SetSandboxSetting(sandbox, w[1], w[2]);
    }
    return {};
}

ScenarioScript::ScenarioScript(GameSession& session, std::ostream& out)
    : session_(session), out_(out), driver_(session.world()) {}

int ScenarioScript::Check(const std::vector<ScriptLine>& lines) {
    RegisterGameBindings();  // every `call` is checked, whatever the scenes have built so far
    // The `sandbox` lines change a copy, in order, as they will change the settings when run.
    sdk::ServiceSettings sandbox = sdk::ServiceSettings::Current();
    for (const auto& line : lines)
        if (auto problem = CheckLine(line, sandbox); !problem.empty()) {
            Emit({{"line", line.number},
                  {"error", problem},
                  {"bad_script", true},
                  {"badScript", true}});
            return kBadScript;
        }
    return kPassed;
}

// Checks the whole script first, so a mistake in the last line keeps the first from running. A
// failed command does not stop the loop; kBadScript during the run does, and then the closing
// result line is not printed.
int ScenarioScript::Run(const std::vector<ScriptLine>& lines) {
    if (Check(lines) != kPassed) return kBadScript;
    for (const auto& line : lines)
        if (Execute(line) == kBadScript) return kBadScript;
    // `failed` counts more than expectations: a script whose only line is a `press` that does not
    // click ends with 0 expectations and 1 failed. The counts are members and are not reset here,
    // so another Run() on this object would add to them.
    Emit({{"result", failures_ ? "failed" : "passed"},
          {"expectations", expectations_},
          {"failed", failures_}});
    return failures_ ? kFailed : kPassed;
}

void ScenarioScript::Emit(const nlohmann::json& j) { out_ << JsonLine(j) << '\n'; }

int ScenarioScript::Print(const ScriptLine& line, nlohmann::json j) {
    j["line"] = line.number;
    Emit(j);
    return kPassed;
}

int ScenarioScript::Fail(const ScriptLine& line, const std::string& what,
                         const nlohmann::json& expected, const nlohmann::json& actual) {
    ++failures_;
    nlohmann::json j = {{"line", line.number}, {"failed", what}};
    // Both null means there was nothing to compare, and they are left out. With one of them set
    // both are shown, so a missing pref appears as a null `actual`.
    if (!expected.is_null() || !actual.is_null()) {
        j["expected"] = expected;
        j["actual"] = actual;
    }
    Emit(j);
    return kFailed;
}

// Tries active objects first, then inactive ones, then component types, and takes the first hit.
// An object whose name equals a type name therefore hides the type.
engine::GameObject* ScenarioScript::Resolve(const std::string& target) const {
    auto& world = session_.world();
    if (auto* g = world.Find(target)) return g;
    if (auto* g = world.FindIncludingInactive(target)) return g;
    if (auto* c = world.FindComponentByTypeName(target)) return &c->gameObject();
    return nullptr;
}

int ScenarioScript::Execute(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    auto& world = session_.world();
    auto& prefs = session_.prefs();
    auto print = [&](nlohmann::json j) { return Print(line, std::move(j)); };

    if (cmd == "seed") {
        uint64_t seed = 0;
        ParseSeed(w[1], seed);
        world.random().Seed(seed);
        // Two places take the seed, the world's random source and the sandbox core; both need it
        // for a script to repeat.
        sdk::SandboxServices::Of(world).core().Reseed(seed);
        return print({{"seed", seed}});
    }
    if (cmd == "pref") {
        if (w[1] == "get") return print(PrefJson(w[2], prefs.Get(w[2])));
        if (w[1] == "delete") {
            nlohmann::json answer;
            if (auto problem = DeletePref(prefs, w[2], answer); !problem.empty())
                return Fail(line, problem);
            return print(answer);
        }
        if (auto problem = SetPrefFromText(prefs, w[2], w[3], w[4]); !problem.empty())
            return Fail(line, problem);
        // Reads the value back, so the line shows what was stored and not what was typed.
        return print(PrefJson(w[3], prefs.Get(w[3])));
    }
    if (cmd == "boot") {
        // The long-lived services as the first scene creates them, without leaving this scene;
        // a second boot finds them running.
        if (!ads::MyAdsFunctions::instance) {
            content::BuildServices(world);
            content::StartConsent(world, false);
        }
        // A frame runs after a repeated boot too, though nothing is built then.
        driver_.RunFrames(1);
        return print({{"boot", true}, {"scene", world.activeSceneName()}});
    }
    if (cmd == "load") {
        world.LoadScene(w[1]);
        driver_.RunFrames(1);  // the scene is built and started when the command returns
        return print({{"load", w[1]}, {"scene", world.activeSceneName()}});
    }
    if (cmd == "wait") {
        double seconds = 0;
        ParseFinite(w[1], seconds);
        driver_.RunFor(seconds);
        // `wait` repeats the request; the time fields give the world's unscaled time afterwards,
        // not the seconds just waited.
        return print(WithVirtualSeconds({{"wait", seconds}}, world.time().unscaledTime));
    }
    if (cmd == "frames") {
        long long n = 0;
        ParseCount(w[1], n);
        driver_.RunFrames(static_cast<uint64_t>(n));
        return print(WithVirtualSeconds({{"frames", n}}, world.time().unscaledTime));
    }
    if (cmd == "clock") {
        auto& device = engine::DeviceServices::Current();
        if (w[1] == "set") {
            engine::DeviceServices::WallTime t;
            engine::ParseWallTime(w[2], t);
            device.SetWallClock(t);
        } else {
            double seconds = 0;
            ParseFinite(w[2], seconds);
            device.AdvanceWallClock(seconds);
        }
        return print({{"clock", engine::FormatWallTime(device.Now())}});
    }
    if (cmd == "call") return Call(line);
    if (cmd == "press") return Press(line);
    if (cmd == "set") return Set(line);
    if (cmd == "aim") return Aim(line);
    if (cmd == "inspect") {
        auto* g = Resolve(w[1]);
        if (!g) return Fail(line, "no object or component '" + w[1] + "'");
        return print(InspectObject(*g, w.size() == 3));
    }
    if (cmd == "expect") return Expect(line);
    if (cmd == "sandbox") {
        // This time by reference: these are the live settings, where Check() worked on a copy.
        auto& settings = sdk::ServiceSettings::Current();
        if (auto problem = sdk::SetSandboxSetting(settings, w[1], w[2]); !problem.empty()) {
            Emit({{"line", line.number},
                  {"error", problem},
                  {"bad_script", true},
                  {"badScript", true}});
            return kBadScript;
        }
        return print({{"sandbox", w[1]}, {"value", *settings.Find("sandbox." + w[1])}});
    }
    return kBadScript;  // Check() has ruled this out
}

int ScenarioScript::Call(const ScriptLine& line) {
    const auto& w = line.words;
    auto* g = Resolve(w[1]);
    if (!g) return Fail(line, "no object or component '" + w[1] + "'");
    engine::BindArgs args(w.begin() + 3, w.end());
    std::string error;
    // Zero with an error means the operation is there but does not take these arguments, which is
    // a bad script; zero without one means no component on the object offers it, which is a
    // failure and lets the script go on.
    const int handled = engine::SendMessage(*g, w[2], args, &error);
    if (handled == 0) {
        if (!error.empty()) {
            // Another type offering the operation takes these arguments; this one does not.
            Emit({{"line", line.number},
                  {"error", w[2] + ": " + error},
                  {"bad_script", true},
                  {"badScript", true}});
            return kBadScript;
        }
        return Fail(line, "'" + g->name + "' has no component offering '" + w[2] + "'");
    }
    return Print(line, {{"call", g->name}, {"operation", w[2]}, {"handled", handled}});
}

int ScenarioScript::Expect(const ScriptLine& line) {
    const auto& w = line.words;
    // Counted before the lookups, so an expectation on an object that is missing is still one that
    // was made.
    ++expectations_;
    const bool near = w[3] == "~=";
    double value = 0, tolerance = 0;  // of `~=`, read as the check read them
    if (near) {
        ParseFinite(w[4], value);
        ParseFinite(w[5], tolerance);
    }
    const nlohmann::json expected = near ? nlohmann::json(value) : ValueWord(line, 4);
    nlohmann::json actual;
    std::string what;
    if (w[1] == "pref") {
        actual = PrefJson(w[2], session_.prefs().Get(w[2]))["value"];
        what = "pref " + w[2];
    } else {
        auto* g = Resolve(w[1]);
        if (!g) return Fail(line, "no object or component '" + w[1] + "'");
        const auto dot = w[2].find('.');
        const std::string type = w[2].substr(0, dot), field = w[2].substr(dot + 1);
        nlohmann::json fields;
        if (type == "GameObject") {
            fields = ObjectFields(*g);
        } else {
            auto* c = g->GetComponentByTypeName(type);
            if (!c) return Fail(line, "'" + g->name + "' has no " + type);
            c->InspectFields(fields);
        }
        if (!ReadField(fields, field, actual))
            return Fail(line, type + " has no field '" + field + "'");
        what = g->name + " " + w[2];
    }
    std::string problem, condition;
    // Rebuilds the text of the test for the failure line: the words from the operator on follow
    // the name, as in Lamp Lamp.level == 5. Quotes are not put back.
    for (size_t i = 3; i < w.size(); ++i) condition += " " + w[i];
    const bool held =
        near ? Near(actual, value, tolerance, problem) : Compare(actual, w[3], expected, problem);
    if (!held) return Fail(line, problem.empty() ? what + condition : problem, expected, actual);
    return Print(line, {{"expect", what}, {"ok", true}, {"actual", actual}});
}

// Three things can go wrong and each has its own message: no such object, an object without a
// Button, and a button that refuses and gives its reason in `whyNot`.
int ScenarioScript::Press(const ScriptLine& line) {
    const std::string& name = line.words[1];
    auto* g = Resolve(name);
    if (!g) return Fail(line, "no button '" + name + "'");
    auto* button = g->GetComponent<engine::Button>();
    if (!button) return Fail(line, "'" + g->name + "' is not a button");
    std::string whyNot;
    if (!button->Press(&whyNot))
        return Fail(line, "button '" + g->name + "' did not click: " + whyNot);
    Emit({{"press", g->name}, {"line", line.number}});
    return kPassed;
}

int ScenarioScript::Set(const ScriptLine& line) {
    const auto& w = line.words;
    auto* g = Resolve(w[1]);
    if (!g) return Fail(line, "no object or component '" + w[1] + "'");
    const auto dot = w[2].find('.');
    const std::string type = w[2].substr(0, dot), field = w[2].substr(dot + 1);
    auto* c = g->GetComponentByTypeName(type);
    if (!c) return Fail(line, "'" + g->name + "' has no " + type);
    // Lookups by name that SetField() makes go through Resolve(), in the same order as for TARGET.
    const auto find = [this](const std::string& name) { return Resolve(name); };
    if (auto error = engine::SetField(*c, field, ValueWord(line, 3), find); !error.empty())
        return Fail(line, error);
    // The value printed is read back from the component, so it shows what the field now holds. A
    // field that can be written but is not among those listed leaves `value` null.
    nlohmann::json fields;
    c->InspectFields(fields);
    nlohmann::json value;
    ReadField(fields, field, value);
    nlohmann::json j = {{"set", g->name}, {"field", w[2]}, {"value", value}, {"line", line.number}};
    out_ << j.dump() << '\n';
    return kPassed;
}

int ScenarioScript::Aim(const ScriptLine& line) {
    auto& world = session_.world();
    auto* g = Resolve(line.words[1]);
    if (!g) return Fail(line, "no object or component '" + line.words[1] + "'");
    // Has to succeed before the lookup below, which counts on a player being there. Yaw and pitch
    // are then read after the turn.
    if (!AimPlayerAt(world, *g)) return Fail(line, "no player to aim");
    auto* player = world.FindObjectOfType<engine::FirstPersonController>();
    Emit({{"aim", g->name},
          {"yaw", player->yaw()},
          {"pitch", player->pitch()},
          {"target", engine::ToField(AimPoint(*g))},
          {"line", line.number}});
    return kPassed;
}

std::string ScriptCommandsHelp() {
    std::string help =
        "Script commands, one a line (# starts a comment, \"double quotes\" keep spaces):\n";
    for (const auto& c : kCommandForms) {
        std::string form = c.form;
        // Pads the form so the meanings line up at one column, and leaves at least two spaces
        // after a long one: boot is filled to 46 characters, a form of 50 would get 52.
        form.resize(std::max<size_t>(form.size() + 2, 46), ' ');
        help += "  " + form + c.meaning + "\n";
    }
    help +=
        "TARGET is an object name, a path A/B/C or a component type name. Exit status: 0 when "
        "every\nexpectation held, 1 when one failed, 2 for a bad script (nothing runs).";
    return help;
}

// With `deep` it calls itself for each child and so covers the whole tree below the object.
// Without it there is no `children` key at all, while with it an object without children shows an
// empty array.
nlohmann::json InspectObject(const engine::GameObject& g, bool deep) {
    nlohmann::json j = {{"inspect", g.name},
                        {"active", g.activeInHierarchy()},
                        {"position", engine::ToField(g.transform().position())},
                        {"components", nlohmann::json::array()}};
    for (auto& c : g.components()) {
        nlohmann::json fields = nlohmann::json::object();
        c->InspectFields(fields);
        j["components"].push_back(
            {{"type", c->TypeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    if (deep) {
        j["children"] = nlohmann::json::array();
        for (auto* child : g.children()) j["children"].push_back(InspectObject(*child, true));
    }
    return j;
}

}  // namespace app
