// The game's window: an SDL2 window with an OpenGL 3.3 core context, the loop that runs the
// world through the frame driver on the real clock (events in before each frame, the scene and
// the UI drawn after it), the mapping of the window onto the engine's screen, the recorded
// input of `--input`, the screenshot of `--screenshot` and the frame times of `--fps-report`.
// It plays the world's sound (`--mute` silences it) and carries the developer overlay (F1).
//
// The engine's screen is the window scaled so that its shorter side is 1080 units, the size
// the game's screens are laid out for; a window taller than wide is a phone held upright, with
// its status bar and notch band at the top and its home bar at the bottom left out of the safe
// area.
#pragma once

#include <SDL.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "frontend/AudioOutput.h"
#include "frontend/DevOverlay.h"
#include "frontend/DrawPacer.h"
#include "frontend/FrameTimes.h"
#include "frontend/InputReplay.h"
#include "frontend/WindowInput.h"

namespace engine {
class FrameDriver;
class World;
}  // namespace engine

namespace frontend {

class SceneRenderer;
class UiRenderer;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool mute = false;
    bool hidden = false;     // for drawing off screen (the benchmark)
    std::string screenshot;  // PNG written from the last frame when the run ends
    std::string inputFile;   // recorded input to play back
    bool fpsReport = false;
    WindowInput::KeyButtons keyButtons;  // the buttons the keys press, by key name
};

// The engine screen's shorter side, in UI units.
inline constexpr float kUiShortSide = 1080;
// In portrait, the bands at the top and bottom of a phone that the safe area leaves out.
inline constexpr float kNotchBand = 100;
inline constexpr float kHomeBand = 60;

// The engine screen a window of `width` x `height` pixels shows: its size in UI units, whether
// it is held upright, its safe area, and how many UI units one pixel is.
struct ScreenMapping {
    int width = 0, height = 0;
    bool portrait = false;
    engine::Rect safeArea;
    float unitsPerPixel = 1;
    static ScreenMapping For(int width, int height);
};

class GameWindow {
  public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Whether a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY); when
    // not, `why` says so in a line.
    static bool DisplayAvailable(std::string& why);

    // Opens the window and its OpenGL 3.3 context and makes the renderers. False with a
    // message when there is no display, no OpenGL 3.3 or the recorded input cannot be read.
    bool Open(const WindowOptions& options, std::string& error);

    // Runs the world on the real clock until `seconds` have passed (negative: until the game
    // quits or the window is closed), then writes the screenshot and the frame-time report
    // (one JSON line on `out`). Returns false when the screenshot could not be written.
    // With `done`, the run also ends once it holds (checked before every frame).
    bool Run(engine::FrameDriver& driver, double seconds, std::ostream& out,
             const std::function<bool()>& done = {});

    // Tells the world's screen the window's size, orientation and safe area.
    void UpdateScreen(engine::World& world);
    // Draws the scene, the UI and (when shown) the developer overlay into the bound framebuffer
    // of `width` x `height` pixels.
    void Draw(engine::World& world, int width, int height);
    // Writes what the bound framebuffer shows as a PNG; false with a message when it cannot.
    static bool SavePng(const std::string& file, int width, int height, std::string& error);

    SDL_Window* window() const { return window_; }
    void* glContext() const { return context_; }

  private:
    bool OpenWindow(const WindowOptions& options, std::string& error);
    void Close();
    void PumpEvents(engine::World& world);
    void DrawWindow(engine::World& world);
    // Works out the frame; false when it shows just what the previous one showed.
    bool Prepare(engine::World& world, int width, int height);
    void Submit(int width, int height);
    // Draws again what changed of the picture in the back buffer (all of it when `whole`).
    void SubmitChanged(int width, int height, bool whole);
    void DrawOverlay(engine::World& world);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    AudioOutput audio_;
    DevOverlay overlay_;
    bool overlayDrawn_ = false;  // whether the picture on screen shows the overlay
    WindowInput input_;
    InputReplay replay_;
    FrameTimes frameTimes_;
    int framesDrawn_ = 0;
    DrawPacer pacer_;
    bool inputSeen_ = false;   // since the last frame
    bool exposed_ = false;     // since the last frame: uncovered, to be drawn again
    int sceneShown_ = -2;      // the scene the last frame showed (-1: one being loaded)
    double runStartedAt_ = 0;  // on the real clock
    int drawWidth_ = 0, drawHeight_ = 0;
    bool keepsBackBuffer_ = false;        // the picture shown stays there to be drawn over
    int keptWidth_ = 0, keptHeight_ = 0;  // the size of the picture in the back buffer
    bool minimised_ = false;
    double startedAt_ = 0;  // the game's clock when the run began
};

}  // namespace frontend
