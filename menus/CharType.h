// A typewriter text: a dialogue line that appears one character at a time, with its okay
// button shown once the whole line is there.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace menus {

class CharType : public engine::Component {
    CHECKPOINT_COMPONENT(CharType)
  public:
    engine::Ref<engine::Text> textUI;
    std::string fullText;
    float delay = 0.05f;
    engine::Ref<engine::GameObject> okayButton;

    void OnEnable() override;
    void OnSentenceComplete();

    static void RegisterBindings(engine::BindingBuilder<CharType>& b);

  private:
    engine::Sequence TypeText();
};

}  // namespace menus
