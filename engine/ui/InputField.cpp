/*
 * Enters text on the player's behalf: asks whether the field can be used, stores the text, then
 * runs the end-of-edit handlers, which therefore already find the new text in the field.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool InputField::SetTextAndEndEdit(std::string newText, std::string* whyNot) {
    std::string problem = CanvasGroup::WhyNotUsable(*this, interactable);
    if (!problem.empty()) {
        if (whyNot) *whyNot = std::move(problem);
        return false;
    }
    // Copied, not moved, because the handlers still need newText afterwards.
    text = newText;
    onEndEdit.Invoke(newText);  // our own copy: a handler may change `text`
    return true;
}

void InputField::RegisterBindings(BindingBuilder<InputField>& b) {
    b.Field("text", &InputField::text);
    b.Field("interactable", &InputField::interactable);
    b.Get("onEndEdit", [](const InputField& c) { return c.onEndEdit.Describe(); });
    b.Get("listeners", [](const InputField& c) { return c.onEndEdit.listenerCount(); });
}

}  // namespace engine
