// The words our screens are laid out in: a screen's root, elements pinned to a point of their
// parent or filling it, pictures, labels, buttons with their face, caption and the operation
// they are bound to, panels over a darkened backdrop, layers that fade and block touches as one,
// and rows and columns that space their children. The gameplay screen is written in them, and
// so will the menus be.
//
// UI units are screen pixels; an element's position is measured from its anchor point on the
// parent's rectangle, which is also the point of the element that sits there.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Bindings.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
class VerticalLayoutGroup;
class World;
}  // namespace engine

namespace content {

// Anchor points on the parent's rectangle.
namespace anchor {
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1};
inline constexpr glm::vec2 kTopLeft{0, 1};
inline constexpr glm::vec2 kTopRight{1, 1};
inline constexpr glm::vec2 kLeft{0, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0, 0};
inline constexpr glm::vec2 kBottomRight{1, 0};
}  // namespace anchor

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
// Coins and prices.
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.2f, 1};
// A wrong call, a lost shift.
inline constexpr glm::vec4 kAlarmRed{1, 0.3f, 0.3f, 1};

// The root a screen hangs from; it fills the display.
engine::GameObject& ScreenRoot(engine::World& world, const std::string& name);
// An element that fills its parent.
engine::GameObject& Stretch(const std::string& name, engine::GameObject& parent);
// An element pinned to `anchor` of its parent, `pos` pixels from it, `size` big.
engine::GameObject& Element(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size);

// Makes a template's root an element of `size` at its parent's centre, so that a row or a
// column the copy is put in can place it; returns the root.
engine::GameObject& TemplateElement(engine::GameObject& root, glm::vec2 size);

// Shows `sprite` (of `size` pixels) on the element `g`.
engine::Image& ShowSprite(engine::GameObject& g, const std::string& sprite, glm::vec2 size,
                          glm::vec4 color = kWhite);
// An element showing `sprite` at its own size: an icon, or a bar, badge or card that other
// elements sit on.
engine::GameObject& Picture(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size, const std::string& sprite,
                            glm::vec4 color = kWhite);
engine::Text& Label(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                    glm::vec2 pos, glm::vec2 size, const std::string& text, int fontSize,
                    glm::vec4 color = kWhite);

// A button with its face ("btn_" and its name) and a "Caption", bound to nothing yet.
engine::Button& Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& caption);
// The same, bound to `operation` on `target`.
engine::Button& Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& caption,
                       engine::GameObject& target, const char* operation);
// The same, for an operation that takes the button's own argument (yes or no, an amount).
engine::Button& Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& caption,
                       engine::GameObject& target, const char* operation, engine::BindArg argument);

// A panel filling its parent over a darkened backdrop, shown or hidden to begin with.
engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, bool shown);
// A layer filling its parent whose elements fade, and take or let through touches, together.
engine::CanvasGroup& Layer(const std::string& name, engine::GameObject& parent);

// Elements that lay their children out side by side, or one under the other, aligned in the
// element at `childAlignment` (0 to 1 along each axis).
engine::HorizontalLayoutGroup& Row(const std::string& name, engine::GameObject& parent,
                                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                   glm::vec2 childAlignment);
engine::VerticalLayoutGroup& Column(const std::string& name, engine::GameObject& parent,
                                    glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                    glm::vec2 childAlignment);

}  // namespace content
