// The player's hands as the window hands them to the game: a press that travels is a look and
// not a click, the right button looks, a finger looks and taps, a finger on the stick walks,
// the touch copies of mouse events SDL makes are not taken twice, keys press the action buttons
// and walk, and focus and minimising reach the game's components as app focus and pause.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/FakeDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "frontend/WindowInput.h"

using namespace engine;

namespace {

// Writes down the app's pause and focus reports.
class AppWatcher : public Component {
    CHECKPOINT_COMPONENT(AppWatcher)
  public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    static void RegisterBindings(BindingBuilder<AppWatcher>&) {}
};

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event MouseMove(int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}
SDL_Event Finger(Uint32 type, float x, float y, float dx = 0, float dy = 0,
                 SDL_FingerID finger = 7) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.key.type = type;
    e.key.keysym.sym = key;
    return e;
}
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A 1000 x 500 window on a screen of the same size in UI units, with the guard and a button
// at the window's top-left corner (window pixels 0..100 across, 0..100 down).
class WindowInputTest : public ::testing::Test {
  protected:
    WindowInputTest() {
        Log::Main().SetConsole(false);
        world.BeginBuild();
        auto& guard = world.CreateObject("Player");
        fpc = &guard.AddComponent<FirstPersonController>();
        auto& b = world.CreateObject("useBtn");
        auto& rt = b.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({0, 400});
        rt.SetSizeDelta({100, 100});
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        // The stick at the bottom-left corner: window pixels 0..200 across, 300..500 down.
        auto& stick = world.CreateObject("Joystick");
        auto& srt = stick.AddComponent<RectTransform>();
        srt.SetAnchors({0, 0}, {0, 0});
        srt.SetPivot({0, 0});
        srt.SetSizeDelta({200, 200});
        stick.AddComponent<Image>();
        auto& knob = world.CreateObject("Knob", &stick);
        auto& krt = knob.AddComponent<RectTransform>();
        krt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        krt.SetSizeDelta({80, 80});
        knob.AddComponent<Image>();
        watcher = &world.CreateObject("Watcher").AddComponent<AppWatcher>();
        world.EndBuild();
        Screen::Of(world).Set(1000, 500, ScreenOrientation::LandscapeLeft);
        world.Step(1.0 / 60);
        input.SetMapping(1000, 500, 1);
        std::string error;
        EXPECT_TRUE(input.SetKeyButtons({{"E", "useBtn"}}, error)) << error;
    }
    ~WindowInputTest() override { Log::Main().SetConsole(true); }

    void Send(const SDL_Event& e) { input.Handle(world, e); }

    FakeDevice device;
    World world;
    frontend::WindowInput input;
    FirstPersonController* fpc = nullptr;
    Button* button = nullptr;
    AppWatcher* watcher = nullptr;
};

TEST_F(WindowInputTest, AClickPressesButAPressThatTravelsLooksInstead) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50));
    Send(MouseMove(3, 0));  // a shaky hand is still a click
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 53, 50));
    EXPECT_EQ(button->clickCount(), 1);
    EXPECT_FLOAT_EQ(fpc->yaw(), 0);

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50));
    Send(MouseMove(40, 20));
    Send(MouseMove(20, 0));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 70));
    EXPECT_EQ(button->clickCount(), 1);
    const float k = frontend::WindowInput::kLookDegreesPerPixel;
    EXPECT_NEAR(fpc->yaw(), 60 * k, 1e-3);
    EXPECT_NEAR(fpc->pitch(), 20 * k, 1e-3);  // dragged down: looks down
}

TEST_F(WindowInputTest, TheRightButtonHeldLooksAndAMoveWithoutAButtonDoesNot) {
    Send(MouseMove(100, 0));
    EXPECT_FLOAT_EQ(fpc->yaw(), 0);
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 500, 250));
    Send(MouseMove(-100, 0));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 400, 250));
    Send(MouseMove(-100, 0));
    EXPECT_NEAR(fpc->yaw(), 360 - 100 * frontend::WindowInput::kLookDegreesPerPixel, 1e-3);
    EXPECT_EQ(button->clickCount(), 0);
}

TEST_F(WindowInputTest, AFingerTapsAndDragsAndItsMouseCopiesAreNotTakenTwice) {
    Send(Finger(SDL_FINGERDOWN, 0.05f, 0.1f));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 0.05f, 0.1f));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(button->clickCount(), 1);

    // A finger dragged a tenth of the window's width across looks, and lifted does not tap.
    Send(Finger(SDL_FINGERDOWN, 0.05f, 0.1f));
    Send(Finger(SDL_FINGERMOTION, 0.15f, 0.1f, 0.1f, 0));
    Send(MouseMove(100, 0, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 0.15f, 0.1f));
    EXPECT_EQ(button->clickCount(), 1);
    EXPECT_NEAR(fpc->yaw(), 100 * frontend::WindowInput::kLookDegreesPerPixel, 1e-3);
}

TEST_F(WindowInputTest, AFingerOnTheStickWalksAsFarAsItIsPushedAndAnotherFingerLooks) {
    // Down on the knob in the middle: standing; pushed halfway up, then past the rim to the
    // right. The stick's middle is window pixel (100, 400), its rim 100 pixels out.
    Send(Finger(SDL_FINGERDOWN, 0.1f, 0.8f, 0, 0, 1));
    EXPECT_EQ(fpc->walkInput(), glm::vec2(0, 0));
    Send(Finger(SDL_FINGERMOTION, 0.1f, 0.7f, 0, -0.1f, 1));
    EXPECT_NEAR(fpc->walkInput().x, 0, 1e-4);
    EXPECT_NEAR(fpc->walkInput().y, 0.5f, 1e-4) << "pushed up: forward";
    Send(Finger(SDL_FINGERMOTION, 0.4f, 0.8f, 0.3f, 0.1f, 1));
    EXPECT_NEAR(fpc->walkInput().x, 1, 1e-4) << "past the rim is a full step to the right";
    EXPECT_NEAR(fpc->walkInput().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(fpc->yaw(), 0) << "the stick walks, it does not look";
    EXPECT_FLOAT_EQ(fpc->pitch(), 0);

    // A second finger looks meanwhile; the walk goes on.
    Send(Finger(SDL_FINGERDOWN, 0.6f, 0.5f, 0, 0, 2));
    Send(Finger(SDL_FINGERMOTION, 0.7f, 0.5f, 0.1f, 0, 2));
    Send(Finger(SDL_FINGERUP, 0.7f, 0.5f, 0, 0, 2));
    EXPECT_NEAR(fpc->yaw(), 100 * frontend::WindowInput::kLookDegreesPerPixel, 1e-3);
    EXPECT_NEAR(fpc->walkInput().x, 1, 1e-4);

    // Let go, the guard stops, and the lift was no tap on anything.
    Send(Finger(SDL_FINGERUP, 0.4f, 0.8f, 0, 0, 1));
    EXPECT_EQ(fpc->walkInput(), glm::vec2(0, 0));
    EXPECT_EQ(button->clickCount(), 0);

    // Controls put away take no finger: it looks instead.
    auto& group = world.Find("Joystick")->AddComponent<CanvasGroup>();
    group.interactable = false;
    Send(Finger(SDL_FINGERDOWN, 0.1f, 0.8f, 0, 0, 1));
    Send(Finger(SDL_FINGERMOTION, 0.1f, 0.7f, 0, -0.1f, 1));
    Send(Finger(SDL_FINGERUP, 0.1f, 0.7f, 0, 0, 1));
    EXPECT_EQ(fpc->walkInput(), glm::vec2(0, 0));
    EXPECT_NEAR(fpc->pitch(), -50 * frontend::WindowInput::kLookDegreesPerPixel, 1e-3);
}

TEST_F(WindowInputTest, KeysPressTheActionButtonsAndWalk) {
    Send(Key(SDL_KEYDOWN, SDLK_e));
    Send(Key(SDL_KEYUP, SDLK_e));
    EXPECT_EQ(button->clickCount(), 1);
    button->gameObject().SetActive(false);  // a hidden button is not pressed by its key
    Send(Key(SDL_KEYDOWN, SDLK_e));
    EXPECT_EQ(button->clickCount(), 1);

    Send(Key(SDL_KEYDOWN, SDLK_w));
    Send(Key(SDL_KEYDOWN, SDLK_d));
    EXPECT_NEAR(fpc->walkInput().x, 0.7071f, 1e-3);  // the stick cuts the diagonal to one
    EXPECT_NEAR(fpc->walkInput().y, 0.7071f, 1e-3);
    Send(Key(SDL_KEYUP, SDLK_w));
    EXPECT_EQ(fpc->walkInput(), glm::vec2(1, 0));
    Send(Key(SDL_KEYUP, SDLK_d));
    EXPECT_EQ(fpc->walkInput(), glm::vec2(0, 0));
}

TEST_F(WindowInputTest, AKeyTableNamingNoKeyIsRefusedAndTheTableBeforeStays) {
    std::string error;
    EXPECT_FALSE(input.SetKeyButtons({{"G", "grabBtn"}, {"NoSuchKey", "useBtn"}}, error));
    EXPECT_EQ(error, "the key 'NoSuchKey' for the button 'useBtn' is not a key");
    Send(Key(SDL_KEYDOWN, SDLK_e));
    EXPECT_EQ(button->clickCount(), 1);
}

TEST_F(WindowInputTest, FocusAndMinimisingReachTheGameAsAppFocusAndPause) {
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_RESTORED));  // restored twice: resumed once
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(device.applicationFocused());
    EXPECT_FALSE(device.applicationPaused());
}

}  // namespace
