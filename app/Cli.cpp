#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AutoplayGuard.h"
#include "app/GameSession.h"
#include "app/PrefsCommand.h"
#include "app/ScenarioScript.h"

namespace app {

namespace {

struct RunOptions {
    bool headless = false;
    bool autoplay = false;
    int clients = 10;
    std::string scene;
    double seconds = -1;
    double fps = 60;
};

// Lets the autoplay guard play `opt.clients` clients (or until --seconds of virtual time), one
// line per judged client, then a summary with the speed of the run.
int Autoplay(GameSession& session, const RunOptions& opt, double frame, std::ostream& out) {
    auto& world = session.world();
    world.Step(frame);  // the scene is built and started
    auto& guard = world.CreateObject("AutoplayGuard").AddComponent<AutoplayGuard>();
    guard.out = &out;
    guard.clientsToJudge = opt.clients;
    engine::Ref<AutoplayGuard> ref = engine::RefOf(guard);
    // A guard who cannot get a client judged in two minutes each is stuck; stop rather than spin.
    const double limit = opt.seconds >= 0 ? opt.seconds : 120.0 * opt.clients + 60.0;
    const auto started = std::chrono::steady_clock::now();
    uint64_t frames = 1;
    while (ref && !ref->done() && !world.quitRequested() && world.time().unscaledTime < limit) {
        world.Step(frame);
        ++frames;
    }
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double virtualSeconds = world.time().unscaledTime;
    nlohmann::json summary = {
        {"summary", "autoplay"}, {"scene", world.activeSceneName()},
        {"frames", frames},      {"virtualSeconds", virtualSeconds},
        {"realSeconds", real},   {"speed", real > 0 ? virtualSeconds / real : 0.0}};
    if (ref) {
        summary["clients"] = ref->judged;
        summary["right"] = ref->right;
        summary["wrong"] = ref->wrong;
        summary["directJudgements"] = ref->directJudgements;
        ref->AddRunFigures(summary);
    }
    summary["coins"] = engine::Prefs().GetInt("SoftCurrency", 0);
    out << summary.dump() << '\n';
    const bool finished = ref && ref->done();
    if (!finished) engine::LogError("autoplay stopped before judging every client");
    return finished ? 0 : 1;
}

int Run(const GlobalOptions& global, const RunOptions& opt, std::ostream& out, std::ostream& err) {
    GameSession session(global);
    auto& world = session.world();
    if (!opt.headless && !opt.autoplay)
        engine::LogWarning("the window front end is not built yet; running headless");
    const bool loaded = opt.scene.empty() ? world.LoadScene(0) : world.LoadScene(opt.scene);
    if (!loaded) {
        err << "checkpoint run: no scene '" << opt.scene << "'\n";
        return 2;
    }
    const double frame = 1.0 / opt.fps;
    uint64_t frames = 0;
    if (opt.autoplay) return Autoplay(session, opt, frame, out);
    if (opt.seconds >= 0) {
        frames = session.RunFor(opt.seconds, frame);
    } else {
        while (!world.quitRequested()) {
            world.Step(frame);
            ++frames;
        }
    }
    world.ApplicationQuit();
    out << nlohmann::json{{"scene", world.activeSceneName()},
                          {"frames", frames},
                          {"seconds", world.time().unscaledTime}}
               .dump()
        << '\n';
    return 0;
}

int Script(const GlobalOptions& global, const std::string& file, std::ostream& out,
           std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << "checkpoint script: cannot read '" << file << "'\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptLine> lines;
    std::string error;
    if (!ParseScript(text.str(), lines, error)) {
        out << nlohmann::json{{"error", error}, {"bad_script", true}}.dump() << '\n';
        return ScenarioScript::kBadScript;
    }
    GameSession session(global);
    ScenarioScript script(session, out);
    return script.Run(lines);
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"checkpoint: a first-person checkpoint-guard game", "checkpoint"};
    cli.set_version_flag("--version", std::string("checkpoint ") + CHECKPOINT_VERSION);
    cli.require_subcommand(1);

    GlobalOptions global;
    uint64_t seed = 1;
    cli.add_option("--data-dir", global.dataDir,
                   "Where saved state lives (default $XDG_DATA_HOME/checkpoint)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the run's random source")
                        ->check(CLI::NonNegativeNumber);
    cli.add_option("--trace", global.traceFile, "Write notable events as JSON lines to FILE");
    cli.add_option("--log-file", global.logFile, "Append every log line to FILE");

    RunOptions run;
    auto* runCmd = cli.add_subcommand("run", "Start the game");
    runCmd->add_flag("--headless", run.headless,
                     "Run without a window, on virtual time, as fast as possible");
    runCmd->add_option("--scene", run.scene,
                       "Start in this scene instead of the first in build order");
    runCmd->add_option("--seconds", run.seconds, "Stop after this much virtual time")
        ->check(CLI::NonNegativeNumber);
    runCmd->add_option("--fps", run.fps, "Frames per virtual second")
        ->check(CLI::Range(1.0, 1000.0));
    runCmd->add_flag("--autoplay", run.autoplay,
                     "A bot plays the level as a careful guard (headless)");
    runCmd->add_option("--clients", run.clients, "Clients the autoplay judges before it stops")
        ->check(CLI::Range(1, 100000));

    std::string scriptFile;
    auto* scriptCmd = cli.add_subcommand("script", "Run a scenario script");
    scriptCmd->add_option("FILE", scriptFile, "The script")->required();

    auto* prefsCmd = cli.add_subcommand("prefs", "Read and change saved state (JSON lines)");
    prefsCmd->require_subcommand(1);
    auto* listCmd = prefsCmd->add_subcommand("list", "Every saved key");
    std::string key, type, value;
    auto* getCmd = prefsCmd->add_subcommand("get", "One saved key");
    getCmd->add_option("KEY", key)->required();
    auto* setCmd = prefsCmd->add_subcommand("set", "Save a value: set int|float|string KEY VALUE");
    setCmd->add_option("TYPE", type, "int, float or string")->required();
    setCmd->add_option("KEY", key)->required();
    setCmd->add_option("VALUE", value)->required();
    auto* deleteCmd = prefsCmd->add_subcommand("delete", "Remove a saved key");
    deleteCmd->add_option("KEY", key)->required();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e, out, err);
    }
    if (*seedOpt) global.seed = seed;

    try {
        if (*runCmd) return Run(global, run, out, err);
        if (*scriptCmd) return Script(global, scriptFile, out, err);
        if (*prefsCmd) {
            // The store alone: no scene runs, and the log stays on stderr.
            std::string error;
            const auto dir = ResolveDataDir(global.dataDir, error);
            if (dir.empty()) {
                err << "checkpoint prefs: " << error << '\n';
                return 2;
            }
            engine::PreferenceStore store(dir / "prefs.db", engine::Log::Main());
            if (*listCmd) return PrefsList(store, out);
            if (*getCmd) return PrefsGet(store, key, out);
            if (*setCmd) return PrefsSet(store, type, key, value, out, err);
            if (*deleteCmd) return PrefsDelete(store, key, out);
        }
    } catch (const std::exception& e) {
        err << "checkpoint: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
