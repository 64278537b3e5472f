#include "content/GameplayScreen.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ads/ShowAdInGameplay.h"
#include "content/AnimatorControllers.h"
#include "content/DeskTable.h"
#include "content/IconDesigns.h"
#include "content/Tuning.h"
#include "content/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Subtitles.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/HeldToolBadge.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/RuleLine.h"
#include "gameplay/TutorialCard.h"
#include "menus/Confetti.h"
#include "menus/SafeAreaGame.h"

namespace content {

namespace {

using namespace anchor;
using engine::GameObject;
using gameplay::GamePlayManager;
using glm::vec2;

// The stick walks, the right half of the screen looks around.
void BuildTouchControls(GamePlayManager& gm, GameObject& canvas) {
    engine::CanvasGroup& controls = Layer("CF2Canvas", canvas);
    gm.CF2Canvas = engine::RefOf(controls);
    GameObject& cf2 = controls.gameObject();
    auto& stick = Picture("Joystick", cf2, kBottomLeft, {60, 60}, {300, 300}, "ui_joystick_base");
    Picture("Knob", stick, kCenter, {0, 0}, {120, 120}, "ui_joystick_knob");
    Picture("LookPad", cf2, kBottomRight, {0, 0}, {960, 1080}, "ui_touch_area", {1, 1, 1, 0});
}

// Along the top: the pause button, the level number and the coins, with the offer of coins
// for a video under them. Narrow enough for a phone held upright, whose screen is 1080 wide.
void BuildTopBar(GamePlayManager& gm, GameObject& hud) {
    GameObject& controller = gm.gameObject();
    auto& coins = Picture("CoinsBar", hud, kTopRight, {-40, -30}, {320, 90}, "ui_coins_bar");
    Picture("CoinIcon", coins, kLeft, {12, 0}, {66, 66}, "ui_coin");
    auto& coinsText = Label("CoinsText", coins, kCenter, {30, 0}, {220, 80}, "0", 48, kGold);
    gm.coinsTexts = {engine::RefOf(coinsText)};
    gm.coinsCounter = engine::RefOf(coins);
    Button("FreeCoinsBtn", hud, kTopRight, {-40, -140}, {220, 90},
           "+" + std::to_string(tuning::kFreeCoinsReward) + " FREE", controller, "GetFreeCoins",
           tuning::kFreeCoinsReward);
    // A little lower than the corners: a banner across the top of the screen leaves it clear.
    gm.levelNoText =
        engine::RefOf(Label("LevelNoText", hud, kTop, {0, -70}, {340, 80}, "LEVEL 1", 52));
    Button("PauseBtn", hud, kTopLeft, {40, -30}, {110, 110}, "II", controller,
           "Pause_Btn_Function");
}

// What the guard aims at: the crosshair, the caption under it, the "watch an ad first" marker,
// the shop's unlock count and the sale price badge.
void BuildAimReadouts(GamePlayManager& gm, GameObject& hud) {
    auto& crosshair =
        ShowSprite(Element("Crosshair", hud, kCenter, {0, 0}, {48, 48}), "ui_crosshair", {48, 48});
    auto& adMarker = ShowSprite(Element("PointerAdImage", hud, kCenter, {60, 40}, {64, 64}),
                                "ui_watch_ad", {64, 64});
    adMarker.gameObject().SetActive(false);
    auto& caption = Label("PointerText", hud, kCenter, {0, -90}, {700, 110}, "", 34);
    auto& unlocks = Label("PointerCounterText", hud, kCenter, {0, -150}, {300, 60}, "", 30);
    auto& price = Picture("PointerCoinsBG", hud, kCenter, {0, 90}, {220, 70}, "ui_price_badge");
    Label("Price", price, kCenter, {0, 0}, {200, 60}, "", 34, kGold);
    price.SetActive(false);
    // What the last inspection found, under the aim's captions: clear of the client's face
    // and of the action buttons, upright or not.
    auto& finding =
        Picture("InspectionResult", hud, kCenter, {0, -250}, {500, 80}, "ui_finding_card");
    Label("Text", finding, kCenter, {0, 0}, {480, 70}, "", 34);
    finding.SetActive(false);
    if (gameplay::PlayerInfo* guard = gm.playerInfo.get()) {
        guard->inspectionResult = engine::RefOf(finding);
        guard->pointerImage = engine::RefOf(crosshair);
        guard->pointerAdImage = engine::RefOf(adMarker);
        guard->pointerText = engine::RefOf(caption);
        guard->pointerCounterText = engine::RefOf(unlocks);
        guard->pointerCoinsBG = engine::RefOf(price);
    }
}

// The guard's actions; targeting shows the ones that fit what he aims at.
void BuildActionButtons(GamePlayManager& gm, GameObject& hud) {
    struct Action {
        const char* name;
        const char* caption;
        vec2 pos;
        engine::Ref<engine::Button> GamePlayManager::*field;
        const char* operation;  // on the guard
    };
    const Action actions[] = {
        {"useBtn", "USE", {-80, 320}, &GamePlayManager::useBtn, "UseFunction"},
        {"sellBtn", "SELL", {-300, 320}, &GamePlayManager::sellBtn, "SellFunction"},
        {"grabBtn", "GRAB", {-80, 120}, &GamePlayManager::grabBtn, "GrabFunction"},
        {"wearBtn", "WEAR", {-300, 120}, &GamePlayManager::wearBtn, "WearFunction"},
        {"throwBtn", "THROW", {-520, 120}, &GamePlayManager::throwBtn, "ThrowFunction"},
    };
    GameObject* guard = gm.playerInfo ? &gm.playerInfo->gameObject() : nullptr;
    for (const Action& a : actions) {
        auto& b = Button(a.name, hud, kBottomRight, a.pos, {180, 180}, a.caption);
        if (guard) b.onClick.AddBinding(*guard, a.operation);
        b.gameObject().SetActive(false);
        gm.*(a.field) = engine::RefOf(b);
    }
    // The use button's two faces, by the index the guard's targeting picks: the plain use
    // icon, and the one asking for a video first (a client's weapon or bees not yet unlocked).
    gm.useBtnSprites = {{"icon_use_hand", {180, 180}}, {"icon_use_ad", {180, 180}}};
    gm.useBtn->image()->sprite = gm.useBtnSprites[0];
    // A badge in the button's top corner shows what the guard holds: his bare hands or any
    // object on the desk.
    GameObject& useBtn = gm.useBtn->gameObject();
    auto& held = useBtn.AddComponent<gameplay::HeldToolBadge>();
    auto& badge = Picture("HeldTool", useBtn, kTopLeft, {-10, 10}, {76, 76}, "");
    held.badge = engine::RefOf(*badge.GetComponent<engine::Image>());
    badge.SetActive(false);
    std::vector<gameplay::StaticVariables::UseableObjectType> tools = {
        gameplay::StaticVariables::UseableObjectType::Hands};
    for (const DeskObjectDesign& d : DeskObjectDesigns()) tools.push_back(d.tool);
    for (const auto tool : tools) {
        const auto n = static_cast<size_t>(tool);
        if (held.sprites.size() <= n) held.sprites.resize(n + 1);
        held.sprites[n] = {ToolIconOf(tool), {76, 76}};
    }
}

// What each rule's label asks of the client, in the strip's plain words.
std::map<std::string, gameplay::RuleLine::Words> RulePhrases() {
    std::map<std::string, gameplay::RuleLine::Words> phrases = {
        {"Only Men", {true, "be a man"}},
        {"Only Women", {true, "be a woman"}},
        {"Temp Less Than 100", {true, "be under 100 \u00B0F"}},
    };
    const std::pair<const char*, const char*> objects[] = {{"Weapon", "carry a weapon"},
                                                           {"Glasses", "wear glasses"},
                                                           {"Hat", "wear a hat"},
                                                           {"Headphone", "wear headphones"},
                                                           {"Briefcase", "carry a briefcase"}};
    for (const auto& [label, what] : objects) {
        phrases[label] = {true, what};
        phrases[std::string("No ") + label] = {false, what};
    }
    return phrases;
}

// Rule slot `i`: its icon in the row, whose first child is the women icon, and its text in the
// column: the label the level rules write (read by the line, not shown itself), a bullet, a
// mark whose child is the red cross of a forbidding rule, and the line's "MUST" or "MUST NOT"
// and words.
void BuildRuleSlot(GamePlayManager& gm, GameObject& iconRow, GameObject& textColumn, int i) {
    static const char* const kRuleIcons[7] = {
        "rule_men",        "rule_weapon",    "rule_glasses",    "rule_hat",
        "rule_headphones", "rule_briefcase", "rule_temperature"};
    const std::string n = std::to_string(i);
    auto& icon = Picture("RuleIcon_" + n, iconRow, kLeft, {0, 0}, {38, 38}, kRuleIcons[i]);
    Picture("RuleWomen_" + n, icon, kCenter, {0, 0}, {38, 38}, "rule_women");
    if (i == 0) icon.GetChild(0).SetActive(false);
    icon.SetActive(false);
    gm.rulesObjects.push_back(engine::RefOf(icon));

    auto& text = Element("RuleText_" + n, textColumn, kTopLeft, {0, 0}, {300, 39});
    auto& label = Label("RuleLabel_" + n, text, kLeft, {40, 0}, {260, 39}, "", 24, {1, 1, 1, 0});
    Picture("RuleBullet_" + n, text, kLeft, {0, 0}, {30, 30}, "ui_rule_bullet");
    auto& mark = Picture("RuleMark_" + n, text, kLeft, {6, 0}, {30, 30}, "ui_rule_mark");
    Picture("RuleCross_" + n, mark, kCenter, {0, 0}, {30, 30}, "ui_rule_cross", {1, 0, 0, 1});
    auto& line = text.AddComponent<gameplay::RuleLine>();
    line.label = engine::RefOf(label);
    line.verb = engine::RefOf(Label("RuleVerb_" + n, text, kLeft, {36, 0}, {104, 39}, "", 21));
    line.words = engine::RefOf(Label("RuleWords_" + n, text, kLeft, {140, 0}, {160, 39}, "", 23));
    line.phrases = RulePhrases();
    text.SetActive(false);
    gm.rulesTextObjects.push_back(engine::RefOf(text));
}

// The rules strip: a row of rule icons over a column of rule texts. Slot i shows the rule the
// level rules put there (gender, weapon, glasses, hat, headphones, briefcase, temperature). The
// pointer beside it draws the eye to a new rule. Narrow and short, so that on a phone held
// upright too it keeps clear of the client's head at the counter (where glasses, hats and
// headphones are checked) and of the shop's shelf.
void BuildRulesPanel(GamePlayManager& gm, GameObject& hud) {
    auto& rules = Picture("RulesPanel", hud, kTopLeft, {30, -160}, {310, 350}, "ui_rules_board");
    auto& row = Row("RulesIcons", rules, kTop, {0, -10}, {300, 46}, {0.5f, 0.5f});
    gm.horizontalLayoutGroup_Rules = engine::RefOf(row);
    auto& column = Column("RulesTexts", rules, kTop, {0, -64}, {300, 282}, {0, 1});
    gm.verticalLayoutGroup_TextRules = engine::RefOf(column);
    for (int i = 0; i < 7; ++i) BuildRuleSlot(gm, row.gameObject(), column.gameObject(), i);
    gm.horizontalLayoutGroup_Rules_Spacing.assign(tuning::kRuleIconSpacing.begin(),
                                                  tuning::kRuleIconSpacing.end());
    gm.verticalLayoutGroup_TextRules_Spacing.assign(tuning::kRuleTextSpacing.begin(),
                                                    tuning::kRuleTextSpacing.end());
    // Beside the strip's top, pointing at it: above the client's head however the phone is held.
    auto& pointer =
        Picture("RulesPointer", hud, kTopLeft, {350, -275}, {100, 80}, "ui_pointer_arrow");
    pointer.transform().SetLocalEulerAngles({0, 0, 90});
    pointer.SetActive(false);
    gm.rulesPointer = engine::RefOf(pointer);
}

// The banner that slides in with the verdict on a call and the coins it made or cost, the
// reason under it, the stamp's ink slammed beside it, and the coins that fly to the counter.
void BuildDecisionBanner(GamePlayManager& gm, GameObject& hud) {
    auto& banner =
        Picture("DecissionPanel", hud, kCenter, {0, 250}, {700, 200}, "ui_decision_banner");
    banner.AddComponent<engine::Animator>().SetController(DecissionBannerController());
    gm.decissionMessage = engine::RefOf(Label("DecissionMessage", banner, kTop, {0, -20}, {660, 70},
                                              "WRONG DECISION!", 44, kAlarmRed)
                                            .gameObject());
    gm.decissionMessage->SetActive(false);
    gm.decissionCoinsText =
        engine::RefOf(Label("DecissionCoinsText", banner, kCenter, {0, -30}, {400, 90}, "", 64));
    gm.decissionReasonText =
        engine::RefOf(Label("DecissionReason", banner, {0.5f, 0}, {0, -60}, {760, 54}, "", 34));
    banner.SetActive(false);
    auto& ink = Picture("DecissionInkMark", hud, kCenter, {230, 410}, {320, 110}, "ui_ink_mark");
    ink.transform().SetLocalEulerAngles({0, 0, 10});
    Label("Word", ink, kCenter, {0, 0}, {290, 90}, "", 54);
    ink.SetActive(false);
    gm.decissionInkMark = engine::RefOf(ink);
    gm.flyingCoinPrefab = {"FlyingCoin", [](GameObject& root) {
                               ShowSprite(TemplateElement(root, {64, 64}), "ui_coin", {64, 64});
                           }};
    gm.decissionPanel = engine::RefOf(banner);
}

// The tutorial's instruction card, saying the next step with the client at the counter, and the
// shop's "not enough coins" notice. The card sits over the stick, left of the action buttons,
// upright or not: the middle of the bottom edge is kept for a banner and for what clients say.
void BuildNotices(GamePlayManager& gm, GameObject& hud) {
    auto& instruction =
        Picture("InstructionObject", hud, kBottomLeft, {40, 380}, {540, 110}, "ui_tutorial_card");
    auto& words = Label("Text", instruction, kCenter, {0, 0}, {510, 100},
                        gameplay::TutorialCard::Words(gameplay::TutorialCard::Step::Wait), 28);
    instruction.AddComponent<gameplay::TutorialCard>().text = engine::RefOf(words);
    gm.instructionObject = engine::RefOf(instruction);
    // What the client says, written out while he says it: on the right, beside the client and
    // over the ad countdown and the action buttons, clear of the crosshair and its caption,
    // upright or not. Its dark plate shows only while a line is said.
    auto& subtitles = Label("Subtitles", hud, kBottomRight, {-40, 665}, {500, 70}, "", 28);
    ShowSprite(subtitles.gameObject(), "ui_notice", {500, 70}, {0.1f, 0.1f, 0.15f, 0.75f});
    subtitles.gameObject().AddComponent<engine::Subtitles>();

    auto& notEnough =
        Picture("NotEnoughCoinsPanel", hud, kCenter, {0, -200}, {600, 120}, "ui_notice");
    Label("Text", notEnough, kCenter, {0, 0}, {560, 100}, "Not enough coins!", 40);
    notEnough.SetActive(false);
    gm.notEnoughCoinsPanel = engine::RefOf(notEnough);
}

// The VIP offer. Accepting asks for a video and pays 1000 coins when it has been watched;
// declining turns the client away at once.
void BuildVipOffer(GamePlayManager& gm, GameObject& hud) {
    GameObject& controller = gm.gameObject();
    auto& vip = Picture("VipStatusPanel", hud, kCenter, {0, 0}, {800, 420}, "ui_vip_card");
    Label("Title", vip, kTop, {0, -30}, {700, 80}, "VIP CLIENT", 56, kGold);
    Label("Text", vip, kCenter, {0, -20}, {700, 160}, "This client pays well for a smooth passage.",
          34);
    Button("VipAcceptBtn", vip, kBottomLeft, {440, 40}, {320, 110}, "WATCH & EARN 1000", controller,
           "Accept_VIP_Client", true);
    Button("VipDeclineBtn", vip, kBottomLeft, {40, 40}, {320, 110}, "NO, THANKS", controller,
           "Accept_VIP_Client", false);
    vip.SetActive(false);
    gm.vipStatusPanel = engine::RefOf(vip);
}

// The countdown to an ad break on the right, clear of the coins and of the rules pointer, and
// the red flash when a client lands a blow; the flash covers the screen but takes no touches.
void BuildWarnings(GamePlayManager& gm, GameObject& hud) {
    auto& adCountdown =
        Picture("AdAfterTime_Image", hud, kTopRight, {-40, -420}, {320, 120}, "ui_ad_countdown");
    auto& countdownText = Label("Text", adCountdown, kCenter, {0, 0}, {300, 100}, "Ad in 3", 36);
    adCountdown.AddComponent<ads::ShowAdInGameplay>().secondsText = engine::RefOf(countdownText);
    adCountdown.SetActive(false);
    gm.adAfterTime_Image = engine::RefOf(adCountdown);

    auto& hit = Stretch("HitImage", hud);
    // Clear until a blow lands; the flash shows it red.
    ShowSprite(hit, "ui_hit_flash", {0, 0}, {1, 0, 0, 0}).alphaHitTestMinimumThreshold = 1;
    auto& hitAnim = hit.AddComponent<engine::Animator>();
    hitAnim.SetController(HitFlashController());
    gm.hitImage = engine::RefOf(hitAnim);
    // The flash of a wrong call, clear until one is made.
    auto& wrong =
        ShowSprite(Stretch("DecissionFlash", hud), "ui_hit_flash", {0, 0}, {1, 0.15f, 0.1f, 0});
    wrong.alphaHitTestMinimumThreshold = 1;
    gm.decissionFlash = engine::RefOf(wrong);
}

// The revive offer after the second blow.
void BuildRevivePanel(GamePlayManager& gm, GameObject& screen) {
    GameObject& controller = gm.gameObject();
    auto& revive = Panel("RevivePanel", screen, false);
    // Titles sit over their panel's middle, below the level number however the phone is held.
    Label("Title", revive, kCenter, {0, 260}, {900, 100}, "KNOCKED OUT!", 72);
    gm.reviveCountText =
        engine::RefOf(Label("ReviveCountText", revive, kCenter, {0, 40}, {300, 200}, "10", 140));
    Button("ReviveYesBtn", revive, kCenter, {200, -220}, {420, 130}, "REVIVE", controller,
           "Revive_Player", true);
    Button("ReviveNoBtn", revive, kCenter, {-200, -220}, {320, 130}, "GIVE UP", controller,
           "Revive_Player", false);
    gm.revivePanel = engine::RefOf(revive);
}

void BuildPausePanel(GamePlayManager& gm, GameObject& screen) {
    GameObject& controller = gm.gameObject();
    auto& pause = Panel("LevelPausePanel", screen, false);
    Label("Title", pause, kCenter, {0, 260}, {700, 100}, "PAUSED", 80);
    Button("ResumeBtn", pause, kCenter, {0, 80}, {420, 120}, "RESUME", controller,
           "Resume_Btn_Function");
    Button("RestartBtn", pause, kCenter, {0, -60}, {420, 120}, "RESTART", controller,
           "Restart_Btn_Function");
    Button("HomeBtn", pause, kCenter, {0, -200}, {420, 120}, "HOME", controller,
           "Home_Btn_Function");
    gm.levelPausePanel = engine::RefOf(pause);
}

// The win screen: confetti, the day's wage, the good calls and the penalties count up, then the
// buttons.
void BuildWinPanel(GamePlayManager& gm, GameObject& screen) {
    GameObject& controller = gm.gameObject();
    auto& win = Panel("LevelWinPanel", screen, false);
    Label("Title", win, kCenter, {0, 300}, {900, 110}, "SHIFT COMPLETE", 80, kGold);
    auto counter = [&](const std::string& name, const std::string& caption, float y) {
        auto& line = Element(name + "_Row", win, kCenter, {0, y}, {800, 80});
        Label("Caption", line, kLeft, {0, 0}, {420, 80}, caption, 44);
        return engine::RefOf(Label(name, line, kLeft, {420, 0}, {380, 80}, "", 44, kGold));
    };
    gm.dailyWadges_Reward_Text = counter("DailyWadgesText", "Daily wages", 160);
    gm.goodJudjment_Reward_Text = counter("GoodJudjmentText", "Good calls", 60);
    gm.penalties_Reward_Text = counter("PenaltiesText", "Penalties", -40);
    auto& winCoins = Label("WinCoinsText", win, kCenter, {0, -140}, {400, 80}, "0", 48, kGold);
    gm.coinsTexts.push_back(engine::RefOf(winCoins));
    auto& complete = Element("CompleteButtonsPanel", win, {0.5f, 0}, {0, 60}, {900, 160});
    Button("NextBtn", complete, kCenter, {200, 0}, {420, 130}, "NEXT", controller,
           "Next_Btn_Function");
    Button("WinHomeBtn", complete, kCenter, {-200, 0}, {320, 130}, "HOME", controller,
           "Home_Btn_Function");
    complete.SetActive(false);
    gm.completeButtonsPanel = engine::RefOf(complete);
    win.AddComponent<menus::Confetti>();  // over everything on the panel
    gm.levelWinPanel = engine::RefOf(win);
}

void BuildFailPanel(GamePlayManager& gm, GameObject& screen) {
    GameObject& controller = gm.gameObject();
    auto& fail = Panel("LevelFailPanel", screen, false);
    Label("Title", fail, kCenter, {0, 120}, {900, 110}, "SHIFT OVER", 80, kAlarmRed);
    Button("FailRestartBtn", fail, kCenter, {200, -100}, {420, 130}, "TRY AGAIN", controller,
           "Restart_Btn_Function");
    Button("FailHomeBtn", fail, kCenter, {-200, -100}, {320, 130}, "HOME", controller,
           "Home_Btn_Function");
    gm.levelFailPanel = engine::RefOf(fail);
}

}  // namespace

void BuildGameplayScreen(engine::World& w, GamePlayManager& gm) {
    auto& canvas = ScreenRoot(w, "Canvas");
    BuildTouchControls(gm, canvas);

    engine::CanvasGroup& layer = Layer("GameplayCanvas", canvas);
    gm.gameplayCanvas = engine::RefOf(layer);
    GameObject& screen = layer.gameObject();
    // The HUD keeps clear of a phone's notch and home bar.
    auto& hud = Stretch("GameplayPanel", screen);
    hud.AddComponent<menus::SafeAreaGame>();
    gm.gameplayPanel = engine::RefOf(hud);
    BuildTopBar(gm, hud);
    BuildAimReadouts(gm, hud);
    BuildActionButtons(gm, hud);
    BuildRulesPanel(gm, hud);
    BuildDecisionBanner(gm, hud);
    BuildNotices(gm, hud);
    BuildVipOffer(gm, hud);
    BuildWarnings(gm, hud);

    BuildRevivePanel(gm, screen);
    BuildPausePanel(gm, screen);
    BuildWinPanel(gm, screen);
    BuildFailPanel(gm, screen);

    gm.adAfterTime_Timer_MAX = tuning::kAdAfterTimeMax;
    gm.dailyWadgesReward = tuning::kDailyWadgesReward;
}

}  // namespace content
