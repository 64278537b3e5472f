// The one loop that advances the game. Headless runs, scenario scripts, the autoplay guard,
// tests and the window all step the world through a driver: by a number of frames, for a span
// of time or until something holds, on a virtual or a real clock. A window or a test injects
// input in `onInput` before each frame; a renderer draws in `afterFrame` after it. A new way of
// running the game is a new clock or a new input source, not a new loop.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class World;

class FrameDriver {
  public:
    // The wall clock a real-time driver reads and sleeps on; tests pass their own.
    struct WallClock {
        std::function<double()> now;        // seconds, never going back
        std::function<void(double)> sleep;  // waits this many seconds
        static WallClock System();          // the machine's steady clock
    };

    static constexpr double kDefaultFrameSeconds = 1.0 / 60;

    // Virtual time to begin with: every frame is `frameSeconds` long, as fast as the CPU allows.
    explicit FrameDriver(World& world, double frameSeconds = kDefaultFrameSeconds);

    // Real time from now on: a frame is as long as the wall time since the previous one (a stall
    // counts as one long frame of at most the engine's maximum frame length), and a frame that
    // comes sooner than `frameSeconds` sleeps first, to hold the frame rate.
    void UseRealClock(WallClock clock = WallClock::System());
    bool realClock() const { return static_cast<bool>(clock_.now); }

    // Every run measures time on the world's unscaled clock and stops when the game quits: a
    // quit asked for during a frame ends the run after that frame, one asked for by `onInput`
    // (a window being closed) before it.
    //
    // Runs `n` frames; returns how many ran.
    uint64_t RunFrames(uint64_t n);
    // Runs until the clock has advanced by `seconds`, the last frame shortened so the run ends
    // exactly there. Returns the frames run.
    uint64_t RunFor(double seconds);
    // Runs until `done` holds (checked before every frame) or `limitSeconds` have passed.
    // Returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds);
    // Runs until the game quits. Returns the frames run.
    uint64_t RunUntilQuit();

    // Called before each frame: where a window or a test injects input.
    std::function<void()> onInput;
    // Called after each frame: where a renderer draws.
    std::function<void()> afterFrame;

    World& world() { return world_; }
    // Frames this driver has run.
    uint64_t frames() const { return frames_; }

  private:
    // One frame, no longer than `left` seconds; false when the game quit before it could run.
    bool Frame(double left);
    // How long this frame is on the real clock, after holding the frame rate.
    double RealFrameSeconds(double left);
    // The clock the runs measure: the world's unscaled time, which every frame advances.
    double Now() const;

    World& world_;
    double frameSeconds_;
    uint64_t frames_ = 0;
    WallClock clock_;
    double lastFrameAt_ = 0;  // wall time the previous real frame began
};

}  // namespace engine
