// The saved game as a player or tester reaches it from outside: the prefs tool, scripts and
// output options given odd bytes, odd paths, an unwritable or full disk, and two games at once.
// Nothing may be reported as saved that was not, and nothing may wipe or leave the saved game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/Cli.h"
#include "app/DataDirLock.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Reaches the saved game three ways: RunCli inside this process, the same call in a forked child
// with fewer rights, and the real binary where signals, locks or waiting need a process of their
// own. The fixture gives each test a directory of its own; `data` inside it goes in front of the
// arguments as --data-dir and is read at each call, so a test may point it elsewhere. ReadAll
// returns an empty string for a file it cannot open, so comparing before and after also works
// where no store exists.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Result {
    // The exit status, or -1 when a child gave no usable answer or was still running at its
    // deadline.
    int status;
    std::string out, err;
};

// Where a command runs besides in this process: as an ordinary user, for whom permission bits
// count (the tests run as root), or with a file size limit standing in for a full disk.
struct Child {
    // Takes effect only when the tests run as root; any other user already has permission bits
    // enforced.
    bool ordinaryUser = false;
    rlim_t fileSizeLimit = 0;
};
// Kept apart from the 0, 1 and 2 the commands here exit with, so the parent can tell a child that
// could not be set up from one that answered.
constexpr int kCannotSwitchUser = 77;

class SavedStateTest : public ::testing::Test {
  protected:
    SavedStateTest() {
        // Process id and counter together keep directories apart, both between test processes at
        // the same time and between tests in one process.
        static std::atomic<int> n{0};
        dir = fs::temp_directory_path() /
              ("checkpoint-saved-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::create_directories(dir);
        data = dir / "data";
        engine::Log::Main().SetConsole(false);
    }
    ~SavedStateTest() override {
        // A test may have left `data` without write permission, which would stop remove_all for an
        // ordinary user. Errors go to `ec` because a destructor must not throw.
        std::error_code ec;
        fs::permissions(data, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        engine::Log::Main().SetConsole(true);
    }

    Result CliRaw(std::vector<std::string> args) {
        args.insert(args.begin(), "checkpoint");
        // Pointers are taken after the insert, which may move the strings; `args` then stays as it
        // is until RunCli returns.
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        const int status = app::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
        return {status, out.str(), err.str()};
    }
    Result Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.string()});
        return CliRaw(std::move(args));
    }

    // Runs the command line in a forked child under `how`; status kCannotSwitchUser when the
    // child could not become an ordinary user.
    Result CliInChild(const std::vector<std::string>& args, Child how) {
        int fds[2];
        if (::pipe(fds) != 0) return {-1, "", "no pipe"};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // The group goes first: once the user has changed, the child no longer has the right
            // to change its group.
            if (how.ordinaryUser && ::geteuid() == 0 &&
                (::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(kCannotSwitchUser);
            if (how.fileSizeLimit) {
                ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
                // The limit counts for regular files, not for the pipe, so the child can still
                // send its answer.
                const rlimit limit{how.fileSizeLimit, how.fileSizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kCannotSwitchUser);
            }
            const Result r = Cli(args);
            // Status and output size come first so the parent can split the rest: 2, 3 and abcoops
            // give the output abc and the errors oops.
            const std::string message = std::to_string(r.status) + "\n" +
                                        std::to_string(r.out.size()) + "\n" + r.out + r.err;
            // A pipe may take only part of a long message at a time, so the rest is written in
            // further rounds.
            for (size_t done = 0; done < message.size();) {
                const ssize_t w = ::write(fds[1], message.data() + done, message.size() - done);
                if (w <= 0) _exit(3);
                done += static_cast<size_t>(w);
            }
            // _exit skips destructors, so the child does not remove the test directory the parent
            // still uses.
            _exit(0);
        }
        ::close(fds[1]);
        std::string got;
        char buf[65536];
        // Read to the end before waiting: a child with more to say than the pipe holds would block
        // in write while the parent blocked in waitpid. The end comes only because the parent
        // closed its own writing end.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            got.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotSwitchUser)
            return {kCannotSwitchUser, "", ""};
        std::istringstream in(got);
        Result r{-1, "", ""};
        size_t outSize = 0;
        // get() takes just the one line break after the size, so blank space at the start of the
        // output is kept.
        if (!(in >> r.status >> outSize) || in.get() != '\n') return {-1, "", got};
        const std::string rest{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        r.out = rest.substr(0, outSize);
        // substr throws when it starts past the end; min() turns a message that was cut short into
        // empty errors.
        r.err = rest.substr(std::min(outSize, rest.size()));
        return r;
    }

    // Starts the real `checkpoint` binary with its output in files of the test directory.
    pid_t Spawn(const std::vector<std::string>& args, const std::string& name) {
        // Files need no reader, so the game cannot stall on a full pipe while the test does
        // something else.
        const std::string out = (dir / (name + ".out")).string();
        const std::string err = (dir / (name + ".err")).string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Exit status 126 says the output files could not be set up, 127 below that the binary
            // could not be started.
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) _exit(126);
            // As a player's terminal starts it, even when this test runs as a background job.
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            std::vector<const char*> argv{CHECKPOINT_BINARY};
            for (const auto& a : args) argv.push_back(a.c_str());
            argv.push_back(nullptr);
            ::execv(CHECKPOINT_BINARY, const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        return pid;
    }
    // Runs the binary to its end; status -1 if it was still running after `seconds`.
    Result RunBinary(const std::vector<std::string>& args, double seconds) {
        // A fixed name: each call overwrites run.out and run.err of the one before, while a
        // process from Spawn under another name keeps its files.
        const pid_t pid = Spawn(args, "run");
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return {-1, ReadAll(dir / "run.out"), ReadAll(dir / "run.err")};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A death by signal is reported the way a shell does it: SIGKILL, number 9, gives 137.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                ReadAll(dir / "run.out"), ReadAll(dir / "run.err")};
    }

    std::string Script(const std::string& text) {
        const auto path = dir / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }
    static std::vector<nlohmann::json> Lines(const std::string& out) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
        return lines;
    }
    // An unsaved key is an answer too: status 0 with a null `type`. Empty output becomes a null
    // value here, since parsing it would throw.
    nlohmann::json Get(const std::string& key) {
        const auto r = Cli({"prefs", "get", key});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out.empty() ? nlohmann::json() : nlohmann::json::parse(r.out);
    }
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        std::error_code ec;
        // With an error code, a `data` that is missing or is a regular file gives an empty list
        // instead of an exception.
        for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(it->path());
        }
        return found;
    }

    fs::path dir;
    fs::path data;
};

// Bytes that are not UTF-8 (a lone byte, a cut sequence, a surrogate, an overlong form, past
// U+10FFFF, beside a backslash) and how every JSON answer shows them.
struct Bytes {
    const char* raw;
    // The text after JSON parsing, with each bad byte as a backslash, x and two hex digits.
    const char* shown;
};
// In the last entry the text's own backslash is doubled, so it cannot be mistaken for the start of
// an escaped byte. TraceAndLogCarryAnyBytesTheGameSaves counts on six entries.
const Bytes kNotUtf8[] = {
    {"\xff", "\\xFF"},
    {"a\xc3", "a\\xC3"},
    {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
    {"\xc0\xaf", "\\xC0\\xAF"},
    {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"C:\\dir\xfe", "C:\\\\dir\\xFE"},
};

TEST_F(SavedStateTest, TextThatIsNotUtf8IsRefusedAtSetAndShownEscapedWhenAlreadySaved) {
    for (const auto& b : kNotUtf8) {
        SCOPED_TRACE(b.shown);
        fs::remove_all(data);
        // Refused as the value, as the key, and in messages shown escaped.
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"prefs", "set", "string", "Name", b.raw},
                 {"prefs", "set", "string", b.raw, "v"},
                 {"prefs", "set", "int", "Name", b.raw},
             }) {
            const auto r = Cli(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_NE(r.err.find(b.shown), std::string::npos) << r.err;
        }
        // None of the three refused commands may have left a value under the good key.
        EXPECT_EQ(Get("Name")["type"], nullptr);

        // The game (or an older build) saved such text anyway: every reader shows it.
        {
            // The store is opened directly, past the check in `set`, and closed at the end of the
            // block before the tool reads the file.
            engine::Log log;
            log.SetConsole(false);
            engine::PreferenceStore store(data / app::kStoreFileName, log);
            store.SetString("Name", b.raw);
            store.SetInt(b.raw, 1);
        }
        const auto list = Cli({"prefs", "list"});
        ASSERT_EQ(list.status, 0) << list.err;
        const auto lines = Lines(list.out);
        ASSERT_EQ(lines.size(), 2u);
        const auto keyLine = Get(b.raw);
        EXPECT_EQ(keyLine["pref"], b.shown);
        EXPECT_EQ(keyLine["value"], 1);
        EXPECT_EQ(keyLine["escaped"], true);
        // Where the key sorts depends on its bytes: C comes before Name, the others after it.
        EXPECT_TRUE(keyLine == lines[0] || keyLine == lines[1]);
        const auto valueLine = Get("Name");
        EXPECT_EQ(valueLine["value"], b.shown);
        EXPECT_EQ(valueLine["escaped"], true);

        const auto script = Cli({"script", Script("pref get Name\n")});
        ASSERT_EQ(script.status, 0) << script.out;
        EXPECT_EQ(Lines(script.out).at(0)["value"], b.shown);

        // The key is given as raw bytes but answered in its shown form; the raw key must then be
        // gone.
        const auto deleted = Cli({"prefs", "delete", b.raw});
        ASSERT_EQ(deleted.status, 0) << deleted.err;
        EXPECT_EQ(nlohmann::json::parse(deleted.out)["deleted"], b.shown);
        EXPECT_EQ(Get(b.raw)["type"], nullptr);
    }
}

TEST_F(SavedStateTest, Utf8TextIsSavedAndShownAsItIs) {
    // Text that is valid UTF-8 is not escaped, so its backslash stays single, unlike beside a bad
    // byte. Empty text is a value like any other.
    for (const char* text : {"Guard Ümit", "\xf0\x9f\x98\x80", "back\\slash", "", "\xef\xbf\xbf"}) {
        SCOPED_TRACE(text);
        const auto r = Cli({"prefs", "set", "string", "Name", text});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = Get("Name");
        EXPECT_EQ(j["value"], text);
        EXPECT_FALSE(j.contains("escaped"));
    }
}

TEST_F(SavedStateTest, TraceAndLogCarryAnyBytesTheGameSaves) {
    const auto trace = dir / "trace.jsonl";
    {
        // The session ends with this block, so the trace is complete when it is read below.
        app::GlobalOptions options;
        options.dataDir = data.string();
        options.traceFile = trace.string();
        app::GameSession session(options);
        for (const auto& b : kNotUtf8) {
            session.prefs().SetString("Name", b.raw);
            session.prefs().DeleteKey("Name");
            engine::LogWarning(std::string("odd name ") + b.raw);
        }
    }
    int writes = 0, deletes = 0, logs = 0;
    std::istringstream in(ReadAll(trace));
    for (std::string line; std::getline(in, line);) {
        // The JSON parser rejects text that is not UTF-8, so a raw byte in the trace would throw
        // here.
        const auto j = nlohmann::json::parse(line);
        writes += j["event"] == "pref_write";
        deletes += j["event"] == "pref_delete";
        logs += j["event"] == "log";
        if (j["event"] == "pref_write") {
            EXPECT_EQ(j["escaped"], true);
        }
    }
    // Each of the six entries makes one write, one delete and one warning, so the session may add
    // no log event of its own.
    EXPECT_EQ(writes, 6);
    EXPECT_EQ(deletes, 6);
    EXPECT_EQ(logs, 6);
}

TEST_F(SavedStateTest, OutputOntoTheGamesOwnFilesIsRefusedBeforeAnythingIsOpened) {
    ASSERT_EQ(Cli({"prefs", "set", "int", "PeopleChecked", "229"}).status, 0);
    fs::create_directories(data / "sub");
    // Other ways to the same files: a link, a link whose target does not exist yet, a link to the
    // directory, and a hard link, which has a path of its own and gives itself away only by file
    // identity.
    fs::create_symlink(data / "prefs.db", dir / "link");
    fs::create_symlink(data / "prefs.db-journal", dir / "dangling");
    fs::create_symlink(data, dir / "alias");
    fs::create_hard_link(data / "prefs.db", dir / "hard");
    const std::string d = data.string();
    // Several of these do not exist, so a refusal cannot depend on finding the file; others spell
    // a path with dots or doubled slashes.
    const std::vector<std::string> paths = {
        d + "/prefs.db",
        d + "/./prefs.db",
        d + "/sub/../prefs.db",
        d + "//prefs.db-wal",
        d + "/prefs.db-shm",
        d + "/prefs.db-journal",
        d + "/prefs.db.damaged-20240101-000000",
        d + "/analytics.db",
        d + "/analytics.db-wal",
        d + "/" + app::DataDirLock::kFileName,
        (dir / "link").string(),
        (dir / "dangling").string(),
        (dir / "alias" / "prefs.db-wal").string(),
        (dir / "hard").string(),
    };
    const std::string before = ReadAll(data / "prefs.db");
    for (const char* option : {"--trace", "--log-file"}) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(option) + " " + path);
            const auto r = Cli({option, path, "run", "--headless", "--seconds", "0.1"});
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find("is one of the game's own files"), std::string::npos) << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
    }
    EXPECT_EQ(ReadAll(data / "prefs.db"), before);
    // Opening an output would have created these, so their absence shows that the refusal came
    // first.
    for (const char* absent : {"prefs.db-journal", "prefs.db-wal", "analytics.db", "sub/prefs.db",
                               "prefs.db.damaged-20240101-000000"}) {
        EXPECT_FALSE(fs::exists(data / absent)) << absent;
    }
    EXPECT_TRUE(SetAside().empty());
    EXPECT_EQ(Get("PeopleChecked")["value"], 229);

    // Any other file, in the data directory too, is the player's to choose.
    const auto trace = data / "trace.jsonl";
    // Run without --headless, which logs a warning and so puts a line into game.log.
    const auto ok = Cli({"--trace", trace.string(), "--log-file", (data / "game.log").string(),
                         "run", "--seconds", "0.1"});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_FALSE(ReadAll(trace).empty());
    EXPECT_NE(ReadAll(data / "game.log").find("[warning]"), std::string::npos);
}

TEST_F(SavedStateTest, AFullOutputDeviceIsReportedOnceAndFailsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        const char* option;
        const char* report;
        bool headless;  // without --headless the run logs a warning: a line for the log file
    };
    for (const Case& c : {Case{"--trace", "cannot write to the trace file '/dev/full'", true},
                          Case{"--log-file", "cannot write to the log file '/dev/full'", false}}) {
        SCOPED_TRACE(c.option);
        LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
        std::vector<std::string> args = {c.option,   "/dev/full", "run", "--scene",
                                         "GamePlay", "--seconds", "1"};
        if (c.headless) args.push_back("--headless");
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 1);
        // One second of play is 60 frames, so the count shows that the run was not cut short.
        EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 60) << "the run itself went on";
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find(c.report), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find("No space left"), std::string::npos) << errors.lines[0];
    }
    EXPECT_EQ(Cli({"--log-file", (dir / "next.log").string(), "run", "--seconds", "0.1"}).status, 0)
        << "a failure of one run does not stick to the next";
}

TEST_F(SavedStateTest, AFifoNobodyReadsIsRefusedNotWaitedOn) {
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* option : {"--trace", "--log-file"}) {
        SCOPED_TRACE(option);
        // Opening a FIFO for writing normally blocks until somebody reads. In a separate process
        // such a wait ends at the deadline; inside this one it would hang the test.
        const auto r = RunBinary({"--data-dir", data.string(), option, fifo.string(), "run",
                                  "--headless", "--seconds", "0.1"},
                                 60);
        ASSERT_NE(r.status, -1) << "still waiting for a reader after a minute";
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("it is a FIFO that nobody is reading"), std::string::npos) << r.err;
    }
    // With a reader it is an ordinary output.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto r = Cli({"--trace", fifo.string(), "run", "--headless", "--seconds", "0.1"});
    EXPECT_EQ(r.status, 0) << r.err;
    char buf[4096];
    const ssize_t n = ::read(reader, buf, sizeof buf);
    ::close(reader);
    ASSERT_GT(n, 0);
    EXPECT_NE(std::string(buf, static_cast<size_t>(n)).find("scene_loaded"), std::string::npos);
}

TEST_F(SavedStateTest, WritesThatDoNotReachTheFileAreNotReportedAsSaved) {
    // Eight times the 64 KiB limit of the full-disk case, so the value cannot fit in the store
    // file.
    const std::string big(512 * 1024, 'x');
    struct Case {
        const char* name;
        // Runs on an empty `dir` before each command and sets up what stands in the way.
        std::function<void()> prepare;
        Child child;
        bool storeSurvives;  // a store file exists whose contents must not change
        const std::string* value = nullptr;
    };
    // `Existing` is what the delete commands aim at, and its value 1 shows later that the store is
    // intact.
    const auto existingStore = [this] {
        ASSERT_EQ(Cli({"prefs", "set", "int", "Existing", "1"}).status, 0);
    };
    const std::vector<Case> cases = {
        {"data directory is a regular file",
         [this] { std::ofstream(data) << "not a directory"; },
         {},
         false},
        {"its parent is a regular file",
         [this] {
             std::ofstream(dir / "file") << "not a directory";
             // Points `data` below a file, which is why the loop sets it again for each command.
             data = dir / "file" / "data";
         },
         {},
         false},
        {"unwritable directory",
         [this] {
             // Both owner and others may read and enter but not write, since the child is an
             // ordinary user who may or may not own the directory.
             fs::create_directories(data);
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
         },
         {.ordinaryUser = true},
         false},
        {"read-only prefs.db",
         [&] {
             existingStore();
             fs::permissions(data / "prefs.db", fs::perms::owner_read | fs::perms::others_read);
             // The directory itself stays writable, so the store could be replaced by a new one;
             // SetAside() below checks that it was not.
             fs::permissions(data, fs::perms::all);
         },
         {.ordinaryUser = true},
         true},
        {"full disk", existingStore, {.fileSizeLimit = 64 * 1024}, true, &big},
    };
    for (const auto& c : cases) {
        for (const char* entry :
             {"prefs set", "prefs delete", "script pref set", "script pref delete"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + entry);
            std::error_code ec;
            // The case before may have taken away write permission, which remove_all needs.
            fs::permissions(data, fs::perms::owner_all, ec);
            fs::remove_all(dir, ec);
            fs::create_directories(dir);
            data = dir / "data";
            c.prepare();
            const bool deletes = std::string(entry).ends_with("delete");
            if (deletes && c.value) continue;  // frees space
            const std::string value = c.value ? *c.value : "v";
            // Empty when the case has no store; the check at the end then asks that nothing was
            // written there.
            const std::string before = ReadAll(data / "prefs.db");
            std::vector<std::string> args;
            if (std::string(entry) == "prefs set") args = {"prefs", "set", "string", "New", value};
            if (std::string(entry) == "prefs delete") args = {"prefs", "delete", "Existing"};
            if (std::string(entry).starts_with("script")) {
                args = {"script", Script(deletes ? "pref delete Existing\n"
                                                 : "pref set string New " + value + "\n")};
                // The ordinary user has to read the script, or the run would fail for the wrong
                // reason.
                fs::permissions(args[1], fs::perms::all);
            }
            const auto r = CliInChild(args, c.child);
            if (r.status == kCannotSwitchUser) GTEST_SKIP() << "cannot run as an ordinary user";
            EXPECT_EQ(r.status, 1) << r.out << r.err;
            // A script answers on its output, one JSON line per step with a final result; the tool
            // reports on stderr and prints nothing.
            if (std::string(entry).starts_with("script")) {
                EXPECT_NE(r.out.find(deletes ? "'Existing' was not deleted" : "was not saved"),
                          std::string::npos)
                    << r.out;
                EXPECT_NE(r.out.find("\"result\":\"failed\""), std::string::npos) << r.out;
            } else {
                EXPECT_TRUE(r.out.empty()) << "no answer for a change that did not happen";
                EXPECT_NE(
                    r.err.find(std::string(entry) == "prefs set" ? "'New' was not saved"
                                                                 : "'Existing' was not deleted"),
                    std::string::npos)
                    << r.err;
            }
            if (c.storeSurvives) {
                fs::permissions(data / "prefs.db", fs::perms::owner_read | fs::perms::owner_write);
                EXPECT_EQ(Get("Existing")["value"], 1);
                EXPECT_EQ(Get("New")["type"], nullptr);
                EXPECT_TRUE(SetAside().empty());
            } else {
                EXPECT_EQ(ReadAll(data / "prefs.db"), before);
            }
        }
    }
}

TEST_F(SavedStateTest, EmptyDataDirIsRefusedRatherThanTakenForTheDefault) {
    const char* saved[] = {std::getenv("HOME"), std::getenv("XDG_DATA_HOME")};
    // Copied because setenv below may invalidate the pointers getenv returned; an empty optional
    // remembers that the variable was not set.
    const std::optional<std::string> home =
        saved[0] ? std::optional<std::string>(saved[0]) : std::nullopt;
    const std::optional<std::string> xdg =
        saved[1] ? std::optional<std::string>(saved[1]) : std::nullopt;
    ::setenv("HOME", (dir / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data-dir", "", "prefs", "set", "int", "SoftCurrency", "1"},
             {"--data-dir", "", "run", "--headless", "--seconds", "0.1"},
         }) {
        // CliRaw, since Cli would add a --data-dir of its own.
        const auto r = CliRaw(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--data-dir: the directory name is empty"), std::string::npos)
            << r.err;
    }
    // Both defaults now point inside `dir`, so falling back to either would leave a directory
    // behind.
    EXPECT_FALSE(fs::exists(dir / "home"));
    EXPECT_FALSE(fs::exists(dir / "xdg"));
    // A variable that was not set is removed again, since set but empty is not the same.
    home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
    xdg ? ::setenv("XDG_DATA_HOME", xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

TEST_F(SavedStateTest, ASecondGameOnOneDataDirectoryRefusesToStart) {
    app::GlobalOptions options;
    options.dataDir = data.string();
    // In an optional so that the session, and its hold on the directory, can be ended midway.
    std::optional<app::GameSession> first(std::in_place, options);
    try {
        app::GameSession second(options);
        ADD_FAILURE() << "a second game started on the same data directory";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("another game is running"), std::string::npos)
            << e.what();
    }
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"run", "--headless", "--seconds", "0.1"},
             {"run", "--headless", "--autoplay", "--clients", "1"},
             {"script", Script("pref set int SoftCurrency 5\n")},
         }) {
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("another game is running on the data directory"), std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(first->prefs().GetInt("SoftCurrency", -1), -1) << "the script did not run";

    // The prefs tool works beside it, and says the game may overwrite what it writes.
    const auto set = Cli({"prefs", "set", "int", "SoftCurrency", "7"});
    EXPECT_EQ(set.status, 0);
    EXPECT_NE(set.err.find("a game is running"), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("may overwrite what this writes"), std::string::npos) << set.err;
    const auto get = Cli({"prefs", "get", "SoftCurrency"});
    EXPECT_EQ(nlohmann::json::parse(get.out)["value"], 7);
    EXPECT_EQ(get.err.find("a game is running"), std::string::npos) << "reading changes nothing";

    // Another directory is another game; and once the first ends, the directory is free.
    app::GlobalOptions elsewhere;
    elsewhere.dataDir = (dir / "other").string();
    EXPECT_NO_THROW(app::GameSession{elsewhere});
    first.reset();
    EXPECT_EQ(Cli({"run", "--headless", "--seconds", "0.1"}).status, 0);
    EXPECT_TRUE(Cli({"prefs", "set", "int", "SoftCurrency", "8"}).err.empty());
}

TEST_F(SavedStateTest, AKilledGameLeavesNoLockBehind) {
    // Long enough that the game is expected to still be running when it is killed.
    const pid_t game =
        Spawn({"--data-dir", data.string(), "run", "--headless", "--seconds", "86400"}, "first");
    ASSERT_GT(game, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!app::DataDirLock::HeldByAGame(data) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool held = app::DataDirLock::HeldByAGame(data);
    Result second{};
    // Checks wait until the game has been killed, since a failed ASSERT returns at once and would
    // leave it running.
    if (held) {
        second =
            RunBinary({"--data-dir", data.string(), "run", "--headless", "--seconds", "0.1"}, 60);
    }
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(held) << "the game did not take the lock: " << ReadAll(dir / "first.err");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another game is running"), std::string::npos) << second.err;

    // SIGKILL gives the game no chance to clean up, so the lock has to end with the process and
    // not depend on a file being deleted.
    EXPECT_FALSE(app::DataDirLock::HeldByAGame(data));
    const auto after = Cli({"run", "--headless", "--seconds", "0.1"});
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(SavedStateTest, ALockFileThatIsALinkIsRefused) {
    fs::create_directories(data);
    // The target does not exist; creating the lock file through the link would make it appear
    // outside the data directory.
    fs::create_symlink(dir / "elsewhere.lock", data / app::DataDirLock::kFileName);
    const auto r = Cli({"run", "--headless", "--seconds", "0.1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("it is a symbolic link"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "elsewhere.lock"));
}

// Ctrl-C or SIGTERM ends a headless run the way its end would: the summary is printed, the
// status says which signal it was, and every value the game wrote is in the saved game.
TEST_F(SavedStateTest, AnInterruptedRunSumsUpAndKeepsWhatItSaved) {
    struct Case {
        const char* name;
        std::vector<std::string> mode;
        int signal;
        // 128 plus the signal number: 130 for SIGINT (2), 143 for SIGTERM (15).
        int status;
        const char* waitFor;  // the trace event after which the signal comes
        int times;            // how many of them
    };
    const Case cases[] = {
        {"headless, Ctrl-C", {"--seconds", "86400"}, SIGINT, 130, "pref_write", 1},
        {"autoplay, SIGTERM", {"--autoplay", "--clients", "100000"}, SIGTERM, 143, "judgement", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        const auto trace = dir / "trace.jsonl";
        fs::remove(trace);
        std::vector<std::string> args = {"--data-dir",   data.string(), "--trace",
                                         trace.string(), "run",         "--headless"};
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        const pid_t game = Spawn(args, "interrupted");
        ASSERT_GT(game, 0);
        // From the trace's complete lines: the last value each key was given, and how many
        // of the awaited events there were.
        std::map<std::string, nlohmann::json> written;
        int seen = 0;
        auto readTrace = [&] {
            written.clear();
            seen = 0;
            std::istringstream in(ReadAll(trace));
            // getline reaches the end of the text only on a last line without a line break, one
            // the game may still be writing; that line is left out.
            for (std::string line; std::getline(in, line) && !in.eof();) {
                const auto j = nlohmann::json::parse(line, nullptr, false);
                if (!j.is_object()) continue;
                seen += j.value("event", "") == c.waitFor;
                // A later write to the same key replaces the earlier one, so the map ends with
                // what the store should hold.
                if (j.value("event", "") == "pref_write")
                    written[j["pref"].get<std::string>()] = j["value"];
            }
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (seen < c.times && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            readTrace();
        }
        ::kill(game, c.signal);
        int status = 0;
        ::waitpid(game, &status, 0);
        // Checked after the signal and the wait, so a failure here leaves no game running.
        ASSERT_GE(seen, c.times) << c.waitFor << ": " << ReadAll(dir / "interrupted.err");
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const auto out = Lines(ReadAll(dir / "interrupted.out"));
        ASSERT_FALSE(out.empty());
        const auto& summary = out.back();
        EXPECT_TRUE(summary.contains("frames")) << summary;

        readTrace();  // now the whole trace
        if (summary.contains("clients")) {
            // Every client judged before the signal, but for one whose stamp had just come down.
            EXPECT_GE(summary["clients"].get<int>(), seen - 1) << summary;
            // With 7 judgements in the trace the summary may say 6 or 7.
            EXPECT_LE(summary["clients"].get<int>(), seen) << summary;
        }
        for (const auto& [key, value] : written) {
            SCOPED_TRACE(key);
            EXPECT_EQ(Lines(Cli({"prefs", "get", key}).out).at(0)["value"], value);
        }
    }
}

}  // namespace
