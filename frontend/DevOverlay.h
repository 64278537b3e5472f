// The developer overlay of the window, toggled with F1: the scene's object tree, the selected
// object's components with the fields `inspect` prints, the log and the notable events (the
// lines of the --trace file) as they come, the time scale to edit and a graph of frame times.
// It only reads the engine's models (and writes the time scale); hidden, it draws nothing.
// Log and event lines are kept from the start, so opening it after something went wrong shows
// what happened.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RichText.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
}

namespace frontend {

class DevOverlay {
  public:
    DevOverlay() = default;
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // After the window's OpenGL 3.3 core context exists and is current. False, with a clear log
    // line, when the overlay cannot start; the game goes on without it.
    bool Init(SDL_Window* window, void* glContext);
    // True when the overlay used the event: F1 (which shows or hides it), and while it is shown
    // the mouse and keys it is working with, so a click on the overlay presses nothing behind it.
    bool HandleEvent(const SDL_Event& e);
    // After the scene and the UI are drawn. Returns at once while hidden.
    void Draw(engine::World& world);
    void Shutdown();

    bool ready() const { return ready_; }
    bool visible() const { return visible_; }
    // The object the inspector shows; it may be destroyed at any time.
    void Select(engine::GameObject* object);

    struct Line {
        engine::LogLevel level;
        std::string text;                       // as the game wrote it, tags and all
        std::vector<engine::RichTextRun> runs;  // as it is drawn: its colour tags as colours
    };
    // The newest kMaxLines of each.
    static constexpr size_t kMaxLines = 500;
    const std::deque<Line>& logLines() const { return log_; }
    const std::deque<std::string>& traceLines() const { return trace_; }

  private:
    void Watch(engine::World& world);
    void DrawClock(engine::World& world);
    void DrawTree(engine::GameObject& object);
    void DrawInspector();
    void DrawLines();

    bool ready_ = false;
    bool visible_ = false;

    std::deque<Line> log_;
    std::deque<std::string> trace_;
    engine::Log::SubscriberId logId_ = 0;
    // The world's notable events reach us through this; dropping it stops them.
    std::shared_ptr<const engine::World::TraceListener> traceListener_;
    const engine::World* watched_ = nullptr;

    std::weak_ptr<engine::GameObject> selected_;

    // Where the window's mouse events last put the pointer (see Draw).
    bool pointerKnown_ = false;
    float pointerX_ = 0, pointerY_ = 0;

    static constexpr size_t kFrames = 240;  // four seconds at 60 frames a second
    std::array<float, kFrames> frameMs_{};
    size_t nextFrame_ = 0;
    size_t framesKept_ = 0;  // up to kFrames
};

}  // namespace frontend
