/*
 * Builds the menu's set-up pages and its wardrobe as trees of interface objects, and stores
 * references to the parts in the fields of the menu components that later show, hide and fill
 * them. The set-up pages are built by one routine from a table of texts and member pointers, while
 * the character page has a builder of its own. Most buttons are tied to their handlers by method
 * name as a string, so a renamed handler must be renamed here too. The wardrobe comes in two
 * halves: a preview object holding the options, and a panel holding templates for the buttons that
 * offer them.
 */
#include "content/MainMenuPages.h"

#include <string>
#include <vector>

#include "content/AdScreens.h"
#include "content/SceneBuilder.h"
#include "content/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "menus/CharacterCustomizationManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuPanel.h"
#include "menus/UI_CategoryButton.h"
#include "menus/UI_CusomizationManager.h"
#include "menus/UI_OptionButton.h"
#include "menus/UI_OptionsPanel.h"
#include "menus/UI_PlayAnimationButton.h"

namespace content {

using namespace anchor;
using engine::GameObject;
using engine::RefOf;
using menus::MainMenuManager;

namespace {

constexpr glm::vec2 kBottomCentre{0.5f, 0};

// Joins a name and an index, so "AirportTile_" and 2 give "AirportTile_2".
std::string N(const char* base, size_t i) { return base + std::to_string(i); }

// A tile with its highlight outline as a hidden child.
GameObject& Tile(const std::string& name, GameObject& row, const std::string& art,
                 const std::string& caption, GameObject& menu, const char* highlight, int index,
                 MainMenuManager::ObjectList& icons, MainMenuManager::ObjectList& outlines) {
    // The index is handed over along with the handler's name, so one handler can serve a whole row
    // of tiles.
    auto& b = Button(name, row, kCenter, {0, 0}, {240, 300}, caption, menu, highlight, index);
    GameObject& tile = b.gameObject();
    // Puts the tile's own art on the image that Button made. The pointer is used unchecked, so
    // this relies on a button's object having an Image.
    tile.GetComponent<engine::Image>()->sprite = {art, {240, 300}};
    // At 260 by 320 round a 240 by 300 tile, the outline shows 10 units past each edge.
    auto& outline =
        Picture(name + "_Outline", tile, kCenter, {0, 0}, {260, 320}, "ui_tile_outline");
    outline.SetActive(false);
    // Both lists grow together, so entry i of one belongs to entry i of the other. They are
    // appended to and not cleared, so building a page twice on the same menu would leave the old
    // entries in front.
    icons.push_back(RefOf(tile));
    outlines.push_back(RefOf(outline));
    return tile;
}

// One of the five set-up pages: a title, three tiles, next and back.
struct SetupPage {
    const char* panel;
    const char* title;
    // Prefix for both the tile names and their art: "AirportTile_" gives the tile "AirportTile_0"
    // the picture "AirportTile_art_0".
    const char* tile;
    const char* highlight;
    // Used twice, as the button's object name and as the name of the method it calls; `back` works
    // the same way.
    const char* next;
    const char* back;
    // The number of captions sets the number of tiles.
    std::vector<const char*> captions;
    // Pointers to members say which of the menu's fields this page fills, so one builder can serve
    // pages that store their parts in different places.
    MainMenuManager::ObjectRef MainMenuManager::*panelField;
    MainMenuManager::ObjectList MainMenuManager::*icons;
    MainMenuManager::ObjectList MainMenuManager::*outlines;
    MainMenuManager::ObjectRef MainMenuManager::*nextBtn;
};

// Builds one page from its description, writing the results through the member pointers into
// `menu`. The handlers are looked for on the menu's own object, not on the panel.
void BuildSetupPage(MainMenuManager& menu, GameObject& safe, const SetupPage& p) {
    GameObject& m = menu.gameObject();
    auto& panel = Panel(p.panel, safe, false);
    menu.*p.panelField = RefOf(panel);
    Label("Title", panel, kTop, {0, -40}, {900, 90}, p.title, 56);
    auto& row = Row("Tiles", panel, kCenter, {0, 0}, {1000, 320}, {0.5f, 0.5f});
    row.spacing = 40;
    for (size_t i = 0; i < p.captions.size(); ++i)
        Tile(N(p.tile, i), row.gameObject(), N((std::string(p.tile) + "art_").c_str(), i),
             p.captions[i], m, p.highlight, static_cast<int>(i), menu.*p.icons, menu.*p.outlines);
    auto& next = Button(p.next, panel, kBottomRight, {-60, 40}, {280, 110}, "NEXT", m, p.next);
    // Hidden at first; the menu gets a reference to it below, so it can be shown later.
    next.gameObject().SetActive(false);
    menu.*p.nextBtn = RefOf(next.gameObject());
    Button(p.back, panel, kBottomLeft, {60, 40}, {280, 110}, "BACK", m, p.back);
}

// Builds the guard page. Unlike the set-up pages it takes its tile count from kCharacters, adds a
// lock and a price to each tile, and offers three actions along the bottom.
void BuildCharacterPage(MainMenuManager& menu, GameObject& safe) {
    GameObject& m = menu.gameObject();
    auto& panel = Panel("CharacterSelectionPanel", safe, false);
    menu.characterSelectionPanel = RefOf(panel);
    // Under the back button, and the guards in two rows of three between it and the buttons
    // along the bottom, so the page fits a phone held either way.
    Label("Title", panel, kTop, {0, -150}, {900, 90}, "CHOOSE YOUR GUARD", 56);
    // The size fits the grid exactly: three tiles of 240 with two gaps of 20 make 760 across, and
    // two rows of 300 with one gap make 620 down.
    auto& rows = Column("Tiles", panel, kCenter, {0, -45}, {760, 620}, {0.5f, 0.5f});
    rows.spacing = 20;
    for (size_t i = 0; i < MainMenuManager::kCharacters; ++i) {
        // Opens a new row at every third tile, before that tile needs it: at 0, 3 and so on.
        if (i % 3 == 0)
            Row(N("TileRow_", i / 3), rows.gameObject(), kCenter, {0, 0}, {760, 300}, {0.5f, 0.5f})
                .spacing = 20;
        // Finds the row by its position, tile 4 going to child 1. This holds only while the column
        // has no children but the rows, in order.
        GameObject& row = rows.gameObject().GetChild(static_cast<int>(i / 3));
        // A character beyond the end of the price list counts as price 0, and its tile reads
        // "FREE" like any other price not above zero. The prices must be in the menu before this
        // runs, since the captions are written once here.
        const int price = i < menu.characterPrices.size() ? menu.characterPrices[i] : 0;
        GameObject& tile = Tile(N("CharacterTile_", i), row, N("character_tile_", i),
                                price > 0 ? std::to_string(price) : "FREE", m,
                                "OnHighkightTheCharacter", static_cast<int>(i),
                                menu.characterSelectionIcons, menu.characterSelectionOutlines);
        // Every tile gets a lock, free ones too, so that the lock list keeps the same indices as
        // the icons and outlines.
        auto& lock = Picture(tile.name + "_Lock", tile, kCenter, {0, 0}, {120, 120}, "ui_lock");
        menu.characterSelectionUnlockImage.push_back(RefOf(lock));
    }
    auto& watch = Button("GiveRewardForCharacter", panel, kBottomLeft, {60, 40}, {320, 110},
                         "WATCH AD", m, "GiveRewardForCharacter");
    menu.characterSelectionWatchAdButton = RefOf(watch.gameObject());
    auto& buy = Button("OnCharacterSelectionBuyButton", panel, kBottomCentre, {0, 40}, {320, 110},
                       "0", m, "OnCharacterSelectionBuyButton");
    menu.characterSelectionBuyButton = RefOf(buy.gameObject());
    // Keeps the caption's text itself, so the "0" it starts with can be replaced by a price. It
    // relies on Button naming that child "Caption".
    menu.characterSelectionBuyTextUI =
        RefOf(*buy.gameObject().FindChild("Caption")->GetComponent<engine::Text>());
    auto& play = Button("OnCharacterSelectionPlayButton", panel, kBottomRight, {-60, 40},
                        {320, 110}, "PLAY", m, "OnCharacterSelectionPlayButton");
    menu.characterSelectionPlayButton = RefOf(play.gameObject());
    Button("OnCharacterSelectionBackButton", panel, kTopLeft, {40, -40}, {200, 100}, "BACK", m,
           "OnCharacterSelectionBackButton");
    auto& message = Label("NotEnoughCoinsMessage", panel, kCenter, {0, -260}, {800, 80},
                          "Not enough coins!", 48, kAlarmRed);
    message.gameObject().SetActive(false);
    menu.notEnoughCoinsMessage = RefOf(message.gameObject());
    // All three start hidden, as which of them applies depends on the character picked.
    for (auto* b : {&watch, &buy, &play}) b->gameObject().SetActive(false);
}

}  // namespace

// Fills the menu's page and ad overlay fields; `safe` becomes the parent of all that is made here.
void BuildSelectionPages(MainMenuManager& menu, GameObject& safe) {
    using M = MainMenuManager;
    BuildCharacterPage(menu, safe);
    // The values are matched to SetupPage's fields by position. Neighbours such as `next` and
    // `back`, or `icons` and `outlines`, have the same type, so swapping them would still compile
    // and wire the page wrongly.
    const SetupPage pages[] = {
        {"AirportSelectionPanel",
         "AIRPORT",
         "AirportTile_",
         "OnHighlightAirport",
         "OnAirportNextButton",
         "OnAirportSelectionBackButton",
         {"CITY", "HARBOUR", "MOUNTAIN"},
         &M::airportSelectionPanel,
         &M::airportSelectionIcons,
         &M::airportOutlines,
         &M::airportSelectionNextBtn},
        {"AircraftSelectionPanel",
         "TERMINAL",
         "AircraftTile_",
         "OnHighlightAircraft",
         "OnAircraftNextButton",
         "OnAircraftSelectionBackButton",
         {"ARRIVALS", "DEPARTURES", "CARGO"},
         &M::aircraftSelectionPanel,
         &M::aircraftSelectionIcons,
         &M::aircraftOutlines,
         &M::aircraftSelectionNextBtn},
        {"DifficultySelectionPanel",
         "DIFFICULTY",
         "DifficultyTile_",
         "OnHighlightDifficulty",
         "OnDifficultyNextButton",
         "OnDifficultySelectionBackButton",
         {"EASY", "NORMAL", "HARD"},
         &M::difficultySelectionPanel,
         &M::difficultySelectionIcons,
         &M::difficultyOutlines,
         &M::difficultySelectionNextBtn},
        {"MissionSelectionPanel",
         "SHIFT",
         "MissionTile_",
         "OnHighlightMission",
         "OnMissionNextButton",
         "OnMissionSelectionBackButton",
         {"MORNING", "NOON", "NIGHT"},
         &M::missionSelectionPanel,
         &M::missionSelectionIcons,
         &M::missionOutlines,
         &M::missionSelectionNextBtn},
        {"WeatherSelectionPanel",
         "WEATHER",
         "WeatherTile_",
         "OnHighlightWeather",
         "OnWeatherNextButton",
         "OnWeatherSelectionBackButton",
         {"SUNNY", "RAIN", "SNOW"},
         &M::weatherSelectionPanel,
         &M::weatherSelectionIcons,
         &M::weatherOutlines,
         &M::weatherSelectionNextBtn},
    };
    for (const auto& p : pages) BuildSetupPage(menu, safe, p);

    // The ad-break overlays of the six menu ad slots, each set to its own slot.
    M::ObjectRef M::*overlays[] = {&M::ad_loading_0, &M::ad_loading_1, &M::ad_loading_2,
                                   &M::ad_loading_3, &M::ad_loading_4, &M::ad_loading_5};
    // k picks both the menu field and the ad slot, so the order of `overlays` matters, and the
    // bound must match its length.
    for (int k = 0; k < 6; ++k) menu.*overlays[k] = RefOf(MenuAdSlot(safe, k));
}

}  // namespace content

namespace content {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<WardrobeCategory>& WardrobeCategories() {
    using Slot = gameplay::StaticVariables::ItemType;
    // Each row gives an id, a display name, the body slot and the model names. The names are the
    // keys under which the preview looks up its pieces, so they must match those exactly.
    static const std::vector<WardrobeCategory> categories{
        {"Hair", "Hair", Slot::Hair, {"Short_Crop", "Guard_Cap", "Long_Tail"}},
        {"Top", "Top", Slot::Shirt, {"Uniform_Shirt", "Reflective_Vest", "Winter_Jacket"}},
        {"Shoes", "Shoes", Slot::Feet, {"Black_Boots", "Trainers"}},
    };
    return categories;
}

namespace {

// The function in the template builds a fresh button under the given root on each run, so the
// references it sets point into that copy alone.
engine::ObjectTemplate CategoryButtonTemplate() {
    return {"CategoryButton", [](GameObject& root) {
                auto& b = Button("CategoryButton", TemplateElement(root, {260, 90}), kCenter,
                                 {0, 0}, {260, 90}, "");
                auto& c = b.gameObject().AddComponent<menus::UI_CategoryButton>();
                c.selectButton = RefOf(b);
                c.categoryName =
                    RefOf(*b.gameObject().FindChild("Caption")->GetComponent<engine::Text>());
            }};
}

// Built like the category button, but its face is a picture: the icon is the button's own image,
// and the caption stays empty.
engine::ObjectTemplate OptionButtonTemplate() {
    return {"OptionButton", [](GameObject& root) {
                auto& b = Button("OptionButton", TemplateElement(root, {140, 140}), kCenter, {0, 0},
                                 {140, 140}, "");
                auto& o = b.gameObject().AddComponent<menus::UI_OptionButton>();
                o.selectButton = RefOf(b);
                o.icon = RefOf(*b.image());
            }};
}

}  // namespace

// The preview stands in the showcase and dresses its guards from the menu's first frame, in what
// was saved; the wardrobe panel picks its options.
void BuildWardrobePreview(engine::World& w, GameObject& showcase, const WardrobePieces& pieces) {
    auto& preview = w.CreateObject("WardrobePreview", &showcase);
    auto& animator = preview.AddComponent<engine::Animator>();
    auto& manager = preview.AddComponent<menus::CharacterCustomizationManager>();
    manager.animator = RefOf(animator);
    for (const auto& c : WardrobeCategories()) {
        menus::CharacterCustomizationCategory category;
        category.id = c.id;
        category.name = category.description = c.name;
        for (const char* model : c.models) {
            const auto worn = pieces.find(model);
            // A model without pieces is left out, which also keeps front() below off an empty
            // list. Later options then move up: with "Guard_Cap" missing, "Long_Tail" becomes
            // option 1 instead of 2.
            if (worn == pieces.end() || worn->second.empty()) continue;
            menus::CharacterCustomizationOption option;
            // The first piece stands for the option and the rest are shown along with it; of three
            // pieces, numbers 1 and 2 go to `shownWith`. Their order in `pieces` therefore
            // matters.
            option.model = RefOf(*worn->second.front());
            for (size_t k = 1; k < worn->second.size(); ++k)
                option.shownWith.push_back(RefOf(*worn->second[k]));
            category.options.push_back(option);
        }
        // Added even when it has no options, so category indices stay those of
        // WardrobeCategories().
        manager.categories.push_back(std::move(category));
    }
    // Names, ids and icons come from the models, as the designers' authoring helpers make them.
    manager.SetNames();
    manager.SetIcons();
}

// Builds the wardrobe panel with both rows empty; they are to be filled from the templates stored
// here. The panel is returned for the caller to hook up.
GameObject& BuildCustomizationPanel(GameObject& safe) {
    auto& panel = Panel("CustomizationPanel", safe, false);
    panel.AddComponent<menus::MenuPanel>();
    Label("Title", panel, kTop, {0, -40}, {700, 90}, "WARDROBE", 56);
    auto& categories = Row("Categories", panel, kTop, {0, -160}, {1000, 100}, {0.5f, 0.5f});
    categories.spacing = 20;
    auto& options = Row("Options", panel, kBottomCentre, {0, 200}, {1000, 160}, {0.5f, 0.5f});
    options.spacing = 20;
    auto& ui = panel.AddComponent<menus::UI_CusomizationManager>();
    ui.categoryButtonPrefab = CategoryButtonTemplate();
    ui.categoryButtonContainer = RefOf(categories.gameObject());
    // The options row holds this component and is also its container, so the option buttons become
    // children of the very object that manages them.
    auto& optionsPanel = options.gameObject().AddComponent<menus::UI_OptionsPanel>();
    optionsPanel.optionButtonPrefab = OptionButtonTemplate();
    optionsPanel.optionButtonContainer = RefOf(options.gameObject());
    auto& pose = Button("PlayAnimation", panel, kBottomRight, {-60, 40}, {280, 110}, "POSE");
    pose.gameObject().AddComponent<menus::UI_PlayAnimationButton>();
    // The handler sits on the button's own object, which exists only once Button has returned, so
    // it is bound here and not in that call.
    pose.onClick.AddBinding(pose.gameObject(), "PlayAnimation");
    // Calls Close on the panel itself, so closing does not go through the main menu.
    Button("CloseCustomizationPanel", panel, kTopRight, {-20, -20}, {100, 100}, "X", panel,
           "Close");
    return panel;
}

}  // namespace content
