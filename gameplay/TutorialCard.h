// The tutorial's card says what to do next with the client at the counter, one step at a time:
// look down at the desk, grab a tool, inspect the client with it, put it down, take a stamp,
// stamp, put the stamp down. It reads what the guard holds and aims at and writes the step on
// the card; it changes nothing in the game.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/ToolTable.h"

namespace engine {
class Text;
}

namespace gameplay {

class AI_Info;

class TutorialCard : public engine::Component {
    CHECKPOINT_COMPONENT(TutorialCard)
  public:
    enum class Step {
        Wait,
        LookDown,
        GrabTool,
        Inspect,
        PutToolDown,
        GrabStamp,
        Stamp,
        PutStampDown
    };

    // Where the guard stands with the client at the counter.
    struct Situation {
        bool clientAtCounter = false;
        bool inspected = false;  // an inspection of this client has shown its finding
        bool judged = false;     // this client has been stamped
        ToolKind held = ToolKind::None;
        bool handsFree = true;
        // What the crosshair is on: a desk tool, and whether that tool is a stamp.
        bool aimsAtTool = false, aimsAtStamp = false;
    };

    static Step Next(const Situation& s);
    // The words on the card for a step.
    static const char* Words(Step step);

    engine::Ref<engine::Text> text;  // where the step is written

    void LateUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<TutorialCard>& b);

  private:
    Situation Look();

    const AI_Info* inspected_ = nullptr;  // the client whose inspection was last seen
};

}  // namespace gameplay
