/*
 * Turns SDL events into looking, walking and button presses in the world. Handle sorts each event
 * by type; a mouse or finger press stays a possible tap until it has travelled past the drag
 * limit, and from then on turns the view instead. Walking comes from the keys or from an on-screen
 * stick held by one finger, and the stick wins while it is held. Taps and mapped keys end in the
 * same record of the last pressed button, from which the press animation's depth is worked out.
 * Window events are passed on as focus and pause notices.
 */
#include "frontend/WindowInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frontend/UiPointer.h"

namespace frontend {

// The new table is built aside and takes over only once every key name is known, so a bad name
// leaves the old table working. When two names mean the same key, the later entry wins.
bool WindowInput::SetKeyButtons(const KeyButtons& table, std::string& error) {
    std::map<SDL_Keycode, std::string> keys;
    for (const auto& [name, button] : table) {
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) {
            error = "the key '" + name + "' for the button '" + button + "' is not a key";
            return false;
        }
        keys[key] = button;
    }
    keyButtons_ = std::move(keys);
    return true;
}

// Screen y grows downwards, so dy is negated: a move of 10 pixels up arrives as -10 and looks up
// by 10 times the degrees per pixel. Without a first-person controller in the world, nothing
// happens.
void WindowInput::Look(engine::World& world, float dxPixels, float dyPixels) {
    if (auto* fpc = world.FindObjectOfType<engine::FirstPersonController>())
        fpc->Look(dxPixels * kLookDegreesPerPixel, -dyPixels * kLookDegreesPerPixel);
}

void WindowInput::Tap(engine::World& world, float x, float y) {
    // A tap beside every button, or on one that cannot be used now, does nothing.
    engine::Button* b = ButtonAt(world, ToUi(x, y));
    if (b && b->Press()) Pressed(*b);
}

// Reached from the key table. A name that finds no object, or an object without a Button, does
// nothing, and only a press the button accepts is recorded.
void WindowInput::PressNamed(engine::World& world, const std::string& button) {
    engine::GameObject* g = world.Find(button);
    if (auto* b = g ? g->GetComponent<engine::Button>() : nullptr; b && b->Press()) Pressed(*b);
}

void WindowInput::Pressed(engine::Button& b) {
    pressed_ = engine::RefOf(b.gameObject());
    pressedWhen_ = b.world().time().unscaledTime;
}

// Falls in a straight line from 1 at the press to 0 at kPressSeconds, passing 0.5 halfway. A world
// clock that reads earlier than the press gives 0 rather than a depth above 1.
float WindowInput::PressDepth(const engine::World& world) const {
    const double since = world.time().unscaledTime - pressedWhen_;
    if (!pressed_ || since < 0 || since >= kPressSeconds) return 0;
    // Down at once, and back up over the press's time: a quick pop.
    return static_cast<float>(1 - since / kPressSeconds);
}

// The one place that chooses between stick and keys, so whatever changes `stickDown_`,
// `stickWalk_` or `walk_` calls it afterwards for the controller to follow.
void WindowInput::Walk(engine::World& world) {
    if (auto* fpc = world.FindObjectOfType<engine::FirstPersonController>())
        fpc->Walk(stickDown_ ? stickWalk_ : walk_);
}

// Tries to make this finger the stick's. The touch may land on a part inside the stick, so the
// search climbs from the element hit to the ancestor with the stick's name. Nothing is stored
// until all checks pass; after false the caller can still use the finger for looking.
bool WindowInput::GrabStick(engine::World& world, const SDL_TouchFingerEvent& f) {
    // SDL gives finger positions as fractions of the window, so they are scaled to pixels before
    // ToUi.
    const glm::vec2 at = ToUi(f.x * static_cast<float>(width_), f.y * static_cast<float>(height_));
    const engine::GameObject* stick = TouchTargetAt(world, at);
    while (stick && stick->name != kStickName) stick = stick->parent();
    const auto* rt = stick ? stick->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return false;
    // Controls put away (the level over, a panel up) take no finger: it looks or taps instead.
    for (const engine::GameObject* g = stick; g; g = g->parent())
        for (auto* group : g->GetComponents<engine::CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    const engine::Rect r = rt->worldRect();
    stickDown_ = true;
    stickFinger_ = f.fingerId;
    stickCentre_ = {r.x + r.width / 2, r.y + r.height / 2};
    // Half the shorter side, in UI units, and at least 1 because PushStick divides by it. A stick
    // of 200 x 160 has radius 80, so a finger 40 to the right of its centre walks at (0.5, 0).
    stickRadius_ = std::max(std::min(r.width, r.height) / 2, 1.0f);
    // The first touch already counts as a push, so a finger landing off centre walks without
    // having to move.
    PushStick(world, f);
    return true;
}

void WindowInput::PushStick(engine::World& world, const SDL_TouchFingerEvent& f) {
    const glm::vec2 at = ToUi(f.x * static_cast<float>(width_), f.y * static_cast<float>(height_));
    // Pushed to the rim (or past it) is a full walk; the controller cuts anything longer.
    stickWalk_ = (at - stickCentre_) / stickRadius_;
    Walk(world);
}

// True means the kind of event belongs to this class, not that it had an effect: an ignored mouse
// event still returns true. Window events return true only for the four that HandleWindow passes
// on.
bool WindowInput::Handle(engine::World& world, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            HandleMouse(world, e);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(world, e);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(world, e);
            return true;
        case SDL_WINDOWEVENT:
            return HandleWindow(e);
        default:
            return false;
    }
}

void WindowInput::HandleMouse(engine::World& world, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under this id. Taking both would let one
            // tap press a button twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the finger events serve
            if (e.button.button == SDL_BUTTON_RIGHT) rightDown_ = true;
            if (e.button.button == SDL_BUTTON_LEFT) {
                leftDown_ = true;
                dragging_ = false;
                pressedAt_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                travelled_ = {0, 0};
            }
            return;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 d(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            if (leftDown_) {
                travelled_ += d;
                // What is measured is the distance from where the press began, not the length of
                // the path, so a trembling hand that returns stays a tap. On crossing the limit
                // the whole travel is handed over at once: moves of 4 and then 5 pixels, of which
                // only the second crosses, turn the view by 9.
                if (!dragging_ && glm::length(travelled_) > kDragPixels) {
                    dragging_ = true;
                    Look(world, travelled_.x, travelled_.y);
                } else if (dragging_) {
                    Look(world, d.x, d.y);
                }
            } else if (rightDown_) {
                // The right button has no tap to be told apart from, so it turns the view from the
                // first pixel.
                Look(world, d.x, d.y);
            }
            return;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (e.button.button == SDL_BUTTON_RIGHT) rightDown_ = false;
            // A release counts only if its press was seen here. The tap then lands where the
            // button was let go, not where it went down.
            if (e.button.button == SDL_BUTTON_LEFT && leftDown_) {
                leftDown_ = false;
                if (!dragging_)
                    Tap(world, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            return;
        default:
            return;
    }
}

// Two fingers can be in use at once, one on the stick and one that looks and taps. Each is known
// by its id, so their motions and releases do not mix.
void WindowInput::HandleFinger(engine::World& world, const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            // The stick is tried first, and only while it is free; a second finger put on a held
            // stick may become the looking one.
            if (!stickDown_ && GrabStick(world, e.tfinger)) return;
            if (fingerDown_) return;  // one finger looks and taps; others are ignored
            fingerDown_ = true;
            fingerDragging_ = false;
            finger_ = e.tfinger.fingerId;
            fingerTravelled_ = {0, 0};
            return;
        case SDL_FINGERMOTION: {
            if (stickDown_ && e.tfinger.fingerId == stickFinger_) {
                PushStick(world, e.tfinger);
                return;
            }
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            // Finger motion also comes as fractions of the window: a dx of 0.1 on a window 800
            // wide is 80 pixels, comparable with the drag limit.
            const glm::vec2 d(e.tfinger.dx * static_cast<float>(width_),
                              e.tfinger.dy * static_cast<float>(height_));
            fingerTravelled_ += d;
            if (!fingerDragging_ && glm::length(fingerTravelled_) > kDragPixels) {
                fingerDragging_ = true;
                Look(world, fingerTravelled_.x, fingerTravelled_.y);
            } else if (fingerDragging_) {
                Look(world, d.x, d.y);
            }
            return;
        }
        case SDL_FINGERUP:
            if (stickDown_ && e.tfinger.fingerId == stickFinger_) {
                stickDown_ = false;  // let go, the stick springs back: the keys' walk, if any
                Walk(world);
                return;
            }
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            if (!fingerDragging_)
                Tap(world, e.tfinger.x * static_cast<float>(width_),
                    e.tfinger.y * static_cast<float>(height_));
            return;
        default:
            return;
    }
}

void WindowInput::HandleKey(engine::World& world, const SDL_Event& e) {
    const bool down = e.type == SDL_KEYDOWN;
    glm::vec2 walk = walk_;
    // W, A, S and D are taken for walking before the key table is looked up, so an entry for one
    // of them is not reached.
    switch (e.key.keysym.sym) {
        case SDLK_w:
            walk.y = down ? 1.0f : 0.0f;
            break;
        case SDLK_s:
            walk.y = down ? -1.0f : 0.0f;
            break;
        case SDLK_a:
            walk.x = down ? -1.0f : 0.0f;
            break;
        case SDLK_d:
            walk.x = down ? 1.0f : 0.0f;
            break;
        default:
            // Auto-repeat is skipped, so a held key presses its button once.
            if (down && !e.key.repeat)
                if (auto it = keyButtons_.find(e.key.keysym.sym); it != keyButtons_.end())
                    PressNamed(world, it->second);
            return;
    }
    // Repeats of a held walking key change nothing and stop here. While the stick is held the new
    // value is only stored, and it takes effect when that finger lifts.
    if (walk != walk_) {
        walk_ = walk;
        if (!stickDown_) Walk(world);
    }
}

bool WindowInput::HandleWindow(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine::DeviceServices::Current().NotifyApplicationFocus(true);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine::DeviceServices::Current().NotifyApplicationFocus(false);
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine::DeviceServices::Current().NotifyApplicationPause(true);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends this event when a maximised window returns to its normal
                    // size, so the pause is ended only if there is one.
                    if (engine::DeviceServices::Current().applicationPaused())
                        engine::DeviceServices::Current().NotifyApplicationPause(false);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace frontend
