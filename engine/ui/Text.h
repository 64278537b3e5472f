// A text label on screen: the level number, the coin balance, captions, counters and the rule
// rows. It holds what the player would read and in which colour.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class Text : public Component {
    CHECKPOINT_COMPONENT(Text)
  public:
    std::string text;
    glm::vec4 color{1.0f};  // r, g, b, a from 0 to 1
    int fontSize = 14;

    static void RegisterBindings(BindingBuilder<Text>& b);
};

// Sets the text of `t` when there is one.
inline void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}

}  // namespace engine
