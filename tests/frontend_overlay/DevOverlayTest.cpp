// The developer overlay in a real (hidden) window with an OpenGL 3.3 core context, on a virtual
// display: F1 shows and hides it, it draws a small world and the object picked in it, keeps the
// log and event lines, takes the clicks that land on it, and hidden it does no work at all.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frontend/DevOverlay.h"

using namespace engine;
using frontend::DevOverlay;

namespace {

class DevOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Main().SetConsole(false);
        sub = Log::Main().Subscribe(
            [this](LogLevel, const std::string& line) { log.push_back(line); });
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (ctest runs it under Xvfb)";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("overlay test", 0, 0, 1280, 720,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        glGetError = reinterpret_cast<unsigned (*)()>(SDL_GL_GetProcAddress("glGetError"));

        w.BeginBuild();
        auto& desk = w.CreateObject("Desk");
        stamp = &w.CreateObject("Stamp", &desk);
        stamp->AddComponent<AudioSource>().playOnAwake = false;
        w.CreateObject("Queue");
        w.EndBuild();
        w.Step(1.0 / 60);
    }
    void TearDown() override {
        overlay.Shutdown();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Log::Main().Unsubscribe(sub);
        Log::Main().SetConsole(true);
    }

    // Sends `e` through SDL's own queue, as the window loop receives it (SDL may hand it out
    // only on a later poll).
    bool Send(SDL_Event e) {
        SDL_PushEvent(&e);
        for (int tries = 0; tries < 2000; ++tries) {
            SDL_Event got;
            while (SDL_PollEvent(&got))
                if (got.type == e.type) return overlay.HandleEvent(got);
            SDL_Delay(1);
        }
        ADD_FAILURE() << "the event did not come back";
        return false;
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    SDL_Event Mouse(Uint32 type, int x, int y) const {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        }
        return e;
    }
    void Start() {
        ASSERT_TRUE(overlay.Init(window, context));
        ASSERT_TRUE(Send(Key(SDLK_F1)));
        ASSERT_TRUE(overlay.visible());
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    unsigned (*glGetError)() = nullptr;
    World w;
    GameObject* stamp = nullptr;
    DevOverlay overlay;
    std::vector<std::string> log;
    Log::SubscriberId sub = 0;
};

}  // namespace

TEST_F(DevOverlayTest, F1ShowsItItDrawsTheWorldAndHiddenItDoesNothing) {
    ASSERT_TRUE(overlay.Init(window, context));
    EXPECT_FALSE(overlay.visible());
    EXPECT_FALSE(Send(Key(SDLK_SPACE)));  // hidden: every other key is the game's

    EXPECT_TRUE(Send(Key(SDLK_F1)));
    EXPECT_TRUE(overlay.visible());
    EXPECT_TRUE(Send(Key(SDLK_F1, true)));  // a held key does not flicker it
    EXPECT_TRUE(overlay.visible());

    overlay.Select(stamp);
    const int frames = ImGui::GetFrameCount();
    for (int i = 0; i < 3; ++i) {
        w.Step(1.0 / 60);
        overlay.Draw(w);
    }
    EXPECT_EQ(ImGui::GetFrameCount(), frames + 3);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    EXPECT_EQ(glGetError(), 0u);

    EXPECT_TRUE(Send(Key(SDLK_F1)));
    EXPECT_FALSE(overlay.visible());
    overlay.Draw(w);
    EXPECT_EQ(ImGui::GetFrameCount(), frames + 3);  // no frame was even begun
}

// As a recorded session plays it: every event through SDL's own queue.
TEST_F(DevOverlayTest, AClickOnTheOverlayIsItsOwnAndOneBesideItIsTheGames) {
    Start();
    overlay.Draw(w);
    Send(Mouse(SDL_MOUSEMOTION, 60, 60));  // over the scene tree
    overlay.Draw(w);
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEBUTTONDOWN, 60, 60)));
    overlay.Draw(w);
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEBUTTONUP, 60, 60)));
    overlay.Draw(w);
    Send(Mouse(SDL_MOUSEMOTION, 1200, 700));  // over the level, beside every panel
    overlay.Draw(w);
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEBUTTONDOWN, 1200, 700)));
    overlay.Draw(w);
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEBUTTONUP, 1200, 700)));
}

TEST_F(DevOverlayTest, KeepsTheNewestLogAndEventLinesShownOrNot) {
    ASSERT_TRUE(overlay.Init(window, context));
    overlay.Draw(w);  // hidden, but from now on it hears the world's events
    LogWarning("the stamp is missing");
    w.Trace("click", {{"button", "Stamp"}});
    ASSERT_FALSE(overlay.logLines().empty());
    EXPECT_EQ(overlay.logLines().back().text, "the stamp is missing");
    EXPECT_EQ(overlay.logLines().back().level, LogLevel::Warning);
    ASSERT_EQ(overlay.traceLines().size(), 1u);
    EXPECT_NE(overlay.traceLines()[0].find("\"event\":\"click\""), std::string::npos);
    EXPECT_NE(overlay.traceLines()[0].find("\"button\":\"Stamp\""), std::string::npos);

    for (size_t i = 0; i < DevOverlay::kMaxLines + 20; ++i) LogInfo("line " + std::to_string(i));
    EXPECT_EQ(overlay.logLines().size(), DevOverlay::kMaxLines);
    EXPECT_EQ(overlay.logLines().back().text, "line " + std::to_string(DevOverlay::kMaxLines + 19));

    overlay.Shutdown();  // lets go of both
    LogInfo("after");
    w.Trace("after");
    EXPECT_NE(overlay.logLines().back().text, "after");
    EXPECT_EQ(overlay.traceLines().size(), 1u);
}

TEST_F(DevOverlayTest, TheInspectedObjectMayBeDestroyed) {
    Start();
    overlay.Select(stamp);
    overlay.Draw(w);
    w.Destroy(*stamp);
    w.Step(1.0 / 60);
    overlay.Draw(w);
    overlay.Draw(w);
    EXPECT_EQ(glGetError(), 0u);
}

TEST_F(DevOverlayTest, ATinyWindowStillDraws) {
    Start();
    overlay.Select(stamp);
    SDL_SetWindowSize(window, 1, 1);
    overlay.Draw(w);
    overlay.Draw(w);
    EXPECT_EQ(glGetError(), 0u);
}

TEST_F(DevOverlayTest, WithoutAWindowItIsOffAndTheGameGoesOn) {
    EXPECT_FALSE(overlay.Init(nullptr, nullptr));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Developer overlay off"), std::string::npos) << log.back();
    EXPECT_FALSE(Send(Key(SDLK_F1)));  // F1 then belongs to the game like any key
    EXPECT_FALSE(overlay.visible());
    overlay.Draw(w);
}
