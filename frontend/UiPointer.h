// What a click or a tap on the screen meets: the topmost UI element under the point that takes
// touches (an image, as drawn last), and the button it belongs to. Panels whose canvas group
// lets touches through are passed over; a panel's backdrop that takes touches shields the
// buttons behind it. Points are in the engine screen's UI units (y up).
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace frontend {

// The topmost element taking touches at `point`, or null.
const engine::GameObject* TouchTargetAt(const engine::World& world, glm::vec2 point);
// The button of that element (on it or on a parent), or null.
engine::Button* ButtonAt(const engine::World& world, glm::vec2 point);
// Presses the button under `point` as a tap does. False when there is none or it would not
// click; `whyNot` then says why.
bool PressAt(const engine::World& world, glm::vec2 point, std::string* whyNot = nullptr);

}  // namespace frontend
