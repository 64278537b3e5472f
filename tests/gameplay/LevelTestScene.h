// A small checkpoint level for the level controller and rules tests: the controller with its
// screens, counters, banner and rules panel, the rules component, and clients made to order
// from the kit's character template with just the item slots a case needs. A stand-in ad facade
// records what gameplay sends it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "SceneStandIns.h"
#include "ads/MyAdsFunctions.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/StaticVariables.h"

namespace leveltest {

using stand_ins::ClientSpec;
using stand_ins::FakeAds;

// A test calls BuildLevel first, which fills gm and rules; the small readers further down go
// through gm and need that call. Client and AddAds work on the inherited world alone, so a case
// adds clients or the ad facade only when it wants them, then reads the outcome back through the
// icon, row and coin helpers.
class LevelScene : public GameplayFixture {
  protected:
    using ItemType = gameplay::StaticVariables::ItemType;

    engine::GameObject& Ui(const std::string& name, engine::GameObject* parent = nullptr) {
        return world->CreateObject(name, parent);
    }
    engine::Ref<engine::Text> TextObject(const std::string& name,
                                         engine::GameObject* parent = nullptr) {
        return engine::RefOf(Ui(name, parent).AddComponent<engine::Text>());
    }
    // Hidden unless `active` is passed as true, so a panel that a test later finds shown was
    // switched on after the scene was built. BuildLevel starts only the gameplay panel and the
    // instruction object switched on.
    engine::Ref<engine::GameObject> Panel(const std::string& name, bool active = false) {
        auto& g = Ui(name);
        g.SetActive(active);
        return engine::RefOf(g);
    }
    // Builds the controller and the rules in one batch, as a loaded scene has them; `configure`
    // sets designer values before the controller's creation and enable steps run.
    void BuildLevel(const std::function<void(gameplay::GamePlayManager&)>& configure = {}) {
        world->BeginBuild();
        auto& controllerObject = world->CreateObject("GamePlayManager");
        gm = &controllerObject.AddComponent<gameplay::GamePlayManager>();
        auto& rulesObject = world->CreateObject("LevelInfo");
        rules = &rulesObject.AddComponent<gameplay::LevelInfo>();
        // Linked while the batch is still open, so the controller already has its rules component
        // when its creation and enable steps run.
        gm->levelInfo = engine::RefOf(*rules);

        gm->coinsTexts = {TextObject("CoinsText"), TextObject("ShopCoinsText")};
        gm->CF2Canvas = engine::RefOf(Ui("CF2Canvas").AddComponent<engine::CanvasGroup>());
        gm->gameplayCanvas =
            engine::RefOf(Ui("GameplayCanvas").AddComponent<engine::CanvasGroup>());
        gm->gameplayPanel = Panel("GameplayPanel", true);
        gm->levelWinPanel = Panel("LevelWinPanel");
        gm->levelFailPanel = Panel("LevelFailPanel");
        gm->levelPausePanel = Panel("LevelPausePanel");
        gm->vipStatusPanel = Panel("VipStatusPanel");
        gm->revivePanel = Panel("RevivePanel");
        gm->levelNoText = TextObject("LevelNoText");
        gm->instructionObject = Panel("InstructionObject", true);
        gm->notEnoughCoinsPanel = Panel("NotEnoughCoinsPanel");
        gm->rulesPointer = Panel("RulesPointer");
        gm->adAfterTime_Image = Panel("AdAfterTimeImage");
        gm->completeButtonsPanel = Panel("CompleteButtonsPanel");

        auto& banner = Ui("DecissionPanel");
        // The controller with both states is attached before the banner is switched off, so the
        // banner starts hidden but ready to play either one.
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = "DecissionBanner";
        controller->states = {{.name = "Idle", .length = 1, .loop = true},
                              {.name = "ONN", .length = 1}};
        banner.AddComponent<engine::Animator>().SetController(controller);
        banner.SetActive(false);
        gm->decissionPanel = engine::RefOf(banner);
        gm->decissionMessage = Panel("DecissionMessage");
        gm->decissionCoinsText = TextObject("DecissionCoinsText");

        stand_ins::AddActionButtons(*world, *gm, nullptr);

        auto& iconRow = Ui("RulesIcons");
        auto& textColumn = Ui("RulesTexts");
        gm->horizontalLayoutGroup_Rules =
            engine::RefOf(iconRow.AddComponent<engine::HorizontalLayoutGroup>());
        gm->verticalLayoutGroup_TextRules =
            engine::RefOf(textColumn.AddComponent<engine::VerticalLayoutGroup>());
        // Within each list every value occurs once, so a spacing read back from a layout group
        // points to a single entry. The two lists differ only in their first two entries: 100 and
        // 60 for icons, 50 and 40 for texts.
        gm->horizontalLayoutGroup_Rules_Spacing = {100, 60, 30, 20, 10, 5, 0};
        gm->verticalLayoutGroup_TextRules_Spacing = {50, 40, 30, 20, 10, 5, 0};
        stand_ins::AddRulesPanel(*world, *gm, &iconRow, &textColumn);

        gm->adAfterTime_Timer_MAX = 60;
        gm->dailyWadges_Reward_Text = TextObject("DailyWadgesText");
        gm->goodJudjment_Reward_Text = TextObject("GoodJudjmentText");
        gm->penalties_Reward_Text = TextObject("PenaltiesText");
        gm->dailyWadgesReward = 50;
        // Runs after all the defaults above, so a case can override any of them, for example the
        // reward of 50 or the timer limit of 60. The default argument is an empty function, which
        // must be skipped because calling it would throw.
        if (configure) configure(*gm);
        world->EndBuild();
        // One frame of 1/60 s has already passed when a test gets the scene, which matters to
        // cases that count time.
        world->Step(1.0 / 60);
    }

    FakeAds& AddAds() { return stand_ins::AddFakeAds(*world, true); }

    // A client with exactly the slots of `wanted`.
    gameplay::AI_Info& Client(const ClientSpec& wanted) {
        world->BeginBuild();
        auto& g = world->CreateObject("AI_" + std::to_string(wanted.aiNum));
        stand_ins::BuildClient(g, wanted);
        world->EndBuild();
        // Set after EndBuild, so these values stand over anything the enable steps wrote. With Hat
        // at 0 and Glasses at 2, the hat slot ends up without an item and the glasses slot with
        // one. The lookup throws if the object has a slot type that `wanted` doesn't list.
        for (auto* slot : g.GetComponents<gameplay::ItemsSelection>())
            slot->haveItem = wanted.slots.at(slot->itemType) > 0;
        auto& ai = *g.GetComponent<gameplay::AI_Info>();
        ai.bodyTemp = wanted.bodyTemp;
        ai.aiNum = wanted.aiNum;
        ai.tutorialAI = wanted.tutorialAI;
        // Derived from the three weapon slots, so the flag can't disagree with the counts the case
        // asked for.
        ai.haveWeapon =
            HasAny(wanted, {ItemType::Weapon_L, ItemType::Weapon_R, ItemType::Weapon_Hidden});
        return ai;
    }

    // A missing slot and a slot with count 0 are treated alike. With Weapon_L at 0 and
    // Weapon_Hidden at 1, the first two types asked for fail and the third returns true.
    static bool HasAny(const ClientSpec& wanted, std::initializer_list<ItemType> types) {
        for (auto t : types)
            if (auto it = wanted.slots.find(t); it != wanted.slots.end() && it->second > 0)
                return true;
        return false;
    }

    // Every slot the rules look at, all empty.
    static std::map<ItemType, int> AllRuleSlots() {
        // A count of 0 still keeps the key in the map, which the lookup in Client relies on. A
        // case raises only what it needs: setting Hat to 1 leaves the other seven empty.
        return {{ItemType::Weapon_L, 0},    {ItemType::Weapon_R, 0},   {ItemType::Weapon_Hidden, 0},
                {ItemType::Glasses, 0},     {ItemType::Hat, 0},        {ItemType::Headphone, 0},
                {ItemType::Briefcase_L, 0}, {ItemType::Briefcase_R, 0}};
    }

    // An index outside the list throws rather than reading past the end; a negative one becomes a
    // huge size_t and throws too.
    engine::GameObject& Icon(int slot) { return *gm->rulesObjects.at(static_cast<size_t>(slot)); }
    engine::GameObject& TextRow(int slot) {
        return *gm->rulesTextObjects.at(static_cast<size_t>(slot));
    }
    // Depends on the child order of a row: child 0 holds the text, and child 2 holds the cross as
    // its own first child.
    std::string RowText(int slot) {
        return TextRow(slot).GetChild(0).GetComponent<engine::Text>()->text;
    }
    // Looks only at the cross object, not at whether its row is shown.
    bool CrossShown(int slot) { return TextRow(slot).GetChild(2).GetChild(0).activeSelf(); }
    glm::vec4 IconColor(int slot) { return Icon(slot).GetComponent<engine::Image>()->color; }
    int IconsShown() {
        int n = 0;
        for (auto& icon : gm->rulesObjects) n += icon->activeSelf() ? 1 : 0;
        return n;
    }
    // Reads the first label, which BuildLevel makes CoinsText, not the shop's. A `configure` that
    // replaces the list must leave at least one entry in it.
    std::string CoinsLabel() { return gm->coinsTexts.front()->text; }

    // Both pointers are null until BuildLevel sets them and don't own what they point to; the
    // components belong to objects in the world.
    gameplay::GamePlayManager* gm = nullptr;
    gameplay::LevelInfo* rules = nullptr;
};

}  // namespace leveltest
