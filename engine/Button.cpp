/*
 * Runs a button's click listeners if CanvasGroup raises no objection; a refused press leaves the
 * count alone and hands back the reason.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Inspect.h"
#include "engine/World.h"

namespace engine {

bool Button::Press(std::string* whyNot) {
    std::string problem = CanvasGroup::WhyNotUsable(*this, interactable);
    if (!problem.empty()) {
        if (whyNot) *whyNot = std::move(problem);
        return false;
    }
    // Counted and traced before the listeners run, so a listener that reads the count finds this
    // click included.
    ++clickCount_;
    world().Trace("click", {{"button", gameObject().path()}});
    onClick.Invoke();
    return true;
}

// Asks the same question as Press, so inspection and pressing agree.
bool Button::usable() const { return CanvasGroup::WhyNotUsable(*this, interactable).empty(); }

Image* Button::image() const { return gameObject().GetComponent<Image>(); }

void Button::InspectFields(nlohmann::json& fields) const {
    Field(fields, "interactable", interactable);
    Field(fields, "usable", usable());
    Field(fields, "clickCount", clickCount_);
    Field(fields, "onClick", onClick.Describe());
    Field(fields, "listeners", onClick.listenerCount());
}

}  // namespace engine
