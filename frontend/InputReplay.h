// Recorded input played back into a window run (`--input FILE`): one JSON object a line,
//   {"t": 1.5, "kind": "click", "x": 640, "y": 360}
//   {"t": 2.0, "kind": "tap", "x": 640, "y": 360}
//   {"t": 2.5, "kind": "drag", "x": 640, "y": 360, "dx": -120, "dy": 40}
//   {"t": 3.0, "kind": "key", "key": "E"}
//   {"t": 3.5, "kind": "hold", "x": 150, "y": 570, "dx": 0, "dy": -60, "seconds": 2}
//   {"t": 4.0, "kind": "resize", "width": 720, "height": 1280}
//   {"t": 5.0, "kind": "press", "button": "OpenDailyRewardPanel"}
// `t` is seconds since the run began on the game's clock, x and y window pixels from the
// top-left corner, `dx` and `dy` how far a drag moves, `key` an SDL key name; a resize sets the
// window's size as a player dragging its border would. A hold puts a finger down at x, y, slides
// it by dx, dy and keeps it there for `seconds` before lifting it (the on-screen stick held
// over), a finger of its own, so that taps and drags meanwhile are a second hand. A press clicks
// the middle of the named UI element wherever the screen's layout has put it then (the same
// recording serves a window held either way), once it shows and nothing covers it. Each event is
// pushed into SDL's own event queue when its time comes, so a replay travels the same path as a
// player's hand. Blank lines and lines starting with # are skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace frontend {

struct RecordedInput {
    // A hold is read as two events: the Hold that puts the finger down and slides it, and its
    // Lift `seconds` later.
    enum class Kind { Click, Tap, Drag, Key, Resize, Hold, Lift, Press };
    double t = 0;
    Kind kind = Kind::Click;
    float x = 0, y = 0, dx = 0, dy = 0;  // a resize: x and y are the new width and height
    float seconds = 0;                   // a hold
    std::string key;                     // a press: the element's name
};

class InputReplay {
  public:
    // Reads `text`; false with `error` naming the line when a line is not a recorded event.
    bool Parse(const std::string& text, std::string& error);
    // Recordings are of one play session; anything larger is not one.
    static constexpr size_t kMaxFileBytes = 16 << 20;

    // Reads a recording: a regular file of at most kMaxFileBytes.
    bool Load(const std::string& file, std::string& error);

    const std::vector<RecordedInput>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }
    // Where the UI element of a name shows now, in window coordinates; nothing when no such
    // element shows or something else covers it.
    using Locator = std::function<std::optional<glm::vec2>(const std::string& element)>;
    // How long a press waits for its element to show (a dialogue flying in, a fade clearing)
    // before it is said in the log and left out. The events after it wait with it.
    static constexpr double kPressPatience = 10;
    // Pushes every event due by `seconds` into SDL's queue for `window` (touches in the
    // window's fractions, as SDL reports them).
    void PushDue(double seconds, SDL_Window* window, const Locator& locate);

  private:
    std::vector<RecordedInput> events_;  // in time order
    size_t next_ = 0;
};

}  // namespace frontend
