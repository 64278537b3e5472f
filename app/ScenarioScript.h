// Scenario scripts: plain-text flows that designers and QA run against the headless game,
// one command a line. Every command prints one JSON object on stdout.
//
// ScriptCommandsHelp() lists the commands (`checkpoint script --help` prints it).
//
// TARGET is an object name, a path A/B/C, or a component type name (the first live object
// carrying one). Exit status: 0 when every expectation held, 1 when one failed, 2 for a bad
// script (the line is named).
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace sdk {
class ServiceSettings;
}  // namespace sdk

namespace app {

class GameSession;

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
    std::vector<bool> quoted;  // per word: written in double quotes, so it is text
};

// Splits a script into commands; "double quotes" keep spaces, # starts a comment.
// Returns false and sets `error` ("line N: ...") for a malformed line: an unterminated quote,
// bytes that are not UTF-8 text, or a control character other than a tab; `errorLine` then
// receives N.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error,
                 int* errorLine = nullptr);

class ScenarioScript {
  public:
    ScenarioScript(GameSession& session, std::ostream& out);

    // Checks every line first, so a typo at the end is reported before anything runs.
    int Run(const std::vector<ScriptLine>& lines);
    // Only the check: kPassed, or kBadScript after printing the first bad line.
    int Check(const std::vector<ScriptLine>& lines);

    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadScript = 2;

  private:
    // `sandbox` holds the settings as the lines before this one leave them.
    std::string CheckLine(const ScriptLine& line, sdk::ServiceSettings& sandbox) const;
    void Emit(const nlohmann::json& j);
    // Prints a command's answer with its line number; the command passed.
    int Print(const ScriptLine& line, nlohmann::json j);
    // Returns kPassed, kFailed or kBadScript for this line.
    int Execute(const ScriptLine& line);
    int Fail(const ScriptLine& line, const std::string& what,
             const nlohmann::json& expected = nullptr, const nlohmann::json& actual = nullptr);
    int Call(const ScriptLine& line);
    int Expect(const ScriptLine& line);
    int Press(const ScriptLine& line);
    int Aim(const ScriptLine& line);
    int Set(const ScriptLine& line);
    engine::GameObject* Resolve(const std::string& target) const;

    GameSession& session_;
    std::ostream& out_;
    engine::FrameDriver driver_;  // frames of 1/60 s
    int expectations_ = 0;
    int failures_ = 0;
};

// Every script command's forms, one a line with what it does, for `checkpoint script --help`.
std::string ScriptCommandsHelp();

// `inspect` output for one object: name, active flag, position, components and their fields.
nlohmann::json InspectObject(const engine::GameObject& g, bool deep);

}  // namespace app
