// The main menu: the coin bar, the profile icon and the player's name, the play button and the
// settings, exit, rate, more-games and free-coins buttons; the panels of the daily reward and
// the prize wheel; the character page and the five level set-up pages; the showcase with the
// menu camera; the six menu ad icons and their ad-break overlays.
#include <string>

#include "content/ClientRig.h"
#include "content/MainMenuPages.h"
#include "content/MenuScenes.h"
#include "content/MenuTuning.h"
#include "content/SceneBuilder.h"
#include "content/SoundBank.h"
#include "content/UiBuilder.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "menus/AnimationLooperWithDelay.h"
#include "menus/BrightUp.h"
#include "menus/ButtonAnimation.h"
#include "menus/CharType.h"
#include "menus/DailyRewardManager.h"
#include "menus/DialogAnimation.h"
#include "menus/FortuneSpinWheel.h"
#include "menus/IgnoreImageAlpha.h"
#include "menus/MainMenuAnimation.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuPanel.h"
#include "menus/MySafeArea.h"
#include "menus/SmoothFollowMainMenu.h"

namespace content {

using namespace anchor;
using engine::GameObject;
using engine::RefOf;
using glm::vec2;
using menus::MainMenuManager;

namespace {

// Anchor at the middle of the parent's bottom edge. Offsets from it are positive to go up into the
// parent, as {0, 30} does, where those from kTop are negative to go down.
constexpr vec2 kBottomCentre{0.5f, 0};

// The number is joined on as it is given, so callers choose where counting starts: the day tiles
// and ad icons pass i + 1 and begin at 1, while the characters and the wheel's sectors pass i and
// begin at 0. The sprite and material names built this way must be numbered to match.
std::string N(const char* base, size_t i) { return base + std::to_string(i); }

// A panel the menu opens and closes, with its dialogue box flying in from a screen edge.
GameObject& DialoguePanel(const std::string& name, GameObject& parent, vec2 boxSize) {
    // BuildDailyReward and BuildSpinWheel fetch the box back with GetChild(0), so it has to stay
    // the panel's first child. The MenuPanel on the panel itself is what their callers bind "Open"
    // to and their X buttons bind "Close" to.
    auto& panel = Panel(name, parent, false);
    panel.AddComponent<menus::MenuPanel>();
    auto& box = Picture("Box", panel, kCenter, {0, 0}, boxSize, "ui_dialog_box");
    box.AddComponent<menus::DialogAnimation>();
    return panel;
}

// The buttons that open the daily reward and the wheel are bound once those panels exist.
struct PanelButtons {
    // All three are null until BuildMainPanel sets them, and BuildMainMenuScene uses them without
    // a check, so a button dropped from the panel must lose its binding there too. The struct
    // merely points at the buttons and doesn't own them.
    engine::Button* daily = nullptr;
    engine::Button* spin = nullptr;
    engine::Button* wardrobe = nullptr;
};

// Fills the main panel and hands the menu refs to the parts it works with later. Most buttons
// name, as text, the method to call on the menu's object `m`, so renaming such a method means
// changing the string here as well. The daily, spin and wardrobe buttons are returned without a
// target, since their panels are made afterwards.
PanelButtons BuildMainPanel(MainMenuManager& menu, GameObject& safe) {
    PanelButtons opens;
    GameObject& m = menu.gameObject();
    auto& main = Stretch("MainMenuPanel", safe);
    menu.mainMenuPanel = RefOf(main);

    auto& coinsBar = Picture("CoinsBar", main, kTopRight, {-40, -30}, {360, 90}, "ui_coins_bar");
    Picture("CoinIcon", coinsBar, kLeft, {12, 0}, {66, 66}, "ui_coin");
    menu.coinsTexts = {
        RefOf(Label("CoinsText", coinsBar, kCenter, {30, 0}, {260, 80}, "0", 44, kGold))};
    // The short counter under the long one, so the name field beside the profile keeps its
    // room on a phone held upright. The balance shows once: the short form is there for
    // whoever reads it, but only the plain one is drawn.
    auto& shortBar = Picture("CoinsShortBar", main, kTopRight, {-40, -130}, {220, 90},
                             "ui_coins_bar", {1, 1, 1, 0});
    menu.coinTextUI = {RefOf(
        Label("CoinsShortText", shortBar, kCenter, {20, 0}, {160, 80}, "0", 44, {1, 1, 1, 0}))};

    auto& profile = Button("OnMainMenuProfileButton", main, kTopLeft, {40, -30}, {140, 140}, "", m,
                           "OnMainMenuProfileButton");
    profile.gameObject().AddComponent<menus::IgnoreImageAlpha>();
    auto& icon = *profile.image();
    // The icon is the profile button's own image and not a child of it, which is why the sprites
    // in profileIconSprites are 140 by 140 like the button.
    menu.profileIconUI = {RefOf(icon)};
    auto& nameBox = Element("PlayerNameField", main, kTopLeft, {200, -60}, {420, 80});
    ShowSprite(nameBox, "ui_name_field", {420, 80});
    auto& field = nameBox.AddComponent<engine::InputField>();
    field.placeholder = "Your name, guard";
    field.fontSize = 36;
    menu.playerNameField = RefOf(field);

    auto& welcome = Label("WelcomeText", main, kTop, {0, -240}, {1000, 80}, "", 40);
    auto& typing = welcome.gameObject().AddComponent<menus::CharType>();
    typing.textUI = RefOf(welcome);
    typing.fullText = "Welcome back, guard. The queue is waiting.";

    auto& play = Button("OnMainMenuPlayButton", main, kCenter, {0, -260}, {420, 140}, "PLAY", m,
                        "OnMainMenuPlayButton");
    play.gameObject().AddComponent<menus::ButtonAnimation>();

    // The column places its children, so the buttons in it are all given the offset {0, 0} and
    // their order here is their order on screen. Four buttons of 100 with three gaps of 20 take
    // 460 of its 700 height, as they do in the offers column, which leaves room for two more.
    auto& left = Column("MenuButtons", main, kLeft, {40, 0}, {260, 700}, {0, 0.5f});
    left.spacing = 20;
    // Opening and closing share one method: this button passes true and the CLOSE button in
    // BuildSettingsAndExit passes false.
    Button("SettingsPanelEnable", left.gameObject(), kCenter, {0, 0}, {240, 100}, "SETTINGS", m,
           "SettingsPanelEnable", true);
    Button("RateUsBtn", left.gameObject(), kCenter, {0, 0}, {240, 100}, "RATE", m, "RateUsBtn");
    Button("MoreAppsBtn", left.gameObject(), kCenter, {0, 0}, {240, 100}, "MORE GAMES", m,
           "MoreAppsBtn");
    Button("OnExitButton", left.gameObject(), kCenter, {0, 0}, {240, 100}, "EXIT", m,
           "OnExitButton");

    auto& right = Column("OfferButtons", main, {1, 0.5f}, {-40, 0}, {260, 700}, {1, 0.5f});
    right.spacing = 20;
    auto& freeCoins = Button("GiveRewardForCoins", right.gameObject(), kCenter, {0, 0}, {240, 100},
                             "FREE COINS", m, "GiveRewardForCoins");
    auto& bounce = freeCoins.gameObject().AddComponent<engine::LegacyAnimation>();
    bounce.AddClip("Bounce", 0.6f);
    auto& looper = freeCoins.gameObject().AddComponent<menus::AnimationLooperWithDelay>();
    // The looper finds the clip by name on the animation it is given, so clipName has to be the
    // same text as in AddClip.
    looper.anim = RefOf(bounce);
    looper.clipName = "Bounce";
    looper.delayBetweenLoops = 2;
    opens.daily =
        &Button("OpenDailyRewardPanel", right.gameObject(), kCenter, {0, 0}, {240, 100}, "DAILY");
    opens.spin =
        &Button("OpenSpinWheelPanel", right.gameObject(), kCenter, {0, 0}, {240, 100}, "SPIN");
    opens.wardrobe = &Button("OpenCustomizationPanel", right.gameObject(), kCenter, {0, 0},
                             {240, 100}, "WARDROBE");

    // One marker per menu ad slot, shown when advertising switches the slot on.
    auto& adIcons = Row("MenuAdIcons", main, kBottomLeft, {40, 30}, {720, 100}, {0, 0.5f});
    adIcons.spacing = 20;
    // Six icons of 100 with five gaps of 20 take 700 of the row's 720 width, so a seventh would
    // not fit without a wider row. The list keeps the order of the names: MenuAdIcon_1 is at index
    // 0.
    for (size_t i = 0; i < 6; ++i)
        menu.allAdIcons.push_back(RefOf(Picture(N("MenuAdIcon_", i + 1), adIcons.gameObject(),
                                                kCenter, {0, 0}, {100, 100}, "ui_ad_icon")));
    return opens;
}

// Builds the two dialogues that the menu manager runs itself. They don't go through DialoguePanel
// because they need no MenuPanel: the menu keeps a ref to each panel, and their buttons call the
// menu's own methods.
void BuildSettingsAndExit(MainMenuManager& menu, GameObject& safe) {
    GameObject& m = menu.gameObject();
    auto& settings = Panel("SettingsPanel", safe, false);
    menu.settingsPanel = RefOf(settings);
    auto& box = Picture("Box", settings, kCenter, {0, 0}, {800, 600}, "ui_dialog_box");
    box.AddComponent<menus::DialogAnimation>();
    Label("Title", box, kTop, {0, -40}, {600, 80}, "SETTINGS", 52);
    // Makes one switch of the settings box and writes the button's image and its pair of sprites
    // into the menu's fields passed by reference, so that the menu can change the picture.
    auto toggle = [&](const char* name, const char* op, const char* caption, float y,
                      engine::Ref<engine::Image>& image, std::vector<engine::Sprite>& sprites,
                      const std::string& art) {
        auto& b = Button(name, box, kCenter, {0, y}, {400, 100}, caption, m, op);
        image = RefOf(*b.image());
        // Off comes first and on second, so index 0 is "ui_toggle_music_off" and index 1
        // "ui_toggle_music_on". Swapping them would show each setting the wrong way round.
        sprites = {{art + "_off", {400, 100}}, {art + "_on", {400, 100}}};
    };
    toggle("Music_Btn_Function", "Music_Btn_Function", "MUSIC", 120, menu.musicBtn,
           menu.musicBtn_Sprites, "ui_toggle_music");
    toggle("FX_Btn_Function", "FX_Btn_Function", "SOUND", 0, menu.FXBtn, menu.FXBtn_Sprites,
           "ui_toggle_fx");
    toggle("Vibration_Btn_Function", "Vibration_Btn_Function", "VIBRATION", -120, menu.vibrationBtn,
           menu.vibrationBtn_Sprites, "ui_toggle_vibration");
    Button("SettingsPanelClose", box, kBottomRight, {-30, 30}, {200, 80}, "CLOSE", m,
           "SettingsPanelEnable", false);

    auto& exit = Panel("ExitPanel", safe, false);
    menu.exitPanel = RefOf(exit);
    auto& exitBox = Picture("Box", exit, kCenter, {0, 0}, {800, 400}, "ui_dialog_box");
    exitBox.AddComponent<menus::DialogAnimation>();
    Label("Question", exitBox, kTop, {0, -60}, {700, 80}, "Leave the checkpoint?", 44);
    Button("OnExitYesButton", exitBox, kBottomLeft, {60, 40}, {240, 100}, "YES", m,
           "OnExitYesButton");
    Button("OnExitNoButton", exitBox, kBottomRight, {-60, 40}, {240, 100}, "NO", m,
           "OnExitNoButton");
}

// Seven days in a row across a box that fits a phone held upright (1080 wide) as well as one
// held sideways; the timer sits over the claim button.
GameObject& BuildDailyReward(engine::World& w, GameObject& safe) {
    constexpr vec2 kTile{128, 190};
    auto& panel = DialoguePanel("DailyRewardPanel", safe, {1020, 620});
    GameObject& box = panel.GetChild(0);
    Label("Title", box, kTop, {0, -30}, {700, 80}, "DAILY REWARD", 52);
    auto& calendar = w.CreateObject("DailyRewardManager").AddComponent<menus::DailyRewardManager>();
    auto& days = Row("Days", box, kCenter, {0, 50}, {980, 200}, {0.5f, 0.5f});
    // Seven tiles of 128 with six gaps of 8 come to 944, inside the row's 980 and the box's 1020.
    // A wider tile or gap has to keep within that sum.
    days.spacing = 8;
    for (size_t d = 0; d < 7; ++d) {
        auto& tile = Picture(N("DayTile_", d + 1), days.gameObject(), kCenter, {0, 0}, kTile,
                             N("ui_day_dim_", d + 1));
        // The claimed mark must be child 4.
        Label("DayLabel", tile, kTop, {0, -8}, {120, 40}, "DAY " + std::to_string(d + 1), 26);
        // Children are numbered in the order they are made: the day label is 0, this coin 1, the
        // amount 2, the glow 3 and the claimed mark 4. A new decoration must therefore go after
        // the mark, or the mark's number moves.
        Picture("CoinIcon", tile, kCenter, {0, 6}, {64, 64}, "ui_coin");
        Label("CoinsLabel", tile, kBottomCentre, {0, 8}, {120, 40},
              std::to_string(menu_tuning::kDayCoins[d]), 26, kGold);
        Picture("Glow", tile, kCenter, {0, 0}, kTile, "ui_day_glow", {1, 1, 1, 0.4f});
        Picture(tile.name + "_ClaimedMark", tile, kCenter, {0, 0}, {90, 90}, "ui_claimed_tick")
            .SetActive(false);
        // The four lists run in step, one entry a day, with day 1 at index 0 in each. The amount
        // stored for the payout and the one printed on the tile both come from kDayCoins[d], so
        // the two can't differ.
        calendar.DailyRewardBtns.push_back(RefOf(tile));
        calendar.RewardBtnsUnHighlighted.push_back({N("ui_day_dim_", d + 1), kTile});
        calendar.RewardBtnsHighlighted.push_back({N("ui_day_lit_", d + 1), kTile});
        calendar.dayCoins.push_back(menu_tuning::kDayCoins[d]);
    }
    calendar.ClaimBtn = RefOf(Button("ClaimReward", box, kBottomCentre, {0, 30}, {320, 110},
                                     "CLAIM", calendar.gameObject(), "ClaimReward")
                                  .gameObject());
    calendar.TimerText = RefOf(Label("TimerText", box, kBottomCentre, {0, 150}, {600, 60}, "", 36));
    Button("CloseDailyRewardPanel", box, kTopRight, {-20, -20}, {100, 100}, "X", panel, "Close");
    return panel;
}

GameObject& BuildSpinWheel(engine::World& w, GameObject& safe) {
    auto& panel = DialoguePanel("SpinWheelPanel", safe, {940, 940});
    GameObject& box = panel.GetChild(0);
    // The wheel's logic sits on a world object of its own, outside the panel, and reaches the
    // disc, the pictures and the texts through refs. The daily reward's manager is set up in the
    // same way.
    auto& wheel = w.CreateObject("FortuneSpinWheel").AddComponent<menus::FortuneSpinWheel>();
    wheel.dailySpin = true;
    auto& disc = Picture("Wheel", box, kCenter, {0, 30}, {700, 700}, "ui_wheel");
    wheel.m_CircleBase = RefOf(*disc.GetComponent<engine::Image>());
    for (size_t i = 0; i < menu_tuning::kWheelPrizes.size(); ++i) {
        const auto& prize = menu_tuning::kWheelPrizes[i];
        // Any prize type other than "coin" gets the empty picture, so a new kind of prize needs a
        // case of its own here.
        const std::string art = prize.type == "coin" ? "ui_prize_coins" : "ui_prize_empty";
        wheel.m_RewardData.push_back({std::string(prize.type), prize.count, {art, {120, 120}}});
        auto& sector = Stretch(N("Sector_", i), disc);
        // Each sector is turned 60 degrees on from the last, with 30 more to bring it to the
        // middle of its slice: -30, -90 and so on to -330 for the sixth. The step suits six
        // prizes; a seventh would land at -390, on top of the first.
        sector.transform().SetLocalEulerAngles({0, 0, -60.0f * static_cast<float>(i) - 30});
        // The sector fills the disc and turns about its centre, so a plain upward offset becomes a
        // distance from the hub. The picture covers 170 to 280 and the count 110 to 170, so they
        // touch without overlapping and stay inside the disc's radius of 350. Being children of
        // the disc, they turn with it.
        auto& picture = Picture("Prize", sector, kCenter, {0, 225}, {110, 110}, "");
        wheel.m_RewardPictures.push_back(RefOf(*picture.GetComponent<engine::Image>()));
        wheel.m_RewardCounts.push_back(RefOf(
            Label(sector.name + "_Count", sector, kCenter, {0, 140}, {160, 60}, "", 34, kWhite)));
    }
    Picture("Pointer", box, kTop, {0, -40}, {80, 120}, "ui_wheel_pointer");
    auto& spin = Button("StartSpin", box, kBottomCentre, {0, 30}, {300, 110}, "SPIN",
                        wheel.gameObject(), "StartSpin");
    wheel.m_SpinButton = RefOf(*spin.image());
    // Made after the disc, the pointer and the spin button so that it is drawn over them, and
    // hidden until there is a prize to show.
    auto& result = Picture("SpinRewardPanel", box, kCenter, {0, 40}, {500, 400}, "ui_reward_card");
    result.SetActive(false);
    wheel.m_RewardPanel = RefOf(result);
    wheel.m_RewardFinalText =
        RefOf(Label("RewardFinalText", result, kBottomCentre, {0, 40}, {400, 80}, "", 52, kGold));
    wheel.m_RewardFinalImage =
        RefOf(*Picture("RewardFinalImage", result, kCenter, {0, 40}, {200, 200}, "")
                   .GetComponent<engine::Image>());
    Button("CloseSpinWheelPanel", box, kTopRight, {-20, -20}, {100, 100}, "X", panel, "Close");
    return panel;
}

// A guard of the showcase: a person like the clients, dressed in every option of the wardrobe
// and showing each category's first until the wardrobe's preview puts on what was chosen; his
// uniform shirt is in his own character's colour. The camera comes round behind the preview it
// follows, so he stands turned about in it, to face the player. His wardrobe pieces go into
// `pieces`.
void BuildShowcaseGuard(GameObject& preview, size_t i, WardrobePieces& pieces) {
    using Slot = gameplay::StaticVariables::ItemType;
    // Index 1 is the tops, so this depends on the order of WardrobeCategories() and on each
    // category having at least one model.
    const char* uniform = WardrobeCategories()[1].models.front();
    std::vector<WornItem> worn{{Slot::Leg, "Trousers", "uniform_trousers_charcoal"}};
    // Runs in step with `worn`. The trousers hold index 0 in both lists and belong to no category,
    // which is why the loop over the finished pieces starts at 1: they are neither offered in the
    // wardrobe nor hidden.
    std::vector<bool> firstOfItsCategory{true};
    for (const auto& category : WardrobeCategories())
        for (const char* model : category.models) {
            // The comparison is of pointers, not of text, and works because both come from the
            // same table of categories. For guard 2 the uniform shirt takes the material
            // "character_2", while the other models take their own name in lower case.
            const std::string material = model == uniform ? N("character_", i) : Lower(model);
            worn.push_back({category.slot, model, material, model});
            firstOfItsCategory.push_back(model == category.models.front());
        }
    auto& figure = Child("Figure", preview);
    figure.transform().localRotation = engine::Euler(0, 180, 0);
    const std::vector<GameObject*> on = BuildDressedFigure(figure, worn);
    // Relies on BuildDressedFigure returning one object for each worn item, in the order of
    // `worn`.
    for (size_t k = 1; k < on.size(); ++k) {
        // Each guard adds his copy under the same model name, so after all six a model's list
        // holds one object per guard, in the guards' order.
        pieces[worn[k].name].push_back(on[k]);
        on[k]->SetActive(firstOfItsCategory[k]);
    }
}

// The 3D showcase behind the menu: the six characters' previews, a robot that drives in and out
// and the camera that circles between them.
void BuildShowcase(engine::World& w, MainMenuManager& menu) {
    WardrobePieces pieces;
    auto& stage = w.CreateObject("Showcase");
    for (size_t i = 0; i < 6; ++i) {
        auto& preview = Marker(N("CharacterPreview_", i), stage, {0, 0, 0}, 180);
        BuildShowcaseGuard(preview, i, pieces);
        // The six previews stand on the same spot, so one at a time may be active. Their order in
        // characterModel is the character's number, the same one that names the uniform's colour
        // and the profile icon.
        preview.SetActive(i == 0);
        menu.characterModel.push_back(RefOf(preview));
    }
    auto& robot = Marker("ShowcaseRobot", stage, {6, 0, 4}, 200);
    Mesh(robot, "showcase_robot").shape =
        engine::MeshShape::Of(engine::MeshPrimitive::RoundedBox, {0.8f, 0.7f, 0.6f}, {0, 0.75f, 0})
            .Add(engine::MeshPrimitive::RoundedBox, {0.45f, 0.35f, 0.4f}, {0, 1.3f, 0})
            .Add(engine::MeshPrimitive::Cylinder, {0.35f, 0.35f, 0.35f}, {-0.3f, 0.2f, 0})
            .Add(engine::MeshPrimitive::Cylinder, {0.35f, 0.35f, 0.35f}, {0.3f, 0.2f, 0});
    // The clip is added under the constant that MainMenuAnimation itself declares, so the two
    // names can't drift apart.
    robot.AddComponent<engine::LegacyAnimation>().AddClip(menus::MainMenuAnimation::kClip, 2.5f);
    robot.AddComponent<menus::MainMenuAnimation>();
    auto& camera = w.CreateObject("MenuCamera");
    camera.tag = "MainCamera";  // the menu is seen through it
    auto& follow = camera.AddComponent<menus::SmoothFollowMainMenu>();
    follow.target = {RefOf(*menu.characterModel[0]), RefOf(robot)};
    follow.extraTarget = RefOf(stage);
    follow.distance = 6;
    follow.height = 2;
    // Comes after the loop because `pieces` is complete once the last guard is dressed; earlier,
    // the wardrobe would miss some guards' clothes.
    BuildWardrobePreview(w, stage, pieces);
}

}  // namespace

// Sets the menu's values first, then builds the showcase, the canvas and the panels. The menu
// object has to exist before the rest, since the builders write their refs into it and bind
// buttons to it.
void BuildMainMenuScene(engine::World& w) {
    AddSoundController(w);
    auto& menu = w.CreateObject("MainMenuManager").AddComponent<MainMenuManager>();
    menu.loadingSceneName = menus::SceneNames::NewLoadingScene;
    menu.gameplaySceneName = menus::SceneNames::GamePlay;
    menu.rateUsLink = std::string(menu_tuning::kRateUsLink);
    menu.moreAppsLink = std::string(menu_tuning::kMoreAppsLink);
    menu.freeCoinsAmount = menu_tuning::kFreeCoinsVideo;
    menu.firstLaunchCoins = menu_tuning::kFirstLaunchCoins;
    menu.characterPrices.assign(menu_tuning::kCharacterPrices.begin(),
                                menu_tuning::kCharacterPrices.end());
    for (size_t i = 0; i < 6; ++i)
        menu.profileIconSprites.push_back({N("profile_icon_", i), {140, 140}});

    BuildShowcase(w, menu);
    auto& canvas = ScreenRoot(w, "MenuCanvas");
    auto& safe = Stretch("SafeArea", canvas);
    safe.AddComponent<menus::MySafeArea>();
    // Panels are drawn in the order they are made: the dialogues go over the main panel.
    const PanelButtons opens = BuildMainPanel(menu, safe);
    // The panel is built inside the call, so these lines also settle the drawing order: daily
    // reward, wheel, settings and exit, set-up pages, then the wardrobe on top. Moving a binding
    // moves its panel.
    opens.daily->onClick.AddBinding(BuildDailyReward(w, safe), "Open");
    opens.spin->onClick.AddBinding(BuildSpinWheel(w, safe), "Open");
    BuildSettingsAndExit(menu, safe);
    BuildSelectionPages(menu, safe);
    opens.wardrobe->onClick.AddBinding(BuildCustomizationPanel(safe), "Open");

    // Hung on the canvas and not on the safe area, so the black also covers the screen's margins,
    // and made last so that it lies over every panel. Anything added to the canvas after it would
    // show through the fade.
    auto& fade = Stretch("FadeIn", canvas);
    ShowSprite(fade, "", {0, 0}, {0, 0, 0, 1});
    fade.AddComponent<menus::BrightUp>();
}

}  // namespace content
