/*
 * Holds the rules a client is judged by and books each verdict. SetupLevel resets the counters and
 * puts the guard, building and screens in their starting state. For each client Set_Rules draws
 * rules and puts them on the panel, Check_Rules compares the client with them and leaves the
 * result on the client, and Update_People_Check turns the stamp into a judged count, coins and a
 * banner. The panel is part of the state: Check_Rules applies a rule only while its icon is up.
 * Panel objects and the judged count are reached through the level controller.
 */
#include "gameplay/LevelInfo.h"

#include <algorithm>

#include "ads/MyAdsFunctions.h"
#include "engine/core/FieldValues.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
// White with zero alpha makes a picture invisible while its object stays active, so a child of it
// can still show.
const glm::vec4 kClear{1, 1, 1, 0};

// The judged count as the player sees it: every client is a level.
std::string LevelText(int level) { return "LEVEL " + std::to_string(level); }

void SetImageColor(engine::GameObject* g, const glm::vec4& c) {
    if (!g) return;
    if (auto* image = g->GetComponent<engine::Image>()) image->color = c;
}

// Text rows depend on a fixed child order: child 0 is the label, and child 2 is the picture whose
// own child 0 is the cross. Reordering them in the scene breaks the panel.
void SetRowText(engine::GameObject* row, const std::string& text) {
    engine::GameObject* label = Child(row, 0);
    if (!label) return;
    if (auto* t = label->GetComponent<engine::Text>()) t->text = text;
}

// The cross mark over a rule that forbids something.
void SetCross(engine::GameObject* row, bool shown) { SetActive(Child(Child(row, 2), 0), shown); }

// A glasses, hat or headphones rule: a client without the slot at all cannot show the object
// the rule asks about either way, so the rule fails.
bool FailsObjectRule(LevelInfo::ObjectRule rule, const engine::Ref<ItemsSelection>& slot) {
    using R = LevelInfo::ObjectRule;
    // Tested before the slot, because a client without the slot must not fail a rule that was not
    // drawn.
    if (rule == R::NoRule) return false;
    if (!slot) return true;
    return (rule == R::WithoutObject && slot->haveItem) ||
           (rule == R::WithObject && !slot->haveItem);
}

}  // namespace

void LevelInfo::SetupLevel() {
    totalRules = 0;
    penalties = 0;
    goodJudjment = 0;

    GamePlayManager* gm = Manager();
    if (!gm) {
        engine::LogWarning("LevelInfo.SetupLevel: no level controller in the scene");
        return;
    }
    // Loaded before the label is written, since the shown level is derived from it: a saved count
    // of 4 shows "LEVEL 5".
    gm->peopleChecked = engine::Prefs().GetInt(StaticVariables::PeopleChecked, 0);
    SetText(gm->levelNoText, LevelText(gm->ShownLevel()));

    BuildingInfo* building = gm->buildingInfo.get();
    if (building) building->SetupBuilding();

    // The guard starts every level at the desk, facing the queue, with bare hands.
    if (gm->playerInfo && building && building->playerPos_Facing_AI) {
        engine::GameObject& player = gm->playerInfo->gameObject();
        engine::GameObject& marker = *building->playerPos_Facing_AI;
        auto* fpc = player.GetComponentInChildren<engine::FirstPersonController>(true);
        // The first-person controller may sit on a child of the guard's object, and then that
        // child is what has to be moved. The message that empties his hands still goes to the
        // object with PlayerInfo; 0 is the number for no tool.
        engine::GameObject& body = fpc ? fpc->gameObject() : player;
        body.transform().SetPosition(marker.transform().position());
        body.transform().SetRotation(marker.transform().rotation());
        body.SetActive(true);
        if (fpc) fpc->ReAim(marker);
        engine::SendMessage(player, "ChangePickedupObject", {0});
    }

    gm->EnableCanvas(gm->CF2Canvas, true);
    gm->EnableCanvas(gm->gameplayCanvas, true);

    gm->RestartAdTimer();

    // Taking the icons down also puts the rules out of force until Set_Rules shows some for the
    // next client.
    for (auto& icon : gm->rulesObjects)
        if (icon) icon->SetActive(false);
}

void LevelInfo::Set_Rules(AI_Info* ai) {
    if (!ai) return;
    GamePlayManager* gm = Manager();

    // ShowSlot counts this up again for each rule it puts up, so it has to start from zero for
    // every client, just as the rules below must not carry over from the previous one.
    totalRules = 0;
    ai->acceptableAI = true;
    if (gm && gm->decissionPanel) gm->decissionPanel->SetActive(false);
    weaponRule = glassesRule = hatRule = headphonesRule = briefcaseRule = ObjectRule::NoRule;
    genderRule = GenderRule::NoRule;
    tempratureRule = TempratureRule::NoRule;

    if (ai->tutorialAI) {
        // The two tutorial clients teach the panel one rule at a time.
        if (ai->aiNum == 1) {
            weaponRule = ObjectRule::WithoutObject;
        } else if (ai->aiNum == 2) {
            weaponRule = ObjectRule::WithoutObject;
            glassesRule = ObjectRule::WithObject;
        }
    } else if (gm) {
        auto& random = world().random();
        // A VIP gets a longer list to live up to; 7 stands for "nothing", so lists can be short.
        const int k = ai->VIPClient == FunObjects::Yes ? random.Range(4, 6) : random.Range(1, 4);
        // Both ends of the range can be drawn, so 7 can take up a place in the list. A draw of {2,
        // 7, 5} gives only a weapon and a headphones rule, and a single draw of 7 gives no rule at
        // all.
        const std::vector<int> drawn = gm->GenerateNonRepeatingRandomList(k, 1, 7);
        const auto has = [&](int n) {
            return std::find(drawn.begin(), drawn.end(), n) != drawn.end();
        };
        // Goes by rule number and not by draw order. 0 is never drawn and 7 lies past the end, so
        // the switch only acts on 1 to 6.
        for (int i = 0; i <= 6; ++i) {
            if (!has(i)) continue;
            // One coin flip per drawn rule picks its direction: true forbids the object, or for
            // the gender rule admits only women.
            const bool b = random.Range(0, 2) == 1;
            const ObjectRule objectRule = b ? ObjectRule::WithoutObject : ObjectRule::WithObject;
            switch (i) {
                case 1:
                    genderRule = b ? GenderRule::Female : GenderRule::Male;
                    break;
                case 2:
                    weaponRule = objectRule;
                    break;
                case 3:
                    glassesRule = objectRule;
                    break;
                case 4:
                    hatRule = objectRule;
                    break;
                case 5:
                    headphonesRule = objectRule;
                    break;
                case 6:
                    briefcaseRule = objectRule;
                    break;
                default:
                    break;
            }
        }
    }

    // Without a controller there is no panel, and Check_Rules ignores rules whose icon is not up,
    // so the tutorial rules set above would have no effect.
    if (!gm) return;
    // Every slot is passed through, including those without a rule, because that is what takes
    // down the icons and rows left from the previous client.
    ShowGenderRule(rule_Digit_Gender, genderRule);
    ShowObjectRule(rule_Digit_Weapon, weaponRule, "Weapon", "No Weapon");
    ShowObjectRule(rule_Digit_Glasses, glassesRule, "Glasses", "No Glasses");
    ShowObjectRule(rule_Digit_Hat, hatRule, "Hat", "No Hat");
    ShowObjectRule(rule_Digit_Headphones, headphonesRule, "Headphone", "No Headphone");
    ShowObjectRule(rule_Digit_Briefcase, briefcaseRule, "Briefcase", "No Briefcase");
    if (tempratureRule == TempratureRule::TempRule)
        ShowTemperatureRule(rule_Digit_Temprature);
    else
        ShowSlot(rule_Digit_Temprature, false);
    // Has to come after all the slots, when totalRules has its final value.
    ApplySpacing();
    if (world().traceSink)
        world().Trace("rules_drawn", {{"client", ai->gameObject().name},
                                      {"totalRules", totalRules},
                                      {"genderRule", static_cast<int>(genderRule)},
                                      {"weaponRule", static_cast<int>(weaponRule)},
                                      {"glassesRule", static_cast<int>(glassesRule)},
                                      {"hatRule", static_cast<int>(hatRule)},
                                      {"headphonesRule", static_cast<int>(headphonesRule)},
                                      {"briefcaseRule", static_cast<int>(briefcaseRule)}});
}

void LevelInfo::Check_Rules(AI_Info* ai) {
    if (!ai) return;
    ai->acceptableAI = true;
    // Once all three weapon slots are empty the client counts as unarmed. Nothing here sets the
    // flag to true, so it must already be set for a client who came armed. This runs before the
    // weapon rule reads it.
    if (!HasItem(ai->weaponLeft_ItemSelection) && !HasItem(ai->weaponRight_ItemSelection) &&
        !HasItem(ai->weaponHidden_ItemSelection))
        ai->haveWeapon = false;

    using G = StaticVariables::Gender;
    bool fails = false;
    // The first rule he breaks is kept, for the verdict to name.
    ai->brokenRule = -1;
    // The order of the tests below decides which rule is named: a client who breaks both the
    // gender and the hat rule is reported for gender. Later failures do not overwrite it.
    const auto fail = [&](int slot) {
        if (!fails) ai->brokenRule = slot;
        fails = true;
    };
    if (IconShown(rule_Digit_Gender) &&
        ((genderRule == GenderRule::Female && ai->gender == G::Male) ||
         (genderRule == GenderRule::Male && ai->gender == G::Female)))
        fail(rule_Digit_Gender);
    if (IconShown(rule_Digit_Weapon) &&
        ((weaponRule == ObjectRule::WithoutObject && ai->haveWeapon) ||
         (weaponRule == ObjectRule::WithObject && !ai->haveWeapon)))
        fail(rule_Digit_Weapon);
    if (IconShown(rule_Digit_Glasses) && FailsObjectRule(glassesRule, ai->glasses_ItemSelection))
        fail(rule_Digit_Glasses);
    if (IconShown(rule_Digit_Hat) && FailsObjectRule(hatRule, ai->hat_ItemSelection))
        fail(rule_Digit_Hat);
    if (IconShown(rule_Digit_Headphones) &&
        FailsObjectRule(headphonesRule, ai->headphone_ItemSelection))
        fail(rule_Digit_Headphones);
    if (IconShown(rule_Digit_Briefcase) && briefcaseRule != ObjectRule::NoRule) {
        const auto& left = ai->briefcaseLeft_ItemSelection;
        const auto& right = ai->briefcaseRight_ItemSelection;
        // A character made with only one briefcase hand is not held to the rule; one with none
        // at all cannot carry a briefcase and fails it.
        if (left && right) {
            // One briefcase in either hand is enough to satisfy a rule that wants it and to break
            // a rule that forbids it.
            const bool carries = left->haveItem || right->haveItem;
            if ((briefcaseRule == ObjectRule::WithoutObject && carries) ||
                (briefcaseRule == ObjectRule::WithObject && !carries))
                fail(rule_Digit_Briefcase);
        } else if (!left && !right) {
            fail(rule_Digit_Briefcase);
        }
    }
    // Exactly 100 already fails, in line with the panel's wording "Temp Less Than 100".
    if (IconShown(rule_Digit_Temprature) && tempratureRule == TempratureRule::TempRule &&
        ai->bodyTemp >= 100)
        fail(rule_Digit_Temprature);
    if (fails) ai->acceptableAI = false;
    if (world().traceSink)
        world().Trace("rules_checked",
                      {{"client", ai->gameObject().name}, {"acceptableAI", ai->acceptableAI}});
}

void LevelInfo::Update_People_Check(bool penalty) {
    GamePlayManager* gm = Manager();
    if (!gm) {
        engine::LogWarning("LevelInfo.Update_People_Check: no level controller in the scene");
        return;
    }
    // This client's level, and the judged count once it has been booked.
    const int level = gm->ShownLevel();
    // The level is taken before the count goes up. With 4 clients judged this is level 5: the
    // rating prompt is requested and the event reads "Level_Num_5_Complete_MyEvent"; afterwards
    // the count is 5 and the label shows "LEVEL 6".
    if (level % 5 == 0)
        ads::CallAds("Rating prompt", [](ads::MyAdsFunctions& facade) { facade.RateUSINAPP(); });
    ads::SendLevelEvent("Level_Num_" + std::to_string(level) + "_Complete_MyEvent");

    gm->peopleChecked =
        engine::PreferenceStore::CounterSum(StaticVariables::PeopleChecked, gm->peopleChecked, 1);
    // Saved under the key that SetupLevel reads, so the next set-up continues from this count.
    engine::Prefs().SetInt(StaticVariables::PeopleChecked, gm->peopleChecked);
    SetText(gm->levelNoText, LevelText(gm->ShownLevel()));

    int amount = 0;
    if (penalty) {
        ++penalties;
        // A penalty takes at most 100 and never more than the balance last shown: 250 coins lose
        // 100, 30 coins lose 30, and a balance of zero or below loses nothing.
        amount = std::clamp(gm->coins, 0, 100);
    } else {
        ++goodJudjment;
        amount = 150;
    }
    world().Trace("judgement",
                  {{"penalty", penalty}, {"coins", amount}, {"peopleChecked", gm->peopleChecked}});
    // The amount is never negative; the first argument tells whether it is won or lost. The
    // balance itself changes later, while the banner runs.
    gm->GiveDecission(!penalty, amount);

    // The tutorial ends with the second judged client, when the count reaches 2, whether the calls
    // were right or wrong. The saved flag records that it is complete.
    if (StaticVariables::InTutorial && gm->peopleChecked > 1) {
        StaticVariables::InTutorial = false;
        engine::Prefs().SetInt(StaticVariables::TutorialComplete, 1);
        if (gm->instructionObject) gm->instructionObject->SetActive(false);
    }
}

void LevelInfo::PlayClickSound() {
    if (GamePlayManager* gm = Manager()) gm->PlayClickSound(0);
}

void LevelInfo::Set_Rules_For(const std::string& clientName) {
    if (AI_Info* ai = FindClient(clientName)) Set_Rules(ai);
}

void LevelInfo::Check_Rules_For(const std::string& clientName) {
    if (AI_Info* ai = FindClient(clientName)) Check_Rules(ai);
}

// Inactive objects are searched too, so a client that is switched off can still be addressed by
// name. A miss logs a warning and returns null, and the callers then do nothing.
AI_Info* LevelInfo::FindClient(const std::string& name) const {
    engine::GameObject* g = world().FindIncludingInactive(name);
    AI_Info* ai = g ? g->GetComponent<AI_Info>() : nullptr;
    if (!ai) engine::LogWarning("LevelInfo: no client named '" + name + "'");
    return ai;
}

// --- the rules panel

engine::GameObject* LevelInfo::RuleIcon(int slot) const {
    GamePlayManager* gm = Manager();
    // A slot outside the designer's list gives null just as an empty entry does, and IconShown
    // reads both as a rule that is not in force.
    if (!gm || slot < 0 || slot >= static_cast<int>(gm->rulesObjects.size())) return nullptr;
    return gm->rulesObjects[static_cast<size_t>(slot)].get();
}

engine::GameObject* LevelInfo::RuleTextRow(int slot) const {
    GamePlayManager* gm = Manager();
    if (!gm || slot < 0 || slot >= static_cast<int>(gm->rulesTextObjects.size())) return nullptr;
    return gm->rulesTextObjects[static_cast<size_t>(slot)].get();
}

// A rule is in force exactly when its icon is up on the panel.
bool LevelInfo::IconShown(int slot) const {
    engine::GameObject* icon = RuleIcon(slot);
    return icon && icon->activeSelf();
}

void LevelInfo::ShowSlot(int slot, bool show) {
    engine::GameObject* icon = RuleIcon(slot);
    engine::GameObject* row = RuleTextRow(slot);
    // A rule needs both its icon and its text row. If either is missing the icon is taken down, so
    // the client is not held to a rule the player could not read, and the rule is not counted for
    // the spacing. The warning is given only when something should have been shown.
    if (!icon || !row) {
        if (show)
            engine::LogWarning("LevelInfo: the rules panel has no slot " + std::to_string(slot));
        SetActive(icon, false);
        return;
    }
    icon->SetActive(show);
    row->SetActive(show);
    if (show) ++totalRules;
}

void LevelInfo::ShowObjectRule(int slot, ObjectRule rule, const char* withText,
                               const char* withoutText) {
    ShowSlot(slot, rule != ObjectRule::NoRule);
    // ShowSlot does not report whether it found the slot, so both objects are checked again before
    // they are coloured and labelled.
    if (rule == ObjectRule::NoRule || !RuleIcon(slot) || !RuleTextRow(slot)) return;
    const bool forbidden = rule == ObjectRule::WithoutObject;
    engine::GameObject* row = RuleTextRow(slot);
    SetImageColor(RuleIcon(slot), forbidden ? kRed : kGreen);
    SetRowText(row, forbidden ? withoutText : withText);
    SetCross(row, forbidden);
}

void LevelInfo::ShowGenderRule(int slot, GenderRule rule) {
    ShowSlot(slot, rule != GenderRule::NoRule);
    if (rule == GenderRule::NoRule || !RuleIcon(slot) || !RuleTextRow(slot)) return;
    // The icon shows a man; for "Only Women" it turns clear and its child, the woman, shows.
    const bool women = rule == GenderRule::Female;
    engine::GameObject* icon = RuleIcon(slot);
    engine::GameObject* row = RuleTextRow(slot);
    SetImageColor(icon, women ? kClear : kWhite);
    SetActive(Child(icon, 0), women);
    SetRowText(row, women ? "Only Women" : "Only Men");
    SetImageColor(Child(row, 2), women ? kClear : kWhite);
    // In the gender row the child that holds the cross in other rows is switched on for women,
    // beside a parent picture that has just been made clear.
    SetCross(row, women);
}

void LevelInfo::ShowTemperatureRule(int slot) {
    ShowSlot(slot, true);
    // A missing slot has already been reported by ShowSlot, so nothing more is logged here.
    if (!RuleIcon(slot) || !RuleTextRow(slot)) return;
    engine::GameObject* row = RuleTextRow(slot);
    SetImageColor(RuleIcon(slot), kGreen);
    SetRowText(row, "Temp Less Than 100");
    SetCross(row, false);
}

// The panel is laid out for the number of rules shown. With no rule at all there is nothing
// to lay out, so the spacing stays as the last client left it; a count beyond the designer's
// table uses its last entry.
void LevelInfo::ApplySpacing() {
    GamePlayManager* gm = Manager();
    if (!gm || totalRules <= 0) return;
    // Entry 0 is for one rule. With a table {40, 30, 20}, two rules give 30, and five rules are
    // capped at the third entry, 20. An empty table or a count of zero would make the index wrap
    // around, so both are ruled out before `pick` is called.
    const auto pick = [&](const std::vector<int>& table) {
        return table[std::min(static_cast<size_t>(totalRules), table.size()) - 1];
    };
    if (gm->horizontalLayoutGroup_Rules && !gm->horizontalLayoutGroup_Rules_Spacing.empty())
        gm->horizontalLayoutGroup_Rules->spacing =
            static_cast<float>(pick(gm->horizontalLayoutGroup_Rules_Spacing));
    if (gm->verticalLayoutGroup_TextRules && !gm->verticalLayoutGroup_TextRules_Spacing.empty())
        gm->verticalLayoutGroup_TextRules->spacing =
            static_cast<float>(pick(gm->verticalLayoutGroup_TextRules_Spacing));
}

// --- engine

void LevelInfo::RegisterBindings(engine::BindingBuilder<LevelInfo>& b) {
    // Set_Rules and Check_Rules are bound to the variants that take a client's name, so a call
    // through the bindings passes a string and goes through FindClient.
    b.Op("SetupLevel", &LevelInfo::SetupLevel)
        .Op("Update_People_Check", &LevelInfo::Update_People_Check)
        .Op("PlayClickSound", &LevelInfo::PlayClickSound)
        .Op("Set_Rules", &LevelInfo::Set_Rules_For)
        .Op("Check_Rules", &LevelInfo::Check_Rules_For);
    b.Field("totalRules", &LevelInfo::totalRules);
    b.Field("penalties", &LevelInfo::penalties);
    b.Field("goodJudjment", &LevelInfo::goodJudjment);
    b.Field("weaponRule", &LevelInfo::weaponRule);
    b.Field("genderRule", &LevelInfo::genderRule);
    b.Field("glassesRule", &LevelInfo::glassesRule);
    b.Field("hatRule", &LevelInfo::hatRule);
    b.Field("headphonesRule", &LevelInfo::headphonesRule);
    b.Field("briefcaseRule", &LevelInfo::briefcaseRule);
    b.Field("tempratureRule", &LevelInfo::tempratureRule);
    b.Field("rule_Digit_Gender", &LevelInfo::rule_Digit_Gender);
    b.Field("rule_Digit_Weapon", &LevelInfo::rule_Digit_Weapon);
    b.Field("rule_Digit_Glasses", &LevelInfo::rule_Digit_Glasses);
    b.Field("rule_Digit_Hat", &LevelInfo::rule_Digit_Hat);
    b.Field("rule_Digit_Headphones", &LevelInfo::rule_Digit_Headphones);
    b.Field("rule_Digit_Briefcase", &LevelInfo::rule_Digit_Briefcase);
    b.Field("rule_Digit_Temprature", &LevelInfo::rule_Digit_Temprature);
}

}  // namespace gameplay
