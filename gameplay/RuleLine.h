// One line of the rules strip in plain words. The level rules write each rule's short label
// ("No Weapon", "Glasses", "Only Men"); the line beside it says what that asks of the client,
// as a "MUST" or "MUST NOT" in the rule's colour and the words after it ("carry a weapon").
// The designer gives the words for each label; a label without words is shown as it stands.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace gameplay {

class RuleLine : public engine::Component {
    CHECKPOINT_COMPONENT(RuleLine)
  public:
    struct Words {
        bool must = true;  // false: the rule forbids
        std::string what;  // after the verb
    };

    engine::Ref<engine::Text> label;       // the rule's label, as the level rules write it
    engine::Ref<engine::Text> verb;        // "MUST" or "MUST NOT"
    engine::Ref<engine::Text> words;       // what the rule asks
    std::map<std::string, Words> phrases;  // by label
    glm::vec4 mustColour{0.45f, 1, 0.5f, 1}, mustNotColour{1, 0.4f, 0.35f, 1};

    void LateUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<RuleLine>& b);

  private:
    std::string shown_;  // the label the line was last written for
    bool written_ = false;
};

}  // namespace gameplay
