// The status line of a long run: when it shows, what it says, that it goes away before the
// summary, and that it is only ever drawn on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/ProgressLine.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgressLine, ShowsOnlyOnALongRunRedrawsAFewTimesASecondAndGoesAtTheEnd) {
    double now = 100;
    std::vector<std::string> drawn;
    int reads = 0;
    {
        app::ProgressLine line([&](const std::string& t) { drawn.push_back(t); },
                               [&] { return now; });
        const auto read = [&] {
            ++reads;
            return app::ProgressLine::Reading{"GamePlay", now * 50, 3, 10};
        };
        line.Update(read);
        now = 101.9;
        line.Update(read);
        EXPECT_TRUE(drawn.empty()) << "a short run shows nothing";
        EXPECT_EQ(reads, 0) << "nothing is read until the line is due";
        now = 102;
        line.Update(read);
        now = 102.1;
        line.Update(read);
        ASSERT_EQ(drawn.size(), 1u) << "not drawn again within a quarter of a second";
        now = 102.3;
        line.Update(read);
        EXPECT_EQ(drawn.size(), 2u);
        line.Finish();
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn.back(), "") << "taken away before the summary";
    }
    EXPECT_EQ(drawn.size(), 3u) << "taken away once";

    // A run over before the line showed has nothing to take away.
    drawn.clear();
    {
        app::ProgressLine line([&](const std::string& t) { drawn.push_back(t); },
                               [] { return 0.0; });
    }
    EXPECT_TRUE(drawn.empty());
}

TEST(ProgressLine, SaysTheSceneTheGameTimeTheClientsAndTheSpeed) {
    using R = app::ProgressLine::Reading;
    EXPECT_EQ(app::ProgressLine::Text(R{"GamePlay", 754.25, 37, 500}, 10),
              "GamePlay | 754.2 s of game time | judged 37/500 | 75x speed");
    EXPECT_EQ(app::ProgressLine::Text(R{"GamePlay", 60, 4, 0}, 2),
              "GamePlay | 60.0 s of game time | judged 4 | 30x speed");
    EXPECT_EQ(app::ProgressLine::Text(R{"CombatDemo", 12, {}, 0}, 0),
              "CombatDemo | 12.0 s of game time | 0x speed");
}

// With stderr a file (or a pipe), the line is never drawn however long the run.
TEST(ProgressLine, NothingIsDrawnWhenStderrIsNotATerminal) {
    const fs::path file =
        fs::temp_directory_path() / ("checkpoint-progress-" + std::to_string(::getpid()));
    const int saved = ::dup(STDERR_FILENO);
    const int to = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(to, 0);
    ::dup2(to, STDERR_FILENO);
    double now = 0;
    {
        auto line = app::ProgressLine::ForStderr([&] { return now; });
        for (; now < 60; now += 0.5)
            line.Update([] { return app::ProgressLine::Reading{"GamePlay", 1, 1, 0}; });
    }
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(to);
    EXPECT_EQ(fs::file_size(file), 0u);
    fs::remove(file);
}

// The real game on a terminal: the line shows on stderr while the bot plays, never on stdout,
// and Ctrl-C takes it away before the summary.
TEST(ProgressLine, AnAutoplayOnATerminalShowsTheLineAndCtrlCEndsItCleanly) {
    const fs::path dir =
        fs::temp_directory_path() / ("checkpoint-progress-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string out = (dir / "out").string(), data = (dir / "data").string();
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || ::dup2(o, STDOUT_FILENO) < 0) _exit(126);
        ::signal(SIGINT, SIG_DFL);
        ::execl(CHECKPOINT_BINARY, CHECKPOINT_BINARY, "--data-dir", data.c_str(), "run",
                "--headless", "--autoplay", "--clients", "100000", static_cast<char*>(nullptr));
        _exit(127);
    }
    // What the terminal shows, until the line has come up.
    std::string screen;
    const auto read = [&](int timeoutMs) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) return false;
        screen.append(buf, static_cast<size_t>(n));
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (screen.find("/100000 |") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        read(1000);
    const bool shown = screen.find("/100000 |") != std::string::npos;
    ::kill(pid, SIGINT);
    while (read(10000)) {
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    ASSERT_TRUE(shown) << screen;
    EXPECT_NE(screen.find("GamePlay | "), std::string::npos) << screen;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    // The last thing the line did was go away.
    EXPECT_TRUE(screen.ends_with("\r\033[K") ||
                screen.rfind("\r\033[K") > screen.rfind("/100000 |"))
        << screen;
    std::ifstream in(out);
    std::string stdoutText{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(stdoutText.find("/100000 |"), std::string::npos) << stdoutText;
    EXPECT_EQ(stdoutText.find('\r'), std::string::npos);
    ASSERT_FALSE(stdoutText.empty());
    const auto summary =
        nlohmann::json::parse(stdoutText.substr(stdoutText.rfind('\n', stdoutText.size() - 2) + 1));
    EXPECT_EQ(summary["summary"], "autoplay");
    fs::remove_all(dir);
}

}  // namespace
