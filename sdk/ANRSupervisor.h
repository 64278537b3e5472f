// The not-responding supervisor: a watchdog thread that watches the main loop's heartbeat and
// warns once per stall when a frame has not finished for `stallSeconds` of real time (5 by
// default). The game starts it once at start-up with create() and then start(); the main loop
// reports every finished frame with Heartbeat(). The warning goes to the console from the
// watchdog at once, and into the game's log (and to the stall listener) from the heartbeat
// that ends the stall, since the log belongs to the main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace sdk {

class ANRSupervisor {
  public:
    // Makes the supervisor (not yet watching). A second call does nothing.
    static void create();
    // Starts the watchdog thread; does nothing before create() or while it already runs.
    static void start();
    // Stops and joins the watchdog thread (at shutdown, and in tests).
    static void stop();
    static bool running();

    // The main loop finished a frame. Cheap: one atomic store. When it ends a stall that was
    // warned about, the stall is handed to the stall listener here, on the main thread.
    static void Heartbeat();

    // How long a frame may take before it counts as a stall; tests set a short one.
    static void SetStallSeconds(double seconds);
    static double stallSeconds();
    // Stalls warned about since start-up.
    static uint64_t stallCount();
    // Called on the main thread, from the Heartbeat that ends a stall, with its length in
    // seconds (the game traces it).
    static void SetStallListener(std::function<void(double seconds)> listener);
};

}  // namespace sdk
