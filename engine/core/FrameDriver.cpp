#include "engine/core/FrameDriver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <utility>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr double kNoEnd = std::numeric_limits<double>::infinity();
// A run for a span of time ends this close to its end: the clock sums float frame lengths.
constexpr double kEndSlack = 1e-9;
}  // namespace

FrameDriver::WallClock FrameDriver::WallClock::System() {
    return {[] {
                return std::chrono::duration<double>(
                           std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            },
            [](double seconds) {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            }};
}

FrameDriver::FrameDriver(World& world, double frameSeconds)
    : world_(world), frameSeconds_(frameSeconds) {}

void FrameDriver::UseRealClock(WallClock clock) {
    clock_ = std::move(clock);
    lastFrameAt_ = clock_.now();
}

double FrameDriver::Now() const { return world_.time().unscaledTime; }

uint64_t FrameDriver::RunFrames(uint64_t n) {
    uint64_t ran = 0;
    while (ran < n && Frame(kNoEnd)) ++ran;
    return ran;
}

uint64_t FrameDriver::RunFor(double seconds) {
    const double end = Now() + seconds;
    uint64_t ran = 0;
    while (Now() < end - kEndSlack && Frame(end - Now())) ++ran;
    return ran;
}

bool FrameDriver::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    const double end = Now() + limitSeconds;
    while (!done())
        if (Now() >= end || !Frame(kNoEnd)) return false;
    return true;
}

uint64_t FrameDriver::RunUntilQuit() { return RunFrames(std::numeric_limits<uint64_t>::max()); }

bool FrameDriver::Frame(double left) {
    if (world_.quitRequested()) return false;
    const double seconds = realClock() ? RealFrameSeconds(left) : std::min(frameSeconds_, left);
    if (onInput) onInput();
    // Closing the window is input too: the frame it arrives in is not played.
    if (world_.quitRequested()) return false;
    world_.Step(seconds);
    ++frames_;
    if (afterFrame) afterFrame();
    return true;
}

double FrameDriver::RealFrameSeconds(double left) {
    const double due = std::min(frameSeconds_, left);
    double elapsed = clock_.now() - lastFrameAt_;
    if (elapsed < due) {
        clock_.sleep(due - elapsed);
        elapsed = clock_.now() - lastFrameAt_;
    }
    lastFrameAt_ += elapsed;
    // A stall (a debugger, a window being dragged) is one long frame, not a burst of catching up.
    return std::clamp(elapsed, 0.0, std::min<double>(left, world_.time().maximumDeltaTime));
}

}  // namespace engine
