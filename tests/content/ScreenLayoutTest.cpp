// The gameplay screen, the main menu and the combat yard laid out on a phone held sideways and
// held upright: what a player sees at once never overlaps, and all of it stays inside the safe
// area, clear of the notch and the home bar.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "sdk/sandbox/SandboxCore.h"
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

// The bounds of `points` of the level on a screen held as `h`, as the guard's camera shows them
// (60 degrees from the foot of the picture to its top), in UI units, y up.
Rect SeenAt(const engine::GameObject& camera, const Holding& h,
            const std::vector<glm::vec3>& points) {
    const auto& t = camera.transform();
    const float aspect = static_cast<float>(h.width) / static_cast<float>(h.height);
    const glm::mat4 view = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.05f, 300.0f) *
                           glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : points) {
        const glm::vec4 clip = view * glm::vec4(p, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 at = (ndc + 1.0f) * 0.5f * glm::vec2(h.width, h.height);
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The corners of a box of `size` around `centre`.
std::vector<glm::vec3> Box(glm::vec3 centre, glm::vec3 size) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(centre +
                          size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
    return corners;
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
    Rect RectOf(const std::string& name) {
        auto* rt = Object(name).GetComponent<engine::RectTransform>();
        EXPECT_TRUE(rt) << name;
        return rt ? rt->worldRect() : Rect{};
    }
    // Every pair of `names` apart and each inside the safe area.
    void ExpectApartAndSafe(const std::vector<std::string>& names, const Rect& safe) {
        std::vector<Rect> rects;
        for (const std::string& name : names) {
            rects.push_back(RectOf(name));
            EXPECT_TRUE(Inside(rects.back(), safe))
                << name << " " << Show(rects.back()) << " leaves the safe area " << Show(safe);
        }
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << names[i] << " " << Show(rects[i]) << " overlaps " << names[j] << " "
                    << Show(rects[j]);
    }
    // None of `names` overlaps `other`.
    void ExpectClearOf(const std::vector<std::string>& names, const Rect& other,
                       const std::string& what) {
        for (const std::string& name : names)
            EXPECT_FALSE(Overlap(RectOf(name), other))
                << name << " " << Show(RectOf(name)) << " covers " << what << " " << Show(other);
    }
    // The ads that sit on top of a screen, where the sandbox networks put them: the standard
    // banners at the top and the foot of the safe area, and the medium rectangle in the
    // bottom-left corner.
    std::vector<std::pair<std::string, Rect>> Ads() {
        auto core = std::make_shared<sdk::SandboxCore>(*world);
        const struct {
            const char* name;
            glm::vec2 size, anchor;
        } ads[] = {{"the top banner", {320, 50}, {0.5f, 1}},
                   {"the bottom banner", {320, 50}, {0.5f, 0}},
                   {"the medium rectangle", {300, 250}, {0, 0}}};
        std::vector<std::pair<std::string, Rect>> rects;
        for (const auto& ad : ads) {
            auto& g = core->CreateBannerRect(ad.name, ad.size, ad.anchor, true, "");
            rects.emplace_back(ad.name, g.GetComponent<engine::RectTransform>()->worldRect());
            world->Destroy(g);
        }
        core->Shutdown();
        return rects;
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

TEST_F(ScreenLayoutTest, ThePanelsOverTheLevelKeepClearOfItsTopBar) {
    const std::vector<std::string> bar = {"PauseBtn", "LevelNoText", "CoinsBar"};
    const std::string in = "Canvas/GameplayCanvas/";
    const struct {
        const char* panel;
        std::vector<std::string> parts;
    } panels[] = {
        {"LevelPausePanel",
         {in + "LevelPausePanel/Title", "ResumeBtn", "RestartBtn", in + "LevelPausePanel/HomeBtn"}},
        {"RevivePanel",
         {in + "RevivePanel/Title", "ReviveCountText", "ReviveYesBtn", "ReviveNoBtn"}},
        {"LevelWinPanel",
         {in + "LevelWinPanel/Title", "DailyWadgesText_Row", "GoodJudjmentText_Row",
          "PenaltiesText_Row", "WinCoinsText", "NextBtn", "WinHomeBtn"}},
        {"LevelFailPanel", {in + "LevelFailPanel/Title", "FailRestartBtn", "FailHomeBtn"}},
    };
    for (const Holding& h : kHoldings)
        for (const auto& p : panels) {
            SCOPED_TRACE(std::string(h.name) + ", " + p.panel);
            Open("GamePlay", h, {p.panel, "CompleteButtonsPanel"});
            std::vector<std::string> seen = bar;
            seen.insert(seen.end(), p.parts.begin(), p.parts.end());
            ExpectApartAndSafe(seen, h.safe);
        }
}

TEST_F(ScreenLayoutTest, AdsLeaveTheLevelNumberTheTutorialAndTheLoadingWordsInSight) {
    for (const Holding& h : kHoldings) {
        SCOPED_TRACE(h.name);
        Open("GamePlay", h, {"InstructionObject"});
        for (const auto& [ad, rect] : Ads())
            if (ad != "the medium rectangle")  // only the loading screen shows one
                ExpectClearOf({"LevelNoText", "InstructionObject", "PauseBtn", "CoinsBar"}, rect,
                              ad);
        Open("NewLoadingScene", h, {});
        for (const auto& [ad, rect] : Ads())
            ExpectClearOf({"LoadingText", "LoadingSpinner"}, rect, ad);
        // The loading picture fills the screen, words and spinner on it.
        EXPECT_EQ(RectOf("LoadingArt"),
                  (Rect{0, 0, static_cast<float>(h.width), static_cast<float>(h.height)}));
        ExpectApartAndSafe({"LoadingText", "LoadingSpinner"}, h.safe);
    }
}

TEST_F(ScreenLayoutTest, TheRulesLeaveTheClientsHeadAndTheShopShelfInSight) {
    for (const Holding& h : kHoldings) {
        SCOPED_TRACE(h.name);
        Open("GamePlay", h, {"RulesPointer"});
        gameplay::AI_Info* ai = WaitForClientAtCounter();
        ASSERT_TRUE(ai);
        driver->RunFrames(2);
        engine::GameObject& camera = Gm().playerInfo->firstPersonController->camera();
        // The head from the chin to the top of a hat, headphones on either side, as the guard
        // sees the client arrive.
        const glm::vec3 head = ai->transform().position() + glm::vec3(0, 1.66f, 0);
        const Rect seenHead = SeenAt(camera, h, Box(head, {0.3f, 0.42f, 0.25f}));
        ExpectClearOf({"RulesPanel", "RulesPointer"}, seenHead, "the client's head");
        // The shelf's price tags, with the guard turned to the shop.
        std::vector<glm::vec3> tags;
        for (int i = 1; engine::GameObject* tag =
                            world->FindIncludingInactive("ShopPanelBtn_" + std::to_string(i));
             ++i)
            tags.push_back(tag->transform().position());
        ASSERT_FALSE(tags.empty());
        glm::vec3 middle(0);
        for (const glm::vec3& t : tags) middle += t / static_cast<float>(tags.size());
        AimAtPoint(middle);
        ExpectClearOf({"RulesPanel", "RulesPointer"}, SeenAt(camera, h, tags), "the shop shelf");
    }
}

TEST_F(ScreenLayoutTest, TheCombatYardsButtonsAndHintsFitEveryWayThePhoneIsHeld) {
    // The weapon buttons and the fight tutorial's hints, which stay on the screen.
    for (const Holding& h : kHoldings) {
        SCOPED_TRACE(h.name);
        Open("CombatDemo", h, {});
        ExpectApartAndSafe({"fireButton_State_Down", "fireButton_State_Up",
                            "rocketLauncher_Clicked", "KickHint", "PunchHint"},
                           h.safe);
    }
}

TEST_F(ScreenLayoutTest, TheMenuPanelsFitEveryWayThePhoneIsHeld) {
    std::vector<std::string> days;
    for (int d = 1; d <= 7; ++d) days.push_back("DayTile_" + std::to_string(d));
    const std::string in = "MenuCanvas/SafeArea/";
    std::vector<std::string> daily = days;
    daily.insert(daily.end(), {in + "DailyRewardPanel/Box/Title", "ClaimReward", "TimerText",
                               "CloseDailyRewardPanel"});
    const struct {
        const char* open;
        std::vector<std::string> parts;
    } panels[] = {
        {"OpenDailyRewardPanel", daily},
        {"OpenSpinWheelPanel", {"Wheel", "StartSpin", "CloseSpinWheelPanel"}},
        {"OpenCustomizationPanel",
         {in + "CustomizationPanel/Title", "Category_Hair", "Category_Top", "Category_Shoes",
          "PlayAnimation", "CloseCustomizationPanel"}},
        {"SettingsPanelEnable",
         {in + "SettingsPanel/Box/Title", "Music_Btn_Function", "FX_Btn_Function",
          "Vibration_Btn_Function", "SettingsPanelClose"}},
    };
    for (const Holding& h : kHoldings)
        for (const auto& p : panels) {
            SCOPED_TRACE(std::string(h.name) + ", " + p.open);
            Open("MainMenu", h, {});
            ASSERT_TRUE(Object(p.open).GetComponent<engine::Button>()->Press());
            driver->RunFrames(150);  // the dialogue has flown in
            ExpectApartAndSafe(p.parts, h.safe);
        }
}

}  // namespace
