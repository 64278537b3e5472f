#include "sdk/ANRSupervisor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace sdk {

namespace {

using Clock = std::chrono::steady_clock;

int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Shared by the main thread and the watchdog; the beat and the stall marks are atomics so a
// heartbeat never waits on the watchdog.
struct Supervisor {
    std::mutex mutex;  // the thread, the stop request and the listener
    std::condition_variable wake;
    std::thread thread;
    bool created = false;
    bool stopRequested = false;
    std::function<void(double)> listener;

    std::atomic<int64_t> lastBeat{0};
    std::atomic<int64_t> stallNanos{5'000'000'000};
    // Set by the watchdog when it has warned about the stall now going on; the heartbeat that
    // ends the stall clears it.
    std::atomic<bool> warned{false};
    std::atomic<uint64_t> stalls{0};
};

Supervisor& S() {
    static Supervisor s;
    return s;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

void Watch() {
    Supervisor& s = S();
    std::unique_lock lock(s.mutex);
    while (!s.stopRequested) {
        const int64_t limit = s.stallNanos.load();
        // Look often enough to warn soon after the limit, without spinning.
        const auto poll =
            std::chrono::nanoseconds(std::clamp<int64_t>(limit / 20, 1'000'000, 100'000'000));
        s.wake.wait_for(lock, poll, [&] { return s.stopRequested; });
        if (s.stopRequested) break;
        const int64_t since = NowNanos() - s.lastBeat.load();
        if (since >= limit && !s.warned.exchange(true)) {
            s.stalls.fetch_add(1);
            // The game's log and its subscribers belong to the main thread, which is stuck:
            // the alarm goes straight to the console now, and into the log when it comes back.
            std::fprintf(stderr,
                         "[warning] ANRSupervisor: the main loop has not finished a frame for "
                         "%s s\n",
                         Seconds(static_cast<double>(since) / 1e9).c_str());
        }
    }
}

}  // namespace

void ANRSupervisor::create() {
    std::lock_guard lock(S().mutex);
    S().created = true;
}

void ANRSupervisor::start() {
    Supervisor& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.created || s.thread.joinable()) return;
    s.stopRequested = false;
    s.warned = false;
    s.lastBeat = NowNanos();  // time before the start is no stall
    s.thread = std::thread(Watch);
}

void ANRSupervisor::stop() {
    Supervisor& s = S();
    std::thread t;
    {
        std::lock_guard lock(s.mutex);
        s.stopRequested = true;
        t = std::move(s.thread);
    }
    s.wake.notify_all();
    if (t.joinable()) t.join();
}

bool ANRSupervisor::running() {
    std::lock_guard lock(S().mutex);
    return S().thread.joinable();
}

void ANRSupervisor::Heartbeat() {
    Supervisor& s = S();
    const int64_t now = NowNanos();
    const int64_t before = s.lastBeat.exchange(now);
    if (!s.warned.load() || !s.warned.exchange(false)) return;
    const double stalled = static_cast<double>(now - before) / 1e9;
    engine::LogWarning("ANRSupervisor: the main loop did not finish a frame for " +
                       Seconds(stalled) + " s");
    std::function<void(double)> listener;
    {
        std::lock_guard lock(s.mutex);
        listener = s.listener;
    }
    if (listener) listener(stalled);
}

void ANRSupervisor::SetStallSeconds(double seconds) {
    if (!(seconds > 0)) return;
    S().stallNanos = static_cast<int64_t>(seconds * 1e9);
}

double ANRSupervisor::stallSeconds() { return static_cast<double>(S().stallNanos.load()) / 1e9; }

uint64_t ANRSupervisor::stallCount() { return S().stalls.load(); }

void ANRSupervisor::SetStallListener(std::function<void(double seconds)> listener) {
    std::lock_guard lock(S().mutex);
    S().listener = std::move(listener);
}

}  // namespace sdk
