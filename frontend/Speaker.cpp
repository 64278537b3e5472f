/*
 * Turns a voice line into samples by running a speech program as a child process, and keeps the
 * finished result as a WAV for later calls. The constructor resolves the program once; Speak then
 * looks in the cache folder first. On a miss it runs the program into a temporary file, trims the
 * silence, works out a pace that fills the clip, runs again if that pace differs enough, then
 * shapes and stores the line. The members that calls change are atomic or locked, so Speak can run
 * on several threads.
 */
#include "frontend/Speaker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/WavFile.h"

extern char** environ;

namespace frontend {

namespace {

constexpr int kEvenPace = 175;  // words a minute: the synthesiser's own pace
constexpr double kRate = ClipSynth::kSampleRate;
constexpr float kLoudest = 0.6f;  // as loud as the other voices of the mix

// An empty result means no executable was found. A name with a slash is taken as a path and not
// searched for.
std::string Found(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets an empty last entry be tried: in "/a:" the second pass starts at 3, the string's
    // size, and looks in ".", as an empty PATH entry means the current folder. After the last
    // entry start is size + 1, which ends the loop.
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Names a kept line by everything that decides how it sounds.
std::string KeyOf(const engine::Speech& speech, float seconds) {
    // Line breaks keep neighbouring fields apart, and the length counts in hundredths of a second:
    // 1.234 s and 1.23 s both give 123 and so share a kept file.
    const std::string what = speech.words + '\n' + speech.voice + '\n' +
                             std::to_string(speech.pitch) + '\n' +
                             std::to_string(std::lround(seconds * 100));
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : what) h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "line_%016llx", static_cast<unsigned long long>(h));
    return name;
}

// The synthesiser leaves a little silence at both ends; the line is what lies between.
void TrimSilence(Samples& s) {
    constexpr float kQuiet = 0.01f;
    const size_t margin = static_cast<size_t>(kRate * 0.01);
    auto first = std::find_if(s.begin(), s.end(), [](float v) { return std::abs(v) > kQuiet; });
    if (first == s.end()) {
        s.clear();
        return;
    }
    auto last = std::find_if(s.rbegin(), s.rend(), [](float v) { return std::abs(v) > kQuiet; });
    const size_t from = static_cast<size_t>(first - s.begin());
    // The distance from rbegin counts the quiet samples at the end, so this is one past the last
    // loud one: 1000 samples with 30 quiet at the end give 970.
    const size_t to = s.size() - static_cast<size_t>(last - s.rbegin());
    s = Samples(s.begin() + static_cast<std::ptrdiff_t>(from > margin ? from - margin : 0),
                s.begin() + static_cast<std::ptrdiff_t>(std::min(s.size(), to + margin)));
}

// At most `frames` long, starting and ending at rest, as loud as the other voices.
void Finish(Samples& s, size_t frames) {
    if (s.size() > frames) s.resize(frames);
    // Half the length at most, so the two ramps never overlap on a very short line.
    const size_t ramp = std::min(s.size() / 2, static_cast<size_t>(kRate * 0.01));
    for (size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
    // Measured after cutting and fading, so the loudest sample that remains lands on kLoudest: a
    // peak of 0.3 doubles everything. Pure silence is left alone, which avoids dividing by zero.
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : s) v *= kLoudest / peak;
}

}  // namespace

std::filesystem::path Speaker::DefaultCacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "checkpoint";
    if (const char* home = std::getenv("HOME"); home && home[0])
        return std::filesystem::path(home) / ".cache" / "checkpoint";
    return {};
}

Speaker::Speaker(std::string program, std::filesystem::path cacheFolder)
    : program_(Found(program)), cacheFolder_(std::move(cacheFolder)) {
    if (program_.empty())
        engine::LogWarning("No speech: " + program +
                           " is not installed, so clients babble their lines");
}

std::optional<Samples> Speaker::Speak(const engine::Speech& speech, float seconds) const {
    // Written as !(seconds > 0) so that NaN is turned away too.
    if (!available() || speech.words.empty() || !(seconds > 0)) return std::nullopt;
    const size_t frames = static_cast<size_t>(std::lround(seconds * kRate));
    const std::string key = KeyOf(speech, seconds);
    const auto kept = cacheFolder_ / (key + ".wav");
    std::string why;
    std::error_code ec;
    if (std::filesystem::exists(kept, ec))
        if (auto s = ReadWav(kept, why)) return s;
    // A kept line that cannot be read is made again.
    if (!cacheFolder_.empty()) std::filesystem::create_directories(cacheFolder_, ec);
    if (cacheFolder_.empty() || ec) {
        Problem("no speech cache folder " + cacheFolder_.string() +
                (ec ? ": " + ec.message() : std::string()));
        return std::nullopt;
    }
    // The process id and a serial shared by all Speakers in the process keep parallel runs from
    // writing to the same temporary file, even for the same line.
    static std::atomic<unsigned> serial{0};
    const auto raw = cacheFolder_ / (key + ".raw" + std::to_string(::getpid()) + "_" +
                                     std::to_string(serial.fetch_add(1)) + ".wav");
    // Spoken at an even pace first; then once more at the pace that fits the clip, so a slow
    // voice takes its time and a quick one hurries.
    auto speakAt = [&](int pace) -> std::optional<Samples> {
        std::optional<Samples> s;
        if (Run(speech, pace, raw, why)) s = ReadWav(raw, why);
        std::filesystem::remove(raw, ec);
        if (!s)
            Problem(why);
        else
            TrimSilence(*s);
        return s;
    };
    auto line = speakAt(kEvenPace);
    if (!line || line->empty()) return std::nullopt;  // nothing to hear: babbled instead
    const double want = 0.95 * static_cast<double>(frames);
    // The first take's length sets the second pace. For a 2 s clip the aim is 1.9 s: a take of
    // 2.85 s is 1.5 times that and gives 262 words a minute. Because of the limits a long line can
    // still overrun, and Finish then cuts it.
    const int pace = static_cast<int>(
        std::clamp(kEvenPace * static_cast<double>(line->size()) / want, 130.0, 450.0));
    // From 170 to 180 the first take is near enough, which saves a second run.
    if (std::abs(pace - kEvenPace) > 5) {
        auto fitted = speakAt(pace);
        if (!fitted || fitted->empty()) return std::nullopt;
        line = std::move(fitted);
    }
    Finish(*line, frames);
    RoundToWavSteps(*line);
    if (!WriteWav(kept, *line, why)) Problem(why);
    return line;
}

bool Speaker::Run(const engine::Speech& speech, int wordsPerMinute,
                  const std::filesystem::path& wav, std::string& why) const {
    const std::string voice = speech.voice.empty() ? "en" : speech.voice;
    const std::string pitch = std::to_string(std::clamp(speech.pitch, 0, 99));
    const std::string pace = std::to_string(wordsPerMinute);
    const std::string out = wav.string();
    // The -- ends the options, so words that begin with a dash are not read as one.
    std::vector<std::string> args = {program_, "-v", voice, "-p", pitch,       "-s",
                                     pace,     "-w", out,   "--", speech.words};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change before the child has started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawn returns its error number instead of setting errno, so the message is made from
    // the result.
    const int failed = posix_spawn(&child, program_.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) {
        why = program_ + " could not start: " + std::generic_category().message(failed);
        return false;
    }
    ++made_;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) {
            why = program_ + " was lost: " + std::generic_category().message(errno);
            return false;
        }
    // A child killed by a signal is reported with a negative status: signal 9 gives -9.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = program_ + " failed on \"" + speech.words + "\" (status " +
              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status)) + ")";
        return false;
    }
    return true;
}

void Speaker::Problem(const std::string& why) const {
    std::lock_guard lock(problemLock_);
    // Only the first problem is kept, and once it has been taken later ones are dropped for the
    // life of this Speaker.
    if (!problem_ && !problemTold_) problem_ = why;
}

std::optional<std::string> Speaker::TakeProblem() const {
    std::lock_guard lock(problemLock_);
    if (!problem_) return std::nullopt;
    problemTold_ = true;
    return std::exchange(problem_, std::nullopt);
}

}  // namespace frontend
