/*
 * Draws a status text for a long run through a `draw` callback, paced by a clock in seconds.
 * Update() stays silent for the first two seconds, then draws at most every quarter second;
 * Finish() erases the line, and the destructor calls it too. An empty `draw` turns the drawing
 * off.
 */
#include "app/ProgressLine.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"

namespace app {

ProgressLine ProgressLine::ForStderr(std::function<double()> now) {
    if (!now) {
        now = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
    if (!isatty(STDERR_FILENO)) return ProgressLine(nullptr, now);
    return ProgressLine([](const std::string& text) { engine::Log::Main().SetConsoleStatus(text); },
                        now);
}

// `now` has been moved from by the time the start is taken, so the member `now_` is called; it
// must stay declared before `startedAt_`.
ProgressLine::ProgressLine(std::function<void(const std::string&)> draw,
                           std::function<double()> now)
    : draw_(std::move(draw)), now_(std::move(now)), startedAt_(now_()) {}

ProgressLine::~ProgressLine() { Finish(); }

void ProgressLine::Update(const std::function<Reading()>& read) {
    if (!draw_) return;
    const double now = now_();
    if (now - startedAt_ < kShowAfterSeconds) return;
    if (drawnAt_ && now - *drawnAt_ < kRedrawSeconds) return;
    drawnAt_ = now;
    draw_(Text(read(), now - startedAt_));
}

void ProgressLine::Finish() {
    // Nothing is erased unless something was drawn, and the reset below makes a second Finish() do
    // nothing.
    if (draw_ && drawnAt_) draw_("");
    drawnAt_.reset();
}

std::string ProgressLine::Text(const Reading& r, double realSeconds) {
    char text[256];
    const double speed = realSeconds > 0 ? r.gameSeconds / realSeconds : 0;
    std::string clients;
    if (r.clients) {
        clients = " | judged " + std::to_string(*r.clients);
        if (r.clientsWanted > 0) clients += "/" + std::to_string(r.clientsWanted);
    }
    std::snprintf(text, sizeof text, "%s | %.1f s of game time%s | %.0fx speed", r.scene.c_str(),
                  r.gameSeconds, clients.c_str(), speed);
    return text;
}

}  // namespace app
