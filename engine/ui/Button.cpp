/*
 * Sends a tap through the same usability check that usable() reports, and runs the click handlers
 * only when it finds no problem.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Button::Press(std::string* whyNot) {
    std::string problem = CanvasGroup::WhyNotUsable(*this, interactable);
    if (!problem.empty()) {
        // Written only on refusal; after a successful press the caller's string is unchanged.
        if (whyNot) *whyNot = std::move(problem);
        return false;
    }
    // Counted before the handlers run, so one that reads clickCount() finds this tap included.
    ++clickCount_;
    world().Trace("click", {{"button", gameObject().path()}});
    onClick.Invoke();
    return true;
}

bool Button::usable() const { return CanvasGroup::WhyNotUsable(*this, interactable).empty(); }

Image* Button::image() const { return gameObject().GetComponent<Image>(); }

void Button::RegisterBindings(BindingBuilder<Button>& b) {
    b.Field("interactable", &Button::interactable);
    b.Get("usable", &Button::usable);
    b.Get("clickCount", &Button::clickCount_);
    b.Get("onClick", [](const Button& c) { return c.onClick.Describe(); });
    b.Get("listeners", [](const Button& c) { return c.onClick.listenerCount(); });
}

}  // namespace engine
