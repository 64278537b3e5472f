// A button the player taps: the action buttons beside the crosshair, the pause and win-screen
// buttons, the menus. A tap runs its click handlers, unless the button is hidden, switched off
// or sits in a panel whose canvas group does not take touches. Scenario scripts press buttons
// by name through Press, which says why a tap did nothing.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;

class Button : public Component {
    CHECKPOINT_COMPONENT(Button)
  public:
    bool interactable = true;
    UiEvent<> onClick;

    // A tap: runs onClick when the player can use the button. Otherwise nothing runs and
    // `whyNot` (when given) says why: "inactive", "not interactable", a canvas group...
    bool Press(std::string* whyNot = nullptr);
    bool Click() { return Press(); }
    // Whether a tap would click now.
    bool usable() const;

    int clickCount() const { return clickCount_; }
    // The button's face, when it has one on its object.
    Image* image() const;

    static void RegisterBindings(BindingBuilder<Button>& b);

  private:
    int clickCount_ = 0;
};

}  // namespace engine
