// The player's hands on the window, mapped onto the engine: a mouse drag or the held right
// button turns the guard's view, a click presses the topmost button under the pointer, a finger
// dragged looks and a finger tapped presses, as on a phone; a finger on the on-screen stick
// walks, as far and in the direction it is pushed from the stick's middle, while another finger
// looks; W A S D walk, and the other keys press the buttons the game's table names for them.
// Window focus and minimising reach the game as app focus and pause.
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace frontend {

class WindowInput {
  public:
    // Degrees the view turns per window pixel dragged.
    static constexpr float kLookDegreesPerPixel = 0.15f;
    // A press that moves further than this (window pixels) is a drag, not a click.
    static constexpr float kDragPixels = 6;
    // The on-screen stick: the UI element of this name, or any part of it, under a finger.
    static constexpr const char* kStickName = "Joystick";

    // Window pixels (y down) to the engine screen's UI units (y up).
    void SetMapping(int windowWidth, int windowHeight, float unitsPerPixel) {
        width_ = windowWidth;
        height_ = windowHeight;
        unitsPerPixel_ = unitsPerPixel;
    }
    glm::vec2 ToUi(float x, float y) const {
        return {x * unitsPerPixel_, (static_cast<float>(height_) - y) * unitsPerPixel_};
    }
    glm::vec2 ToWindow(glm::vec2 ui) const {
        return {ui.x / unitsPerPixel_, static_cast<float>(height_) - ui.y / unitsPerPixel_};
    }

    // The buttons keys press: each key by its SDL name ("E", "Escape") with the name of the button
    // it presses. False with a message naming the first key SDL does not know; the table is then
    // left as it was.
    using KeyButtons = std::vector<std::pair<std::string, std::string>>;
    bool SetKeyButtons(const KeyButtons& table, std::string& error);

    // Handles one event; false when it is not one for the game (a window event the window
    // itself handles, say).
    bool Handle(engine::World& world, const SDL_Event& e);

    // The button the player pressed last, and how far it is pushed in now (1 just pressed, 0
    // back up), for the picture to show the press.
    static constexpr double kPressSeconds = 0.18;
    const engine::GameObject* pressed() const { return pressed_.get(); }
    float PressDepth(const engine::World& world) const;

  private:
    // One kind of event each, as Handle sorts them.
    void HandleMouse(engine::World& world, const SDL_Event& e);
    void HandleFinger(engine::World& world, const SDL_Event& e);
    void HandleKey(engine::World& world, const SDL_Event& e);
    bool HandleWindow(const SDL_Event& e);
    void Look(engine::World& world, float dxPixels, float dyPixels);
    void Tap(engine::World& world, float x, float y);
    void PressNamed(engine::World& world, const std::string& button);
    void Pressed(engine::Button& b);
    void Walk(engine::World& world);
    // Takes a finger that lands on the stick; false when it landed elsewhere.
    bool GrabStick(engine::World& world, const SDL_TouchFingerEvent& f);
    void PushStick(engine::World& world, const SDL_TouchFingerEvent& f);

    int width_ = 1, height_ = 1;
    float unitsPerPixel_ = 1;
    std::map<SDL_Keycode, std::string> keyButtons_;
    engine::Ref<engine::GameObject> pressed_;
    double pressedWhen_ = 0;
    bool leftDown_ = false, rightDown_ = false, dragging_ = false;
    glm::vec2 pressedAt_{0.0f}, travelled_{0.0f};
    bool fingerDown_ = false, fingerDragging_ = false;
    SDL_FingerID finger_ = 0;
    glm::vec2 fingerTravelled_{0.0f};
    glm::vec2 walk_{0.0f};  // from the keys
    bool stickDown_ = false;
    SDL_FingerID stickFinger_ = 0;
    glm::vec2 stickCentre_{0.0f};  // UI units
    float stickRadius_ = 1;
    glm::vec2 stickWalk_{0.0f};
};

}  // namespace frontend
