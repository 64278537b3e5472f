// Recorded input played back into a window run (`--input FILE`): one JSON object a line,
//   {"t": 1.5, "kind": "click", "x": 640, "y": 360}
//   {"t": 2.0, "kind": "tap", "x": 640, "y": 360}
//   {"t": 2.5, "kind": "drag", "x": 640, "y": 360, "dx": -120, "dy": 40}
//   {"t": 3.0, "kind": "key", "key": "E"}
// `t` is seconds since the run began, x and y window pixels from the top-left corner, `dx` and
// `dy` how far a drag moves, `key` an SDL key name. Each event is pushed into SDL's own event
// queue when its time comes, so a replay travels the same path as a player's hand. Blank lines
// and lines starting with # are skipped.
#pragma once

#include <string>
#include <vector>

namespace frontend {

struct RecordedInput {
    enum class Kind { Click, Tap, Drag, Key };
    double t = 0;
    Kind kind = Kind::Click;
    float x = 0, y = 0, dx = 0, dy = 0;
    std::string key;
};

class InputReplay {
  public:
    // Reads `text`; false with `error` naming the line when a line is not a recorded event.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& file, std::string& error);

    const std::vector<RecordedInput>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }
    // Pushes every event due by `seconds` into SDL's queue, for a window of `width` x `height`
    // pixels (touches are pushed in the window's fractions, as SDL reports them).
    void PushDue(double seconds, int width, int height);

  private:
    std::vector<RecordedInput> events_;  // in time order
    size_t next_ = 0;
};

}  // namespace frontend
