#include "app/Cli.h"

#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/AnalyticsCommand.h"
#include "app/Completion.h"
#include "app/DataDirLock.h"
#include "app/DoctorCommand.h"
#include "app/GameSession.h"
#include "app/NumberText.h"
#include "app/PrefsCommand.h"
#include "app/ProgressLine.h"
#include "app/ScenarioScript.h"
#include "app/SettingsCommand.h"
#include "app/TextBytes.h"
#include "app/autoplay/AutoplayAds.h"
#include "app/autoplay/AutoplayFighter.h"
#include "app/autoplay/AutoplayGuard.h"
#include "app/autoplay/AutoplayMenus.h"
#include "content/CombatDemoScene.h"
#include "content/Scenes.h"
#include "content/WindowKeys.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/OutsideInput.h"
#include "engine/platform/PreferenceStore.h"
#include "frontend/GameWindow.h"
#include "frontend/InputReplay.h"
#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/StaticVariables.h"

namespace app {

namespace {

// The initial values hold for options that were not given. A negative `seconds` means no limit was
// asked for, while 0 is a real limit; the option's check refuses negative numbers, so the two
// cannot be mixed up.
struct RunOptions {
    bool headless = false;
    bool autoplay = false;
    int clients = 10;
    std::string scene;
    double seconds = -1;
    double fps = 60;
    frontend::WindowOptions window;
};

// How long a run goes on when no window could be had and no --seconds was given: long enough
// to see the game start, short enough that a run nobody watches ends by itself.
constexpr double kFallbackSeconds = 60;

// Ctrl-C or SIGTERM during a headless run: the run stops after the frame it is in, prints its
// summary as at any other end, and exits 128 + the signal's number. Saved state is written as
// the game goes, so nothing is lost by stopping between frames. A signal the game was started
// to ignore (a shell's background job ignores Ctrl-C) stays ignored.
class StopOnSignals {
  public:
    StopOnSignals() {
        received_ = 0;
        Catch(SIGINT, oldInt_);
        Catch(SIGTERM, oldTerm_);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Has the world quit before the next frame once a signal came.
    void Watch(engine::FrameDriver& driver, engine::World& world) const {
        driver.onInput = [&world] {
            if (received_) world.Quit();
        };
    }
    // The run's exit status: `status`, or 128 + the signal that stopped it.
    int ExitStatus(int status) const { return received_ ? 128 + received_ : status; }

  private:
    static void Catch(int signal, struct sigaction& old) {
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN) return;
        struct sigaction stop {};
        stop.sa_handler = [](int which) { received_ = which; };
        sigemptyset(&stop.sa_mask);
        sigaction(signal, &stop, nullptr);
    }

    static inline volatile sig_atomic_t received_ = 0;
    struct sigaction oldInt_, oldTerm_;  // as they were before, for the destructor
};

// Runs the bot's frames until `done` holds or `limit` seconds have passed: in `window` on real
// time when there is one, else headless with the status line on a terminal (`reading` says
// what it shows).
void RunBot(engine::FrameDriver& driver, frontend::GameWindow* window,
            const std::function<bool()>& done, double limit,
            const std::function<ProgressLine::Reading()>& reading, std::ostream& out) {
    if (window) {
        window->Run(driver, limit, out, done);
        return;
    }
    auto progress = ProgressLine::ForStderr();
    driver.afterFrame = [&] { progress.Update(reading); };
    driver.RunUntil(done, limit);
    driver.afterFrame = nullptr;
}

// Lets the autoplay bot go the way a player goes: through the menus into the level (unless the
// run starts in it), where the autoplay guard plays `opt.clients` clients (or until --seconds of
// virtual time), and home again; in `window`, when there is one, on real time. One line per menu
// step and per judged client, then a summary with the speed of the run.
int Autoplay(engine::FrameDriver& driver, frontend::GameWindow* window, const RunOptions& opt,
             std::ostream& out) {
    auto& world = driver.world();
    driver.RunFrames(1);  // the scene is built and started
    AutoplayAds::Start(world);
    auto& bot = world.CreateObject("AutoplayBot");
    world.DontDestroyOnLoad(bot);
    auto& menus = bot.AddComponent<AutoplayMenus>();
    menus.out = &out;
    menus.clientsToJudge = opt.clients;
    engine::Ref<AutoplayMenus> ref = engine::RefOf(menus);
    // A guard who cannot get a client judged in two minutes each is stuck; stop rather than spin.
    // The way through the menus and back takes a few minutes more.
    const double limit = opt.seconds >= 0 ? opt.seconds : 120.0 * opt.clients + 300.0;
    const auto started = std::chrono::steady_clock::now();
    RunBot(
        driver, window, [&] { return !ref || ref->done(); }, limit - world.time().unscaledTime,
        [&] {
            if (ref) ref->CountSoFar();
            return ProgressLine::Reading{world.activeSceneName(), world.time().unscaledTime,
                                         ref ? ref->judged : 0, opt.clients};
        },
        out);
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double virtualSeconds = world.time().unscaledTime;
    nlohmann::json summary = {{"summary", "autoplay"},
                              {"scene", world.activeSceneName()},
                              {"frames", driver.frames()},
                              {"virtualSeconds", engine::JsonSeconds(virtualSeconds)},
                              {"realSeconds", engine::JsonSeconds(real)},
                              {"speed", real > 0 ? virtualSeconds / real : 0.0}};
    if (ref) {
        ref->CountSoFar();
        summary["clients"] = ref->judged;
        summary["right"] = ref->right;
        summary["wrong"] = ref->wrong;
        summary["directJudgements"] = ref->directJudgements;
        summary["menuSteps"] = ref->menuSteps;
    }
    summary["peakMemoryMB"] = AutoplayGuard::PeakMemoryMB();
    summary["objects"] = world.objects().size();
    summary["coins"] = summary["balance"] = gameplay::Data::SoftCurrency();
    out << JsonLine(summary) << '\n';
    const bool finished = ref && ref->done();
    if (!finished) engine::LogError("autoplay stopped before judging every client");
    return finished ? 0 : 1;
}

// Lets the combat bot fight the scene until every enemy or the player is down (or --seconds of
// virtual time, by default five minutes), then prints a summary; exit status 0 when cleared.
int AutoplayCombat(engine::FrameDriver& driver, frontend::GameWindow* window, const RunOptions& opt,
                   std::ostream& out) {
    auto& world = driver.world();
    driver.RunFrames(1);  // the scene is built and started
    auto& bot = world.CreateObject("AutoplayFighter").AddComponent<AutoplayFighter>();
    engine::Ref<AutoplayFighter> ref = engine::RefOf(bot);
    const double limit = opt.seconds >= 0 ? opt.seconds : 300.0;
    const auto started = std::chrono::steady_clock::now();
    RunBot(
        driver, window, [&] { return !ref || ref->done(); }, limit - world.time().unscaledTime,
        [&] {
            return ProgressLine::Reading{world.activeSceneName(), world.time().unscaledTime, {}, 0};
        },
        out);
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double virtualSeconds = engine::JsonSeconds(world.time().unscaledTime);
    nlohmann::json summary = {{"summary", "combat"},
                              {"scene", world.activeSceneName()},
                              {"frames", driver.frames()},
                              {"seconds", virtualSeconds},
                              {"virtualSeconds", virtualSeconds},
                              {"realSeconds", engine::JsonSeconds(real)}};
    const bool cleared = ref && ref->cleared();
    if (ref) {
        summary["enemies"] = ref->enemies();
        summary["enemiesKilled"] = ref->enemiesKilled();
        summary["healthLeft"] = ref->healthLeft();
    }
    summary["cleared"] = cleared;
    out << JsonLine(summary) << '\n';
    if (!cleared) engine::LogError("autoplay did not clear the combat scene");
    return cleared ? 0 : 1;
}

// The game's scenes in build order, from a world that builds none of them.
std::vector<std::string> SceneNames() {
    engine::World world(1);
    content::RegisterScenes(world);
    return world.sceneNamesInBuildOrder();
}

// Why `scene` cannot be loaded, naming the scenes there are; empty when it can.
std::string UnknownSceneProblem(const std::string& scene) {
    const auto names = SceneNames();
    if (std::find(names.begin(), names.end(), scene) != names.end()) return {};
    std::string problem = "no scene '" + scene + "'; the scenes are";
    for (size_t i = 0; i < names.size(); ++i) problem += (i ? ", " : " ") + names[i];
    return problem;
}

// The line a run without a bot ends with: `seconds` is the old name of `virtualSeconds`.
std::string RunSummary(engine::World& world, uint64_t frames) {
    const double seconds = engine::JsonSeconds(world.time().unscaledTime);
    return JsonLine({{"scene", world.activeSceneName()},
                     {"frames", frames},
                     {"seconds", seconds},
                     {"virtualSeconds", seconds}});
}

// `optionsProblem` is why the options do not make a run that does what they say, or empty.
int Run(const GlobalOptions& global, const RunOptions& opt, const std::string& optionsProblem,
        std::ostream& out, std::ostream& err) {
    if (!opt.window.inputFile.empty()) {
        frontend::InputReplay replay;
        std::string error;
        if (!replay.Load(opt.window.inputFile, error)) {
            err << "checkpoint run: --input: " << error << '\n';
            return 2;
        }
    }
    if (!optionsProblem.empty()) {
        err << "checkpoint run: " << optionsProblem << '\n';
        return 2;
    }
    // A headless run hears the signals from before the game starts saving; a window leaves
    // them to SDL, which turns them into closing the window.
    std::optional<StopOnSignals> signals;
    if (opt.headless) signals.emplace();
    GameSession session(global, opt.scene.empty() ? SceneNames().front() : opt.scene);
    auto& world = session.world();
    frontend::GameWindow window;
    bool windowed = false;
    if (!opt.headless) {
        std::string why;
        frontend::WindowOptions options = opt.window;
        options.keyButtons = content::WindowKeys();
        windowed = window.Open(options, why);
        if (!windowed) engine::LogWarning(why + "; running headless");
    }
    if (!windowed && !signals) signals.emplace();
    if (!windowed && (!opt.window.screenshot.empty() || !opt.window.inputFile.empty()))
        engine::LogWarning("--screenshot and --input need the window; headless, they are left out");
    if (opt.scene.empty())
        world.LoadScene(0);
    else
        world.LoadScene(opt.scene);  // RunOptionsProblem has seen that it is one
    engine::FrameDriver driver(world, 1.0 / opt.fps);
    if (signals) signals->Watch(driver, world);
    auto* shown = windowed ? &window : nullptr;
    const auto status = [&](int s) {
        return session.ExitStatus(signals ? signals->ExitStatus(s) : s);
    };
    if (opt.autoplay && opt.scene == content::kCombatDemoSceneName)
        return status(AutoplayCombat(driver, shown, opt, out));
    if (opt.autoplay) return status(Autoplay(driver, shown, opt, out));
    if (windowed) {
        const bool saved = window.Run(driver, opt.seconds, out);
        world.ApplicationQuit();
        out << RunSummary(world, driver.frames()) << '\n';
        return session.ExitStatus(saved ? 0 : 1);
    }
    // The clients judged in this run: the saved count behind the level number, from where it was.
    auto* prefs = world.prefs();
    const int judgedBefore = prefs ? prefs->GetInt(gameplay::StaticVariables::PeopleChecked) : 0;
    auto progress = ProgressLine::ForStderr();
    driver.afterFrame = [&] {
        progress.Update([&] {
            const int judged = prefs ? prefs->GetInt(gameplay::StaticVariables::PeopleChecked) : 0;
            return ProgressLine::Reading{world.activeSceneName(), world.time().unscaledTime,
                                         judged - judgedBefore, 0};
        });
    };
    const uint64_t frames = driver.RunFor(opt.seconds >= 0 ? opt.seconds : kFallbackSeconds);
    progress.Finish();
    world.ApplicationQuit();
    out << RunSummary(world, frames) << '\n';
    return session.ExitStatus(signals->ExitStatus(0));
}

// Scripts are written by hand; anything larger is not one (or is a device that never ends).
constexpr size_t kMaxScriptBytes = 16 << 20;

// `file` "-" is standard input, read as far as a file would be.
int Script(const GlobalOptions& global, const std::string& file, std::istream& in,
           std::ostream& out, std::ostream& err) {
    std::string text, error;
    const bool read =
        file == "-" ? engine::ReadOutsideStream(in, "standard input", kMaxScriptBytes, text, error)
                    : engine::ReadOutsideFile(file, kMaxScriptBytes, text, error);
    if (!read) {
        err << "checkpoint script: " << error << '\n';
        return ScenarioScript::kBadScript;
    }
    std::vector<ScriptLine> lines;
    int line = 0;
    if (!ParseScript(text, lines, error, &line)) {
        out << JsonLine(
                   {{"line", line}, {"error", error}, {"bad_script", true}, {"badScript", true}})
            << '\n';
        return ScenarioScript::kBadScript;
    }
    GameSession session(global, "from the script '" + file + "'");
    ScenarioScript script(session, out);
    return session.ExitStatus(script.Run(lines));
}

// A number from `low` to `high`, checked on the text before CLI11 converts it: its own range
// checks let nan and inf through.
CLI::Validator FiniteRange(double low, double high) {
    // The bounds become whole numbers for the message only: 0 and 100 read "0 to 100" and not
    // "0.000000 to 100.000000". The comparison below uses them unrounded.
    auto range = std::to_string(static_cast<long long>(low)) + " to " +
                 std::to_string(static_cast<long long>(high));
    // Everything is captured by value, since the validator is called during parsing, long after
    // this function has returned. An empty string tells CLI11 that the text is accepted.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double v = 0;
            if (ParseFinite(text, v) && v >= low && v <= high) return {};
            return "'" + text + "' is not a number from " + range;
        },
        "NUMBER in [" + range + "]");
}

// The `run` subcommand and its options.
CLI::App* AddRunCommand(CLI::App& cli, RunOptions& run) {
    auto* runCmd = cli.add_subcommand("run", "Start the game");
    runCmd->add_flag("--headless", run.headless,
                     "Run without a window, on virtual time, as fast as possible");
    runCmd->add_option("--scene", run.scene,
                       "Start in this scene instead of the first in build order");
    runCmd
        ->add_option("--seconds", run.seconds, "Stop after this much virtual time (at most a day)")
        ->check(FiniteRange(0, kMaxRunSeconds));
    runCmd->add_option("--fps", run.fps, "Frames per virtual second")
        ->check(FiniteRange(kMinFps, kMaxFps));
    auto& window = run.window;
    runCmd->add_option("--width", window.width, "Window width in pixels")
        ->check(CLI::Range(1, 16384));
    runCmd->add_option("--height", window.height, "Window height in pixels")
        ->check(CLI::Range(1, 16384));
    runCmd->add_flag("--fullscreen", window.fullscreen, "Fill the display");
    runCmd->add_flag("--mute", window.mute, "Play no sound");
    runCmd->add_option("--screenshot", window.screenshot,
                       "Write the last frame to this PNG file when the run ends");
    runCmd->add_option("--input", window.inputFile,
                       "Play recorded input events (JSON lines) through the window");
    runCmd->add_flag("--fps-report", window.fpsReport,
                     "Print frame-time percentiles when the window closes");
    runCmd->add_flag(
        "--autoplay", run.autoplay,
        "A bot plays the level as a careful guard, or fights a combat scene (in the window, "
        "on real time, unless --headless)");
    runCmd->add_option("--clients", run.clients, "Clients the autoplay judges before it stops")
        ->check(CLI::Range(1, 100000));
    return runCmd;
}

// Why the options given to `run` do not make a run that does what they say: one that would
// never end, or options the mode leaves unused. Empty when they do.
std::string RunOptionsProblem(const CLI::App& runCmd, const RunOptions& run) {
    // Before the game starts: a run that cannot start creates nothing in the data directory.
    if (!run.scene.empty())
        if (auto problem = UnknownSceneProblem(run.scene); !problem.empty()) return problem;
    const bool clientsGiven = runCmd.count("--clients") > 0;
    if (clientsGiven && !run.autoplay) return "--clients counts the clients of --autoplay";
    if (clientsGiven && run.scene == content::kCombatDemoSceneName)
        return "--clients has no effect on the combat bot, which fights until the yard is clear";
    if (run.headless && !run.autoplay && run.seconds < 0)
        return "a headless run needs --seconds N (at most 86400) to know when to stop, or "
               "--autoplay";
    if (run.headless) {
        for (const char* windowOnly : {"--width", "--height", "--fullscreen", "--mute",
                                       "--screenshot", "--input", "--fps-report"})
            if (runCmd.count(windowOnly) > 0)
                return std::string(windowOnly) + " is for the window; --headless runs without one";
    }
    // The bot plays the window's game: recorded input would fight it for the buttons.
    if (run.autoplay && runCmd.count("--input") > 0)
        return "--input plays a recording, and --autoplay plays the bot; choose one";
    return {};
}

// `prefs list | get KEY | set TYPE KEY VALUE | delete KEY | export FILE | import FILE |
// restore [NAME]`.
struct PrefsCommandLine {
    CLI::App* prefs = nullptr;
    CLI::App *list = nullptr, *get = nullptr, *set = nullptr, *remove = nullptr;
    CLI::App *exportTo = nullptr, *importFrom = nullptr, *restore = nullptr;
    std::string key, type, value, file, setAside;
};

void AddPrefsCommand(CLI::App& cli, PrefsCommandLine& p) {
    p.prefs = cli.add_subcommand("prefs", "Read and change saved state (JSON lines)");
    p.prefs->require_subcommand(1);
    p.list = p.prefs->add_subcommand("list", "Every saved key");
    p.get = p.prefs->add_subcommand("get", "One saved key");
    p.get->add_option("KEY", p.key)->required();
    p.set = p.prefs->add_subcommand("set", "Save a value: set int|float|string KEY VALUE");
    p.set->add_option("TYPE", p.type, "int, float or string")->required();
    p.set->add_option("KEY", p.key)->required();
    p.set->add_option("VALUE", p.value)->required();
    p.remove = p.prefs->add_subcommand("delete", "Remove a saved key");
    p.remove->add_option("KEY", p.key)->required();
    p.exportTo = p.prefs->add_subcommand("export", "Write every saved value to a JSON file");
    p.exportTo->add_option("FILE", p.file)->required();
    p.importFrom = p.prefs->add_subcommand(
        "import", "Save the values of an exported file, each checked as set checks it");
    p.importFrom->add_option("FILE", p.file)->required();
    p.restore = p.prefs->add_subcommand(
        "restore", "List the stores set aside and what each holds, or bring NAME back");
    p.restore->add_option("NAME", p.setAside, "A store set aside, as the list names it");
}

// The store alone: no scene runs, and the log stays on stderr.
int Prefs(const GlobalOptions& global, const PrefsCommandLine& p, std::ostream& out,
          std::ostream& err) {
    std::string error;
    const auto dir = ResolveDataDir(global.dataDir, error);
    if (dir.empty()) {
        err << "checkpoint prefs: " << error << '\n';
        return 2;
    }
    // The tool works beside a running game, but the game keeps its own copy of every value and
    // writes it back when it changes.
    // Before the store is opened: the store in use is moved aside.
    if (*p.restore) return PrefsRestore(dir, p.setAside, out, err);
    if ((*p.set || *p.remove || *p.importFrom) && DataDirLock::HeldByAGame(dir)) {
        err << "checkpoint prefs: a game is running on '" << dir.string()
            << "'; it may overwrite what this writes\n";
    }
    engine::PreferenceStore store(dir / kStoreFileName, engine::Log::Main());
    if (*p.list) return PrefsList(store, out, err);
    if (*p.get) return PrefsGet(store, p.key, out, err);
    if (*p.set) return PrefsSet(store, p.type, p.key, p.value, out, err);
    if (*p.exportTo) return PrefsExport(store, dir, p.file, out, err);
    if (*p.importFrom) return PrefsImport(store, p.file, out, err);
    return PrefsDelete(store, p.key, out, err);
}

// The settings alone: no scene runs.
int Settings(const GlobalOptions& global, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto dir = ResolveDataDir(global.dataDir, error);
    // A missing data directory matters only when no settings file was named; with --settings the
    // file is enough to go on.
    if (dir.empty() && global.settingsFile.empty()) {
        err << "checkpoint settings: " << error << '\n';
        return 2;
    }
    return SettingsPrint(global.settingsFile, dir, out, err);
}

// `analytics list [--name N] [--service S] [--limit N] | summary | report FILE.html`.
struct AnalyticsCommandLine {
    // The Option pointers tell whether an option was given at all. The value cannot: a `limit` of
    // 0 is both the initial value and something --limit accepts.
    CLI::App* analytics = nullptr;
    CLI::App *list = nullptr, *summary = nullptr, *report = nullptr;
    std::string name, service, file;
    long long limit = 0;
    CLI::Option *nameOpt = nullptr, *serviceOpt = nullptr, *limitOpt = nullptr;
};

void AddAnalyticsCommand(CLI::App& cli, AnalyticsCommandLine& a) {
    a.analytics = cli.add_subcommand("analytics", "The events recorded for the analytics services");
    // As with `prefs`, exactly one action is required, so Analytics can take the report as the
    // remaining case.
    a.analytics->require_subcommand(1);
    a.list = a.analytics->add_subcommand("list", "Stored events as JSON lines, oldest first");
    a.nameOpt = a.list->add_option("--name", a.name, "Only events of this name");
    a.serviceOpt = a.list->add_option("--service", a.service, "Only events of this service")
                       ->check(CLI::IsMember({"analytics", "attribution", "crash"}));
    a.limitOpt = a.list->add_option("--limit", a.limit, "Only the newest N")
                     ->check(CLI::Range(0LL, 1000000000LL));
    a.summary = a.analytics->add_subcommand(
        "summary", "Counts by name and service, revenue by network, sessions and play time");
    a.report = a.analytics->add_subcommand("report", "A page of charts for producers");
    a.report->add_option("FILE", a.file, "The HTML file to write")->required();
}

// The analytics tools and the remote values: no scene runs, and the log stays on stderr.
int Analytics(const GlobalOptions& global, const AnalyticsCommandLine* a, std::ostream& out,
              std::ostream& err) {
    // Serves two subcommands: a null `a` stands for `remote-config`, which has no options of its
    // own, and otherwise `a` tells which analytics action to run.
    std::string error;
    const auto dir = ResolveDataDir(global.dataDir, error);
    if (dir.empty()) {
        err << "checkpoint: " << error << '\n';
        return 2;
    }
    if (a && *a->list) {
        AnalyticsListOptions o;
        // Each filter is set only when its option was given, so one left out keeps the initial
        // value of AnalyticsListOptions.
        if (*a->nameOpt) o.name = a->name;
        if (*a->serviceOpt) o.service = a->service;
        if (*a->limitOpt) o.limit = a->limit;
        return AnalyticsList(dir, o, out, err);
    }
    if (a && *a->summary) return AnalyticsSummary(dir, out, err);
    if (a) return AnalyticsReport(dir, a->file, out, err);
    // Problems in the settings are printed but do not stop the command. The settings are installed
    // before the print, which is handed only the directory and not the settings.
    std::vector<std::string> problems;
    sdk::ServiceSettings::Install(LoadServiceSettings(global.settingsFile, dir, problems));
    for (const auto& p : problems) err << "checkpoint remote-config: " << p << '\n';
    return RemoteConfigPrint(dir, out, err);
}

// The console's level and colours as this command line asks, put back as they were after it:
// tests and tools run many command lines in one process.
class ConsoleSettings {
  public:
    ConsoleSettings(engine::LogLevel least, bool colour)
        : least_(engine::Log::Main().consoleLevel()), colour_(engine::Log::Main().consoleColour()) {
        engine::Log::Main().SetConsoleLevel(least);
        engine::Log::Main().SetConsoleColour(colour);
    }
    ~ConsoleSettings() {
        engine::Log::Main().SetConsoleLevel(least_);
        engine::Log::Main().SetConsoleColour(colour_);
    }
    ConsoleSettings(const ConsoleSettings&) = delete;
    ConsoleSettings& operator=(const ConsoleSettings&) = delete;

  private:
    engine::LogLevel least_;
    bool colour_;
};

// Colours on stderr only for a terminal, and never when NO_COLOR is set to anything.
bool StderrWantsColour() {
    const char* noColour = std::getenv("NO_COLOR");
    return isatty(STDERR_FILENO) && !(noColour && *noColour);
}

// What is wrong when a global option comes after the subcommand (`checkpoint run --seed 3`);
// empty when none does.
std::string GlobalOptionAfterSubcommand(const CLI::App& cli, int argc, const char* const* argv) {
    auto global = [&](std::string_view word) -> const CLI::Option* {
        if (!word.starts_with("--")) return nullptr;
        const std::string name(word.substr(2, word.find('=') - 2));
        for (const auto* o : cli.get_options())
            for (const auto& l : o->get_lnames())
                if (l == name && name != "help") return o;
        return nullptr;
    };
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (const auto* o = global(word)) {
            if (o->get_type_size() != 0 && word.find('=') == std::string_view::npos) ++i;
            continue;
        }
        if (!word.starts_with("-")) break;  // the subcommand
    }
    if (i >= argc) return {};
    const std::string subcommand = argv[i];
    for (++i; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        if (!global(word)) continue;
        const std::string option(word.substr(0, word.find('=')));
        return option + ": global options go before the subcommand, as in checkpoint " + option +
               " ... " + subcommand;
    }
    return {};
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    return RunCli(argc, argv, std::cin, out, err);
}

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    CLI::App cli{"checkpoint: a first-person checkpoint-guard game", "checkpoint"};
    cli.set_version_flag("--version", std::string("checkpoint ") + CHECKPOINT_VERSION);
    cli.require_subcommand(1);

    GlobalOptions global;
    uint64_t seed = 1;
    auto* dataDirOpt =
        cli.add_option("--data-dir", global.dataDir,
                       "Where saved state lives (default $XDG_DATA_HOME/checkpoint)");
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of the run's random source")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    uint64_t v = 0;
                    if (ParseSeed(text, v)) return {};
                    return "'" + text + "' is not a whole number from 0 to 18446744073709551615";
                },
                "UINT64"));
    cli.add_option("--trace", global.traceFile, "Write notable events as JSON lines to FILE");
    cli.add_option("--log-file", global.logFile,
                   "Append every log line to FILE, whatever the level, each after its time");
    std::string logLevel = "info";
    auto* logLevelOpt =
        cli.add_option("--log-level", logLevel,
                       "Least severe log lines shown on stderr: error, warning, info (default) "
                       "or debug")
            ->check(CLI::IsMember({"error", "warning", "info", "debug"}));
    bool quiet = false;
    cli.add_flag("--quiet", quiet, "Only warnings and errors on stderr (--log-level warning)")
        ->excludes(logLevelOpt);
    cli.add_option(
        "--settings", global.settingsFile,
        "Settings of the outside services (default settings.json in the data directory)");

    RunOptions run;
    auto* runCmd = AddRunCommand(cli, run);

    std::string scriptFile;
    auto* scriptCmd = cli.add_subcommand("script", "Run a scenario script");
    scriptCmd->add_option("FILE", scriptFile, "The script, or - to read it from standard input")
        ->required();
    scriptCmd->footer(ScriptCommandsHelp());

    auto* scenesCmd = cli.add_subcommand("scenes", "List the scenes in build order, one a line");

    PrefsCommandLine prefsCmd;
    AddPrefsCommand(cli, prefsCmd);

    auto* settingsCmd =
        cli.add_subcommand("settings", "Print the settings of the outside services in force");
    bool settingsDefaults = false;
    settingsCmd->add_flag("--defaults", settingsDefaults,
                          "Print every built-in setting with its type and meaning, one a line");

    AnalyticsCommandLine analyticsCmd;
    AddAnalyticsCommand(cli, analyticsCmd);
    auto* remoteConfigCmd = cli.add_subcommand(
        "remote-config", "The remote values in force and where each came from (JSON lines)");

    auto* doctorCmd = cli.add_subcommand(
        "doctor", "Check what the game needs on this machine, each with how to fix it");
    bool doctorWindow = false;
    doctorCmd->add_flag("--window", doctorWindow,
                        "Fail also when the window cannot be had (display, OpenGL, sound, font)");

    // Last, so that it sees every other command.
    auto* completionCmd = cli.add_subcommand("completion", "Print the shell completion script");
    std::string shell;
    completionCmd->add_option("SHELL", shell, "The shell: bash")
        ->required()
        ->check(CLI::IsMember({"bash"}));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (const auto misplaced = GlobalOptionAfterSubcommand(cli, argc, argv);
            !misplaced.empty() && e.get_exit_code() != 0) {
            err << "checkpoint: " << misplaced << '\n';
            return 2;
        }
        // --help and --version end here too, with status 0; every mistake is a usage error.
        return cli.exit(e, out, err) == 0 ? 0 : 2;
    }
    if (quiet) logLevel = "warning";
    const ConsoleSettings console(logLevel == "error"     ? engine::LogLevel::Error
                                  : logLevel == "warning" ? engine::LogLevel::Warning
                                                          : engine::LogLevel::Log,
                                  StderrWantsColour());
    if (*seedOpt) global.seed = seed;
    // An empty name would quietly mean the default directory: someone's real saved game.
    if (*dataDirOpt && global.dataDir.empty()) {
        err << "checkpoint: --data-dir: the directory name is empty\n";
        return 2;
    }

    try {
        if (*runCmd) return Run(global, run, RunOptionsProblem(*runCmd, run), out, err);
        if (*scriptCmd) return Script(global, scriptFile, in, out, err);
        if (*scenesCmd) {
            for (const auto& name : SceneNames()) out << name << '\n';
            return 0;
        }
        if (*prefsCmd.prefs) return Prefs(global, prefsCmd, out, err);
        if (*settingsCmd && settingsDefaults) return SettingsDefaultsPrint(out);
        if (*settingsCmd) return Settings(global, out, err);
        if (*analyticsCmd.analytics) return Analytics(global, &analyticsCmd, out, err);
        if (*remoteConfigCmd) return Analytics(global, nullptr, out, err);
        if (*doctorCmd) return Doctor(global, doctorWindow, out, err);
        if (*completionCmd) {
            out << BashCompletion(cli);
            return 0;
        }
    } catch (const std::exception& e) {
        err << "checkpoint: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
