// The autoplay bot: a careful guard who plays the level the way a player does. For each client
// at the counter it reads the rules, inspects the client with a desk tool (the full scanner for
// a weapon rule, held on the client until its verdict shows, the thermometer for the temperature
// rule, otherwise the scanner, which also stands in for a tool that could not be used: no client
// is stamped without a look), now and then
// takes an item off the client or throws an egg or a banana peel from the desk, then picks the
// right stamp and stamps. It only aims and presses
// the action buttons; when the level offers no way to do a step (a tool missing from the desk,
// a button that will not press) it says so and judges through the building directly.
#pragma once

#include <glm/glm.hpp>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace gameplay {
class AI_Info;
class PlayerInfo;
class Triggers;
}  // namespace gameplay

namespace app {

class AutoplayGuard : public engine::Component {
    CHECKPOINT_COMPONENT(AutoplayGuard)
  public:
    std::ostream* out = nullptr;
    int clientsToJudge = 10;

    int judged = 0;
    int right = 0;
    int wrong = 0;
    int directJudgements = 0;  // steps the bot could not play with the buttons

    bool done() const { return judged >= clientsToJudge; }
    // Adds to a run's summary what a long run costs: the peak resident memory of the process
    // ("peakMemoryMB") and the scene objects alive now ("objects").
    void AddRunFigures(nlohmann::json& summary) const;
    // The peak resident memory of the process, in megabytes.
    static double PeakMemoryMB();

    void Start() override;
    static void RegisterBindings(engine::BindingBuilder<AutoplayGuard>& b);

  private:
    std::vector<engine::Ref<gameplay::Triggers>> deskObjects_;  // the free ones, in scene order

    engine::Sequence Play();
    engine::Sequence UseToolOn(int toolType, engine::Ref<gameplay::AI_Info> client, bool* used);
    engine::Sequence TakeItemOff(engine::Ref<gameplay::AI_Info> client);
    // Looks at `target` (trying a few points of it when something stands in the way) until the
    // targeting ray rests on it or on something below it; sets *onTarget.
    engine::Sequence LookAt(engine::Ref<engine::GameObject> target, glm::vec3 centre,
                            bool* onTarget);
    // Waits until `ready` holds or `seconds` of game time have passed; sets *met.
    engine::Sequence WaitFor(std::function<bool()> ready, float seconds, bool* met);

    // A desk object on show that the guard may pick up for free, by its tool type.
    engine::GameObject* DeskObject(gameplay::StaticVariables::UseableObjectType type) const;
    gameplay::PlayerInfo* Player() const;
    gameplay::AI_Info* ClientAtCounter() const;
    bool Press(engine::Button* button, const char* what);
    std::string RulesText() const;
};

}  // namespace app
