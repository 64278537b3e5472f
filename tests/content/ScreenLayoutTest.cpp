// The gameplay screen and the main menu laid out on a phone held sideways and held upright:
// what a player sees at once never overlaps, and all of it stays inside the safe area, clear
// of the notch and the home bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "tests/content/ContentFixture.h"

namespace {

using engine::Rect;
using engine::ScreenOrientation;

struct Holding {
    const char* name;
    int width, height;
    ScreenOrientation orientation;
    Rect safe;  // y up from the bottom
};

// As the window maps them: the shorter side is 1080 units; upright, a 100-unit notch band at
// the top and a 60-unit home bar at the bottom are not safe.
const Holding kHoldings[] = {
    {"sideways", 1920, 1080, ScreenOrientation::LandscapeLeft, {0, 0, 1920, 1080}},
    {"upright", 1080, 1920, ScreenOrientation::Portrait, {0, 60, 1080, 1760}},
    {"upright, a tall phone", 1080, 2340, ScreenOrientation::Portrait, {0, 60, 1080, 2180}},
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& r, const Rect& safe) {
    return r.x >= safe.x && r.y >= safe.y && r.x + r.width <= safe.x + safe.width &&
           r.y + r.height <= safe.y + safe.height;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

class ScreenLayoutTest : public ContentFixture {
  protected:
    // Loads `scene` on a screen held as `h`, with every element of `shown` showing.
    void Open(const std::string& scene, const Holding& h, const std::vector<std::string>& shown) {
        NewWorld(1);
        engine::Screen::Of(*world).Set(h.width, h.height, h.orientation, h.safe);
        Load(scene);
        for (const std::string& name : shown) Object(name).SetActive(true);
        driver->RunFrames(2);  // rows and columns place what they hold after the updates
    }
    // Every pair of `names` apart and each inside the safe area.
    void ExpectApartAndSafe(const std::vector<std::string>& names, const Rect& safe) {
        std::vector<Rect> rects;
        for (const std::string& name : names) {
            auto* rt = Object(name).GetComponent<engine::RectTransform>();
            ASSERT_TRUE(rt) << name;
            rects.push_back(rt->worldRect());
            EXPECT_TRUE(Inside(rects.back(), safe))
                << name << " " << Show(rects.back()) << " leaves the safe area " << Show(safe);
        }
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << names[i] << " " << Show(rects[i]) << " overlaps " << names[j] << " "
                    << Show(rects[j]);
    }
};

TEST_F(ScreenLayoutTest, TheGameplayScreenFitsEveryWayThePhoneIsHeld) {
    // The top bar, the rules board and its pointer, the ad countdown, the stick, the tutorial's
    // card, all five action buttons (as when the guard holds a tool at the shop), the crosshair
    // and the line a client is saying.
    const std::vector<std::string> actions = {"useBtn", "sellBtn", "grabBtn", "wearBtn",
                                              "throwBtn"};
    std::vector<std::string> seen = {"PauseBtn",          "LevelNoText", "CoinsBar",
                                     "FreeCoinsBtn",      "RulesPanel",  "RulesPointer",
                                     "AdAfterTime_Image", "Joystick",    "InstructionObject",
                                     "Crosshair",         "Subtitles"};
    seen.insert(seen.end(), actions.begin(), actions.end());
    std::vector<std::string> shown = actions;
    shown.insert(shown.end(), {"RulesPointer", "AdAfterTime_Image", "InstructionObject"});
    for (const Holding& h : kHoldings) {
        SCOPED_TRACE(h.name);
        Open("GamePlay", h, shown);
        ExpectApartAndSafe(seen, h.safe);
    }
}

TEST_F(ScreenLayoutTest, TheMainMenuFitsEveryWayThePhoneIsHeld) {
    const std::vector<std::string> seen = {"OnMainMenuProfileButton",
                                           "PlayerNameField",
                                           "CoinsBar",
                                           "CoinsShortBar",
                                           "WelcomeText",
                                           "OnMainMenuPlayButton",
                                           "SettingsPanelEnable",
                                           "RateUsBtn",
                                           "MoreAppsBtn",
                                           "OnExitButton",
                                           "GiveRewardForCoins",
                                           "OpenDailyRewardPanel",
                                           "OpenSpinWheelPanel",
                                           "OpenCustomizationPanel",
                                           "MenuAdIcons"};
    for (const Holding& h : kHoldings) {
        SCOPED_TRACE(h.name);
        Open("MainMenu", h, {});
        ExpectApartAndSafe(seen, h.safe);
    }
}

TEST_F(ScreenLayoutTest, ChoosingAGuardFitsEveryWayThePhoneIsHeld) {
    const std::string page = "MenuCanvas/SafeArea/CharacterSelectionPanel";
    const std::vector<std::string> buttons = {"GiveRewardForCharacter",
                                              "OnCharacterSelectionBuyButton",
                                              "OnCharacterSelectionPlayButton"};
    std::vector<std::string> seen = {page + "/Title", "OnCharacterSelectionBackButton"};
    for (int i = 0; i < 6; ++i) seen.push_back("CharacterTile_" + std::to_string(i));
    seen.insert(seen.end(), buttons.begin(), buttons.end());
    std::vector<std::string> shown = buttons;
    shown.push_back(page);
    for (const Holding& h : kHoldings) {
        SCOPED_TRACE(h.name);
        Open("MainMenu", h, shown);
        ExpectApartAndSafe(seen, h.safe);
    }
}

}  // namespace
