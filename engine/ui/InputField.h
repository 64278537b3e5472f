// A box the player types into, such as the player's name in the main menu. When the player
// finishes editing, the end-of-edit handlers get the text. Tests and scenario scripts type
// through SetTextAndEndEdit, under the same conditions a player's tap would need.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Component {
    CHECKPOINT_COMPONENT(InputField)
  public:
    std::string text;  // setting it directly (e.g. from the saved name) runs no handlers
    // What the empty box shows, greyed, and how big its words are written.
    std::string placeholder;
    int fontSize = 40;
    bool interactable = true;
    UiEvent<std::string> onEndEdit;

    // The player types `newText` and finishes editing: the text changes and onEndEdit runs.
    // Refused, as Button::Press is, when the player cannot reach the field.
    bool SetTextAndEndEdit(std::string newText, std::string* whyNot = nullptr);

    static void RegisterBindings(BindingBuilder<InputField>& b);
};

}  // namespace engine
