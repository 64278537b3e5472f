/*
 * Runs a fixed table of checks on the machine and prints a JSON line for each, followed by a
 * verdict. Doctor builds the table, each row pairing a Check with a probe, and passes the probes
 * one by one through Probe, which can turn what they log into a reason. The rows run in order and
 * share one flag, so the display row has to come before the OpenGL row. Failures are counted
 * separately for headless and window needs, and the two counts decide the verdict and the exit
 * status.
 */
#include "app/DoctorCommand.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "app/GameSession.h"
#include "app/TextBytes.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "frontend/AudioOutput.h"
#include "frontend/GameWindow.h"
#include "frontend/Speaker.h"
#include "frontend/TextRaster.h"

namespace app {

namespace {

struct Check {
    std::string name;
    bool forWindowOnly;  // a headless run does without it
    std::string fix;     // what to do when it fails
};

// Runs `probe` with the log kept off the console; false, with `detail` the probe's reason or
// the last warning it logged, when it failed.
bool Probe(const std::function<bool(std::string&)>& probe, std::string& detail) {
    auto& log = engine::Log::Main();
    // The earlier console setting is remembered rather than assumed on, so a log that was already
    // quiet stays quiet afterwards.
    const bool console = log.console();
    log.SetConsole(false);
    std::string logged;
    const auto id = log.Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Log) logged = line;
    });
    const bool ok = probe(detail);
    log.Unsubscribe(id);
    log.SetConsole(console);
    // The probe's own words win. A probe such as the audio one, which returns false without
    // filling `detail` itself, gets the last line logged at a level other than plain Log.
    if (!ok && detail.empty()) detail = logged;
    return ok;
}

bool DataDirWritable(const GlobalOptions& global, std::string& detail) {
    std::string error;
    const auto dir = ResolveDataDir(global.dataDir, error);
    if (dir.empty()) {
        detail = error;
        return false;
    }
    // A directory made for the check goes again: the doctor leaves nothing behind.
    std::error_code ec;
    // Climbs to the topmost directory that does not exist yet. With only /home/u present, a data
    // directory /home/u/.local/share/checkpoint gives `made` = /home/u/.local, the one path whose
    // removal undoes everything create_directories adds.
    auto made = dir;
    while (made.has_parent_path() && made.parent_path() != made &&
           !std::filesystem::exists(made.parent_path(), ec))
        made = made.parent_path();
    // When the data directory was there beforehand the climb ends on that directory itself, and
    // without this clear the remove_all below would delete the saved game.
    if (std::filesystem::exists(made, ec)) made.clear();
    std::filesystem::create_directories(dir, ec);
    // A file written, brought to the disk and removed again, as the saved state will be.
    const auto probe = dir / (".doctor-" + std::to_string(::getpid()));
    std::string why;
    auto file = engine::OutputFile::Open(probe.string(), engine::OutputFile::Mode::Truncate, why);
    const bool ok = file && file->Write("checkpoint doctor\n") && file->Sync();
    if (!ok)
        detail =
            "'" + dir.string() + "' cannot be written (" + (file ? file->failure() : why) + ")";
    else
        detail = "'" + dir.string() + "'";
    // Closes the file first, so that the removal does not act on one still open.
    file.reset();
    std::filesystem::remove(probe, ec);
    if (!made.empty()) std::filesystem::remove_all(made, ec);
    return ok;
}

}  // namespace

int Doctor(const GlobalOptions& global, bool window, std::ostream& out, std::ostream&) {
    struct Row {
        Check check;
        std::function<bool(std::string&)> probe;
    };
    bool hasDisplay = false;
    const std::vector<Row> rows = {
        {{"dataDirectory", false,
          "choose a directory you can write with --data-dir DIR, or give yourself write access "
          "to it"},
         [&](std::string& d) { return DataDirWritable(global, d); }},
        {{"display", true,
          "run it in a desktop session, or under a virtual display: xvfb-run -a checkpoint run "
          "(sudo apt-get install xvfb xauth)"},
         [&](std::string& d) { return hasDisplay = frontend::GameWindow::DisplayAvailable(d); }},
        {{"opengl", true,
          "install Mesa's drivers (sudo apt-get install libgl1-mesa-dri), or try "
          "LIBGL_ALWAYS_SOFTWARE=1 on a machine whose driver lacks OpenGL 3.3"},
         [&](std::string& d) {
             if (!hasDisplay) {
                 d = "not tried: there is no display";
                 return false;
             }
             // A small window, opened and closed at once: the same way the game opens its own.
             frontend::GameWindow test;
             frontend::WindowOptions options;
             options.width = 64;
             options.height = 64;
             options.mute = true;
             if (!test.Open(options, d)) return false;
             d = "a window with an OpenGL 3.3 context opened";
             return true;
         }},
        {{"audio", true,
          "connect an audio device or start the sound server (PipeWire or PulseAudio); without "
          "one the game plays on silently, as it does with --mute"},
         [](std::string& d) {
             frontend::AudioOutput audio;
             if (!audio.Open(false)) return false;
             d = "the default audio device opened";
             return true;
         }},
        {{"font", true, "sudo apt-get install fonts-dejavu-core"},
         [](std::string& d) {
             frontend::TextRaster text;
             // Set before the attempt, so the font file is named whether or not it loads.
             d = frontend::TextRaster::kFontFile;
             return text.Font(24) != nullptr;
         }},
        {{"speech", true,
          "sudo apt-get install espeak-ng (without it the clients speak in babble)"},
         [](std::string& d) {
             const frontend::Speaker speaker;
             if (speaker.available()) d = "espeak-ng found";
             return speaker.available();
         }},
    };
    int headlessProblems = 0, windowProblems = 0;
    for (const auto& row : rows) {
        std::string detail;
        const bool ok = Probe(row.probe, detail);
        // In this order, for a reader going down the list.
        nlohmann::ordered_json line = {
            {"check", row.check.name},
            {"ok", ok},
            {"neededFor", row.check.forWindowOnly ? "window" : "every run"},
            {"detail", detail}};
        if (!ok) {
            line["fix"] = row.check.fix;
            ++(row.check.forWindowOnly ? windowProblems : headlessProblems);
        }
        // The replace handler swaps invalid UTF-8, which a path in `detail` may hold, for U+FFFD;
        // the default one would throw and lose the line.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    const char* verdict = headlessProblems ? "not ready"
                          : windowProblems ? "headless only"
                                           : "ready";
    out << JsonLine({{"doctor", verdict}, {"problems", headlessProblems + windowProblems}}) << '\n';
    // The verdict ignores `window`, the status does not. With a writable data directory but no
    // display the verdict is "headless only", and the status is 0 when `window` is false and 1
    // when it is true.
    return headlessProblems || (window && windowProblems) ? 1 : 0;
}

}  // namespace app
