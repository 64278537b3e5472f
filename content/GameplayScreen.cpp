#include "content/GameplayScreen.h"

#include <string>

#include "content/AnimatorControllers.h"
#include "content/Tuning.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"

namespace content {

namespace {

using engine::GameObject;
using glm::vec2;

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.84f, 0.2f, 1};
const glm::vec4 kShade{0, 0, 0, 0.6f};

// Anchor points on the parent's rectangle.
const vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottomRight{1, 0},
    kBottomLeft{0, 0}, kLeft{0, 0.5f};

class ScreenBuilder {
  public:
    explicit ScreenBuilder(engine::World& w) : w_(w) {}

    // An element pinned to `anchor` of its parent, `pos` pixels from it, `size` big.
    GameObject& Element(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos,
                        vec2 size) {
        auto& g = w_.CreateObject(name, parent);
        auto& rt = g.AddComponent<engine::RectTransform>();
        rt.SetAnchors(anchor, anchor);
        rt.SetPivot(anchor);
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta(size);
        return g;
    }
    // An element that fills its parent.
    GameObject& Stretch(const std::string& name, GameObject* parent) {
        auto& g = w_.CreateObject(name, parent);
        auto& rt = g.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        return g;
    }
    engine::Image& Picture(GameObject& g, const std::string& sprite, vec2 size,
                           glm::vec4 color = kWhite) {
        auto& image = g.AddComponent<engine::Image>();
        image.sprite = {sprite, size};
        image.color = color;
        return image;
    }
    engine::Text& Label(const std::string& name, GameObject& parent, vec2 anchor, vec2 pos,
                        vec2 size, const std::string& text, int fontSize,
                        glm::vec4 color = kWhite) {
        auto& t = Element(name, &parent, anchor, pos, size).AddComponent<engine::Text>();
        t.text = text;
        t.fontSize = fontSize;
        t.color = color;
        return t;
    }
    // A button with its face and caption, bound to `op` on `target` when one is given.
    engine::Button& Btn(const std::string& name, GameObject& parent, vec2 anchor, vec2 pos,
                        vec2 size, const std::string& caption, GameObject* target = nullptr,
                        const char* op = nullptr) {
        auto& g = Element(name, &parent, anchor, pos, size);
        Picture(g, "btn_" + name, size);
        auto& b = g.AddComponent<engine::Button>();
        Label("Caption", g, kCenter, {0, 0}, size, caption, 36);
        if (target && op) b.onClick.AddBinding(*target, op);
        return b;
    }
    // The same, for an operation that takes the button's own argument (yes or no, an amount).
    engine::Button& Btn(const std::string& name, GameObject& parent, vec2 anchor, vec2 pos,
                        vec2 size, const std::string& caption, GameObject& target, const char* op,
                        engine::BindArg argument) {
        engine::Button& b = Btn(name, parent, anchor, pos, size, caption);
        b.onClick.AddBinding(target, op, std::move(argument));
        return b;
    }
    // A panel with a darkened backdrop.
    GameObject& Panel(const std::string& name, GameObject& parent, bool shown) {
        auto& g = Stretch(name, &parent);
        Picture(g, "panel_backdrop", {0, 0}, kShade);
        g.SetActive(shown);
        return g;
    }

  private:
    engine::World& w_;
};

}  // namespace

void BuildGameplayScreen(engine::World& w, gameplay::GamePlayManager& gm) {
    ScreenBuilder ui(w);
    GameObject& controller = gm.gameObject();
    auto& canvas = ui.Stretch("Canvas", nullptr);

    // --- touch controls: the stick walks, the right half of the screen looks around.
    auto& cf2 = ui.Stretch("CF2Canvas", &canvas);
    gm.CF2Canvas = engine::RefOf(cf2.AddComponent<engine::CanvasGroup>());
    auto& stick = ui.Element("Joystick", &cf2, kBottomLeft, {60, 60}, {300, 300});
    ui.Picture(stick, "ui_joystick_base", {300, 300});
    ui.Picture(ui.Element("Knob", &stick, kCenter, {0, 0}, {120, 120}), "ui_joystick_knob",
               {120, 120});
    auto& lookPad = ui.Element("LookPad", &cf2, kBottomRight, {0, 0}, {960, 1080});
    ui.Picture(lookPad, "ui_touch_area", {960, 1080}, {1, 1, 1, 0});

    // --- the gameplay screen.
    auto& screen = ui.Stretch("GameplayCanvas", &canvas);
    gm.gameplayCanvas = engine::RefOf(screen.AddComponent<engine::CanvasGroup>());
    auto& hud = ui.Stretch("GameplayPanel", &screen);
    gm.gameplayPanel = engine::RefOf(hud);

    auto& coins = ui.Element("CoinsBar", &hud, kTopRight, {-40, -30}, {320, 90});
    ui.Picture(coins, "ui_coins_bar", {320, 90});
    auto& coinsText = ui.Label("CoinsText", coins, kCenter, {30, 0}, {220, 80}, "0", 48, kGold);
    // Coins for a video, beside the balance.
    ui.Btn("FreeCoinsBtn", hud, kTopRight, {-380, -30}, {220, 90},
           "+" + std::to_string(tuning::kFreeCoinsReward) + " FREE", controller, "GetFreeCoins",
           tuning::kFreeCoinsReward);
    gm.levelNoText =
        engine::RefOf(ui.Label("LevelNoText", hud, kTop, {0, -30}, {400, 80}, "LEVEL 1", 52));
    ui.Btn("PauseBtn", hud, kTopLeft, {40, -30}, {110, 110}, "II", &controller,
           "Pause_Btn_Function");
    // What the guard aims at: the crosshair, the caption under it, the "watch an ad first"
    // marker, the shop's unlock count and the sale price badge.
    auto& crosshair = ui.Picture(ui.Element("Crosshair", &hud, kCenter, {0, 0}, {48, 48}),
                                 "ui_crosshair", {48, 48});
    auto& adMarker = ui.Picture(ui.Element("PointerAdImage", &hud, kCenter, {60, 40}, {64, 64}),
                                "ui_watch_ad", {64, 64});
    adMarker.gameObject().SetActive(false);
    auto& caption = ui.Label("PointerText", hud, kCenter, {0, -90}, {700, 110}, "", 34);
    auto& unlocks = ui.Label("PointerCounterText", hud, kCenter, {0, -150}, {300, 60}, "", 30);
    auto& price = ui.Element("PointerCoinsBG", &hud, kCenter, {0, 90}, {220, 70});
    ui.Picture(price, "ui_price_badge", {220, 70});
    ui.Label("Price", price, kCenter, {0, 0}, {200, 60}, "", 34, kGold);
    price.SetActive(false);
    if (gameplay::PlayerInfo* guard = gm.playerInfo.get()) {
        guard->pointerImage = engine::RefOf(crosshair);
        guard->pointerAdImage = engine::RefOf(adMarker);
        guard->pointerText = engine::RefOf(caption);
        guard->pointerCounterText = engine::RefOf(unlocks);
        guard->pointerCoinsBG = engine::RefOf(price);
    }

    // The guard's actions; targeting shows the ones that fit what he aims at.
    struct Action {
        const char* name;
        const char* caption;
        vec2 pos;
        engine::Ref<engine::Button> gameplay::GamePlayManager::*field;
        const char* operation;  // on the guard
    };
    const Action actions[] = {
        {"useBtn", "USE", {-80, 320}, &gameplay::GamePlayManager::useBtn, "UseFunction"},
        {"sellBtn", "SELL", {-300, 320}, &gameplay::GamePlayManager::sellBtn, "SellFunction"},
        {"grabBtn", "GRAB", {-80, 120}, &gameplay::GamePlayManager::grabBtn, "GrabFunction"},
        {"wearBtn", "WEAR", {-300, 120}, &gameplay::GamePlayManager::wearBtn, "WearFunction"},
        {"throwBtn", "THROW", {-520, 120}, &gameplay::GamePlayManager::throwBtn, "ThrowFunction"},
    };
    engine::GameObject* guardObject = gm.playerInfo ? &gm.playerInfo->gameObject() : nullptr;
    for (const Action& a : actions) {
        auto& b = ui.Btn(a.name, hud, kBottomRight, a.pos, {180, 180}, a.caption, guardObject,
                         a.operation);
        b.gameObject().SetActive(false);
        gm.*(a.field) = engine::RefOf(b);
    }
    // The use button's two faces, by the index the guard's targeting picks: the plain use
    // icon, and the one asking for a video first (a client's weapon or bees not yet unlocked).
    gm.useBtnSprites = {{"icon_use_hand", {180, 180}}, {"icon_use_ad", {180, 180}}};
    gm.useBtn->image()->sprite = gm.useBtnSprites[0];

    // --- the rules panel: a row of rule icons over a column of rule texts. Slot i shows the
    // rule the level rules put there (gender, weapon, glasses, hat, headphones, briefcase,
    // temperature); an icon's first child is the women icon, a text row has its label, a
    // bullet and a mark whose child is the red cross of a forbidding rule.
    auto& rules = ui.Element("RulesPanel", &hud, kTopLeft, {40, -170}, {620, 560});
    ui.Picture(rules, "ui_rules_board", {620, 560});
    auto& iconRow = ui.Element("RulesIcons", &rules, kTop, {0, -20}, {600, 110});
    auto& row = iconRow.AddComponent<engine::HorizontalLayoutGroup>();
    row.childAlignment = {0.5f, 0.5f};
    gm.horizontalLayoutGroup_Rules = engine::RefOf(row);
    auto& textColumn = ui.Element("RulesTexts", &rules, kTop, {0, -150}, {580, 400});
    auto& column = textColumn.AddComponent<engine::VerticalLayoutGroup>();
    column.childAlignment = {0, 1};
    gm.verticalLayoutGroup_TextRules = engine::RefOf(column);
    const char* kRuleIcons[7] = {"rule_men",        "rule_weapon",    "rule_glasses",    "rule_hat",
                                 "rule_headphones", "rule_briefcase", "rule_temperature"};
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        auto& icon = ui.Element("RuleIcon_" + n, &iconRow, kLeft, {0, 0}, {80, 80});
        ui.Picture(icon, kRuleIcons[i], {80, 80});
        ui.Picture(ui.Element("RuleWomen_" + n, &icon, kCenter, {0, 0}, {80, 80}), "rule_women",
                   {80, 80});
        if (i == 0) icon.GetChild(0).SetActive(false);
        icon.SetActive(false);
        gm.rulesObjects.push_back(engine::RefOf(icon));

        auto& text = ui.Element("RuleText_" + n, &textColumn, kTopLeft, {0, 0}, {560, 48});
        ui.Label("RuleLabel_" + n, text, kLeft, {70, 0}, {460, 48}, "", 34);
        ui.Picture(ui.Element("RuleBullet_" + n, &text, kLeft, {0, 0}, {40, 40}), "ui_rule_bullet",
                   {40, 40});
        auto& mark = ui.Element("RuleMark_" + n, &text, kLeft, {20, 0}, {40, 40});
        ui.Picture(mark, "ui_rule_mark", {40, 40});
        ui.Picture(ui.Element("RuleCross_" + n, &mark, kCenter, {0, 0}, {40, 40}), "ui_rule_cross",
                   {40, 40}, {1, 0, 0, 1});
        text.SetActive(false);
        gm.rulesTextObjects.push_back(engine::RefOf(text));
    }
    gm.horizontalLayoutGroup_Rules_Spacing.assign(tuning::kRuleIconSpacing.begin(),
                                                  tuning::kRuleIconSpacing.end());
    gm.verticalLayoutGroup_TextRules_Spacing.assign(tuning::kRuleTextSpacing.begin(),
                                                    tuning::kRuleTextSpacing.end());
    auto& pointer = ui.Element("RulesPointer", &hud, kTopLeft, {680, -300}, {140, 100});
    ui.Picture(pointer, "ui_pointer_arrow", {140, 100});
    pointer.SetActive(false);
    gm.rulesPointer = engine::RefOf(pointer);

    // --- notices over the HUD.
    auto& banner = ui.Element("DecissionPanel", &hud, kCenter, {0, 250}, {700, 200});
    ui.Picture(banner, "ui_decision_banner", {700, 200});
    banner.AddComponent<engine::Animator>().SetController(DecissionBannerController());
    gm.decissionMessage =
        engine::RefOf(ui.Label("DecissionMessage", banner, kTop, {0, -20}, {660, 70},
                               "WRONG DECISION!", 44, {1, 0.3f, 0.3f, 1})
                          .gameObject());
    gm.decissionMessage->SetActive(false);
    gm.decissionCoinsText =
        engine::RefOf(ui.Label("DecissionCoinsText", banner, kCenter, {0, -30}, {400, 90}, "", 64));
    banner.SetActive(false);
    gm.decissionPanel = engine::RefOf(banner);

    auto& instruction = ui.Element("InstructionObject", &hud, kBottomLeft, {400, 60}, {900, 120});
    ui.Picture(instruction, "ui_tutorial_card", {900, 120});
    ui.Label("Text", instruction, kCenter, {0, 0}, {860, 110},
             "Read the rules, check the client, then stamp ACCEPT or REJECT.", 32);
    gm.instructionObject = engine::RefOf(instruction);

    auto& notEnough = ui.Element("NotEnoughCoinsPanel", &hud, kCenter, {0, -200}, {600, 120});
    ui.Picture(notEnough, "ui_notice", {600, 120});
    ui.Label("Text", notEnough, kCenter, {0, 0}, {560, 100}, "Not enough coins!", 40);
    notEnough.SetActive(false);
    gm.notEnoughCoinsPanel = engine::RefOf(notEnough);

    auto& vip = ui.Element("VipStatusPanel", &hud, kCenter, {0, 0}, {800, 420});
    ui.Picture(vip, "ui_vip_card", {800, 420});
    ui.Label("Title", vip, kTop, {0, -30}, {700, 80}, "VIP CLIENT", 56, kGold);
    ui.Label("Text", vip, kCenter, {0, -20}, {700, 160},
             "This client pays well for a smooth passage.", 34);
    // Accepting asks for a video and pays 1000 coins when it has been watched; declining turns
    // the client away at once.
    ui.Btn("VipAcceptBtn", vip, kBottomLeft, {440, 40}, {320, 110}, "WATCH & EARN 1000", controller,
           "Accept_VIP_Client", true);
    ui.Btn("VipDeclineBtn", vip, kBottomLeft, {40, 40}, {320, 110}, "NO, THANKS", controller,
           "Accept_VIP_Client", false);
    vip.SetActive(false);
    gm.vipStatusPanel = engine::RefOf(vip);

    auto& adCountdown = ui.Element("AdAfterTime_Image", &hud, kTopRight, {-40, -150}, {320, 120});
    ui.Picture(adCountdown, "ui_ad_countdown", {320, 120});
    ui.Label("Text", adCountdown, kCenter, {0, 0}, {300, 100}, "Ad in 3", 36);
    adCountdown.SetActive(false);
    gm.adAfterTime_Image = engine::RefOf(adCountdown);

    // The red flash when a client lands a blow; it covers the screen but takes no touches.
    auto& hit = ui.Stretch("HitImage", &hud);
    auto& hitFace = ui.Picture(hit, "ui_hit_flash", {0, 0}, {1, 0, 0, 0.5f});
    hitFace.alphaHitTestMinimumThreshold = 1;
    auto& hitAnim = hit.AddComponent<engine::Animator>();
    hitAnim.SetController(HitFlashController());
    gm.hitImage = engine::RefOf(hitAnim);

    // --- the revive offer after the second blow.
    auto& revive = ui.Panel("RevivePanel", screen, false);
    ui.Label("Title", revive, kTop, {0, -200}, {900, 100}, "KNOCKED OUT!", 72);
    gm.reviveCountText =
        engine::RefOf(ui.Label("ReviveCountText", revive, kCenter, {0, 40}, {300, 200}, "10", 140));
    ui.Btn("ReviveYesBtn", revive, kCenter, {200, -220}, {420, 130}, "REVIVE", controller,
           "Revive_Player", true);
    ui.Btn("ReviveNoBtn", revive, kCenter, {-200, -220}, {320, 130}, "GIVE UP", controller,
           "Revive_Player", false);
    gm.revivePanel = engine::RefOf(revive);

    // --- pause.
    auto& pause = ui.Panel("LevelPausePanel", screen, false);
    ui.Label("Title", pause, kTop, {0, -180}, {700, 100}, "PAUSED", 80);
    ui.Btn("ResumeBtn", pause, kCenter, {0, 80}, {420, 120}, "RESUME", &controller,
           "Resume_Btn_Function");
    ui.Btn("RestartBtn", pause, kCenter, {0, -60}, {420, 120}, "RESTART", &controller,
           "Restart_Btn_Function");
    ui.Btn("HomeBtn", pause, kCenter, {0, -200}, {420, 120}, "HOME", &controller,
           "Home_Btn_Function");
    gm.levelPausePanel = engine::RefOf(pause);

    // --- win: the day's wage, the good calls and the penalties count up, then the buttons.
    auto& win = ui.Panel("LevelWinPanel", screen, false);
    ui.Label("Title", win, kTop, {0, -120}, {900, 110}, "SHIFT COMPLETE", 80, kGold);
    auto counter = [&](const std::string& name, const std::string& caption, float y) {
        auto& line = ui.Element(name + "_Row", &win, kCenter, {0, y}, {800, 80});
        ui.Label("Caption", line, kLeft, {0, 0}, {420, 80}, caption, 44);
        return engine::RefOf(ui.Label(name, line, kLeft, {420, 0}, {380, 80}, "", 44, kGold));
    };
    gm.dailyWadges_Reward_Text = counter("DailyWadgesText", "Daily wages", 160);
    gm.goodJudjment_Reward_Text = counter("GoodJudjmentText", "Good calls", 60);
    gm.penalties_Reward_Text = counter("PenaltiesText", "Penalties", -40);
    auto& winCoins = ui.Label("WinCoinsText", win, kCenter, {0, -140}, {400, 80}, "0", 48, kGold);
    gm.coinsTexts = {engine::RefOf(coinsText), engine::RefOf(winCoins)};
    auto& complete = ui.Element("CompleteButtonsPanel", &win, kBottomLeft, {0, 60}, {1920, 160});
    ui.Btn("NextBtn", complete, kCenter, {200, 0}, {420, 130}, "NEXT", &controller,
           "Next_Btn_Function");
    ui.Btn("WinHomeBtn", complete, kCenter, {-200, 0}, {320, 130}, "HOME", &controller,
           "Home_Btn_Function");
    complete.SetActive(false);
    gm.completeButtonsPanel = engine::RefOf(complete);
    gm.levelWinPanel = engine::RefOf(win);

    // --- fail.
    auto& fail = ui.Panel("LevelFailPanel", screen, false);
    ui.Label("Title", fail, kTop, {0, -160}, {900, 110}, "SHIFT OVER", 80, {1, 0.3f, 0.3f, 1});
    ui.Btn("FailRestartBtn", fail, kCenter, {200, -100}, {420, 130}, "TRY AGAIN", &controller,
           "Restart_Btn_Function");
    ui.Btn("FailHomeBtn", fail, kCenter, {-200, -100}, {320, 130}, "HOME", &controller,
           "Home_Btn_Function");
    gm.levelFailPanel = engine::RefOf(fail);

    gm.adAfterTime_Timer_MAX = tuning::kAdAfterTimeMax;
    gm.dailyWadgesReward = tuning::kDailyWadgesReward;
}

}  // namespace content
