/*
 * Sets the text and fires the end-edit listeners as one step, or refuses with a reason and does
 * neither.
 */
#include "engine/InputField.h"

#include "engine/CanvasGroup.h"
#include "engine/Inspect.h"

namespace engine {

bool InputField::SetTextAndEndEdit(std::string newText, std::string* whyNot) {
    std::string problem = CanvasGroup::WhyNotUsable(*this, interactable);
    if (!problem.empty()) {
        if (whyNot) *whyNot = std::move(problem);
        return false;
    }
    // Stored first, so listeners reading the field see the new value; unchanged text fires them
    // too.
    text = newText;
    onEndEdit.Invoke(newText);  // our own copy: a handler may change `text`
    return true;
}

void InputField::InspectFields(nlohmann::json& fields) const {
    Field(fields, "text", text);
    Field(fields, "interactable", interactable);
    Field(fields, "onEndEdit", onEndEdit.Describe());
    Field(fields, "listeners", onEndEdit.listenerCount());
}

}  // namespace engine
