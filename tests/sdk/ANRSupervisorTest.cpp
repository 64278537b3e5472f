// The not-responding watchdog on a real thread: a main loop that keeps beating is left alone,
// one that stops is warned about once per stall, and the stall is told to the game when the
// loop comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "sdk/ANRSupervisor.h"
#include "tests/LogCapture.h"

namespace {

using namespace std::chrono_literals;

// The limit the tests set: a loop beating every 10 ms is never that late, even on a busy
// machine, and a loop that stops is.
constexpr double kStallSeconds = 1;

void Beat(std::chrono::milliseconds forHowLong) {
    const auto end = std::chrono::steady_clock::now() + forHowLong;
    while (std::chrono::steady_clock::now() < end) {
        sdk::ANRSupervisor::Heartbeat();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Waits for the watchdog to count `count` stalls in all; false after a minute.
bool StallsReach(uint64_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (sdk::ANRSupervisor::stallCount() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

TEST(ANRSupervisor, WarnsOncePerStallAndTellsTheStallWhenTheLoopComesBack) {
    sdk::ANRSupervisor::SetStallSeconds(kStallSeconds);
    std::vector<double> stalls;
    sdk::ANRSupervisor::SetStallListener([&](double s) { stalls.push_back(s); });
    sdk::ANRSupervisor::create();
    sdk::ANRSupervisor::start();
    ASSERT_TRUE(sdk::ANRSupervisor::running());
    const uint64_t before = sdk::ANRSupervisor::stallCount();
    LogCapture log;

    Beat(400ms);  // a loop that keeps finishing frames
    EXPECT_EQ(sdk::ANRSupervisor::stallCount(), before);

    // The loop stops: one warning, and no more however long the stall goes on.
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(StallsReach(before + 1));
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(sdk::ANRSupervisor::stallCount(), before + 1);
    EXPECT_TRUE(stalls.empty());  // told on the main thread, when it beats again
    const double atLeast = SecondsSince(stopped);
    sdk::ANRSupervisor::Heartbeat();
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_GE(stalls[0], atLeast);
    EXPECT_TRUE(log.Has("ANRSupervisor: the main loop did not finish a frame for"));

    Beat(300ms);
    ASSERT_TRUE(StallsReach(before + 2));  // a second stall is a new warning
    sdk::ANRSupervisor::Heartbeat();
    EXPECT_EQ(sdk::ANRSupervisor::stallCount(), before + 2);
    EXPECT_EQ(stalls.size(), 2u);

    sdk::ANRSupervisor::stop();
    EXPECT_FALSE(sdk::ANRSupervisor::running());
    std::this_thread::sleep_for(1500ms);  // nobody watches a stopped supervisor
    sdk::ANRSupervisor::Heartbeat();
    EXPECT_EQ(sdk::ANRSupervisor::stallCount(), before + 2);
    sdk::ANRSupervisor::SetStallListener(nullptr);
    sdk::ANRSupervisor::SetStallSeconds(5);
}

TEST(ANRSupervisor, StartingTwiceRunsOneWatchdogAndAStallBeforeTheStartIsNone) {
    sdk::ANRSupervisor::SetStallSeconds(kStallSeconds);
    sdk::ANRSupervisor::create();
    std::this_thread::sleep_for(1500ms);  // no beats while nobody watches
    const uint64_t before = sdk::ANRSupervisor::stallCount();
    sdk::ANRSupervisor::start();
    sdk::ANRSupervisor::start();
    Beat(300ms);
    EXPECT_EQ(sdk::ANRSupervisor::stallCount(), before);
    sdk::ANRSupervisor::stop();
    sdk::ANRSupervisor::stop();  // stopping a stopped one is harmless
    sdk::ANRSupervisor::SetStallSeconds(5);
    EXPECT_EQ(sdk::ANRSupervisor::stallSeconds(), 5);
}

}  // namespace
