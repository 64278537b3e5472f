// The entry rules of the checkpoint. For every client who steps up to the desk it draws which
// rules are in force (only men or only women, weapon or none, glasses, hat, headphones,
// briefcase), lays them out on the rules panel, decides whether the client may pass, and once
// the guard has stamped the client books the judgement: the level number, the good and bad
// calls of this visit and the coins won or lost.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gameplay {

class AI_Info;
class GamePlayManager;

class LevelInfo : public engine::Component {
    CHECKPOINT_COMPONENT(LevelInfo)
  public:
    // An object rule: the client must carry the object, or must not.
    enum class ObjectRule { NoRule = 0, WithObject = 1, WithoutObject = 2 };
    enum class GenderRule { NoRule = 0, Male = 1, Female = 2 };
    // Body temperature must stay below 100. It has a slot on the panel but is never drawn.
    enum class TempratureRule { NoRule = 0, TempRule = 1 };
    // Yes/no flags of a client's extras (VIP, bees on the hat, cockroaches in the shoes).
    enum class FunObjects { No = 0, Yes = 1 };

    // --- run time: the rules in force for the client at the desk, and this visit's tally
    int totalRules = 0;
    int penalties = 0;
    int goodJudjment = 0;
    ObjectRule weaponRule = ObjectRule::NoRule;
    GenderRule genderRule = GenderRule::NoRule;
    ObjectRule glassesRule = ObjectRule::NoRule;
    ObjectRule hatRule = ObjectRule::NoRule;
    ObjectRule headphonesRule = ObjectRule::NoRule;
    ObjectRule briefcaseRule = ObjectRule::NoRule;
    TempratureRule tempratureRule = TempratureRule::NoRule;

    // --- designer-set: which slot of the rules panel (the level controller's rulesObjects and
    // rulesTextObjects) shows each rule. Distinct, and valid in both lists.
    int rule_Digit_Gender = 0;
    int rule_Digit_Weapon = 1;
    int rule_Digit_Glasses = 2;
    int rule_Digit_Hat = 3;
    int rule_Digit_Headphones = 4;
    int rule_Digit_Briefcase = 5;
    int rule_Digit_Temprature = 6;

    // --- operations
    // A gameplay scene starts: tally reset, level number shown, the queue filled, the guard
    // put at the desk, the screens on, the ad countdown armed and the rules panel emptied.
    void SetupLevel();
    // Draws and shows the rules for the client who has just reached the desk.
    void Set_Rules(AI_Info* ai);
    // Decides whether `ai` passes under the rules on the panel (sets ai->acceptableAI). Run on
    // arrival and again at the stamp, so what the guard took off or put on in between counts.
    void Check_Rules(AI_Info* ai);
    // Books one judged client; `penalty` when the stamp disagreed with the rules.
    void Update_People_Check(bool penalty);
    // Button click sound 0 through the level controller.
    void PlayClickSound();

    // Scripts and designer events name clients by their scene-object name ("AI_3").
    void Set_Rules_For(const std::string& clientName);
    void Check_Rules_For(const std::string& clientName);

    static void RegisterBindings(engine::BindingBuilder<LevelInfo>& b);

  private:
    // The icon of panel slot `slot`, when the level controller has one there.
    engine::GameObject* RuleIcon(int slot) const;
    engine::GameObject* RuleTextRow(int slot) const;
    bool IconShown(int slot) const;
    // Shows or hides one slot's icon and text row.
    void ShowSlot(int slot, bool show);
    void ShowObjectRule(int slot, ObjectRule rule, const char* withText, const char* withoutText);
    void ShowGenderRule(int slot, GenderRule rule);
    void ShowTemperatureRule(int slot);
    void ApplySpacing();
    AI_Info* FindClient(const std::string& name) const;
};

}  // namespace gameplay
