#include "frontend/GameWindow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "frontend/SceneRenderer.h"
#include "frontend/UiPointer.h"
#include "frontend/UiRenderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace frontend {

namespace {

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's drivers that draw where nobody can see: what it falls back to when no display answers.
bool ShowsWindows(const char* videoDriver) {
    const std::string name = videoDriver ? videoDriver : "";
    return !name.empty() && name != "offscreen" && name != "dummy";
}

// The displays the environment names, as a player would look them up.
std::string DisplayNames() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!Set(variable)) continue;
        if (!names.empty()) names += ", ";
        names += std::string("$") + variable + " is '" + std::getenv(variable) + "'";
    }
    return names;
}

// Mesa's software renderer starts a drawing thread per core. The game's pictures are small:
// waking fifteen threads for each costs more than the drawing (an idle menu took 5.9 % of a
// core with fifteen and 4.5 % with four, while the level still draws in about 4 ms). A
// hardware driver ignores this, and a player's own setting is kept.
void LimitSoftwareRendererThreads() { setenv("LP_NUM_THREADS", "4", /*overwrite=*/0); }

// Whether the picture shown stays in the back buffer, to be drawn over in part (see
// SubmitChanged): Mesa's software renderers on X11.
bool KeepsBackBuffer(const char* videoDriver) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    return videoDriver && std::string(videoDriver) == "x11" &&
           (name.find("llvmpipe") != std::string::npos ||
            name.find("softpipe") != std::string::npos);
}

}  // namespace

ScreenMapping ScreenMapping::For(int width, int height) {
    ScreenMapping m;
    const int shortSide = std::min(width, height);
    if (shortSide <= 0) return m;  // a window shrunk away: no screen to lay out on
    m.unitsPerPixel = kUiShortSide / static_cast<float>(shortSide);
    m.width = static_cast<int>(std::lround(static_cast<float>(width) * m.unitsPerPixel));
    m.height = static_cast<int>(std::lround(static_cast<float>(height) * m.unitsPerPixel));
    m.portrait = height > width;
    const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
    m.safeArea = m.portrait ? engine::Rect{0, kHomeBand, w, h - kHomeBand - kNotchBand}
                            : engine::Rect{0, 0, w, h};
    return m;
}

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() { Close(); }

void GameWindow::Close() {
    // The renderers' and the overlay's GL objects go while their context is still there.
    overlay_.Shutdown();
    scene_.reset();
    ui_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    context_ = nullptr;
    window_ = nullptr;
}

bool GameWindow::DisplayAvailable(std::string& why) {
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
    why = "no display ($DISPLAY and $WAYLAND_DISPLAY are not set)";
    return false;
}

bool GameWindow::Open(const WindowOptions& options, std::string& error) {
    if (OpenWindow(options, error)) return true;
    Close();  // the game goes on headless, without an empty window left standing
    return false;
}

bool GameWindow::OpenWindow(const WindowOptions& options, std::string& error) {
    options_ = options;
    if (!DisplayAvailable(error)) return false;
    if (!options.inputFile.empty() && !replay_.Load(options.inputFile, error)) return false;
    if (!input_.SetKeyButtons(options.keyButtons, error)) return false;
    LimitSoftwareRendererThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("the window cannot open: ") + SDL_GetError();
        return false;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !options.hidden && !ShowsWindows(driver)) {
        // With $DISPLAY naming a display nobody serves, SDL settles for drawing off screen:
        // the game would play unseen, on real time, for nobody.
        error = "no display answers (" + DisplayNames() + "); SDL offers only its '" +
                (driver ? driver : "") + "' driver, which shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Checkpoint", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window_) {
        error = std::string("the window cannot open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || epoxy_gl_version() < 33) {
        error = std::string("OpenGL 3.3 is not available") +
                (context_ ? " (the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                                std::to_string(epoxy_gl_version() % 10) + ")"
                          : std::string(": ") + SDL_GetError());
        return false;
    }
    // Paced to the display where it can; the frame driver holds 60 Hz where it cannot.
    SDL_GL_SetSwapInterval(1);
    keepsBackBuffer_ = KeepsBackBuffer(SDL_GetCurrentVideoDriver());
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    if (!scene_->ok() || !ui_->ok()) {
        error = "the window's shaders did not build on this OpenGL driver (see the log)";
        return false;
    }
    overlay_.Init(window_, context_);  // without it the game goes on; it says why
    // A window drawn off screen (the benchmark) is not heard.
    if (!options.hidden) audio_.Open(options.mute);
    return true;
}

void GameWindow::UpdateScreen(engine::World& world) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    drawWidth_ = pw;
    drawHeight_ = ph;
    const ScreenMapping m = ScreenMapping::For(pw, ph);
    // Input comes in window coordinates, which differ from pixels on high-density displays.
    const float pixelsPerPoint = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    input_.SetMapping(w, h, m.unitsPerPixel * pixelsPerPoint);
    auto& screen = engine::Screen::Of(world);
    const auto orientation =
        m.portrait ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
    if (screen.width() != m.width || screen.height() != m.height ||
        screen.orientation() != orientation || !(screen.safeArea() == m.safeArea))
        screen.Set(m.width, m.height, orientation, m.safeArea);
}

void GameWindow::PumpEvents(engine::World& world) {
    // On the game's clock, so a recording lines up with the game even on a slow machine,
    // where a stalled frame counts for less than the wall time it took.
    replay_.PushDue(world.time().unscaledTime - startedAt_, window_,
                    [&](const std::string& name) -> std::optional<glm::vec2> {
                        const engine::GameObject* g = world.Find(name);
                        const auto* rt = g ? g->GetComponent<engine::RectTransform>() : nullptr;
                        if (!rt || !g->activeInHierarchy()) return std::nullopt;
                        const engine::Rect r = rt->worldRect();
                        const glm::vec2 middle = r.position() + r.size() * 0.5f;
                        // Only where a tap would reach it: not under a fade or another panel.
                        for (const engine::GameObject* hit = TouchTargetAt(world, middle); hit;
                             hit = hit->parent())
                            if (hit == g) return input_.ToWindow(middle);
                        return std::nullopt;
                    });
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            world.Quit();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN)
                minimised_ = false;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) world.Quit();
            // Uncovered, the window's picture may be gone even though nothing changed.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
        }
        inputSeen_ = true;  // whatever the window is told wakes its full drawing rate
        // What the overlay works with (F1, a click on one of its panels) is not the game's.
        if (overlay_.HandleEvent(e)) continue;
        input_.Handle(world, e);
    }
    UpdateScreen(world);
}

bool GameWindow::Prepare(engine::World& world, int width, int height) {
    const float scale =
        width > 0 && height > 0 ? 1.0f / ScreenMapping::For(width, height).unitsPerPixel : 0.0f;
    const bool sceneChanged = scene_->Prepare(world, width, height);
    ui_->SetPressed(input_.pressed(), input_.PressDepth(world));
    const bool uiChanged = ui_->Prepare(world, width, height, scale);
    return sceneChanged || uiChanged;
}

void GameWindow::Submit(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.55f, 0.72f, 0.9f, 1.0f);  // the sky over the checkpoint
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_->Submit();
    ui_->Submit();
}

// Only the part of the picture that changed is drawn again (the scene and the UI clipped to
// it) where the picture on screen is known to stay in the window's back buffer after it is
// shown: Mesa's software renderer on X11 shows a picture by copying its back buffer out and
// keeps it. There, while the guard stands and looks, little but a client or a counter is drawn
// again. Any other driver may hand back a buffer holding an older picture, so every picture
// is drawn whole there (as cheap as that is on a graphics card).
void GameWindow::SubmitChanged(int width, int height, bool whole) {
    ChangedArea area = scene_->TakeChangedArea();
    area.Add(ui_->TakeChangedArea());
    if (!keepsBackBuffer_ || whole || width != keptWidth_ || height != keptHeight_) {
        keptWidth_ = width;
        keptHeight_ = height;
        Submit(width, height);
        return;
    }
    if (area.empty()) return;
    const auto [x, y, w, h] = area.Pixels(width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Submit(width, height);
    glDisable(GL_SCISSOR_TEST);
}

void GameWindow::DrawOverlay(engine::World& world) {
    overlay_.Draw(world);
    overlayDrawn_ = overlay_.visible();
}

void GameWindow::Draw(engine::World& world, int width, int height) {
    Prepare(world, width, height);
    Submit(width, height);
    DrawOverlay(world);
}

void GameWindow::DrawWindow(engine::World& world) {
    // A minimised or shrunk-away window draws nothing; the game goes on.
    if (minimised_ || drawWidth_ <= 0 || drawHeight_ <= 0) return;
    // A picture that has not changed is left on screen, and a calm one is paced (see
    // DrawPacer): an idle screen costs next to nothing. The overlay, while shown, changes every
    // frame (its clock and frame graph), and showing or hiding it changes the picture.
    const bool changed = Prepare(world, drawWidth_, drawHeight_);
    const bool overlayShows = overlay_.visible() || overlayDrawn_;
    const int scene = world.sceneLoadPending() ? -1 : world.activeSceneBuildIndex();
    FrameNews news;
    const bool exposedNow = exposed_;
    news.changed = changed || overlayShows || exposed_;
    news.newContent = ui_->newContent() || scene != sceneShown_;
    news.input = inputSeen_ || overlayShows;
    news.playerView = scene_->playerView();
    sceneShown_ = scene;
    inputSeen_ = false;
    exposed_ = false;
    if (!pacer_.ShouldDraw(Seconds() - runStartedAt_, news)) {
        overlay_.Draw(world);  // hidden, it only keeps listening for the log and events
        return;
    }
    // The overlay is drawn over the picture: while it shows, or as it goes, all of it is
    // drawn again; so is a window uncovered.
    SubmitChanged(drawWidth_, drawHeight_, overlayShows || exposedNow);
    DrawOverlay(world);
    SDL_GL_SwapWindow(window_);
    ++framesDrawn_;
}

bool GameWindow::SavePng(const std::string& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels to save";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; a PNG starts at the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    // Encoded in memory and written as the trace is: a FIFO nobody reads is refused rather than
    // waited on, and a write that fails (a full disk, /dev/full) is seen.
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, flipped.data(),
                                static_cast<int>(row))) {
        error = "cannot encode the screenshot '" + file + "'";
        return false;
    }
    std::string why;
    auto out = engine::OutputFile::Open(file, engine::OutputFile::Mode::Truncate, why);
    if (out && !out->Write(png)) why = out->failure();
    if (!out || out->failed()) {
        error = "cannot write the screenshot '" + file + "': " + why;
        return false;
    }
    return true;
}

bool GameWindow::Run(engine::FrameDriver& driver, double seconds, std::ostream& out,
                     const std::function<bool()>& done) {
    engine::World& world = driver.world();
    UpdateScreen(world);
    startedAt_ = world.time().unscaledTime;
    double frameStarted = Seconds();
    runStartedAt_ = frameStarted;
    driver.UseRealClock();
    driver.onInput = [&] { PumpEvents(world); };
    driver.afterFrame = [&] {
        audio_.Update(world, world.time().unscaledDeltaTime);
        DrawWindow(world);
        const double now = Seconds();
        frameTimes_.Add(now - frameStarted);
        frameStarted = now;
    };
    if (done)
        driver.RunUntil(done, seconds >= 0 ? seconds : std::numeric_limits<double>::infinity());
    else if (seconds >= 0)
        driver.RunFor(seconds);
    else
        driver.RunUntilQuit();
    driver.onInput = nullptr;
    driver.afterFrame = nullptr;

    bool saved = true;
    if (!options_.screenshot.empty()) {
        // The last frame again, read back before it is shown.
        UpdateScreen(world);
        Draw(world, drawWidth_, drawHeight_);
        std::string error;
        saved = SavePng(options_.screenshot, drawWidth_, drawHeight_, error);
        if (!saved) engine::LogError(error);
    }
    if (options_.fpsReport) {
        nlohmann::json report = frameTimes_.Report();
        report["drawn"] = framesDrawn_;  // frames that put a new picture on screen
        out << nlohmann::json{{"frameTimes", report}}.dump() << '\n';
    }
    return saved;
}

}  // namespace frontend
