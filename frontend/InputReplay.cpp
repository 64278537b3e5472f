/*
 * Turns a recording, one JSON object a line, into a list of input events and feeds them to SDL's
 * queue as the clock passes each one's time. Parse checks each line through ReadEvent and sorts
 * the result by time; Load does the same for a file's text. PushDue then walks the sorted list
 * with the cursor next_, which moves only forward, so it expects a clock that does not run back,
 * and another Parse is what rewinds it. Every check on the recording's values is made while
 * reading, so playback uses them as they are.
 */
#include "frontend/InputReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"

namespace frontend {

namespace {

// A missing value passes only when it is not required, and `out` then keeps its default. The range
// is tested as a double before narrowing, so 1e39 is refused rather than converted to a float that
// cannot hold it; the negated comparison refuses NaN as well.
bool Number(const nlohmann::json& j, const char* name, float& out, bool required) {
    auto it = j.find(name);
    if (it == j.end()) return !required;
    if (!it->is_number() || !(std::abs(it->get<double>()) <= FLT_MAX)) return false;
    out = it->get<float>();
    return true;
}

// The text at `name`, or empty when there is none or it is not text.
std::string Text(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Why `line` is not a recorded event, or empty.
std::string ReadEvent(const std::string& line, RecordedInput& e) {
    if (auto deep = engine::JsonDepthProblem(line); !deep.empty())
        return "not a JSON object: " + deep;
    // With exceptions turned off, bad syntax gives a discarded value, which is not an object, so
    // the next test catches both that and valid JSON of another type, such as an array.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return "not a JSON object";
    auto t = j.find("t");
    if (t == j.end() || !t->is_number() || !(t->get<double>() >= 0) ||
        !std::isfinite(t->get<double>()))
        return "\"t\" must be a number of seconds from 0";
    e.t = t->get<double>();
    const std::string kind = Text(j, "kind");
    if (kind == "key") {
        e.kind = RecordedInput::Kind::Key;
        e.key = Text(j, "key");
        // PushDue looks the name up again without a check of its own, so a name SDL does not know
        // has to be stopped here.
        if (e.key.empty() || SDL_GetKeyFromName(e.key.c_str()) == SDLK_UNKNOWN)
            return "\"key\" must name a key (\"E\", \"Escape\", \"Space\"...)";
        return {};
    }
    if (kind == "press") {
        e.kind = RecordedInput::Kind::Press;
        e.key = Text(j, "button");
        if (e.key.empty()) return "\"button\" must name a UI element";
        return {};
    }
    if (kind == "resize") {
        e.kind = RecordedInput::Kind::Resize;
        if (!Number(j, "width", e.x, true) || !Number(j, "height", e.y, true) || e.x < 1 ||
            e.y < 1 || e.x > 16384 || e.y > 16384)
            return "\"width\" and \"height\" must be pixels from 1 to 16384";
        return {};
    }
    if (kind == "click")
        e.kind = RecordedInput::Kind::Click;
    else if (kind == "tap")
        e.kind = RecordedInput::Kind::Tap;
    else if (kind == "drag")
        e.kind = RecordedInput::Kind::Drag;
    else if (kind == "hold")
        e.kind = RecordedInput::Kind::Hold;
    else
        return "\"kind\" must be tap, drag, hold, click, key, resize or press";
    if (!Number(j, "x", e.x, true) || !Number(j, "y", e.y, true))
        return "\"x\" and \"y\" must be window coordinates";
    if (!Number(j, "dx", e.dx, false) || !Number(j, "dy", e.dy, false))
        return "\"dx\" and \"dy\" must be numbers";
    // Zero seconds is allowed: the finger then lifts at the same `t` it went down.
    if (e.kind == RecordedInput::Kind::Hold &&
        (!Number(j, "seconds", e.seconds, true) || !(e.seconds >= 0)))
        return "\"seconds\" must say how long the finger stays, from 0";
    return {};
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

void PushMouseButton(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(x));
    e.button.y = static_cast<Sint32>(std::lround(y));
    Push(e);
}

// Taps are finger 1, a held finger is finger 2.
void PushFinger(Uint32 type, float x, float y, float dx, float dy, SDL_FingerID finger = 1) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    e.tfinger.pressure = 1;
    Push(e);
}

}  // namespace

bool InputReplay::Parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The blank test comes first, so line[0] is read only when the line has a character. It
        // counts \r as blank because getline leaves it on lines that end in \r\n. A # after
        // leading spaces does not mark a comment.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
        RecordedInput e;
        if (auto why = ReadEvent(line, e); !why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        events_.push_back(e);
        if (e.kind == RecordedInput::Kind::Hold) {
            // The finger rises where its slide ended: a hold at t 3.5 and y 570 with dy -60 and 2
            // seconds gives a Lift at t 5.5 and y 510.
            RecordedInput lift = e;
            lift.kind = RecordedInput::Kind::Lift;
            lift.t = e.t + e.seconds;
            lift.x = e.x + e.dx;
            lift.y = e.y + e.dy;
            lift.dx = lift.dy = 0;
            events_.push_back(lift);
        }
    }
    // A Lift is stored right after its Hold though later lines may come due before it, hence the
    // sort. It must be stable: events with equal times keep their file order, and a hold of 0
    // seconds keeps its Lift after it.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const RecordedInput& a, const RecordedInput& b) { return a.t < b.t; });
    return true;
}

bool InputReplay::Load(const std::string& file, std::string& error) {
    std::string text;
    if (!engine::ReadOutsideFile(file, kMaxFileBytes, text, error)) return false;
    if (!Parse(text, error)) {
        error = "'" + file + "' " + error;
        return false;
    }
    return true;
}

void InputReplay::PushDue(double seconds, SDL_Window* window, const Locator& locate) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // At least 1, as touch positions are divided by these.
    const float w = static_cast<float>(std::max(width, 1)),
                h = static_cast<float>(std::max(height, 1));
    // The cursor moves on only after an event is dealt with, so returning from inside the loop
    // leaves that event to be tried again on the next call. If the clock jumped, everything due
    // goes out in this one call, in order.
    for (; next_ < events_.size() && events_[next_].t <= seconds; ++next_) {
        const RecordedInput& r = events_[next_];
        switch (r.kind) {
            case RecordedInput::Kind::Click:
                PushMouseButton(SDL_MOUSEBUTTONDOWN, r.x, r.y);
                PushMouseButton(SDL_MOUSEBUTTONUP, r.x, r.y);
                break;
            case RecordedInput::Kind::Tap:
                PushFinger(SDL_FINGERDOWN, r.x / w, r.y / h, 0, 0);
                PushFinger(SDL_FINGERUP, r.x / w, r.y / h, 0, 0);
                break;
            case RecordedInput::Kind::Drag: {
                PushMouseButton(SDL_MOUSEBUTTONDOWN, r.x, r.y);
                SDL_Event m{};
                m.motion.type = SDL_MOUSEMOTION;
                m.motion.state = SDL_BUTTON_LMASK;
                // One motion covers the whole drag: from x 640 with dx -120 it lands on 520, and
                // the button is released at that same point.
                m.motion.x = static_cast<Sint32>(std::lround(r.x + r.dx));
                m.motion.y = static_cast<Sint32>(std::lround(r.y + r.dy));
                m.motion.xrel = static_cast<Sint32>(std::lround(r.dx));
                m.motion.yrel = static_cast<Sint32>(std::lround(r.dy));
                Push(m);
                PushMouseButton(SDL_MOUSEBUTTONUP, r.x + r.dx, r.y + r.dy);
                break;
            }
            case RecordedInput::Kind::Hold:
                // The finger is left down here; the Lift must use the same finger number, 2, to
                // end this touch.
                PushFinger(SDL_FINGERDOWN, r.x / w, r.y / h, 0, 0, 2);
                PushFinger(SDL_FINGERMOTION, (r.x + r.dx) / w, (r.y + r.dy) / h, r.dx / w, r.dy / h,
                           2);
                break;
            case RecordedInput::Kind::Lift:
                PushFinger(SDL_FINGERUP, r.x / w, r.y / h, 0, 0, 2);
                break;
            case RecordedInput::Kind::Press: {
                const std::optional<glm::vec2> at = locate ? locate(r.key) : std::nullopt;
                // A press due at 5 is tried again on each call until the clock reaches 15, then
                // logged and skipped. Later events wait meanwhile, including the Lift of an
                // earlier Hold, whose finger stays down longer; those overdue by then follow in
                // the same call. An empty `locate` counts as finding nothing.
                if (!at && seconds - r.t < kPressPatience) return;  // wait for it, and the rest
                if (!at) {
                    engine::LogWarning("Recorded press of '" + r.key +
                                       "' left out: nothing of that name showed to be pressed");
                    break;
                }
                PushMouseButton(SDL_MOUSEBUTTONDOWN, at->x, at->y);
                PushMouseButton(SDL_MOUSEBUTTONUP, at->x, at->y);
                break;
            }
            case RecordedInput::Kind::Resize:
                // Fractions are cut off, so 720.9 becomes 720; the lower limit of 1 checked in
                // ReadEvent keeps this from reaching 0.
                SDL_SetWindowSize(window, static_cast<int>(r.x), static_cast<int>(r.y));
                break;
            case RecordedInput::Kind::Key: {
                SDL_Event k{};
                k.key.type = SDL_KEYDOWN;
                k.key.state = SDL_PRESSED;
                k.key.keysym.sym = SDL_GetKeyFromName(r.key.c_str());
                k.key.keysym.scancode = SDL_GetScancodeFromKey(k.key.keysym.sym);
                Push(k);
                // The same event is reused for the release, so both halves carry the same key and
                // scancode.
                k.key.type = SDL_KEYUP;
                k.key.state = SDL_RELEASED;
                Push(k);
                break;
            }
        }
    }
}

}  // namespace frontend
